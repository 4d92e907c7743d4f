// Delete and load by list number: the prompt, the commands in their order, the index, the
// load warning, the career changed screen and the reminder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/careers/career_saves_fixture.h"

using namespace testing_support;
using namespace careers_test;
using ::testing::ElementsAre;

namespace {

// Compared with the name in the run's outcome when N is pressed after a load. The fixture's
// constructor installs this program in the test installation.
const std::string campaign_manager = "C:\\HOST\\ADDON\\K1.X$X";

// The tests compare the whole command list, so the order counts as well as the names: sve, fil,
// tgt, then listor.fil.
std::vector<std::string> erases_in(const std::string &slot) {
  const std::string f = "C:\\HOST\\SAVEDATA\\" + slot + "\\";
  return {"ERASE " + f + "careerxx.sve", "ERASE " + f + "careerxx.fil",
          "ERASE " + f + "careerxx.tgt", "ERASE " + f + "listor.fil"};
}

// The four files don't share one target: the sve goes back to SAVEDATA and the other three to
// ADDON. As with the erases, the order is part of what is checked.
std::vector<std::string> loads_from(const std::string &slot) {
  const std::string f = "C:\\HOST\\SAVEDATA\\" + slot + "\\";
  return {"COPY " + f + "careerxx.sve C:\\HOST\\SAVEDATA\\careerxx.sve",
          "COPY " + f + "careerxx.fil C:\\HOST\\ADDON\\careerxx.fil",
          "COPY " + f + "careerxx.tgt C:\\HOST\\ADDON\\careerxx.tgt",
          "COPY " + f + "listor.fil C:\\HOST\\ADDON\\listor.fil"};
}

// All seven slot folders exist before a test begins, so a free slot is an empty folder and not a
// missing one.
struct LoadAndDelete : CareerSaves {
  LoadAndDelete() { make_slot_folders(); }
  // The count is passed apart from the taken slots so that a test can make the two disagree. Each
  // pilot is named after his slot, so a list row such as "Pilot 2" shows which folder it was read
  // from.
  void saved_careers(int count, const std::vector<int> &taken) {
    write_index(count, taken);
    for (int k : taken)
      save_career_in(k, {.pilot = "Pilot " + std::to_string(k)});
  }
};

TEST_F(LoadAndDelete, Delete_SlotThreeWithCountThree) {
  saved_careers(3, {1, 2, 3});
  m.type("d3");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(m.commands, erases_in("SAVCAR03"));
  // Slot k has its byte at 33 + 32 * k, which gives 129 for slot 3. A freed slot holds 0, and the
  // 1, 2, 3 after it are the spill that follows every value written to the index.
  EXPECT_THAT(bytes_at(index, 129, 4), ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(bytes_at(index, 9, 4), ElementsAre(2, 3, 4, 5));
  // Only the files go. The folder has to stay, empty.
  EXPECT_TRUE(std::filesystem::is_directory(slot_folder(3)));
  EXPECT_TRUE(std::filesystem::is_empty(slot_folder(3)));
  EXPECT_EQ(row_of(" # 3"), 0) << "K3 starts over with two saved careers";
  EXPECT_NE(row_of(" # 2       Pilot 2"), 0);
}

// A list number is a position among the taken slots, not a slot number. With slots 2 and 5 taken,
// number 2 means SAVCAR05; slot 2's bytes at 97 must stay as they were while the count falls from
// 2 to 1.
TEST_F(LoadAndDelete, Delete_ListNumberTwoOfSlotsTwoAndFiveIsSlotFive) {
  saved_careers(2, {2, 5});
  m.type("d2");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(m.commands, erases_in("SAVCAR05"));
  EXPECT_THAT(bytes_at(index, 193, 4), ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(bytes_at(index, 97, 4), ElementsAre(2, 3, 4, 5));
  EXPECT_THAT(bytes_at(index, 9, 4), ElementsAre(1, 2, 3, 4));
}

TEST_F(LoadAndDelete, DeleteThenSave_TheFreedSlotIsTakenAgain) {
  saved_careers(2, {1, 2});
  make_current({.pilot = "New"});
  // One run takes both commands: d1 frees slot 1, then s saves the current career there although
  // slots 3 to 7 are free too. The count goes from 2 to 1 and back to 2.
  m.type("d1s");
  EXPECT_TRUE(run().waiting());
  EXPECT_THAT(bytes_at(index, 65, 4), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(bytes_at(index, 9, 4), ElementsAre(2, 3, 4, 5));
  EXPECT_EQ(row(4), " # 1       New  -  I./JG 27  -  Bf109E-3");
}

TEST_F(LoadAndDelete, NumberPrompt_ShowsTheRangeAndTakesOnlyShownNumbersUpToTheCount) {
  const struct {
    int count;
    std::vector<int> taken;
    std::string keys; // ignored keys, then the one taken
    std::string prompt;
    // An empty slot means that none of the keys is taken, so the run must still be waiting at the
    // prompt with no command issued.
    std::string slot;
  } cases[] = {
      {1, {4}, "20x", " Type the # of the career to delete ( 1 ) or type <C> to cancel.", ""},
      {1,
       {4},
       "891",
       " Type the # of the career to delete ( 1 ) or type <C> to cancel.",
       "SAVCAR04"},
      {3,
       {1, 2, 6},
       "49a3",
       " Type the # of the career to delete (1- 3 ) or type <C> to cancel.",
       "SAVCAR06"},
      // A count above the listed careers: numbers beyond the list are not taken.
      {3,
       {2, 7},
       "32",
       " Type the # of the career to delete (1- 3 ) or type <C> to cancel.",
       "SAVCAR07"},
  };
  // Two limits apply to a key. With "49a3" and a count of 3, the 4 and 9 are above the count, the
  // a is no number, and 3 picks the third taken slot, 6. With "32" and only slots 2 and 7 listed,
  // 3 is within the count but has no row, so 2 is taken and gives slot 7.
  each_case(cases, [&](const auto &c) {
    saved_careers(c.count, c.taken);
    m.commands.clear();
    m.type("d" + c.keys);
    EXPECT_TRUE(run().waiting());
    if (c.slot.empty()) {
      EXPECT_TRUE(m.commands.empty());
      EXPECT_EQ(row_of(" Type the #"), 16);
      EXPECT_EQ(row(16), c.prompt);
      // Columns count from 1, so 38 is the blank between the bracket and the 1: the number is
      // coloured together with its leading blank.
      EXPECT_EQ(m.screen().cell(16, 38).colour, 14);
    } else {
      EXPECT_EQ(m.commands, erases_in(c.slot));
    }
  });
}

TEST_F(LoadAndDelete, NumberPrompt_ColoursTheRangeAndCancelChangesNothing) {
  saved_careers(3, {1, 2, 3});
  const std::string before = read_host_file(index);
  m.type("l");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(18), " Type the # of the career to load (1- 3 ) or type <C> to cancel.");
  const dos::Screen &s = m.screen();
  // Columns 36 and 39 are the two ends of the range and 52 is the C; the brackets and the dash
  // keep colour 7. The prompt is on row 18 here and on row 16 with one saved career, as it moves
  // down with the list.
  EXPECT_EQ(s.cell(18, 35).colour, 7);
  EXPECT_EQ(s.cell(18, 36).colour, 14);
  EXPECT_EQ(s.cell(18, 37).colour, 7);
  EXPECT_EQ(s.cell(18, 39).colour, 14);
  EXPECT_EQ(s.cell(18, 41).colour, 7);
  EXPECT_EQ(s.cell(18, 52).colour, 14);
  // A new run begins at the list again, so the l has to be typed once more before the c.
  m.type("lc");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(19), " Type <Q> to quit.") << "K3 starts over";
  EXPECT_TRUE(m.commands.empty());
  EXPECT_EQ(read_host_file(index), before);
}

TEST_F(LoadAndDelete, Load_WithoutACurrentCareerAsksNoQuestion) {
  saved_careers(2, {2, 5});
  const std::string before = read_host_file(index);
  m.type("l2");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(m.commands, loads_from("SAVCAR05"));
  EXPECT_EQ(dos_file("C:\\HOST\\SAVEDATA\\CareerXX.sve"), "\x01SVE SAVCAR05");
  EXPECT_EQ(dos_file("CareerXX.tgt"), "TGT SAVCAR05");
  // The state file is copied whole, so the paths and the slot name stored in it replace those of
  // the current one.
  EXPECT_EQ(dos_file("ListOR.fil"), read_host_file(slot_folder(5) / "listor.fil"))
      << "paths and all";
  EXPECT_EQ(dos_file("CareerXX.fil"), read_host_file(slot_folder(5) / "careerxx.fil"));
  EXPECT_EQ(read_host_file(index), before);
  const auto r = rows();
  // The vector counts from 0 and the screen from 1, so this range is rows 5 to 22 and its last
  // line is the row 22 whose colours are checked below.
  EXPECT_THAT(
      std::vector(r.begin() + 4, r.begin() + 22),
      ElementsAre("  ________________        C A R E E R   M A N A G E R         _________________",
                  "", "", "", "", "", "",
                  " WARNING : The current QUAV40 career has been changed by the user.", "",
                  "           In order to update the campaign parameters,",
                  "           you must launch the QUAV40 campaign manager.", "",
                  "           Whatever the status of the campaign (mission done or not done),",
                  "           hit the <C> key and then <Y> to continue the campaign",
                  "           and to reload the campaign files", "", "",
                  "           Launch the QUAV40 campaign manager now <N> or later <L> ?"));
  EXPECT_EQ(m.screen().cell(22, 52).colour, 14);
  EXPECT_EQ(m.screen().cell(22, 65).colour, 14);
}

TEST_F(LoadAndDelete, Load_WithACurrentCareerWarnsFirst) {
  saved_careers(1, {3});
  make_current({.pilot = "Current"});
  m.type("l");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(16), " Warning : The selected career will overwrite the current career. If this");
  EXPECT_EQ(row(17), "           later is not already saved, it will be lost. Proceed <Y/N> ?");
  EXPECT_EQ(m.screen().cell(16, 2).colour, 4);
  EXPECT_EQ(m.screen().cell(16, 12).colour, 7);
  EXPECT_EQ(m.screen().cell(17, 66).colour, 14);
  // The warning comes before the number prompt. Here the 1 is dropped at the warning and y only
  // opens the prompt, so nothing is loaded until a number follows, as in "l1y1" below.
  m.type("l1y");
  EXPECT_TRUE(run().waiting());
  EXPECT_TRUE(m.commands.empty()) << "keys other than Y and N are ignored";
  EXPECT_EQ(row(16), " Type the # of the career to load ( 1 ) or type <C> to cancel.")
      << "the list again";
  m.type("l1y1");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(m.commands, loads_from("SAVCAR03"));
}

TEST_F(LoadAndDelete, Load_NAtTheWarningCopiesNothing) {
  saved_careers(1, {3});
  make_current({.pilot = "Current"});
  m.type("ln");
  EXPECT_TRUE(run().waiting());
  EXPECT_TRUE(m.commands.empty());
  EXPECT_EQ(read_host_file(savedata_copy()), "\x01SVE CURRENT");
  EXPECT_EQ(row(17),
            " Type <S> to save the current career, <Q> to go back to the QUAV40 menu screen.");
}

TEST_F(LoadAndDelete, Load_OfASlotWithAFileGoneCopiesNothing) {
  for (const char *gone : {"careerxx.fil", "listor.fil"}) {
    SCOPED_TRACE(gone);
    // Writing the careers again in each pass restores the file removed in the pass before, so
    // exactly one is missing at a time.
    saved_careers(2, {2, 5});
    make_current({.pilot = "Current"});
    std::filesystem::remove(slot_folder(5) / gone);
    m.commands.clear();
    m.type("ly2");
    EXPECT_TRUE(run().waiting());
    // The sve comes first in the copy order and is present, yet it must not be copied either: a
    // load with a missing file has to leave the current career whole.
    EXPECT_TRUE(m.commands.empty());
    EXPECT_EQ(read_host_file(savedata_copy()), "\x01SVE CURRENT");
    EXPECT_NE(row_of(" The career could not be loaded from SAVCAR05. Hit a <key> to go on."), 0)
        << ::testing::PrintToString(rows());
    m.type(" ");
    EXPECT_TRUE(run().waiting());
  }
}

TEST_F(LoadAndDelete, Load_NowStartsTheCampaignManager) {
  saved_careers(1, {3});
  m.type("l1n");
  const Outcome outcome = run();
  // A started program ends the run with a different outcome from the waiting one, and its name is
  // compared only once that is certain.
  ASSERT_EQ(outcome.kind, Outcome::started);
  EXPECT_EQ(outcome.started_name, campaign_manager);
}

TEST_F(LoadAndDelete, Load_LaterShowsTheReminderThenStartsOver) {
  saved_careers(1, {3});
  // The x is ignored at the now or later question, and l then answers it.
  m.type("l1xl");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(m.commands.size(), 4u);
  const auto r = rows();
  EXPECT_THAT(std::vector(r.begin() + 5, r.begin() + 13),
              ElementsAre("", "", "", "", "",
                          " Don't forget to run the QUAV40 campaign mode utility before running",
                          " the campaign.", ""));
  EXPECT_EQ(row(14), " Hit a <key> to display the list of saved careers.");
  m.type("ly1l "); // the first run's load made Pilot 3 the current career
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(13), "  Current     Pilot 3  -  I./JG 27  -  Bf109E-3")
      << "the loaded career is the current one";
  EXPECT_EQ(row(17),
            " Type <S> to save the current career, <Q> to go back to the QUAV40 menu screen.");
  m.type("s");
  EXPECT_TRUE(run().waiting());
  // Slot 1 is free because the only saved career is in slot 3, so the save goes there and sets its
  // byte at 65.
  EXPECT_THAT(bytes_at(index, 65, 4), ElementsAre(1, 2, 3, 4));
  for (const char *name : {"careerxx.fil", "careerxx.tgt", "careerxx.sve", "listor.fil"})
    EXPECT_EQ(
        read_host_file(*m.drives().find("C:\\HOST\\SAVEDATA\\SAVCAR01\\" + std::string(name))),
        read_host_file(slot_folder(3) / name))
        << "a second saved career with the same contents: " << name;
}

