// The single mission installation: the command lines in their order, the skin passes, the
// last screen and the way back to the main menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dos/error.h"
#include "single/single_missions.h"
#include "tests/support/program_test.h"

using namespace testing_support;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// The 26 folders come in a fixed order, and the tests compare them line for line. Each line has
// one blank before the target, which is how random_copies tells these lines from those of the
// random pass. The target has no closing backslash, except when the host folder is a drive root.
const std::vector<std::string> default_skin_pass = {
    "COPY C:\\HOST\\ADDON\\P38H\\1\\*.* C:\\HOST", "COPY C:\\HOST\\ADDON\\P38J\\1\\*.* C:\\HOST",
    "COPY C:\\HOST\\ADDON\\P47C\\1\\*.* C:\\HOST", "COPY C:\\HOST\\ADDON\\P47D\\1\\*.* C:\\HOST",
    "COPY C:\\HOST\\ADDON\\P51B\\1\\*.* C:\\HOST", "COPY C:\\HOST\\ADDON\\P51D\\1\\*.* C:\\HOST",
    "COPY C:\\HOST\\ADDON\\B26A\\1\\*.* C:\\HOST", "COPY C:\\HOST\\ADDON\\HURR\\1\\*.* C:\\HOST",
    "COPY C:\\HOST\\ADDON\\SP2A\\1\\*.* C:\\HOST", "COPY C:\\HOST\\ADDON\\SP09\\1\\*.* C:\\HOST",
    "COPY C:\\HOST\\ADDON\\SP14\\1\\*.* C:\\HOST", "COPY C:\\HOST\\ADDON\\TYPH\\1\\*.* C:\\HOST",
    "COPY C:\\HOST\\ADDON\\TEMP\\1\\*.* C:\\HOST", "COPY C:\\HOST\\ADDON\\MOSQ\\1\\*.* C:\\HOST",
    "COPY C:\\HOST\\ADDON\\109E\\1\\*.* C:\\HOST", "COPY C:\\HOST\\ADDON\\109G\\1\\*.* C:\\HOST",
    "COPY C:\\HOST\\ADDON\\109K\\1\\*.* C:\\HOST", "COPY C:\\HOST\\ADDON\\110C\\1\\*.* C:\\HOST",
    "COPY C:\\HOST\\ADDON\\110G\\1\\*.* C:\\HOST", "COPY C:\\HOST\\ADDON\\M410\\1\\*.* C:\\HOST",
    "COPY C:\\HOST\\ADDON\\190A\\1\\*.* C:\\HOST", "COPY C:\\HOST\\ADDON\\190D\\1\\*.* C:\\HOST",
    "COPY C:\\HOST\\ADDON\\J88A\\1\\*.* C:\\HOST", "COPY C:\\HOST\\ADDON\\J88C\\1\\*.* C:\\HOST",
    "COPY C:\\HOST\\ADDON\\JU87\\1\\*.* C:\\HOST", "COPY C:\\HOST\\ADDON\\H111\\1\\*.* C:\\HOST",
};

// Steps 1 to 9: the host's skins, models and mission files go, the common files come.
const std::vector<std::string> first_steps = {
    "ERASE C:\\HOST\\P*.TPC",
    "ERASE C:\\HOST\\P*.3DZ",
    "ERASE C:\\HOST\\Hngr*.mpc",
    "ERASE C:\\HOST\\Vcg_*.dat",
    "ERASE C:\\HOST\\*.flt",
    "ERASE C:\\HOST\\Outsid*.mpc",
    "COPY C:\\HOST\\ADDON\\Dnames.str C:\\HOST\\Dnames.str",
    "COPY C:\\HOST\\ADDON\\Common\\*.* C:\\HOST",
    "ERASE C:\\HOST\\*Dunk.*",
};

// Joins the blocks in the order given, so an expected list reads like the steps of the
// installation and a block such as the default skin pass can be shared between tests.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto &part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A settings file of the given records (type code, count); the rest of the 30 left out.
std::string settings_file(std::initializer_list<std::pair<int, int>> records) {
  std::string file;
  for (const auto &[type, count] : records) {
    // Bytes that are not set below stay zero, and each record is exactly 16 bytes long, so record
    // k starts at offset 16 * (k - 1).
    std::string record(16, '\0');
    record[0] = static_cast<char>(type);
    // The count goes into bytes 2 and 3, the two places where the skin editor also stores the same
    // number.
    record[2] = static_cast<char>(count);
    record[3] = static_cast<char>(count);
    file += record;
  }
  return file;
}

