// Career creation as the player meets it: the screens row for row, and what lands in the
// state file and the career files, and when.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/career_file.h"
#include "common/listor.h"
#include "common/screen_texts.h"
#include "tests/campaign/k1_test.h"

using namespace k1_testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
namespace lo = common::listor;

namespace {

// Plays career creation through queued keys: a test puts keys into the machine, calls run(), and
// then reads the screen, the state file, the career files and the command lines. The path goes
// from the side question through the intro, the squadron number, the pilot name and the rank to
// the frequency. The slot name reaches the state file as soon as a number is accepted, while the
// career record and the template copies wait for the frequency key. The tests therefore treat
// bytes 17..27 of the state apart from the rest.
constexpr int no_career_row = 8, side_keys_row = 14, quit_row = 19;
constexpr int count_row = 7, first_entry_row = 9, number_prompt_row = 21;
constexpr int name_prompt_row = 9, rank_question_row = 12, first_rank_row = 14;
constexpr int rank_keys_row = 22, frequency_keys_row = 23, message_row = 7;

// Ends in a blank, so it is compared with row_text(); row() gives the same line without trailing
// blanks, which is the form restarted() compares.
const std::string found_no_career = " Found no career in use ... ";
// The question mark is the last visible character. An answer is echoed one blank after it, so a
// typed word shows as this text plus " three".
const std::string squadron_prompt =
    "                                            or type 0 to abort ?";

// The helpers only queue keys and nothing happens before run(), so a test can add further keys
// after them and play the whole path in one run.
struct CareerCreation : K1Test {
  // The keys to the squadron list of a side.
  void to_squadron_list(char side) {
    m.type(std::string(1, side));
    m.type(" "); // the intro screen's key
  }
  // Gets to the rank menu only if the number picks an entry and the name is accepted. PilotName
  // also calls it with a name that is too long, and then K1 stops at the name prompt.
  void to_rank_menu(char side, std::string_view number, std::string_view name) {
    to_squadron_list(side);
    m.type_line(number);
    m.type_line(name);
  }
  // A start over is recognised by the first screen's text standing in row 8 again.
  bool restarted() const { return row(no_career_row) == " Found no career in use ..."; }
  // Position p counts from 1, as the listor constants do. Code that indexes the file's string
  // directly has to subtract 1.
  std::vector<int> state_bytes(std::int64_t p, std::size_t n) const {
    return bytes_at(state, p, n);
  }
};

// The three inputs are not answers to the side question. K1 must ignore them and keep waiting, and
// the empty rows checked at the end show that none was echoed.
TEST_F(CareerCreation, NoCareerScreen_BelowTheBannerAskingForTheSide) {
  m.type("x");
  // An extended key comes as two characters, a zero and a scan code. The length must be given,
  // because a string built from the bare literal would end at the zero and be empty.
  m.press(std::string("\0H", 2));
  m.type("\r");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2),
            "  *****************************************************************************");
  EXPECT_EQ(row(3),
            "  *****    Q U A V E R I A N O F F E N S I V E - 1 9 4 0   A D D O N      *****");
  EXPECT_EQ(row(4), row(2));
  EXPECT_EQ(m.screen().row_text(no_career_row).substr(0, found_no_career.size()), found_no_career);
  EXPECT_EQ(colour(no_career_row, 2), common::green);
  EXPECT_EQ(row(12), "     Do you want to fight on the :");
  EXPECT_EQ(row(side_keys_row), "     German <G>, French <F> or British/Belgian/Dutch <B> side ?");
  // Columns count from 1: five blanks and "German <" fill 1..13, so G stands in 14, and F and B
  // follow in 26 and 55. Only the letters are yellow, and the brackets beside them stay white.
  for (int column : {14, 26, 55})
    EXPECT_EQ(colour(side_keys_row, column), common::yellow) << column;
  for (int column : {13, 15, 27, 56})
    EXPECT_EQ(colour(side_keys_row, column), common::white) << column;
  EXPECT_EQ(row(quit_row), " Type <Q> to quit");
  EXPECT_EQ(colour(quit_row, 8), common::yellow);
  for (int r : {5, 6, 7, 9, 10, 11, 13, 15, 16, 17, 18})
    EXPECT_EQ(row(r), "") << r;
}

