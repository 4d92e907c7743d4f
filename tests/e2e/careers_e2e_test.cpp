// The career saves from the main menu's tools key 1, on the sample with two saved careers
// and a current one, in a real terminal: save, list, load and delete, then back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sample/sample.h"
#include "tests/e2e/main_menu_screen.h"
#include "tests/e2e/sample_installation.h"
#include "tests/e2e/tmux_pane.h"
#include "tests/support/test_machine.h"

namespace {

using e2e::eventually;
using ::testing::ElementsAre;
using testing_support::bytes_at;
namespace fs = std::filesystem;

// Rows are compared whole, so the leading blanks count; the test reads this text from row 14 of
// the first listing.
const std::string current_first = "  Current     Current Pilot  -  II./JG 26  -  Bf109E-3";
// The seven leading blanks leave room for a " # n" prefix, so one text serves under any number:
// this entry is # 1 at first, # 2 after the save and # 1 again after the delete.
const std::string saved_two = "       Saved Pilot Two  -  I./JG 27  -  Bf109E-3";
const std::string saved_five = "       Saved Pilot Five  -  GC II/1  -  MB.152";
const std::string save_line =
    " Type <S> to save the current career, <Q> to go back to the QUAV40 menu screen.";

TEST(CareerSavesInTerminal, SaveListLoadAndDeleteFromTheToolsPage) {
  if (!e2e::tmux_installed())
    GTEST_SKIP() << "tmux is not installed";
  const e2e::SampleInstallation sample("--saved-careers=2");
  // The savedata folder stands beside the add-on folder, not inside it.
  const fs::path savedata = sample.addon.parent_path() / "savedata";
  const fs::path index = sample.addon / "Savcar.fil";
  // A current career: the campaign manager's files at day 29 of CareerGB.
  const sample::CareerFiles current = sample::consistent_career(
      sample::shipped_campaign("CareerGB"), 29, "Current Pilot", 1, sample::shipped_campaigns());
  // These files must lie in place before the main menu starts: the career file and the target
  // patches go to the add-on folder, the host save to savedata.
  testing_support::write_host_file(sample.addon / "CareerXX.fil", current.career_file);
  testing_support::write_host_file(sample.addon / "CareerXX.tgt", current.target_patches);
  testing_support::write_host_file(savedata / "CareerXX.sve", current.host_save);

  const auto pane = sample.start_main_menu();
  // Polls one row until its text matches exactly. Steps wait with it on one row of the new screen,
  // after which the other rows are read once without polling.
  const auto on_row = [&](int n, const std::string &text) {
    return eventually([&] { return pane->row(n) == text; });
  };
  ASSERT_TRUE(e2e::on_main_page(*pane)) << pane->screen_text();
  pane->send("C");
  ASSERT_TRUE(e2e::on_tools_page(*pane)) << pane->screen_text();

  pane->send("1");
  ASSERT_TRUE(on_row(18, save_line)) << pane->screen_text();
  // Each entry takes two rows, so entry n has its pilot on row 2n + 2 and its date below: # 1 on
  // rows 4 and 5, # 2 from row 6.
  EXPECT_EQ(pane->row(4), " # 1" + saved_two);
  EXPECT_EQ(pane->row(5), "           May 21th 1940, Moenchengladbach");
  EXPECT_EQ(pane->row(6), " # 2" + saved_five);
  EXPECT_EQ(pane->row(14), current_first);
  EXPECT_EQ(pane->row(15), "   career    June 7th 1940, Chievres");

  pane->send("S");
  // A new save takes # 1 and pushes the older ones down by one number, so Pilot Two goes from row
  // 4 to row 6 and Pilot Five from row 6 to row 8.
  ASSERT_TRUE(on_row(4, " # 1       Current Pilot  -  II./JG 26  -  Bf109E-3"))
      << pane->screen_text();
  EXPECT_EQ(pane->row(6), " # 2" + saved_two);
  EXPECT_EQ(pane->row(8), " # 3" + saved_five);
  // The four index values here and the four from offset 9 each come out one lower after the delete
  // further down, so the two sets of expectations have to change together.
  EXPECT_THAT(bytes_at(index, 65, 4), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(bytes_at(index, 9, 4), ElementsAre(3, 4, 5, 6));
  EXPECT_EQ(e2e::file_text(savedata / "SAVCAR01" / "CareerXX.fil"), current.career_file);

  pane->send("L");
  ASSERT_TRUE(on_row(19, "           later is not already saved, it will be lost. Proceed <Y/N> ?"))
      << pane->screen_text();
  pane->send("Y");
  ASSERT_TRUE(on_row(18, " Type the # of the career to load (1- 3 ) or type <C> to cancel."))
      << pane->screen_text();
  // The number typed is the place in the list, not the number of the folder: # 3 is Pilot Five,
  // whose files lie in SAVCAR05.
  pane->send("3");
  ASSERT_TRUE(on_row(22, "           Launch the QUAV40 campaign manager now <N> or later <L> ?"))
      << pane->screen_text();
  // The saved copies have lower-case names here, and Linux paths tell case apart, so the two sides
  // are spelled differently.
  EXPECT_EQ(e2e::file_text(savedata / "CareerXX.sve"),
            e2e::file_text(savedata / "SAVCAR05" / "careerxx.sve"));
  EXPECT_EQ(e2e::file_text(sample.addon / "ListOR.fil"),
            e2e::file_text(savedata / "SAVCAR05" / "listor.fil"));
  // At this question L means later; on the list screen the same key starts a load.
  pane->send("L");
  ASSERT_TRUE(on_row(14, " Hit a <key> to display the list of saved careers."))
      << pane->screen_text();
  pane->send("x");
  ASSERT_TRUE(on_row(15, "  Current     Saved Pilot Five  -  GC II/1  -  MB.152"))
      << pane->screen_text();

  pane->send("D");
  ASSERT_TRUE(on_row(18, " Type the # of the career to delete (1- 3 ) or type <C> to cancel."))
      << pane->screen_text();
  pane->send("1");
  ASSERT_TRUE(on_row(4, " # 1" + saved_two)) << pane->screen_text();
  // Both runs are one lower than after the save: 1, 2, 3, 4 becomes 0, 1, 2, 3.
  EXPECT_THAT(bytes_at(index, 65, 4), ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(bytes_at(index, 9, 4), ElementsAre(2, 3, 4, 5));
  // Deleting empties the folder but keeps it: is_empty throws when the path does not exist.
  EXPECT_TRUE(fs::is_empty(savedata / "SAVCAR01"));

  pane->send("Q");
  EXPECT_TRUE(e2e::on_main_page(*pane)) << pane->screen_text();
}

} // namespace