// Puts the main program in place for every test, since a finished installation ends by starting
// it. The tests then read the shell lines from m.commands and the waits from the scripted clock.
struct Installing : ProgramTest {
  Installing() { inst.install_program("QUAVMAIN.EXE"); }

  // One whole pass of the dialogue; gives how K2 ended.
  Outcome install(const std::string &date, const std::string &keys) {
    m.type_line(date);
    m.type(keys);
    return run(single::run);
  }
  // The lines of the random skin pass: those after the default pass, with two blanks.
  std::vector<std::string> random_copies() const {
    std::vector<std::string> lines;
    // The commands of earlier runs stay in the list, so a test that installs twice clears it first
    // if it wants the lines of the second run alone.
    for (const std::string &line : m.commands)
      if (line.find("\\*.*  ") != std::string::npos)
        lines.push_back(line);
    return lines;
  }
};

// The list is 9 + 9 + 26 + 1 = 45 lines. SP09\4 has to come after the default pass, which would
// otherwise write subfolder 1 over it. The mixed case of the keys shows that the dialogue accepts
// both.
TEST_F(Installing, DunkirkWithTheSpitfire_RunsTheDunkirkStepsAndSp09SubfolderFourLast) {
  const Outcome outcome = install("28/05/40", "BcYd");
  EXPECT_EQ(outcome.started_name, "QUAVMAIN.EXE") << "the folders are reset: a bare name";
  EXPECT_THAT(m.commands,
              ElementsAreArray(joined({
                  first_steps,
                  {
                      "COPY C:\\HOST\\ADDON\\Common\\TargDunk.dat C:\\HOST\\Targets.dat",
                      "COPY C:\\HOST\\ADDON\\Common\\GridDunk.dat C:\\HOST\\Griddata.dat",
                      "COPY C:\\HOST\\ADDON\\Common\\TarnDunk.str C:\\HOST\\Tarnames.str",
                      "COPY C:\\HOST\\ADDON\\G*.tpc C:\\HOST\\G*.tpc",
                      "COPY C:\\HOST\\ADDON\\Tmod*.3DZ C:\\HOST\\Tmod*.3DZ",
                      "COPY C:\\HOST\\ADDON\\Frntli13.dat C:\\HOST\\Frntline.dat",
                      "COPY C:\\HOST\\ADDON\\Common\\MainB.pic C:\\HOST\\Main2.pic",
                      "ERASE C:\\HOST\\MainF.pic",
                      "ERASE C:\\HOST\\MainG.pic",
                  },
                  default_skin_pass,
                  {"COPY C:\\HOST\\ADDON\\SP09\\4\\*.* C:\\HOST\\*.*"},
              })));
  // The first pause belongs to the wait message and comes before the commands; the second is the
  // longer one.
  EXPECT_THAT(m.clock_script().pauses, ElementsAre(90000, 500000));
}

// Only the map steps fall away with the answer n: the front line is still number 13, that of the
// date, and Tarnames.str comes from the add-on folder itself instead of from Common. That makes 9
// + 5 + 26 = 40 lines.
TEST_F(Installing, DunkirkDateWithoutTheSpitfire_IsTheListOfAnyOtherDate) {
  install("28/05/40", "bcnd");
  EXPECT_THAT(m.commands, ElementsAreArray(joined({
                              first_steps,
                              {
                                  "COPY C:\\HOST\\ADDON\\Tarnames.str C:\\HOST\\Tarnames.str",
                                  "COPY C:\\HOST\\ADDON\\Frntli13.dat C:\\HOST\\Frntline.dat",
                                  "COPY C:\\HOST\\ADDON\\Common\\MainB.pic C:\\HOST\\Main2.pic",
                                  "ERASE C:\\HOST\\MainF.pic",
                                  "ERASE C:\\HOST\\MainG.pic",
                              },
                              default_skin_pass,
                          })));
}

