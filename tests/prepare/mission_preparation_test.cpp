// The mission preparation as it stands in the host folder, in the commands it runs, and on
// the pilot status screen.
#include "prepare/mission_preparation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "common/career_file.h"
#include "common/host_save.h"
#include "common/listor.h"
#include "common/skin_tables.h"
#include "dos/error.h"
#include "tests/support/program_test.h"

using namespace testing_support;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

namespace sk = common::skin_tables;
namespace cf = common::career_file;
namespace hs = common::host_save;

// Runs the mission preparation on a simulated DOS machine and checks the shell commands it issues,
// the files left in the host folder, the screen, and the program started afterwards. A test sets
// the fields of MissionPreparation, and run() writes them into the add-on and savedata files
// before starting the program. PilotStatusScreen adds the career file and the add-on save copy,
// then joins the same path. The program waits for a key before it ends, so one has to be queued
// first. Tests that remove or patch a file written by run() call ProgramTest::run directly, or the
// file would be written afresh.
const std::string erase_skins = "ERASE C:\\HOST\\P*.TPC";
const std::string erase_models = "ERASE C:\\HOST\\P*.3DZ";

// Commands are compared as whole lines, so the two blanks before the target and its missing end
// backslash count. copy_line("HURR", 1) gives COPY C:\HOST\ADDON\HURR\1\*.*  C:\HOST.
std::string copy_line(const std::string &folder, int d) {
  return "COPY C:\\HOST\\ADDON\\" + folder + "\\" + std::to_string(d) + "\\*.*  C:\\HOST";
}

// Positions count from 1, hence the p - 1. A string that is too short is first filled with zero
// bytes, and the replacement has the same length as what it covers, so nothing behind the field
// moves. One byte put at position 5 of an empty string leaves five bytes, the first four zero.
void put(std::string &file, std::int64_t p, std::string_view bytes) {
  if (file.size() < p - 1 + bytes.size())
    file.resize(p - 1 + bytes.size(), '\0');
  file.replace(p - 1, bytes.size(), bytes);
}

// The value is stored as one raw byte, not as digits, so only 0 to 255 can be told apart.
void put_byte(std::string &file, std::int64_t p, int v) {
  put(file, p, std::string(1, static_cast<char>(v)));
}

// With the defaults every count is 0, so a test gets copies only for the records it gives a count.
struct MissionPreparation : ProgramTest {
  std::array<int, sk::record_count> counts{}; // record k's count at k - 1
  std::array<int, sk::record_count> types{};  // record k's type code; k - 1 as shipped
  // Type code 9 sits in record 10 while types holds k - 1, which is why tests set counts[10 - 1]
  // for the player's aircraft.
  int player_type = 9;
  std::string slot_name = "CareerGB";

  MissionPreparation() {
    // The preparation ends by starting this program; without the file a run ends with a
    // file-not-found error instead.
    inst.install_program("QUAVMAIN.EXE");
    for (int k = 1; k <= sk::record_count; ++k)
      types[k - 1] = k - 1;
  }

  // TALVORIN.fil, the slot name in ListOR.fil and the player type in the savedata copy.
  void write_files() {
    // Bytes that are neither a type code nor a count stay at a non-zero filler, so a read from a
    // wrong offset yields 85 rather than a harmless 0.
    std::string settings(sk::record_size * sk::record_count, '\x55');
    for (int k = 1; k <= sk::record_count; ++k) {
      put_byte(settings, sk::type_code_position(k), types[k - 1]);
      put_byte(settings, sk::count_position(k), counts[k - 1]);
    }
    write_host_file(inst.addon / "TALVORIN.fil", settings);
    // The state file is patched, not built anew, because it also holds the folder paths. A test
    // can therefore write its own paths first and still call run().
    std::string state = read_host_file(inst.addon / "ListOR.fil");
    put(state, common::listor::campaign_slot_name, slot_name);
    write_host_file(inst.addon / "ListOR.fil", state);
    // This copy ends at the player type byte. The pilot's name and rank are not taken from here
    // but from the file of the same name in the add-on folder.
    std::string save;
    put_byte(save, hs::player_type, player_type);
    write_host_file(inst.savedata / "CareerXX.sve", save);
  }