// The career-over value is written as four bytes, a 0 and then 1, 2, 3, which overwrite whatever
// followed it. Both a missing and a full-length career file are tried, since the write has to
// create the first and keep the rest of the second.
TEST_F(CareerCreation, Quit_LeavesOnlyTheCareerOverByteWithItsSpill) {
  const struct {
    std::string career_before; // empty: no career campaign file
  } cases[] = {{""}, {std::string(3136, '\x07')}};
  each_case(cases, [&](const auto &c) {
    fs::remove(career);
    if (!c.career_before.empty())
      write_host_file(career, c.career_before);
    const std::string state_before = read_host_file(state);
    m.launcher().started.clear();
    m.type("q");
    const Outcome outcome = run();
    EXPECT_EQ(outcome.started_name, "C:\\HOST\\ADDON\\QUAVMAIN.EXE");
    EXPECT_TRUE(m.clock_script().pauses.empty()) << "no exit pause";
    EXPECT_EQ(read_host_file(state), state_before);
    // Without a file, the write creates one of 124 bytes, with zeros ahead of the four written.
    // With the 3136 bytes of 7, the other 3132 must stay 7.
    std::string expected = c.career_before.empty() ? std::string(124, '\0') : c.career_before;
    // The constant counts from 1 and replace() from 0, hence the minus 1. The explicit 4 keeps the
    // leading zero byte in the string.
    expected.replace(common::career_file::career_over - 1, 4, std::string("\0\1\2\3", 4));
    EXPECT_EQ(read_host_file(career), expected);
    EXPECT_TRUE(m.commands.empty());
  });
}

TEST_F(CareerCreation, IntroScreen_TheTwoQuotationsAndTheKey) {
  m.type("g");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(8), "       An offensive will be planned on the northern flank of the Western");
  // The literal is split after the hex escape because a 6 directly behind it would be read as
  // another hex digit of the same escape.
  EXPECT_EQ(row(13), std::string(36, ' ') + "Fuhrer's Directive N\xF8"
                                            "6, october 1939");
  EXPECT_EQ(row(17), "       The Ardennes ? They can not be crossed by any mechanized army ...");
  EXPECT_EQ(row(19), "                                             General Ravenel, French GHQ");
  EXPECT_EQ(row(23), "  - Hit a key -");
  EXPECT_EQ(colour(23, 3), common::green);
  EXPECT_EQ(colour(8, 8), common::white);
  for (int r : {9, 10, 11})
    EXPECT_TRUE(row(r).starts_with("       ") && row(r).size() > 20) << "four lines: " << r;
  for (int r : {5, 6, 7, 12, 14, 15, 16, 18, 20, 21, 22})
    EXPECT_EQ(row(r), "") << r;
}

// An entry is six characters of number and brackets plus 74 bytes of list text, exactly the 80
// columns of a row. One character more would wrap and push the following entries down.
TEST_F(CareerCreation, SquadronList_EveryEntryFillsItsRowWithItsListText) {
  to_squadron_list('g');
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(count_row), " German squadrons ==>   9  squadrons are available :");
  EXPECT_EQ(colour(count_row, 2), common::green);
  const auto campaigns = sample::shipped_campaigns();
  // row_text() is compared rather than row(), so blanks at the end of the list text count too. The
  // nine entries take rows 9..17, which is why row 18 must be empty.
  for (int j = 1; j <= 9; ++j)
    EXPECT_EQ(m.screen().row_text(first_entry_row + j - 1),
              "< " + std::to_string(j) + " > " + sample::list_text(campaigns[j - 1]))
        << j;
  EXPECT_EQ(colour(first_entry_row, 1), common::white);
  EXPECT_EQ(colour(first_entry_row, 3), common::yellow);
  EXPECT_EQ(colour(first_entry_row, 5), common::white);
  EXPECT_EQ(colour(first_entry_row, 7), common::white);
  EXPECT_EQ(row(18), "");
  EXPECT_EQ(row(20), " Type the number corresponding to the campaign and press enter");
  EXPECT_EQ(row(number_prompt_row), squadron_prompt);
}