TEST_F(LoadAndDelete, Load_TwiceCopiesTheSameFilesTwice) {
  saved_careers(1, {3});
  const std::string before = read_host_file(index);
  // Both loads are typed ahead for one run. The blank after each l answers the reminder, and the
  // second load needs a y because the first has made a current career.
  m.type("l1l ");
  m.type("ly1l ");
  EXPECT_TRUE(run().waiting());
  std::vector<std::string> twice = loads_from("SAVCAR03");
  for (const std::string &line : loads_from("SAVCAR03"))
    twice.push_back(line);
  EXPECT_EQ(m.commands, twice);
  EXPECT_EQ(read_host_file(index), before);
}

TEST_F(LoadAndDelete, Maximum_EveryListNumberCanBeLoadedOrDeleted) {
  saved_careers(7, {1, 2, 3, 4, 5, 6, 7});
  m.type(" d7");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(m.commands, erases_in("SAVCAR07"));
  EXPECT_THAT(bytes_at(index, 9, 4), ElementsAre(6, 7, 8, 9));
  m.commands.clear();
  // The delete above emptied slot 7, so the index and all seven careers are written again before
  // the load. With every slot taken, list number and slot number are the same.
  saved_careers(7, {1, 2, 3, 4, 5, 6, 7});
  m.type(" l1");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(m.commands, loads_from("SAVCAR01"));
}

} // namespace