  // Hides ProgramTest::run, which takes the program to run. The blank is queued beforehand to
  // answer the key prompt at the end of the status screen.
  Outcome run() {
    write_files();
    m.type(" ");
    return ProgramTest::run(prepare::run);
  }

  // The file's text names its folder and number, so after several copies onto one host file the
  // content tells which copy came last.
  void skin_folder(const std::string &folder, int d) {
    const auto at = inst.drives.make_folder("HOST/ADDON/" + folder + "/" + std::to_string(d));
    write_host_file(at / ("P" + folder + ".TPC"), "SKIN " + folder + " " + std::to_string(d));
  }
};

TEST_F(MissionPreparation, Skins_OneCopyPerRecordWithACountAndAFolder) {
  const struct {
    std::vector<std::pair<int, int>> record_counts; // record k, count
    std::vector<double> randoms;
    std::vector<std::string> copies;
    std::size_t randoms_left;
  } cases[] = {
      // The player's type 9 in CareerGB: its fixed subfolder 1, no draw for it.
      {{{10, 4}, {17, 3}}, {0.5}, {copy_line("HURR", 1), copy_line("109E", 2)}, 0},
      // A draw gives 1 + the integer part of n times u.
      {{{1, 3}, {2, 3}, {3, 3}}, {0.0, 0.34, 0.999}, {copy_line("P38H", 1), copy_line("P38J", 2),
                                                      copy_line("P47C", 3)}, 0},
      // Count 1 always gives subfolder 1.
      {{{12, 1}}, {0.999}, {copy_line("SP09", 1)}, 0},
      // Count 0 for the player's type: nothing for it.
      {{{10, 0}, {11, 2}}, {0.7}, {copy_line("SP2A", 2)}, 0},
      // Type codes 6, 7 and 24 have no folder; the records around them are unaffected.
      {{{6, 2}, {7, 4}, {8, 4}, {9, 2}, {25, 9}},
       {0.6, 0.9, 0.9, 0.5, 0.1},
       {copy_line("P51D", 2), copy_line("B26A", 2)},
       0},
      // Every count 0: the two erases only.
      {{}, {0.5}, {}, 1},
  };
  // Cases share one fixture, so counts, recorded commands and queued random numbers are all reset
  // before each run. Copies are expected in record order, after the two erases.
  each_case(cases, [&](const auto &c) {
    counts.fill(0);
    for (auto [k, n] : c.record_counts)
      counts[k - 1] = n;
    m.commands.clear();
    m.clock_script().randoms.assign(c.randoms.begin(), c.randoms.end());
    EXPECT_EQ(run().started_name, "QUAVMAIN.EXE");
    std::vector<std::string> expected{erase_skins, erase_models};
    expected.insert(expected.end(), c.copies.begin(), c.copies.end());
    EXPECT_THAT(m.commands, ElementsAreArray(expected));
    // The leftover count shows which records drew. In the case with types 6, 7 and 24 all five
    // numbers are used, so a record without a folder still takes its draw. If it did not, record 9
    // would get 0.9 instead of 0.5 and still arrive at subfolder 2, and only this check would
    // notice.
    EXPECT_EQ(m.clock_script().randoms.size(), c.randoms_left);
  });
}

TEST_F(MissionPreparation, Skins_ThePlayersTypeTakesTheCampaignSlotsSubfolderWhateverItsCount) {
  const struct {
    std::string slot_name;
    int d;
  } cases[] = {
      {"CareerFF", 3}, {"CareerGA", 2}, {"CareerFE", 2}, {"CareerGB", 1},
      {std::string(8, '\0'), 1}, // an empty state file
      {"CareerFFX", 3},          // only the eight characters at 17..24 are the name
  };
  // The count is 2, yet CareerFF must give subfolder 3: the count only has to be non-zero and does
  // not cap the fixed number.
  counts[10 - 1] = 2;
  each_case(cases, [&](const auto &c) {
    // put() changes just the bytes it is given, so the empty-state case needs eight zero bytes; an
    // empty string would leave the name already in the file.
    slot_name = c.slot_name;
    m.commands.clear();
    m.clock_script().randoms = {0.5};
    EXPECT_EQ(run().kind, Outcome::started);
    EXPECT_THAT(m.commands, ElementsAre(erase_skins, erase_models, copy_line("HURR", c.d)));
    EXPECT_EQ(m.clock_script().randoms.size(), 1u) << "no draw for the player's type";
  });
}

