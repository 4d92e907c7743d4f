// The first three missions of a German campaign in a real terminal: the main menu, the
// campaign manager and the mission preparation chained by real program starts, and the host
// stand-in flying each mission between them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/e2e/main_menu_screen.h"
#include "tests/e2e/sample_installation.h"
#include "tests/e2e/tmux_pane.h"

namespace {

using e2e::eventually;
namespace fs = std::filesystem;

// Plays a campaign through the real programs in a tmux pane, sending keys and checking both the
// screen text and the files left on disk. After the career is created, each round flies the
// waiting mission with an outside program, reports it through the menu and asks for the next one.
// Key presses depend on order, so a step waits for its screen before it sends the next key. The
// fixture holds the sample installation and the pane that all steps share.
const std::string ready = "  A new mission of the current campaign is now ready to be played";
const std::string any_key = " Hit a <key> to go back to the main QUAV40 menu screen";
const std::string dates[] = {"May 10th 1940", "May 11th 1940", "May 12th 1940"};

class CampaignMissionsInTerminal : public ::testing::Test {
protected:
  void SetUp() override {
    if (!e2e::tmux_installed())
      GTEST_SKIP() << "tmux is not installed";
    sample_ = std::make_unique<e2e::SampleInstallation>();
    pane_ = sample_->start_main_menu();
    ASSERT_TRUE(e2e::on_main_page(*pane_)) << pane_->screen_text();
  }

  // Polls until the text appears, whereas pane_->shows() looks once. The first check of a new
  // screen therefore goes through here, and later checks of the same screen can look directly.
  bool shows(const std::string &text) {
    return eventually([&] { return pane_->shows(text); });
  }

  fs::path host() const { return sample_->addon.parent_path(); }

  // One byte of a file of the installation, 1-based.
  int byte_of(const fs::path &file, std::size_t position) const {
    const std::string bytes = e2e::file_text(file);
    // Positions past the end give -1, which no real byte can equal because bytes are read as
    // unsigned.
    return position <= bytes.size() ? static_cast<unsigned char>(bytes[position - 1]) : -1;
  }

  void fly_mission() {
    const std::string command = e2e::shell_quoted(e2e::built_program("fly-mission").string()) +
                                " " + e2e::shell_quoted(sample_->drive_c.parent_path().string()) +
                                " >/dev/null";
    // std::system returns only when the command has ended, so the mission's results are in place
    // before the next key is sent.
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // The pilot status screen of day d, its skins in the host folder; a key back to the menu.
  void mission_ready(int d) {
    ASSERT_TRUE(shows(any_key)) << pane_->screen_text();
    EXPECT_TRUE(pane_->shows(ready));
    EXPECT_TRUE(pane_->shows(" RANK & NAME : Leutnant Hans"));
    EXPECT_TRUE(pane_->shows(" SQUADRON :    I./JG 27 equipped with Bf109E-3"));
    EXPECT_TRUE(pane_->shows("      Current date :     " + dates[d - 1]));
    // This byte of the career file follows the day number, so it is 1 after the career is created
    // and 3 at the end.
    EXPECT_EQ(byte_of(sample_->addon / "CareerXX.fil", 97), d);
    EXPECT_EQ(e2e::file_text(host() / "P109E.TPC"), "SKIN 109E 2\r\n"); // CareerGA's own
    EXPECT_EQ(e2e::file_text(host() / "PHURR.TPC").substr(0, 10), "SKIN HURR ");
    EXPECT_FALSE(fs::exists(host() / "PEXTRA.TPC")) << "the host's own skins are erased";
    pane_->send("Space");
    // Waits for the menu, since the caller's next key is meant for it.
    ASSERT_TRUE(e2e::on_main_page(*pane_)) << pane_->screen_text();
  }

  // Members are destroyed in reverse order, so the pane goes before the installation its program
  // runs from.
  std::unique_ptr<e2e::SampleInstallation> sample_;
  std::unique_ptr<e2e::TmuxPane> pane_;
};

TEST_F(CampaignMissionsInTerminal, ThreeMissionsOfAGermanCareer) {
  pane_->send("a");
  ASSERT_TRUE(shows(" Found no career in use ...")) << pane_->screen_text();
  pane_->send("g");
  ASSERT_TRUE(shows("  - Hit a key -")) << pane_->screen_text();
  pane_->send("Space");
  ASSERT_TRUE(shows("or type 0 to abort")) << pane_->screen_text();
  pane_->type("1");
  pane_->send("Enter");
  ASSERT_TRUE(shows(" Please, type your Forename and Name (27 letters max)"))
      << pane_->screen_text();
  pane_->type("Hans");
  pane_->send("Enter");
  ASSERT_TRUE(shows(" What is your rank ?")) << pane_->screen_text();
  pane_->send("2");
  ASSERT_TRUE(shows(" You can choose the frequency of missions :")) << pane_->screen_text();
  pane_->send("4");
  ASSERT_TRUE(shows(" The campaign will start on May 10th 1940")) << pane_->screen_text();
  pane_->send("y");
  mission_ready(1);

  // Each round starts with the mission of day d - 1 ready but not flown. For d = 2 the manager
  // still shows dates[0] as current and offers dates[1] as next.
  for (int d = 2; d <= 3; ++d) {
    SCOPED_TRACE("day " + std::to_string(d));
    fly_mission();
    pane_->send("a");
    ASSERT_TRUE(shows(" A mission has been completed.")) << pane_->screen_text();
    EXPECT_TRUE(pane_->shows("      Current date :     " + dates[d - 2]));
    pane_->send("c");
    ASSERT_TRUE(shows(" The next mission will be on " + dates[d - 1])) << pane_->screen_text();
    pane_->send("y");
    mission_ready(d);
    // There is one flag per day, 64 bytes apart. For d = 2 byte 253 is back to 0 and byte 317, for
    // day 3, is set; the next round clears 317 and finds 381 set.
    EXPECT_EQ(byte_of(sample_->addon / "CareerXX.fil", 64 * d + 125), 0) << "its flag consumed";
    EXPECT_EQ(byte_of(sample_->addon / "CareerXX.fil", 64 * (d + 1) + 125), 1);
  }

  pane_->send("q");
  // The program needs a moment to end after the key, so its exit status is polled before the
  // terminal's state is checked.
  EXPECT_TRUE(eventually([&] { return pane_->exit_status() == "0"; })) << pane_->exit_status();
  pane_->expect_sane_terminal();
}

} // namespace
