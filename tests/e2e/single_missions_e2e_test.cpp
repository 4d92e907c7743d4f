// A single mission set-up on the Dunkirk date, from the main menu's key B and back, on the
// sample installation in a real terminal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e/sample_installation.h"
#include "tests/e2e/tmux_pane.h"

namespace {

using e2e::eventually;

const std::string main_title =
    "  ________________      M A I N   M E N U   S C R E E N       _________________";
const std::string main_key_line = "   Hit a key  < A - B - C > or < Q > to quit the program";
// Row 4 of the set-up screen, by which the test knows that key B has started it.
const std::string k2_title =
    "  *****                    SINGLE MISSIONS SETUP                          *****";

// Walks through one set-up, waiting for each question before it answers, then checks the files
// left behind and leaves the menu.
TEST(SingleMissionsInTerminal, DunkirkSetUpWithTheSpitfireFromTheMainMenuAndBack) {
  if (!e2e::tmux_installed())
    GTEST_SKIP() << "tmux is not installed";
  const e2e::SampleInstallation sample;
  const auto pane = sample.start_main_menu();
  // Polls until the row equals the text exactly, leading blanks included.
  const auto on_row = [&](int n, const std::string &text) {
    return eventually([&] { return pane->row(n) == text; });
  };
  ASSERT_TRUE(on_row(23, main_key_line)) << pane->screen_text();

  pane->send("B");
  ASSERT_TRUE(on_row(4, k2_title)) << pane->screen_text();
  // The title alone is not enough: the date may be typed only once its question is on screen.
  ASSERT_TRUE(on_row(10, " e.g type 10/05/40 for 10 May 1940 and press the Enter key ?"))
      << pane->screen_text();
  // The date goes in as plain text, in day/month/year order, whereas Enter is sent by its tmux key
  // name.
  pane->type("28/05/40");
  pane->send("Enter");
  ASSERT_TRUE(on_row(15, "     German <G>, French <F> or British/Belgian/Dutch <B> side ?"))
      << pane->screen_text();
  pane->send("b");
  ASSERT_TRUE(on_row(23, " Quit <Q>, Abort <A> or continue <C> ?")) << pane->screen_text();
  // Repeats the side chosen with b; it is read once, as the question on row 23 has already been
  // waited for.
  EXPECT_EQ(pane->row(19), " for the british/belgian/dutch side, skins and map files");
  pane->send("c");
  ASSERT_TRUE(on_row(16, " Replace Gladiator 1 with Spit 1 <Y>, or not <N> ? Press <A> to abort"))
      << pane->screen_text();
  pane->send("y");
  ASSERT_TRUE(on_row(14, " Randomize the skins <R> or use the skins used as default in careers "
                         "<D> ?"))
      << pane->screen_text();
  pane->send("d");

  // Title and key line are tested in the same poll, so a half-drawn page does not pass.
  ASSERT_TRUE(eventually([&] {
    return pane->row(6) == main_title && pane->row(23) == main_key_line;
  })) << pane->screen_text();
  // Shown only for the exit pause, which these runs make instant: found in what K2 wrote.
  EXPECT_TRUE(eventually(
      [&] { return pane->has_shown(9, " Single missions on May 28th 1940 can now be played"); }));
  // The set-up writes to the folder above the add-on. It is read only after the main page is back.
  const auto host = sample.addon.parent_path();
  // Contents are compared whole, with the carriage return and line feed at their end.
  EXPECT_EQ(e2e::file_text(host / "Targets.dat"), "ADDON TARGDUNK\r\n");
  // The date typed as 28/05/40 comes back here as May 28th 1940.
  EXPECT_EQ(e2e::file_text(host / "Frntline.dat"), "ADDON FRONTLINE 13 May 28th 1940\r\n");
  EXPECT_EQ(e2e::file_text(host / "Main2.pic"), "ADDON MAINB\r\n");
  EXPECT_EQ(e2e::file_text(host / "PSP09.TPC"), "SKIN SP09 4\r\n");
  pane->send("q");
  EXPECT_TRUE(eventually([&] { return pane->exit_status() == "0"; })) << pane->exit_status();
  pane->expect_sane_terminal();
}

} // namespace