TEST_F(MissionPreparation, Skins_Type29CopiesItsDrawnP38HSubfolderOverThePlayersFixedOne) {
  // Type 0 is record 1, the P38H, and CareerGA fixes its subfolder at 2. Record 30 carries type 29
  // and copies from the same P38H folder.
  player_type = 0;
  slot_name = "CareerGA";
  counts[1 - 1] = 3;
  counts[30 - 1] = 3;
  for (int d = 1; d <= 3; ++d)
    skin_folder("P38H", d);
  write_host_file(inst.host / "PP38H.TPC", "HOST-ORIGINAL");
  // No skin folder holds a file of this name, so its absence afterwards proves that the erase was
  // carried out and not merely recorded.
  write_host_file(inst.host / "PEXTRA.3DZ", "HOST-ORIGINAL");
  // One number is enough, as the player's record draws none. Record 30 gets 1 + the integer part
  // of 3 x 0.9 = 2.7, which is subfolder 3.
  m.clock_script().randoms = {0.9};
  EXPECT_EQ(run().kind, Outcome::started);
  EXPECT_THAT(m.commands,
              ElementsAre(erase_skins, erase_models, copy_line("P38H", 2), copy_line("P38H", 3)));
  // Both copies write this file, so the later record wins and the drawn skin replaces the player's
  // fixed one.
  EXPECT_EQ(read_host_file(inst.host / "PP38H.TPC"), "SKIN P38H 3");
  EXPECT_FALSE(std::filesystem::exists(inst.host / "PEXTRA.3DZ"));
}

TEST_F(MissionPreparation, Skins_ARecordActsForTheTypeItsFirstByteHolds) {
  // Record 10 still holds type 9 as well, but its count is 0, so a single HURR copy is expected.
  // No random number is queued because the player's type needs none.
  types[5 - 1] = 9; // a record for the player's type in another place
  counts[5 - 1] = 2;
  slot_name = "CareerFF";
  EXPECT_EQ(run().kind, Outcome::started);
  EXPECT_THAT(m.commands, ElementsAre(erase_skins, erase_models, copy_line("HURR", 3)));
}

TEST_F(MissionPreparation, Skins_AMissingSettingsFileErasesAndCopiesNothing) {
  // The files are written first and one is then removed; the fixture's run() would put it back.
  write_files();
  std::filesystem::remove(inst.addon / "TALVORIN.fil");
  m.type(" ");
  EXPECT_EQ(ProgramTest::run(prepare::run).started_name, "QUAVMAIN.EXE");
  EXPECT_THAT(m.commands, ElementsAre(erase_skins, erase_models));
}

TEST_F(MissionPreparation, HostFolder_EmptyOrMissingEndsWithPathNotFoundBeforeAnyCommand) {
  // The four cases are no path at all, a missing folder with and without its end backslash, and a
  // folder on another drive.
  for (const char *host : {"", "C:\\NOHOST\\", "C:\\NOHOST", "D:\\HOST\\"}) {
    SCOPED_TRACE(host);
    write_host_file(inst.addon / "ListOR.fil",
                    state_file_with_paths(host, "C:\\HOST\\SAVEDATA\\", "C:\\HOST\\ADDON\\"));
    // Gives the run a copy to make, so the empty command list below shows that the folder is
    // checked before the erases and the copies alike.
    counts[10 - 1] = 2;
    const Outcome outcome = run();
    EXPECT_EQ(outcome.kind, Outcome::run_time_error);
    EXPECT_EQ(outcome.exit_status, dos::path_not_found);
    EXPECT_TRUE(m.commands.empty());
  }
}

TEST_F(MissionPreparation, HostFolder_AtADriveRootKeepsItsBackslashAsTheCopyTarget) {
  write_host_file(inst.addon / "ListOR.fil",
                  state_file_with_paths("C:\\", "C:\\HOST\\SAVEDATA\\", "C:\\HOST\\ADDON\\"));
  counts[10 - 1] = 2;
  skin_folder("HURR", 1);
  EXPECT_EQ(run().kind, Outcome::started);
  EXPECT_THAT(m.commands, ElementsAre("ERASE C:\\P*.TPC", "ERASE C:\\P*.3DZ",
                                      "COPY C:\\HOST\\ADDON\\HURR\\1\\*.*  C:\\"));
  EXPECT_EQ(read_host_file(inst.drives.drive('C') / "PHURR.TPC"), "SKIN HURR 1");
  // Catches a copy that went to a current folder, the add-on folder, instead of the root.
  EXPECT_FALSE(std::filesystem::exists(inst.addon / "PHURR.TPC"));
}

