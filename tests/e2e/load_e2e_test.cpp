// 10,000 keys pasted at once into the programs' menus and typed lines: each program ends as
// the last keys say, and the terminal is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "sample/sample.h"
#include "tests/e2e/main_menu_screen.h"
#include "tests/e2e/sample_installation.h"
#include "tests/e2e/tmux_pane.h"
#include "tests/support/test_machine.h"

namespace {

using e2e::eventually;
namespace fs = std::filesystem;

// n keys that no menu of the system takes, only letters a typed line keeps.
std::string junk(std::size_t n) {
  const std::string keys = "dDeEfFgGhHiIjJkKlLmMoOpPrRsStTuUvVwWxX0123456789 ";
  std::string text;
  for (std::size_t i = 0; i < n; ++i)
    text += keys[i * 7 % keys.size()];
  return text;
}

// A career of CareerGB prepared on day 29 and not flown yet: K1 starts on its status screen.
void career_in_use(const e2e::SampleInstallation &sample) {
  const sample::CareerFiles files = sample::consistent_career(
      sample::shipped_campaign("CareerGB"), 29, "Current Pilot", 1, sample::shipped_campaigns());
  sample::install_career(sample::SampleLayout(sample.drive_c.parent_path()), files);
}

struct PastedCase {
  std::string name;
  std::function<void(const e2e::SampleInstallation &)> prepare; // before the main menu starts
  std::string keys_to_reach;                                    // tmux key names, from the menu
  std::string reached_text;                                     // shown once there
  std::string pasted;
  bool back_on_main_menu; // the paste ends there, and Q then leaves the system
  std::string kept_file;  // of the add-on folder, the same after the run
};

void PrintTo(const PastedCase &c, std::ostream *os) { *os << c.name; }

const PastedCase cases[] = {
    {"MainMenuIgnoresThemAndQuitsOnTheLastKey", nullptr, "", "", junk(9999) + "q", false,
     "ListOR.fil"},
    {"CampaignManagerStatusScreenIgnoresThemAndQuitsToTheMenu", career_in_use, "A",
     " Quit <Q>, Abort <A> or continue <C> the current campaign ?", junk(9999) + "q", true,
     "ListOR.fil"},
    // A line of no folder letter lists the folders again; Z then quits to the main menu.
    {"SkinEditorTakesThemAsOneLineThenQuitsToTheMenu", nullptr, "C 3",
     " Type 'Z' and press 'ENTER' to quit the programme and to save the setting   ?",
     junk(9997) + "\nz\n", true, "TALVORIN.fil"},
};

class PastedKeys : public ::testing::TestWithParam<PastedCase> {};

TEST_P(PastedKeys, TenThousandKeys) {
  if (!e2e::tmux_installed())
    GTEST_SKIP() << "tmux is not installed";
  const PastedCase &c = GetParam();
  const e2e::SampleInstallation sample;
  if (c.prepare)
    c.prepare(sample);
  const std::string kept = e2e::file_text(sample.addon / c.kept_file);
  const auto pane = sample.start_main_menu();
  ASSERT_TRUE(e2e::on_main_page(*pane)) << pane->screen_text();
  if (!c.keys_to_reach.empty()) {
    pane->send(c.keys_to_reach);
    ASSERT_TRUE(eventually([&] { return pane->shows(c.reached_text); })) << pane->screen_text();
  }

  pane->paste(c.pasted);
  if (c.back_on_main_menu) {
    ASSERT_TRUE(e2e::on_main_page(*pane)) << pane->screen_text();
    pane->send("q");
  }
  EXPECT_EQ(pane->exit_status(), "0") << pane->screen_text();
  pane->expect_sane_terminal();
  EXPECT_EQ(e2e::file_text(sample.addon / c.kept_file), kept);
}

INSTANTIATE_TEST_SUITE_P(Programs, PastedKeys, ::testing::ValuesIn(cases),
                         [](const auto &info) { return info.param.name; });

} // namespace
