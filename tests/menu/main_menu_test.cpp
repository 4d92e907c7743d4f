// The main menu's pages as they stand on the screen, and the programs its keys start.
#include "menu/main_menu.h"

#include <gtest/gtest.h>

#include "dos/program.h"
#include "tests/support/program_test.h"

using namespace testing_support;

namespace {

// An extended key is two characters, a zero byte and a second code. The explicit length keeps
// both, since a plain C string would end at the zero and come out empty.
const std::string up_arrow("\0H", 2), f1("\0;", 2);

struct MainMenu : ProgramTest {
  // The exit status, or waiting_for_keys when the menu still waits at the script's end.
  int run() {
    // The qualified name is needed because this run() hides the base one.
    const Outcome outcome = ProgramTest::run(menu::run);
    // A started program fails the test here and prints its name, so tests that expect a start call
    // run_one() themselves.
    EXPECT_NE(outcome.kind, Outcome::started) << outcome.started_name;
    return outcome.waiting() ? waiting_for_keys : outcome.exit_status;
  }
};

const char *star =
    "  *****************************************************************************";

TEST_F(MainMenu, MainPage_StandsOnRows1To23AfterTheScroll) {
  EXPECT_EQ(run(), waiting_for_keys);
  const auto r = rows();
  EXPECT_EQ(r[0], star);
  EXPECT_EQ(r[1], star);
  EXPECT_EQ(r[2],
            "  *****    Q U A V E R I A N O F F E N S I V E - 1 9 4 0   A D D O N      *****");
  EXPECT_EQ(r[5],
            "  ________________      M A I N   M E N U   S C R E E N       _________________");
  EXPECT_EQ(r[10], "   C A M P A I G N   M O D E   M A N A G E R                       A");
  EXPECT_EQ(r[14], "   S I N G L E   M I S S I O N   M O D E   M A N A G E R           B");
  EXPECT_EQ(r[18], "   Q U A V 4 0   T O O L S                                         C");
  EXPECT_EQ(r[22], "   Hit a key  < A - B - C > or < Q > to quit the program");
  EXPECT_EQ(r[23], "");
  // rows() counts from 0 while cell() counts rows and columns from 1, so r[10] is row 11 here. The
  // key letter A of that entry stands at column 68, and column 75 lies past its text, where only
  // the colour can be checked.
  const dos::Screen &s = m.screen();
  EXPECT_EQ(s.cell(1, 3).colour, 2);
  EXPECT_EQ(s.cell(3, 12).colour, 7);
  EXPECT_EQ(s.cell(10, 1).colour, 27) << "the blank row above an entry blinks too";
  EXPECT_EQ(s.cell(11, 4).colour, 27);
  EXPECT_EQ(s.cell(11, 68).colour, 14);
  EXPECT_EQ(s.cell(11, 75).colour, 27);
  EXPECT_EQ(s.cell(23, 17).colour, 14);
  EXPECT_EQ(s.cell(23, 18).colour, 7);
}

TEST_F(MainMenu, ToolsPage_ListsTheFourTools) {
  m.type("c");
  EXPECT_EQ(run(), waiting_for_keys);
  const auto r = rows();
  EXPECT_EQ(r[0], star);
  EXPECT_EQ(r[5],
            "  ________________            T   O   O   L   S               _________________");
  EXPECT_EQ(r[8], "   CAREER MANAGER UTILITY                                          1");
  EXPECT_EQ(r[9], "   (save and load up to seven career files)");
  EXPECT_EQ(r[17], "   QUAV40 PATH SET-UP FIX                                          4");
  EXPECT_EQ(r[18], "   (set your actual DOS path to the QUAV40 addon)");
  EXPECT_EQ(r[20], "   Hit a key  < 1 - 4 > or < B > to go back to the main menu screen");
  // Row 9 is r[8]: column 4 is the first letter of the entry, and column 70 lies just past its key
  // 1.
  EXPECT_EQ(m.screen().cell(9, 4).colour, 31);
  EXPECT_EQ(m.screen().cell(9, 70).colour, 27);
}

TEST_F(MainMenu, Quit_ShowsTheExitScreenAfterThePause) {
  m.type("q");
  EXPECT_EQ(run(), 0);
  const auto r = rows();
  EXPECT_EQ(r[1], star);
  // The title stands one row lower than on the main page, where it is r[5].
  EXPECT_EQ(r[6],
            "  ________________      M A I N   M E N U   S C R E E N       _________________");
  EXPECT_EQ(r[15],
            "  Check your six !     _________________________       Ysandrine 'YSA' Varnier");
  // Comparing the whole list also fails on a second pause.
  EXPECT_EQ(m.clock_script().pauses, std::vector<std::int64_t>{500000});
}

TEST_F(MainMenu, KeysOfEachPage_StartTheirProgramsAndIgnoreTheRest) {
  // Upper and lower case both count, and a key works only on its own page. In the third case C
  // opens the tools page, where Q, q, A and the arrow do nothing, and 1 then starts K3.
  const struct {
    std::vector<std::string> keys;
    std::string started;
  } cases[] = {
      {{"a"}, "C:\\HOST\\ADDON\\K1.X$X"},
      {{up_arrow, f1, "x", "\r", "B"}, "C:\\HOST\\ADDON\\K2.X$X"},
      {{"C", "Q", "q", "A", up_arrow, "1"}, "C:\\HOST\\ADDON\\K3.X$X"},
      {{"C", "2"}, "C:\\HOST\\ADDON\\K4.X$X"},
      {{"C", "3"}, "C:\\HOST\\ADDON\\K5.X$X"},
      {{"C", "b", "C", "4"}, "C:\\HOST\\ADDON\\K6.X$X"},
  };
  for (const auto &c : cases) {
    // A new installation for each case keeps keys and screen from carrying over.
    Installation inst;
    // All six programs are present, so a wrong choice shows up as a wrong name and not as a
    // missing file.
    for (const char *name : {"K1.X$X", "K2.X$X", "K3.X$X", "K4.X$X", "K5.X$X", "K6.X$X"})
      inst.install_program(name);
    for (const auto &key : c.keys)
      inst.machine->press(key);
    const Outcome outcome = run_one(*inst.machine, menu::run);
    EXPECT_EQ(outcome.kind, Outcome::started);
    EXPECT_EQ(outcome.started_name, c.started);
  }
}

TEST_F(MainMenu, ToolsKeyB_GoesBackToTheMainPage) {
  m.type("cb");
  EXPECT_EQ(run(), waiting_for_keys);
  EXPECT_EQ(rows()[5],
            "  ________________      M A I N   M E N U   S C R E E N       _________________");
  EXPECT_EQ(rows()[22], "   Hit a key  < A - B - C > or < Q > to quit the program");
}

TEST_F(MainMenu, ProgramsAreNamedByTheAddonFolderOfTheStateFile) {
  write_host_file(
      inst.addon / "ListOR.fil",
      state_file_with_paths("C:\\HOST\\", "C:\\HOST\\SAVEDATA\\", "C:\\GAMES\\ADDON\\"));
  // K5 is put in the folder that the third path names, away from the usual add-on folder.
  const auto games = inst.drives.make_folder("GAMES/ADDON");
  write_host_file(games / "K5.X$X", "#!/bin/sh\n");
  std::filesystem::permissions(games / "K5.X$X", std::filesystem::perms::owner_all);
  m.type("c3");
  const Outcome outcome = run_one(m, menu::run);
  EXPECT_EQ(outcome.started_name, "C:\\GAMES\\ADDON\\K5.X$X");
}

TEST_F(MainMenu, MissingProgram_EndsWithFileNotFound) {
  m.type("a");
  // This key answers the "Hit any key" prompt; without it the run would still be waiting and
  // return no exit status.
  m.type("x");
  EXPECT_EQ(run(), 53);
  const auto r = rows();
  bool found = false;
  // The message may stand on any row, but its two lines must be adjacent. Testing i + 1 keeps the
  // second index in range.
  for (std::size_t i = 0; i + 1 < r.size(); ++i)
    found |= r[i] == "File not found" && r[i + 1] == "Hit any key to return to system";
  EXPECT_TRUE(found);
}

TEST_F(MainMenu, MissingStateFile_IsAnIllegalFunctionCall) {
  std::filesystem::remove(inst.addon / "ListOR.fil");
  m.type("x");
  EXPECT_EQ(run(), 5);
  // The run creates the removed file again, empty; file_size() would throw if it were still
  // absent.
  EXPECT_EQ(std::filesystem::file_size(inst.addon / "ListOR.fil"), 0u);
  EXPECT_EQ(rows()[0], "Illegal function call");
}

} // namespace