TEST_F(MissionPreparation, Skins_ACopyLineOverTheShellsLimitEndsBeforeAnyCommand) {
  // A copy line is 16 characters longer than the two folders; the host folder has 60.
  const std::string host = "C:\\HOST\\H2345678\\H2345678\\H2345678\\H2345678\\H2345678\\H23456\\";
  const struct {
    std::string last_addon_folder;
    std::size_t line_length;
  } cases[] = {{"A234567", 125}, {"A23456", 124}};
  // The long host folder must exist, or the run would end with path not found before line lengths
  // matter.
  inst.drives.make_folder("HOST/H2345678/H2345678/H2345678/H2345678/H2345678/H23456");
  write_files();
  each_case(cases, [&](const auto &c) {
    const std::string relative = "HOST/ADDON/A2345678/A2345678/A2345678/" + c.last_addon_folder;
    const std::string addon =
        "C:\\HOST\\ADDON\\A2345678\\A2345678\\A2345678\\" + c.last_addon_folder + "\\";
    // Guards the test's own arithmetic: 16 + 60 + 49 = 125 for the longer folder and 16 + 60 + 48
    // = 124 for the shorter.
    ASSERT_EQ(16 + host.size() + addon.size(), c.line_length);
    std::string settings(sk::record_size * sk::record_count, '\0');
    // All type codes are 0 here, so record 1 stands for the P38H, which is not the player's type
    // 9. Count 1 leads to subfolder 1 whatever is drawn.
    put_byte(settings, sk::count_position(1), 1);
    write_host_file(inst.drives.make_folder(relative) / "TALVORIN.fil", settings);
    // The state file stays in the usual add-on folder, while the path inside it sends the program
    // to the deep folder for TALVORIN.fil.
    write_host_file(inst.addon / "ListOR.fil",
                    state_file_with_paths(host, "C:\\HOST\\SAVEDATA\\", addon));
    m.commands.clear();
    m.type(" ");
    const Outcome outcome = ProgramTest::run(prepare::run);
    // 124 characters still pass and 125 do not. The erases come before the copies, so an empty
    // list means that the length is checked ahead of the first command.
    if (c.line_length > 124) {
      EXPECT_EQ(outcome.kind, Outcome::run_time_error);
      EXPECT_EQ(outcome.exit_status, dos::illegal_function_call);
      EXPECT_TRUE(m.commands.empty());
    } else {
      EXPECT_EQ(outcome.kind, Outcome::started);
      ASSERT_EQ(m.commands.size(), 3u);
      EXPECT_EQ(m.commands[2].size(), 124u);
    }
  });
}

// The career file's header and day record n, and the working copy's rank and name.
struct PilotStatusScreen : MissionPreparation {
  // Month and day count from 0: 4 and 11 stand for May 12th. Rank 1 on side 1 gives Leutnant.
  int side = 1, day_index = 3, month = 4, day = 11, rank = 1;
  std::string squadron = "II./JG 27", location = "Bonn-Hangelar", aircraft = "Bf 109E-3";
  std::string pilot_name = "Kurt Meyer";

  // Must go through MissionPreparation::run() at the end, which adds the settings, the slot name
  // and the savedata copy. The save written here goes to the add-on folder, so the two
  // CareerXX.sve files do not overwrite each other.
  Outcome run() {
    std::string career(cf::file_size, '\0');
    put_byte(career, cf::side_code, side);
    put(career, cf::squadron_text, squadron);
    put_byte(career, cf::current_day_index, day_index);
    put_byte(career, cf::day_record_byte(day_index, cf::month_byte), month);
    put_byte(career, cf::day_record_byte(day_index, cf::day_byte), day);
    put(career, cf::day_record_byte(day_index, cf::location_name), location);
    put(career, cf::day_record_byte(day_index, cf::aircraft_name), aircraft);
    write_host_file(inst.addon / "CareerXX.fil", career);
    std::string save(hs::rank_index + 3, '\0');
    put(save, hs::pilot_name, pilot_name);
    put_byte(save, hs::rank_index, rank);
    write_host_file(inst.addon / "CareerXX.sve", save);
    return MissionPreparation::run();
  }
};