// The two characters after Frntli are the day in hexadecimal, counted from 10 May as 01. So 21 May
// is day 12, written 0C; 4 June is day 26, written 1A; and 22 June is day 44, written 2C.
TEST_F(Installing, FrontLineAndPictures_FollowTheDayAndTheSide) {
  const struct {
    const char *date, *side;
    std::vector<std::string> steps_15_to_19;
  } cases[] = {
      {"10/05/40",
       "G",
       {"COPY C:\\HOST\\ADDON\\Tarnames.str C:\\HOST\\Tarnames.str",
        "COPY C:\\HOST\\ADDON\\Frntli01.dat C:\\HOST\\Frntline.dat",
        "COPY C:\\HOST\\ADDON\\Common\\MainG.pic C:\\HOST\\Main2.pic", "ERASE C:\\HOST\\MainF.pic",
        "ERASE C:\\HOST\\MainB.pic"}},
      {"22/06/40",
       "f",
       {"COPY C:\\HOST\\ADDON\\Tarnames.str C:\\HOST\\Tarnames.str",
        "COPY C:\\HOST\\ADDON\\Frntli2C.dat C:\\HOST\\Frntline.dat",
        "COPY C:\\HOST\\ADDON\\Common\\MainF.pic C:\\HOST\\Main2.pic", "ERASE C:\\HOST\\MainG.pic",
        "ERASE C:\\HOST\\MainB.pic"}},
      {"21/05/40",
       "b",
       {"COPY C:\\HOST\\ADDON\\Tarnames.str C:\\HOST\\Tarnames.str",
        "COPY C:\\HOST\\ADDON\\Frntli0C.dat C:\\HOST\\Frntline.dat",
        "COPY C:\\HOST\\ADDON\\Common\\MainB.pic C:\\HOST\\Main2.pic", "ERASE C:\\HOST\\MainF.pic",
        "ERASE C:\\HOST\\MainG.pic"}},
      {"04/06/40",
       "g",
       {"COPY C:\\HOST\\ADDON\\Tarnames.str C:\\HOST\\Tarnames.str",
        "COPY C:\\HOST\\ADDON\\Frntli1A.dat C:\\HOST\\Frntline.dat",
        "COPY C:\\HOST\\ADDON\\Common\\MainG.pic C:\\HOST\\Main2.pic", "ERASE C:\\HOST\\MainF.pic",
        "ERASE C:\\HOST\\MainB.pic"}},
  };
  each_case(cases, [&](const auto &c) {
    // The machine is shared by the cases and keeps adding to this list, so without the clear the
    // count of 40 and the offsets below would be wrong from the second case on.
    m.commands.clear();
    install(c.date, std::string(c.side) + "cd");
    ASSERT_EQ(m.commands.size(), 40u);
    // The five lines sit at indexes 9 to 13, right after the nine first steps, although they are
    // steps 15 to 19: steps 10 to 14 are the Dunkirk copies, which these dates do not run.
    EXPECT_EQ(std::vector(m.commands.begin() + 9, m.commands.begin() + 14), c.steps_15_to_19);
  });
}

TEST_F(Installing, FinalScreen_SaysTheDayCanBePlayedAndSigns) {
  install("22/06/40", "gcd");
  const auto r = rows();
  EXPECT_EQ(r[2],
            "  *****    Q U A V E R I A N O F F E N S I V E - 1 9 4 0   A D D O N      *****");
  EXPECT_EQ(r[3],
            "  *****                    SINGLE MISSIONS SETUP                          *****");
  // The list covers all of the remaining 20 rows, blank ones included, so text left over from the
  // dialogue would fail the test.
  EXPECT_THAT(std::vector(r.begin() + 5, r.end()),
              ElementsAre("", "", "", " Single missions on June 22th 1940 can now be played", "",
                          "", "", "", "", "", "", "", "",
                          "  Check your six !     _________________________       Ysandrine "
                          "'YSA' Varnier",
                          "", "", "", "", "", ""));
  // Cells count from 1 and rows() from 0: cell row 19 is r[18], the signature line, and column 3
  // is its first letter.
  EXPECT_EQ(m.screen().cell(19, 3).colour, 7);
}

TEST_F(Installing, WaitMessage_StaysForThePauseThenTheScreenIsClearedForTheCommands) {
  // What the screen showed at the last paint before the wait pause and the first after it.
  struct Watcher : dos::Display {
    // Has to be set before the display is attached, because refresh reads it at every paint.
    const ScriptedClock *clock = nullptr;
    std::vector<std::string> before, after;
    void refresh(const dos::Screen &s) override {
      // Until the first pause is recorded each paint replaces the one before, so the last of them
      // remains. After the pause only the first paint is kept, and later ones do not overwrite it.
      if (clock->pauses.empty())
        before = screen_rows(s);
      else if (after.empty())
        after = screen_rows(s);
    }
  } watcher;
  watcher.clock = &m.clock_script();
  m.screen().attach(&watcher);
  install("10/05/40", "gcd");
  // The watcher is a local object, so the screen must let go of it before the test ends.
  m.screen().attach(nullptr);
  EXPECT_EQ(m.clock_script().pauses.front(), 90000);
  // An ASSERT, because the lines below index into the vector, which would be empty if no paint had
  // come before the pause.
  ASSERT_EQ(watcher.before.size(), 25u);
  EXPECT_EQ(watcher.before[14],
            " Randomize the skins <R> or use the skins used as default in careers <D> ?");
  EXPECT_THAT(std::vector(watcher.before.begin() + 15, watcher.before.begin() + 18),
              ElementsAre("", "", " Please, wait a few seconds ..."));
  // Every row is blank, so the dialogue and the wait message are both gone before the first later
  // paint.
  EXPECT_EQ(watcher.after, std::vector<std::string>(25, ""));
}

