// Whole runs in-process: the main menu starts a tool, the tool starts the main menu again,
// and the files carry what was set from one program to the next.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menu/main_menu.h"
#include "noenemy/no_enemy_setting.h"
#include "skins/skin_editor.h"
#include "tests/support/installation.h"
#include "tests/support/session.h"

using namespace testing_support;
using ::testing::ElementsAre;

namespace {

// The session begins in menu::run and goes on with the function listed here for each program that
// gets started. The names stand without their folder although the tools are started by full path.
// K1.X$X is left out, and the last test depends on that.
const ProgramTable programs = {
    {"QUAVMAIN.EXE", menu::run},
    {"K4.X$X", noenemy::run},
    {"K5.X$X", skins::run},
};

struct ToolsSession : ::testing::Test {
  Installation inst;
  TestMachine &m = *inst.machine;
  ToolsSession() {
    for (const char *name : {"QUAVMAIN.EXE", "K4.X$X", "K5.X$X"})
      inst.install_program(name);
  }
};

TEST_F(ToolsSession, NoEnemySettingFromTheMenuAndBackThenQuit) {
  // The keys serve two programs in turn: c and 2 start K4 from the menu, y and 6 are answered
  // there, and q quits the menu that K4 has started again.
  m.type("c2y6q");
  EXPECT_EQ(run_session(m, programs, menu::run), 0);
  EXPECT_THAT(m.launcher().started, ElementsAre("C:\\HOST\\ADDON\\K4.X$X", "QUAVMAIN.EXE"));
  // The digit typed becomes a run of four bytes: 6 gives 6, 7, 8, 9.
  EXPECT_THAT(bytes_at(inst.addon / "TPN.FIL", 2063, 4), ElementsAre(6, 7, 8, 9));
  EXPECT_EQ(screen_rows(m.screen())[15],
            "  Check your six !     _________________________       Ysandrine 'YSA' Varnier");
}

TEST_F(ToolsSession, SkinEditorFromTheMenuWritesACountAndQuitsToTheMenu) {
  // The file starts as zeros, so the bytes found at 259 can only come from the editor.
  write_host_file(inst.addon / "TALVORIN.fil", std::string(480, '\0'));
  m.type("c3");
  m.type_line("a");
  m.type("y");
  m.type_line("4");
  m.type_line("z");
  m.type("q");
  EXPECT_EQ(run_session(m, programs, menu::run), 0);
  EXPECT_THAT(m.launcher().started, ElementsAre("C:\\HOST\\ADDON\\K5.X$X", "QUAVMAIN.EXE"));
  EXPECT_THAT(bytes_at(inst.addon / "TALVORIN.fil", 259, 5), ElementsAre(4, 4, 5, 6, 7));
}

TEST_F(ToolsSession, AProgramNotInTheTableEndsTheSession) {
  // The program file exists, so the menu does start it; the session ends because the table has no
  // function for it.
  inst.install_program("K1.X$X");
  m.type("a");
  EXPECT_EQ(run_session(m, programs, menu::run), not_in_table);
  EXPECT_THAT(m.launcher().started, ElementsAre("C:\\HOST\\ADDON\\K1.X$X"));
}

} // namespace