// Twenty-seven lines: the last ends on row 24, so the banner has scrolled off the top.
TEST_F(PilotStatusScreen, ShowsThePilotTheDayAndHowToFlyIt) {
  EXPECT_EQ(run().started_name, "QUAVMAIN.EXE");
  const std::vector<std::string> expected = {
      "",
      "",
      "  A new mission of the current campaign is now ready to be played",
      "",
      "",
      " RANK & NAME : Leutnant Kurt Meyer",
      "",
      " SQUADRON :    II./JG 27 equipped with Bf 109E-3",
      "",
      "      Current location : Bonn-Hangelar",
      "      Current date :     May 12th 1940",
      "",
      "",
      "",
      " Close the QUAV40 addon program, run EAW, select the option 'LOAD CAMPAIGN'",
      " and select the corresponding campaign.",
      "",
      "  Warning : After completing the mission, DO NOT CLICK on 'Next Mission'",
      "            on the room screen BUT QUIT the room and EAW.",
      "            Then, start this utility again.",
      "",
      "",
      " Hit a <key> to go back to the main QUAV40 menu screen",
      "",
      "",
  };
  EXPECT_EQ(rows(), expected);
  // Cells are addressed by row and column from 1. The pairs sit on either side of a colour change:
  // the label " SQUADRON :    " fills columns 1 to 15 and the value starts at 16. On row 23 only
  // the word between the angle brackets has colour 14.
  const dos::Screen &s = m.screen();
  EXPECT_EQ(s.cell(3, 3).colour, 2);
  EXPECT_EQ(s.cell(6, 2).colour, 3);
  EXPECT_EQ(s.cell(6, 16).colour, 7);
  EXPECT_EQ(s.cell(8, 15).colour, 3);
  EXPECT_EQ(s.cell(8, 16).colour, 7);
  EXPECT_EQ(s.cell(10, 25).colour, 4);
  EXPECT_EQ(s.cell(10, 26).colour, 7);
  EXPECT_EQ(s.cell(11, 7).colour, 4);
  EXPECT_EQ(s.cell(11, 26).colour, 7);
  EXPECT_EQ(s.cell(15, 2).colour, 7);
  EXPECT_EQ(s.cell(18, 3).colour, 7);
  EXPECT_EQ(s.cell(23, 8).colour, 7);
  EXPECT_EQ(s.cell(23, 9).colour, 14);
  EXPECT_EQ(s.cell(23, 12).colour, 7);
}

TEST_F(PilotStatusScreen, RankTitleAndDateTextFollowTheTables) {
  const struct {
    int side, rank, month, day;
    std::string rank_row, date_row;
  } cases[] = {
      {3, 3, 4, 9, " RANK & NAME : Flight Lieutenant Kurt Meyer",
       "      Current date :     May 10th 1940"},
      {1, 7, 5, 0, " RANK & NAME :  Kurt Meyer", "      Current date :     June 1st 1940"},
      {2, 0, 4, 8, " RANK & NAME : Adjudant-Chef Kurt Meyer", "      Current date :     48"},
      {0, 2, 0, 0, " RANK & NAME :  Kurt Meyer", "      Current date :     0"},
  };
  // A rank or side without a title leaves the title empty but keeps its blank, hence two blanks
  // before the name. A date without a text appears as bare digits: month 4 and day 8 give 48, two
  // zeros give a single 0.
  each_case(cases, [&](const auto &c) {
    side = c.side;
    rank = c.rank;
    month = c.month;
    day = c.day;
    EXPECT_EQ(run().kind, Outcome::started);
    EXPECT_EQ(row(6), c.rank_row);
    EXPECT_EQ(row(11), c.date_row);
  });
}