TEST_F(CareerCreation, SquadronList_ShowsTheListBytesAsTheyAre) {
  // entry_list_text() counts sides from 0, so 1 is the French side here. side_slot_count() counts
  // them from 1 and has the French side as 2. Entries count from 1 in both.
  const std::int64_t text = lo::entry_list_text(1, 2); // French entry 2
  // The text starts in column 7, so offset 3 lands in column 10, offset 4 in column 11 and offset
  // 73 in column 80. A zero byte must neither end the text nor be replaced by a blank.
  put_byte(state, text + 3, 0);
  put_byte(state, text + 4, 0xE1);
  put_byte(state, text + 73, 0);
  to_squadron_list('f');
  EXPECT_TRUE(run().waiting());
  const int r = first_entry_row + 1;
  EXPECT_EQ(m.screen().cell(r, 10).byte, 0);
  EXPECT_EQ(m.screen().cell(r, 11).byte, 0xE1);
  EXPECT_EQ(m.screen().cell(r, 80).byte, 0);
  EXPECT_TRUE(row(r + 1).starts_with("< 3 > ")) << "a full row, then the next entry";
}

TEST_F(CareerCreation, SquadronList_ACountAboveNineListsNine) {
  // The count byte says 12, but the list has nine rows. The heading repeats the byte as it is,
  // while the entries shown and the numbers accepted stop at 9, so 10 starts over although it is
  // below 12.
  put_byte(state, lo::side_slot_count(1), 12);
  to_squadron_list('g');
  m.type_line("10");
  EXPECT_TRUE(run().waiting());
  // The list as it stood, then the start over after 10.
  EXPECT_TRUE(restarted());

  to_squadron_list('g');
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(count_row), " German squadrons ==>   12  squadrons are available :");
  EXPECT_TRUE(row(first_entry_row + 8).starts_with("< 9 > "));
  EXPECT_EQ(row(first_entry_row + 9), "");
  // 9 + 12 = 21, the same row as with nine campaigns: the larger count does not move the prompt.
  EXPECT_EQ(row(first_entry_row + 12), squadron_prompt);

  // The run before stopped at the number prompt, yet the side key is queued again, because a run
  // begins at the first screen.
  to_squadron_list('g');
  m.type_line("9");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(7), " Please, type your Forename and Name (27 letters max)");
  // Offset 16 is byte 17 of the file, where the eight letters of the slot name start. The ninth
  // German entry ends in I, the ninth letter.
  EXPECT_EQ(read_host_file(state).substr(16, 8), "CareerGI");
}

// With a count of 0 there is no number prompt. K1 waits for a key on its own screen, and that key
// leads back to the side question.
TEST_F(CareerCreation, SquadronList_ASideWithoutCampaignsGoesBack) {
  put_byte(state, lo::side_slot_count(2), 0);
  to_squadron_list('f');
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(count_row), " French squadrons ==>  no squadron available !");
  EXPECT_EQ(colour(count_row, 2), common::green);
  EXPECT_EQ(row(9), " Hit a key to go back");
  EXPECT_EQ(colour(9, 2), common::white);
  to_squadron_list('f');
  m.type("x");
  EXPECT_TRUE(run().waiting());
  EXPECT_TRUE(restarted());
}