// The file holds only 7 of the 30 records. Those after its end read as type 0, which is not in
// this side's list, and therefore add no lines.
TEST_F(Installing, RandomSkins_DrawASubfolderForTheListedTypesOfTheSide) {
  // Side 2's list leaves out HURR (9) and the types without a folder (6, 24); a count of 0
  // still names subfolder 1.
  write_host_file(inst.addon / "TALVORIN.fil",
                  settings_file({{9, 3}, {16, 3}, {6, 5}, {8, 0}, {2, 9}, {24, 2}, {28, 4}}));
  // One value for each of the four listed types, in file order: 0.5 of 3 gives 2, any value of 0
  // gives 1, 0.99 of 9 gives 9 and 0.25 of 4 gives 2. Skipped records must not use up a draw, or
  // the values would shift.
  m.clock_script().randoms = {0.5, 0.0, 0.99, 0.25};
  install("10/05/40", "fcr");
  EXPECT_THAT(random_copies(), ElementsAre("COPY C:\\HOST\\ADDON\\109E\\2\\*.*  C:\\HOST",
                                           "COPY C:\\HOST\\ADDON\\B26A\\1\\*.*  C:\\HOST",
                                           "COPY C:\\HOST\\ADDON\\P47C\\9\\*.*  C:\\HOST",
                                           "COPY C:\\HOST\\ADDON\\H111\\2\\*.*  C:\\HOST"));
  EXPECT_EQ(m.commands.size(), 40u + 4u) << "the random pass follows the default pass";
  EXPECT_THAT(m.commands.back(), StartsWith("COPY C:\\HOST\\ADDON\\H111\\2"));
}

TEST_F(Installing, RandomSkinsOnTheGermanSide_P38hTwiceAndSp09FourAfterThem) {
  // Records 1 and 30 as shipped: type codes 0 and 29, both the folder P38H.
  std::string file = settings_file({{0, 3}, {16, 3}, {9, 2}});
  // The file needs all 30 records here. On the German side type 0 is listed, so records after the
  // end of a short file would each add a P38H line.
  file.resize(29 * 16, '\x06');
  file += settings_file({{29, 3}});
  for (int k = 4; k <= 29; ++k)
    file[(k - 1) * 16] = 6, file[(k - 1) * 16 + 2] = 1; // type 6: no folder
  write_host_file(inst.addon / "TALVORIN.fil", file);
  // Three draws for records 1, 3 and 30. Record 2 is type 16, 109E, which this side's list leaves
  // out, so it takes none.
  m.clock_script().randoms = {0.0, 0.5, 0.99};
  install("28/05/40", "gcyr");
  EXPECT_THAT(random_copies(), ElementsAre("COPY C:\\HOST\\ADDON\\P38H\\1\\*.*  C:\\HOST",
                                           "COPY C:\\HOST\\ADDON\\HURR\\2\\*.*  C:\\HOST",
                                           "COPY C:\\HOST\\ADDON\\P38H\\3\\*.*  C:\\HOST"));
  // The order is default pass, random pass, then SP09\4, so the Dunkirk Spitfire is not
  // overwritten by either pass.
  EXPECT_EQ(m.commands.back(), "COPY C:\\HOST\\ADDON\\SP09\\4\\*.* C:\\HOST\\*.*");
}

TEST_F(Installing, RandomSkinsWithoutASettingsFile_ReadEveryRecordAsTypeZeroCountZero) {
  std::filesystem::remove(inst.addon / "TALVORIN.fil");
  install("10/05/40", "gcr");
  // Type 0 is the folder P38H and count 0 still gives subfolder 1, so all 30 records produce the
  // same line whatever the clock draws.
  EXPECT_EQ(random_copies(),
            std::vector<std::string>(30, "COPY C:\\HOST\\ADDON\\P38H\\1\\*.*  C:\\HOST"));
  EXPECT_EQ(read_host_file(inst.addon / "TALVORIN.fil"), "") << "the open created it empty";
  m.commands.clear();
  // The second run meets the empty file that the first one created and reads it in the same way as
  // no file.
  install("10/05/40", "bcr");
  EXPECT_THAT(random_copies(), IsEmpty()) << "type 0 is not in the allied sides' list";
}

