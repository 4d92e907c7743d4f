// The path set-up fix from the main menu's tools page, searching a second mapped drive, in a
// real terminal; the main menu then starts the tools by the new paths.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/sample_installation.h"
#include "tests/e2e/tmux_pane.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using e2e::eventually;

const std::string main_title =
    "  ________________      M A I N   M E N U   S C R E E N       _________________";
const std::string main_key_line = "   Hit a key  < A - B - C > or < Q > to quit the program";
const std::string tools_title =
    "  ________________            T   O   O   L   S               _________________";
// Holds 28 characters, the closing backslash included; the lengths read from ListOR.fil below are
// worked out from this.
const std::string found_on_d = "d:\\Progra~1\\Microp~1\\QUAV40\\";

// Drive C: the sample the main menu runs from; drive D: a second installation of it.
class PathFixInTerminal : public ::testing::Test {
protected:
  // Makes two separate installations, each with its own temporary folder, and leaves the menu
  // waiting on its main page.
  void SetUp() override {
    if (!e2e::tmux_installed())
      GTEST_SKIP() << "tmux is not installed";
    on_c_ = std::make_unique<e2e::SampleInstallation>();
    on_d_ = std::make_unique<e2e::SampleInstallation>();
    // The pane is built here because start_main_menu maps drive C alone. The second installation's
    // drive_c folder is passed as drive D, so the search finds a complete tree there.
    pane_ =
        std::make_unique<e2e::TmuxPane>(on_c_->addon / "QUAVMAIN.EXE", on_c_->addon,
                                        e2e::Environment{{"DOS_DRIVE_C", on_c_->drive_c.string()},
                                                         {"DOS_DRIVE_D", on_d_->drive_c.string()},
                                                         {"DOS_TURN_NS", "0"}});
    ASSERT_TRUE(on_main_page()) << pane_->screen_text();
  }

  bool on_main_page() {
    return eventually(
        [&] { return pane_->row(6) == main_title && pane_->row(23) == main_key_line; });
  }
  // Polls for the text anywhere on the screen, while pane_->shows looks just once.
  bool shows(const std::string &text) {
    return eventually([&] { return pane_->shows(text); });
  }
  // Answers the question on screen and waits for the next one.
  void answer(const std::string &key, const std::string &next) {
    // The next text must not be on screen before the key is sent, or the wait would end at once
    // and the following key could come too early.
    pane_->send(key);
    ASSERT_TRUE(shows(next)) << pane_->screen_text();
  }

  std::unique_ptr<e2e::SampleInstallation> on_c_, on_d_;
  // Declared last and so destroyed first, before the folders of both drives are deleted.
  std::unique_ptr<e2e::TmuxPane> pane_;
};

TEST_F(PathFixInTerminal, SearchOnDriveDRewritesThePathsAndTheMainMenuFollowsThem) {
  answer("C", tools_title);
  answer("4", " This program will fix your path to the QUAV40 addon, hit a key ...");
  answer("Space", "   At the moment, the addon is designed to work on drive 'C'.");
  answer("N", "   Type the right drive letter (A, B, C, D, E, F, ..., or Z)");
  answer("d", "   WARNING : you are about to change the drive letter as 'd'.");
  // Belongs to the same screen as the warning just waited for, so one look is enough.
  EXPECT_TRUE(pane_->shows(
      "   The full path will be : 'd:\\Program Files\\Microprose Software\\QUAV40\\K40\\'."));
  answer("Y", " These are the folders and files present in the root d:\\'");
  // The directory listing is polled for, as the heading above it can be on screen before the
  // listing is.
  EXPECT_TRUE(shows(" Directory of D:\\"));
  EXPECT_TRUE(shows("[PROGRA~1]      [PROGRA~2]"));
  EXPECT_TRUE(
      shows(" Is there any folder named [Progra~1] or [Progra~2] or [Progra~3] ...  <Y/N> ?"));
  answer("y", " Is there any folder named [Microp~1] or [Microp~2] or [Microp~3] ... <Y/N> ?");
  EXPECT_TRUE(pane_->shows(" Directory of D:\\PROGRA~1"));
  EXPECT_TRUE(pane_->shows("[.]             [..]            [MICROP~1]      [MICROP~2]"));
  answer("y", " Is there any folder named [QUAV40] ? <Y/N> ?");
  EXPECT_TRUE(pane_->shows("[.]             [..]            [QUAV40]"));
  answer("y", " OK, you got it ! The full DOS path to QUAV40 is :");
  // The path has the drive letter in lower case, as it was typed, and the short folder names
  // rather than the long ones.
  EXPECT_EQ(pane_->row(13), " " + found_on_d);
  // Sent without answer(), because the next screen is the main page, which on_main_page recognises
  // by two rows.
  pane_->send("Y");

  ASSERT_TRUE(on_main_page()) << pane_->screen_text();
  // The main page has replaced this closing screen by now, so the text is looked for in what the
  // pane has shown earlier.
  EXPECT_TRUE(eventually([&] {
    return pane_->has_shown(
        18, " _____________________________________________________  Ysandrine 'YSA' VARNIER");
  }));
  // The paths are rewritten in drive C's copy, the installation the menu runs from.
  const fs::path state = on_c_->addon / "ListOR.fil";
  EXPECT_EQ(testing_support::read_host_file(state).substr(3008, 29), found_on_d + '\0');
  EXPECT_EQ(testing_support::read_host_file(state).substr(3072, 38),
            found_on_d + "savedata\\" + '\0');
  EXPECT_EQ(testing_support::read_host_file(state).substr(3136, 33), found_on_d + "K40\\" + '\0');

  // Drive C's own K4 is gone: the one that starts is drive D's, by the new add-on folder.
  fs::remove(on_c_->addon / "K4.X$X");
  answer("C", tools_title);
  answer("2", " Change the frequency of 'no-enemy-aircraft' missions ? <Y/N>");
}

} // namespace