TEST_F(PilotStatusScreen, FullWidthTextsAreShownWholeAndNothingPastThem) {
  // Each text fills its field and ends in a letter of its own, so losing just the last character
  // would show.
  squadron = std::string(59, 'S') + "T";
  aircraft = "Hurricane I";
  location = std::string(31, 'L') + "M";
  pilot_name = std::string(26, 'N') + "O";
  run(); // writes the files; then bytes right after the fields (the location's is the aircraft's)
  std::string career = read_host_file(inst.addon / "CareerXX.fil");
  put(career, cf::squadron_text + cf::squadron_text_width, "XX");
  put(career, cf::day_record_byte(day_index, cf::aircraft_name + cf::aircraft_name_width), "X");
  write_host_file(inst.addon / "CareerXX.fil", career);
  std::string save = read_host_file(inst.addon / "CareerXX.sve");
  put(save, hs::pilot_name + hs::pilot_name_width, "X");
  write_host_file(inst.addon / "CareerXX.sve", save);
  // The first run used up its key, so the second needs another one.
  m.type(" ");
  EXPECT_EQ(ProgramTest::run(prepare::run).kind, Outcome::started);
  // The squadron line is 86 characters: " equipped with " no longer fits and goes on below.
  const int squadron_row = row_of(" SQUADRON :");
  ASSERT_GT(squadron_row, 0);
  EXPECT_EQ(row(squadron_row), " SQUADRON :    " + squadron);
  EXPECT_EQ(row(squadron_row + 1), " equipped with Hurricane I");
  EXPECT_EQ(row(squadron_row - 2), " RANK & NAME : Leutnant " + pilot_name);
  EXPECT_EQ(row(squadron_row + 3), "      Current location : " + location);
  EXPECT_EQ(row(23), " Hit a <key> to go back to the main QUAV40 menu screen");
}

TEST_F(PilotStatusScreen, DayIndex0ReadsTheHeaderPositions) {
  // Index 0 lies one record before day 1, so the day fields land among the header's bytes; the
  // squadron row shows that its text is not overwritten by them.
  day_index = 0;
  month = 5;
  day = 27;
  EXPECT_EQ(run().kind, Outcome::started);
  EXPECT_EQ(row(8), " SQUADRON :    II./JG 27 equipped with Bf 109E-3");
  EXPECT_EQ(row(10), "      Current location : Bonn-Hangelar");
  EXPECT_EQ(row(11), "      Current date :     June 28th 1940");
}

TEST_F(PilotStatusScreen, MissingCareerFilesShowEmptyFields) {
  // Only the base fixture's files are written, so neither CareerXX file is put into the add-on
  // folder. Their fields then read as empty texts and zeros.
  write_files();
  m.type(" ");
  EXPECT_EQ(ProgramTest::run(prepare::run).kind, Outcome::started);
  EXPECT_EQ(row(6), " RANK & NAME :");
  EXPECT_EQ(row(8), " SQUADRON :     equipped with");
  EXPECT_EQ(row(11), "      Current date :     0");
}

TEST_F(PilotStatusScreen, AnyKeyStartsTheMainMenuByItsBareName) {
  // Function and arrow keys arrive as a zero byte and a code. The explicit length 2 is needed
  // because a plain literal would end at the zero.
  for (const std::string &key : {std::string("\r"), std::string("\0;", 2), std::string("\0H", 2)}) {
    write_files();
    m.press(key);
    const Outcome outcome = ProgramTest::run(prepare::run);
    EXPECT_EQ(outcome.kind, Outcome::started);
    // The launcher keeps its list over the loop, so the last entry is the one from this run.
    EXPECT_EQ(m.launcher().started.back(), "QUAVMAIN.EXE");
  }
  // With the menu program gone, the same key press has to end in an error and not in a start.
  std::filesystem::remove(inst.addon / "QUAVMAIN.EXE");
  const Outcome outcome = run();
  EXPECT_EQ(outcome.kind, Outcome::run_time_error);
  EXPECT_EQ(outcome.exit_status, dos::file_not_found);
}

TEST_F(PilotStatusScreen, WaitsForAKeyBeforeItStartsAnything) {
  write_files();
  // No key is queued, so the run must stop at the prompt with the whole page already shown.
  EXPECT_TRUE(ProgramTest::run(prepare::run).waiting());
  EXPECT_TRUE(m.launcher().started.empty());
  EXPECT_EQ(row(23), " Hit a <key> to go back to the main QUAV40 menu screen");
}

} // namespace
