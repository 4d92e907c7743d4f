// The main menu on the sample installation, in a real terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/main_menu_screen.h"
#include "tests/e2e/sample_installation.h"
#include "tests/e2e/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using e2e::eventually;
using e2e::main_key_line;
using e2e::main_title;
using e2e::tools_title;

// Stands on rows 1, 2, 4 and 5 of the main page and on row 2 of the exit screen.
const std::string star_line =
    "  *****************************************************************************";
const std::string banner_row =
    "  *****    Q U A V E R I A N O F F E N S I V E - 1 9 4 0   A D D O N      *****";

// The main page as it stands after its scroll by one row, trailing blanks dropped.
std::vector<std::string> main_page_rows() {
  // An index is the screen row less one: main_title at rows[5] is row 6, where on_main_page looks
  // for it. Entries not set stay empty strings, so the comparison also requires those rows to be
  // blank.
  std::vector<std::string> rows(25);
  rows[0] = rows[1] = rows[3] = rows[4] = star_line;
  rows[2] = banner_row;
  rows[5] = main_title;
  rows[10] = "   C A M P A I G N   M O D E   M A N A G E R                       A";
  rows[14] = "   S I N G L E   M I S S I O N   M O D E   M A N A G E R           B";
  rows[18] = "   Q U A V 4 0   T O O L S                                         C";
  rows[22] = main_key_line;
  return rows;
}

class MainMenuInTerminal : public ::testing::Test {
protected:
  // A skip here keeps the test body from running, so the tests can use sample_ without a null
  // check.
  void SetUp() override {
    if (!e2e::tmux_installed())
      GTEST_SKIP() << "tmux is not installed";
    sample_ = std::make_unique<e2e::SampleInstallation>();
  }

  // Kept apart from SetUp so that a test can change the installation first, as the one that
  // removes K1.X$X does.
  void start() {
    pane_ = sample_->start_main_menu();
    ASSERT_TRUE(on_main_page()) << pane_->screen_text();
  }

  bool on_main_page() { return e2e::on_main_page(*pane_); }

  // Reads the rows one by one at the moment of the call, without polling; start() has already
  // waited for the page.
  std::vector<std::string> rows() {
    std::vector<std::string> rows;
    for (int n = 1; n <= 25; ++n)
      rows.push_back(pane_->row(n));
    return rows;
  }

  std::unique_ptr<e2e::SampleInstallation> sample_;
  // Declared after sample_ and so destroyed before it: the pane is gone before the installation's
  // folder is deleted.
  std::unique_ptr<e2e::TmuxPane> pane_;
};

TEST_F(MainMenuInTerminal, MainPageStandsOnRows1To23WithTheFirstStarLineOnTop) {
  start();
  EXPECT_EQ(rows(), main_page_rows());
  // Row 11 is the entry for key A. Passing true keeps the escape sequences in the text: 5m is
  // blinking, 96m bright cyan.
  const std::string entry = pane_->row(11, true);
  EXPECT_NE(entry.find("\x1b[5m"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\x1b[96m"), std::string::npos) << entry;
}

TEST_F(MainMenuInTerminal, ToolsPageThenBackThenQuitLeavesTheExitScreenOnTheTerminal) {
  start();
  pane_->send("C");
  ASSERT_TRUE(e2e::on_tools_page(*pane_)) << pane_->screen_text();
  pane_->send("B");
  ASSERT_TRUE(on_main_page()) << pane_->screen_text();
  pane_->send("Q");

  EXPECT_EQ(pane_->exit_status(), "0");
  // The exit screen stands one row lower than the main page: the banner is on row 4 instead of 3,
  // the title on row 7 instead of 6.
  EXPECT_EQ(pane_->row(1), "");
  EXPECT_EQ(pane_->row(2), star_line);
  EXPECT_EQ(pane_->row(4), banner_row);
  EXPECT_EQ(pane_->row(7), main_title);
  EXPECT_EQ(pane_->row(16),
            "  Check your six !     _________________________       Ysandrine 'YSA' Varnier");
  pane_->expect_sane_terminal();
}

TEST_F(MainMenuInTerminal, CampaignManagerMissingEndsWithFileNotFoundAndStatus53) {
  // Removed before the menu starts, so key A finds no program to run.
  fs::remove(sample_->addon / "K1.X$X");
  start();
  pane_->send("A");
  ASSERT_TRUE(eventually([&] {
    return pane_->shows("File not found") && pane_->shows("Hit any key to return to system");
  })) << pane_->screen_text();
  // Keys typed before the report are dropped: the key goes in once the menu waits for it.
  ASSERT_TRUE(eventually([&] { return pane_->is_sleeping("QUAVMAIN.EXE"); }));
  pane_->send("x");
  EXPECT_EQ(pane_->exit_status(), "53");
  pane_->expect_sane_terminal();
}

} // namespace