// The answer is judged by its value, not its spelling: "3.0" and " 1 " pass, 3.5 does not, and an
// empty line is refused as 0 is. The upper limit is the side's count, so 3 is refused once the
// count is 2, although the third entry is still in the file.
TEST_F(CareerCreation, SquadronNumber_OnlyAWholeNumberOfTheListPicksAnEntry) {
  const struct {
    const char *typed;
    int count;        // side 1's slot count
    const char *slot; // nullptr: K1 starts over, the slot name untouched
  } cases[] = {
      {"3", 9, "CareerGC"}, {"3.0", 9, "CareerGC"}, {" 1 ", 9, "CareerGA"}, {"3.5", 9, nullptr},
      {"0", 9, nullptr},    {"", 9, nullptr},       {"-3", 9, nullptr},     {"10", 9, nullptr},
      {"3", 2, nullptr},    {"2", 2, "CareerGB"},
  };
  const std::string pristine = read_host_file(state);
  each_case(cases, [&](const auto &c) {
    std::string before = pristine;
    // Each case starts from the pristine bytes, so a slot name written by one case cannot hide a
    // missing write in the next.
    before[lo::side_slot_count(1) - 1] = static_cast<char>(c.count);
    write_host_file(state, before);
    to_squadron_list('g');
    m.type_line(c.typed);
    EXPECT_TRUE(run().waiting());
    if (!c.slot) {
      EXPECT_TRUE(restarted());
      EXPECT_EQ(read_host_file(state), before);
      return;
    }
    EXPECT_EQ(row(7), " Please, type your Forename and Name (27 letters max)");
    // The last letter gives the entry: for "CareerGC", 'C' - 'A' + 1 = 3.
    const int entry = c.slot[7] - 'A' + 1;
    std::string expected = before;
    // Eleven bytes move, the eight of the name and the three behind it in the entry. The name
    // prompt is on the screen at this point, so the write does not wait for the career to be
    // confirmed.
    expected.replace(lo::campaign_slot_name - 1, 11,
                     before.substr(lo::entry_name(0, entry) - 1, 11));
    EXPECT_EQ(read_host_file(state), expected) << "17..24 the name, 25..27 the bytes after it";
    EXPECT_EQ(expected.substr(16, 8), c.slot);
  });
}

// Text that is no number is handled by the input itself: a message and the same prompt two rows
// further down. There is no start over, as there is for a number outside the list.
TEST_F(CareerCreation, SquadronNumber_AWordIsRefusedAndAskedAgain) {
  to_squadron_list('g');
  m.type_line("three");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(number_prompt_row), squadron_prompt + " three");
  EXPECT_EQ(row(22), "Redo from start");
  EXPECT_EQ(row(23), squadron_prompt);
}

TEST_F(CareerCreation, PilotName_UpTo27CharactersAndNoFileCopiedYet) {
  const std::string longest(27, 'N');
  const struct {
    std::string typed;
    bool accepted;
  } cases[] = {{"Hans Muster", true}, {"", true}, {longest, true}, {longest + "N", false}};
  // The last case has 28 characters, one over the limit. K1 then repeats the name prompt and does
  // not go back to the side question, so the squadron already picked is kept.
  each_case(cases, [&](const auto &c) {
    m.commands.clear();
    to_rank_menu('g', "1", c.typed);
    EXPECT_TRUE(run().waiting());
    if (c.accepted) {
      EXPECT_EQ(row(name_prompt_row), c.typed.empty() ? " ?" : " ? " + c.typed);
      EXPECT_EQ(row(rank_question_row), " What is your rank ?");
    } else {
      EXPECT_EQ(row(7), " Please, type your Forename and Name (27 letters max)");
      EXPECT_EQ(row(name_prompt_row), " ?") << "the prompt again, on a fresh screen";
      EXPECT_EQ(row(rank_question_row), "");
    }
    EXPECT_TRUE(m.commands.empty()) << "the templates are copied at the install only";
  });
}