// The longest lines, steps 11 and 12, are 37 characters longer than the two folders.
TEST_F(Installing, ALineTooLongForTheShell_EndsK2BeforeAnyCommandRuns) {
  // The host folder has to exist, or the run would end with path not found before the line length
  // matters.
  inst.drives.make_folder("HOSTHOST/HOSTHOST/HOSTHO");
  const std::string host = "C:\\HOSTHOST\\HOSTHOST\\HOSTHO\\";
  std::string addon_88 = "C:\\";
  for (char c : std::string("ABCDEF"))
    addon_88 += std::string(8, c) + "\\";
  addon_88 += "GH\\";
  // With the 37 characters of steps 11 and 12 this makes 125. The longest normal line adds 31,
  // which gives 119 here and 124 for the 93 characters named below, so 124 still fits and 125 does
  // not.
  ASSERT_EQ(host.size() + addon_88.size(), 88u);
  write_host_file(inst.addon / "ListOR.fil", state_file_with_paths(host, "", addon_88));
  const Outcome dunkirk = install("28/05/40", "bcyd");
  EXPECT_EQ(dunkirk.kind, Outcome::run_time_error);
  EXPECT_EQ(dunkirk.exit_status, dos::illegal_function_call);
  // The length is judged for the whole list in advance: steps 1 to 10 are shorter, yet none of
  // them has run.
  EXPECT_THAT(m.commands, IsEmpty());
  // Without the Dunkirk files the longest line is 6 characters shorter: 93 fit.
  install("28/05/40", "bcnd");
  EXPECT_EQ(m.commands.size(), 40u);
}

TEST_F(Installing, AnEmptyOrMissingHostFolder_EndsK2WithPathNotFoundBeforeAnyCommand) {
  // Erases of an empty host folder would name files of the current folder.
  write_host_file(inst.addon / "PADDON.TPC", "the add-on's own\r\n");
  // In order: no path, a folder missing at the root, one missing below an existing folder, a file
  // in the place of a folder, and a drive that is not there.
  const char *hosts[] = {"", "C:\\NOWHERE\\", "C:\\HOST\\NOWHERE\\",
                         "C:\\HOST\\ADDON\\PADDON.TPC\\", "Q:\\HOST\\"};
  each_case(hosts, [&](const char *host) {
    write_host_file(inst.addon / "ListOR.fil",
                    state_file_with_paths(host, "C:\\HOST\\SAVEDATA\\", "C:\\HOST\\ADDON\\"));
    const Outcome outcome = install("10/05/40", "gcd");
    EXPECT_EQ(outcome.kind, Outcome::run_time_error);
    EXPECT_EQ(outcome.exit_status, dos::path_not_found);
    EXPECT_NE(row_of("Path not found"), 0);
    EXPECT_THAT(m.commands, IsEmpty());
    // The failure comes even before the wait pause, so the whole installation stops ahead of its
    // first visible step.
    EXPECT_THAT(m.clock_script().pauses, IsEmpty());
    // PADDON.TPC matches P*.TPC, the first erase, and lies in the add-on folder, which is the
    // current one. It would be lost if that erase ran without a host path.
    EXPECT_EQ(read_host_file(inst.addon / "PADDON.TPC"), "the add-on's own\r\n");
  });
}

TEST_F(Installing, AHostFolderAtADriveRoot_KeepsItsBackslashAsTheCopyTarget) {
  write_host_file(inst.addon / "ListOR.fil",
                  state_file_with_paths("C:\\", "C:\\SAVEDATA\\", "C:\\HOST\\ADDON\\"));
  // One real skin file is enough to show where the copies land, beyond the text of the command
  // lines.
  std::filesystem::create_directories(inst.addon / "SP09" / "1");
  write_host_file(inst.addon / "SP09" / "1" / "PSP09.TPC", "SKIN SP09 1\r\n");
  install("10/05/40", "gcd");
  EXPECT_EQ(m.commands[7], "COPY C:\\HOST\\ADDON\\Common\\*.* C:\\");
  // Index 14 is the first line of the default pass, after 9 first steps and 5 map and picture
  // steps. Elsewhere its target drops the closing backslash; at a root it must stay.
  EXPECT_EQ(m.commands[14], "COPY C:\\HOST\\ADDON\\P38H\\1\\*.* C:\\");
  EXPECT_EQ(m.commands[0], "ERASE C:\\P*.TPC");
  // "C:" alone would have been the current folder, the add-on folder.
  EXPECT_EQ(read_host_file(inst.drives.drive('C') / "PSP09.TPC"), "SKIN SP09 1\r\n");
  EXPECT_FALSE(std::filesystem::exists(inst.addon / "PSP09.TPC"));
}

} // namespace
