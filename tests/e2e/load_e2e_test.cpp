// 10,000 keys pasted at once into the programs' menus and typed lines: each program ends as
// the last keys say, and the terminal is left as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e/main_menu_screen.h"
#include "tests/e2e/sample_installation.h"
#include "tests/e2e/tmux_pane.h"

namespace {

using e2e::eventually;

const std::string skin_list_last_row =
    " Type 'Z' and press 'ENTER' to quit the programme and to save the setting   ?";

// n keys that no menu of the system takes, only letters a typed line keeps.
std::string junk(std::size_t n) {
  const std::string keys = "dDeEfFgGhHiIjJkKlLmMoOpPrRsStTuUvVwWxX0123456789 ";
  std::string text;
  for (std::size_t i = 0; i < n; ++i)
    text += keys[i * 7 % keys.size()];
  return text;
}

class PastedKeys : public ::testing::Test {
protected:
  void SetUp() override {
    if (!e2e::tmux_installed())
      GTEST_SKIP() << "tmux is not installed";
    sample_ = std::make_unique<e2e::SampleInstallation>();
    pane_ = sample_->start_main_menu();
    ASSERT_TRUE(on_main_page()) << pane_->screen_text();
  }

  bool on_main_page() { return e2e::on_main_page(*pane_); }

  std::unique_ptr<e2e::SampleInstallation> sample_;
  std::unique_ptr<e2e::TmuxPane> pane_;
};

TEST_F(PastedKeys, MainMenuIgnoresTenThousandKeysAndQuitsOnTheLast) {
  pane_->paste(junk(9999) + "q");
  EXPECT_EQ(pane_->exit_status(), "0") << pane_->screen_text();
  pane_->expect_sane_terminal();
}

TEST_F(PastedKeys, SkinEditorTakesALineOfTenThousandKeysThenQuits) {
  const std::string settings = e2e::file_text(sample_->addon / "TALVORIN.fil");
  pane_->send("C");
  pane_->send("3");
  ASSERT_TRUE(eventually([&] { return pane_->shows(skin_list_last_row); })) << pane_->screen_text();
  // A line of no folder letter lists the folders again; Z then quits to the main menu.
  pane_->paste(junk(9997) + "\nz\n");
  ASSERT_TRUE(on_main_page()) << pane_->screen_text();
  pane_->send("q");
  EXPECT_EQ(pane_->exit_status(), "0") << pane_->screen_text();
  pane_->expect_sane_terminal();
  EXPECT_EQ(e2e::file_text(sample_->addon / "TALVORIN.fil"), settings);
}

} // namespace