TEST_F(CareerCreation, RankMenu_TheSidesTitlesAndOnlyItsKeys) {
  to_rank_menu('b', "1", "Tom Test");
  // 8 and 9 are digits outside 1..7 and must be ignored like the letters and the extended key. 0
  // is left out because it would abort.
  m.type("x8a9");
  m.press(std::string("\0P", 2));
  EXPECT_TRUE(run().waiting());
  const char *titles[] = {"Warrant Officer",   "Pilot Officer",   "Flying Officer",
                          "Flight Lieutenant", "Squadron Leader", "Wing Commander",
                          "Group Captain"};
  // Titles start in row 14, so title d stands in row 13 + d and the seventh in row 20, two rows
  // above the key line.
  for (int d = 1; d <= 7; ++d)
    EXPECT_EQ(row(first_rank_row + d - 1), "      <" + std::to_string(d) + "> " + titles[d - 1]);
  EXPECT_EQ(colour(first_rank_row, 8), common::yellow);
  EXPECT_EQ(colour(first_rank_row, 9), common::white);
  EXPECT_EQ(row(rank_keys_row), " Press a Key <1-7> or <0> to abort");
  for (int column : {15, 17, 24})
    EXPECT_EQ(colour(rank_keys_row, column), common::yellow) << column;
  EXPECT_EQ(colour(rank_keys_row, 16), common::white);
}

TEST_F(CareerCreation, FrequencyMenu_NineFrequenciesAndOnlyTheirKeys) {
  to_rank_menu('g', "2", "Hans Muster");
  // The 3 answers the rank menu. The x and the a reach the frequency menu, which must ignore them
  // and stay on the screen.
  m.type("3xa");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(7), " You can choose the frequency of missions :");
  EXPECT_EQ(row(9), "      <1> 1 mission every 4 days");
  EXPECT_EQ(row(12), "      <4> 1 mission every day");
  EXPECT_EQ(row(13), "      <5> 2 missions every day");
  EXPECT_EQ(row(16), " You can also randomize the frequency of missions :");
  EXPECT_EQ(row(18), "      <6> 1 mission every 2-4 days");
  EXPECT_EQ(row(20), "      <8> 1 mission every 0.5-2 days");
  EXPECT_EQ(row(21), "      <9> 1 mission every 0.5-1 day");
  EXPECT_EQ(row(frequency_keys_row), " Type 1-9 ( <0> to abort)");
  EXPECT_EQ(colour(9, 8), common::yellow);
  EXPECT_EQ(colour(frequency_keys_row, 14), common::yellow);
  EXPECT_EQ(colour(frequency_keys_row, 15), common::white);
}

TEST_F(CareerCreation, AbortAtRankOrFrequency_LeavesThePreviousCareersFiles) {
  // The templates of the chosen campaign are in place, so only the abort can keep them from being
  // copied over the previous career's files.
  install_templates("CareerGB");
  write_host_file(career, std::string(3136, '\x05'));
  write_host_file(working_copy, "previous save");
  write_host_file(inst.addon / "CareerXX.tgt", "previous patches");
  const struct {
    // "0" aborts at the rank menu. In "30" the 3 picks a rank and the 0 aborts at the frequency
    // menu.
    const char *keys; // after the pilot name
  } cases[] = {{"0"}, {"30"}};
  each_case(cases, [&](const auto &c) {
    const std::string state_before = read_host_file(state);
    to_rank_menu('g', "2", "Hans Muster");
    m.type(c.keys);
    EXPECT_TRUE(run().waiting());
    EXPECT_TRUE(restarted());
    std::string expected = state_before;
    expected.replace(16, 11, state_before.substr(lo::entry_name(0, 2) - 1, 11));
    EXPECT_EQ(read_host_file(state), expected) << "the slot name only";
    EXPECT_EQ(read_host_file(working_copy), "previous save");
    EXPECT_EQ(read_host_file(inst.addon / "CareerXX.tgt"), "previous patches");
    EXPECT_TRUE(m.commands.empty());
  });
}

// A template of the wrong length counts as missing: 3135 is one byte less than the 3136 of a
// career file. The check comes after the frequency key but before the record and the copies, so a
// career is never half installed.
TEST_F(CareerCreation, MissingTemplates_SaySoAndStartOverWritingNothing) {
  const struct {
    const char *extension;
    std::int64_t length; // -1: removed
  } cases[] = {{"fil", -1}, {"fil", 3135}, {"sve", -1}, {"sve", 150634}, {"tgt", -1}};
  each_case(cases, [&](const auto &c) {
    // Puts back the file that the previous case removed or shortened, so each case has exactly one
    // bad template.
    install_templates("CareerFC");
    const fs::path file = inst.addon / (std::string("CareerFC.") + c.extension);
    if (c.length < 0)
      fs::remove(file);
    else
      fs::resize_file(file, c.length);
    const std::string state_before = read_host_file(state);
    m.commands.clear();
    to_rank_menu('f', "3", "Jean Test");
    m.type("24");
    EXPECT_TRUE(run().waiting());
    EXPECT_EQ(row(message_row),
              " The templates of the campaign CareerFC are missing - Hit a key -");
    // Only bytes 1..16 are compared, because the slot name behind them was already written when
    // the number was accepted.
    EXPECT_EQ(read_host_file(state).substr(0, 16), state_before.substr(0, 16))
        << "no career recorded";
    EXPECT_TRUE(m.commands.empty());
    EXPECT_EQ(fs::exists(file), c.length >= 0) << "the check creates nothing";
    m.type("x");
    EXPECT_TRUE(run().waiting());
    EXPECT_TRUE(restarted());
  });
}

TEST_F(CareerCreation, Complete_RecordsTheCareerAndInstallsItsTemplates) {
  install_templates("CareerFC");
  const std::string before = read_host_file(state);
  to_rank_menu('f', "3", "Jean Test");
  // Rank 2 and frequency 4. The 4 is the fifth byte of the record checked below, followed by 5, 6,
  // 7, as the count 7 is followed by 8, 9, 10.
  m.type("24");
  run();
  // Side 2 has 7 campaigns: the count, not 1, is the career-in-use byte.
  EXPECT_THAT(state_bytes(lo::career_in_use, 8), ElementsAre(7, 8, 9, 10, 4, 5, 6, 7));
  // Offset 1280 is where the third French entry's name starts. Its eleven bytes must arrive
  // unchanged at byte 17.
  EXPECT_EQ(read_host_file(state).substr(16, 11), before.substr(1280, 11));
  EXPECT_EQ(read_host_file(state).substr(16, 8), "CareerFC");
  // The two ranges that may change are set back to their old bytes, and then the whole file is
  // compared, so a stray write anywhere else shows up.
  std::string unchanged = read_host_file(state);
  unchanged.replace(0, 8, before.substr(0, 8));
  unchanged.replace(16, 11, before.substr(16, 11));
  EXPECT_EQ(unchanged, before) << "bytes 1..8 and 17..27 only";

  const std::string a = "C:\\HOST\\ADDON\\", h = "C:\\HOST\\", s = "C:\\HOST\\SAVEDATA\\";
  const std::vector<std::string> install = {
      "COPY " + a + "CareerFC.sve " + a + "CareerXX.sve",
      "COPY " + a + "CareerFC.fil " + a + "CareerXX.fil",
      "COPY " + a + "CareerFC.tgt " + a + "CareerXX.tgt",
      "COPY " + a + "Frntli01.dat " + h + "Frntline.dat",
      "COPY " + a + "TARNAMFC.fil " + h + "Tarnames.str",
      "ERASE " + s + "CareerXX.fil",
      "ERASE " + h + "Hngr*.mpc",
      "ERASE " + h + "Vcg_*.dat",
      "ERASE " + h + "*.flt",
      "ERASE " + h + "Outsid*.mpc",
  };
  // The preparation adds its own lines after the install, so only the beginning of the list is
  // compared. ASSERT stops the test here if there are too few lines, since the range below would
  // otherwise run past the end.
  ASSERT_GE(m.commands.size(), install.size());
  EXPECT_THAT(std::vector(m.commands.begin(), m.commands.begin() + install.size()),
              ElementsAreArray(install));
  // The copies are carried out and not merely listed: the working save and the target patches now
  // hold the template's bytes.
  EXPECT_EQ(read_host_file(working_copy), sample::host_save_template());
  EXPECT_EQ(read_host_file(inst.addon / "CareerXX.tgt"),
            sample::target_patch_template(sample::shipped_campaign("CareerFC")));
}

TEST_F(CareerCreation, Complete_ALineTheShellWouldRefuseEndsK1BeforeTheRecord) {
  // An add-on folder of 60 characters makes the template copies 150 characters long.
  const std::string addon = "C:\\HOST\\ADDON\\" + std::string(45, 'A') + "\\";
  ASSERT_EQ(addon.size(), 60u);
  const fs::path folder = inst.drives.make_folder("HOST/ADDON/" + std::string(45, 'A'));
  std::string bytes = read_host_file(state);
  // 61 bytes are replaced, the 60 of the path and the zero that ends it.
  bytes.replace(lo::addon_folder_base, 61, addon + '\0');
  write_host_file(state, bytes);
  const fs::path addon_state =
      folder / "ListOR.fil"; // K1's own name for it is in the add-on folder
  write_host_file(addon_state, bytes);
  // The templates must also lie in the long folder. Otherwise the check for missing templates
  // would end the attempt before any copy line is built.
  install_templates("CareerFC");
  for (const char *ext : {".fil", ".sve", ".tgt"})
    fs::copy_file(inst.addon / (std::string("CareerFC") + ext),
                  folder / (std::string("CareerFC") + ext));
  to_rank_menu('f', "3", "Jean Test");
  m.type("24");
  const Outcome outcome = run();
  EXPECT_EQ(outcome.kind, Outcome::run_time_error);
  EXPECT_EQ(outcome.exit_status, 5);
  // The eight record bytes are still 0 and no command was run, so the length is tested before the
  // first of either.
  EXPECT_THAT(bytes_at(addon_state, lo::career_in_use, 8), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(m.commands.empty());
}

TEST_F(CareerCreation, Complete_AHostFolderThatIsNotThereEndsK1BeforeTheRecord) {
  // The install's erases name the host folder: empty, they would erase in the add-on folder.
  const struct {
    const char *what;
    std::string host;
  } cases[] = {{"empty", ""}, {"not there", "C:\\NOWHERE\\"}};
  each_case(cases, [&](const auto &c) {
    SCOPED_TRACE(c.what);
    install_templates("CareerFC");
    std::string bytes = read_host_file(state);
    // The path is written with its closing zero: one byte for the empty folder, twelve for the
    // other. Bytes of the old path behind that zero stay in the file.
    bytes.replace(lo::host_folder_base, c.host.size() + 1, c.host + '\0');
    write_host_file(state, bytes);
    // The name fits the install's pattern Vcg_*.dat, so this file would be gone if an erase ran
    // without its folder.
    write_host_file(inst.addon / "Vcg_1.dat", "kept");
    m.commands.clear();
    to_rank_menu('f', "3", "Jean Test");
    m.type("24");
    const Outcome outcome = run();
    EXPECT_EQ(outcome.kind, Outcome::run_time_error);
    EXPECT_EQ(outcome.exit_status, 76);
    const std::string after = read_host_file(state);
    EXPECT_EQ(after.substr(0, 16), bytes.substr(0, 16)) << "no career recorded";
    // Together with the comparison of the first 16 bytes this leaves out only bytes 17..27, where
    // the slot name has already been stored.
    EXPECT_EQ(after.substr(27), bytes.substr(27));
    EXPECT_TRUE(m.commands.empty());
    EXPECT_EQ(read_host_file(inst.addon / "Vcg_1.dat"), "kept");
  });
}

} // namespace
