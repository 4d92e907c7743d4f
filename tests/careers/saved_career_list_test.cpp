// The saved career list: numbered by place among the taken records, two lines per career
// from its career file, the empty lines by the count, and the current career block.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/careers/career_saves_fixture.h"

using namespace testing_support;
using namespace careers_test;
using ::testing::ElementsAre;

namespace {

const std::string header =
    "  *****   L I S T   O F   T H E   S A V E D   Q U A V 4 0   C A R E E R S  ****";

// The slot folders exist before a test body starts, so a test about a missing folder or file has
// to remove it itself.
struct SavedCareerList : CareerSaves {
  SavedCareerList() { make_slot_folders(); }
};

// The number on the screen counts the taken records, while the text comes from the folder of the
// real slot: SAVCAR05 is listed as 2. The empty lines depend on the count, here one plus five,
// which puts the current career on row 14.
TEST_F(SavedCareerList, SlotsTwoAndFiveAreListedAsOneAndTwo) {
  write_index(2, {2, 5});
  save_career_in(2, {.pilot = "Saved Pilot Two"});
  save_career_in(5, {.pilot = "Saved Pilot Five",
                     .squadron = "GC II/1",
                     .day = 30,
                     .month_byte = 5,
                     .day_byte = 7,
                     .location = "Chantilly-les-Aigles",
                     .aircraft = "MB.152"});
  make_current({.pilot = "Current Pilot"});
  EXPECT_TRUE(run().waiting());
  const auto r = rows();
  EXPECT_THAT(std::vector(r.begin(), r.begin() + 15),
              ElementsAre("", header, "", " # 1       Saved Pilot Two  -  I./JG 27  -  Bf109E-3",
                          "           May 21th 1940, Saint-Trond",
                          " # 2       Saved Pilot Five  -  GC II/1  -  MB.152",
                          "           June 8th 1940, Chantilly-les-Aigles", "", "", "", "", "", "",
                          "  Current     Current Pilot  -  I./JG 27  -  Bf109E-3",
                          "   career    May 21th 1940, Saint-Trond"));
  const dos::Screen &s = m.screen();
  // Cells are addressed by row and column, both from 1. In " # 1" the sign is column 2 and the
  // number column 4, and only the number has colour 14. On the current career's rows the label's
  // colour 31 has ended by column 11.
  EXPECT_EQ(s.cell(2, 3).colour, 30);
  EXPECT_EQ(s.cell(4, 2).colour, 7);
  EXPECT_EQ(s.cell(4, 4).colour, 14);
  EXPECT_EQ(s.cell(4, 6).colour, 7);
  EXPECT_EQ(s.cell(14, 1).colour, 7);
  EXPECT_EQ(s.cell(14, 3).colour, 31);
  EXPECT_EQ(s.cell(15, 3).colour, 31);
  EXPECT_EQ(s.cell(14, 11).colour, 7);
}

// One empty line comes after the entries, then a number of lines chosen by the stored count: six
// for 1, four for 3. Count 3 with four entries: entries on rows 4 to 11, empty lines on 12 to 16,
// " Current " on 17. The stored count and the number of taken records are set apart here to show
// which of them decides.
TEST_F(SavedCareerList, EmptyLinesFollowTheCountNotTheListedCareers) {
  const struct {
    int count;
    std::vector<int> taken;
    int current_row; // the row of " Current "
  } cases[] = {
      {1, {4}, 13},          // one entry, six empty lines
      {3, {1, 3, 5, 7}, 17}, // four entries, the empty line and four more
      {9, {2}, 13},          // any other count: six (after the maximum screen's key)
  };
  each_case(cases, [&](const auto &c) {
    write_index(c.count, c.taken);
    for (int k : c.taken)
      save_career_in(k, {.pilot = "Slot " + std::to_string(k)});
    make_current({});
    m.type("l"); // the maximum screen's key; elsewhere a key the menu polls for
    EXPECT_TRUE(run().waiting());
    EXPECT_EQ(row_of("  Current "), c.current_row);
    EXPECT_EQ(row(4),
              " # 1       Slot " + std::to_string(c.taken[0]) + "  -  I./JG 27  -  Bf109E-3");
  });
}

// The cuts are 20 characters for the pilot and the squadron, 9 for the aircraft and 30 for the
// location. The separators follow the cut text directly, without padding.
TEST_F(SavedCareerList, TextsAreCutToTheListsWidthsAndTheFirstByteIsAlwaysTaken) {
  write_index(1, {1});
  save_career_in(1, {.pilot = "Maximilian-Alexander von Falk", // 29 characters
                     .squadron = "Jagdgeschwader 27 Afrika",
                     .location = "Moenchengladbach-Neuwerk-Hoehe-2", // 32
                     .aircraft = "Hurricane I"});
  // The explicit length keeps the leading zero byte; a plain literal would end there and give an
  // empty name. The zero must reach the screen as the name's first character, and the comparison
  // below needs a length for the same reason. The name starts after the 14 characters of the
  // label.
  make_current({.pilot = std::string("\0Abc", 4)});
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(4), " # 1       Maximilian-Alexander  -  Jagdgeschwader 27 Af  -  Hurricane");
  EXPECT_EQ(row(5), "           May 21th 1940, Moenchengladbach-Neuwerk-Hoehe");
  EXPECT_EQ(m.screen().row_text(13).substr(14, 4), std::string("\0Abc", 4));
}

// The month and day bytes select the date text. A pair without a date prints its own digits, 5 and
// 28 as "528", and a day byte of 31 adds nothing, which leaves "4".
TEST_F(SavedCareerList, TheDateIsTheKeysTextOrTheKeyItself) {
  const struct {
    int month_byte, day_byte;
    std::string date;
  } cases[] = {{4, 9, "May 10th 1940"}, {5, 28, "528"}, {4, 31, "4"}, {5, 0, "June 1st 1940"}};
  each_case(cases, [&](const auto &c) {
    write_index(1, {1});
    save_career_in(1, {.month_byte = c.month_byte, .day_byte = c.day_byte});
    EXPECT_TRUE(run().waiting());
    EXPECT_EQ(row(5), "           " + c.date + ", Saint-Trond");
  });
}

// Nothing can be read for day 200, so both key bytes are zero and the date becomes "0". The
// location is a single zero byte, the fifteenth character of the row, and a blank follows it.
TEST_F(SavedCareerList, ADayIndexPastTheFileGivesCodeZeroTexts) {
  write_index(1, {1});
  save_career_in(1, {.day = 200});
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(m.screen().row_text(5).substr(0, 16), std::string("           0, \0", 15) + " ");
}

// The add-on folder still holds a full career with a pilot name, but the savedata copy alone
// decides whether there is a current one. The last check matters because a plain open would create
// the missing file.
TEST_F(SavedCareerList, WithoutACurrentCareerTheAddonCareerIsNotShown) {
  write_index(1, {1});
  save_career_in(1, {});
  make_current({.pilot = "Not Shown"});
  std::filesystem::remove(savedata_copy());
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(13), "  Current     There is no current career at the moment !");
  EXPECT_EQ(row(14), "   career");
  EXPECT_EQ(row_of("  Current     Not Shown"), 0);
  EXPECT_FALSE(std::filesystem::exists(savedata_copy()));
}

// Slot 2 has lost its folder and slot 3 just its career file; both give the same message. Such a
// career keeps its number but takes one row instead of two, so number 3 stands on row 7.
TEST_F(SavedCareerList, ATakenSlotWithoutItsFilesIsOneLine) {
  write_index(3, {1, 2, 3});
  save_career_in(1, {.pilot = "One"});
  std::filesystem::remove_all(slot_folder(2));
  save_career_in(3, {.pilot = "Three"});
  std::filesystem::remove(slot_folder(3) / "careerxx.fil");
  EXPECT_TRUE(run().waiting());
  const auto r = rows();
  EXPECT_THAT(
      std::vector(r.begin() + 3, r.begin() + 9),
      ElementsAre(
          " # 1       One  -  I./JG 27  -  Bf109E-3", "           May 21th 1940, Saint-Trond",
          " # 2       This saved career is missing : SAVCAR02\\careerxx.fil is not found",
          " # 3       This saved career is missing : SAVCAR03\\careerxx.fil is not found", "", ""));
  // Reading a file through an ordinary open creates it when it is missing, so the list has to find
  // out that it is absent before it opens it.
  EXPECT_FALSE(std::filesystem::exists(slot_folder(3) / "careerxx.fil")) << "nothing is created";
  EXPECT_FALSE(std::filesystem::exists(slot_folder(2)));
}

TEST_F(SavedCareerList, ASlotByteThatIsNotItsRecordsNumberIsNotListed) {
  write_index(2, {1});
  // The index ends at byte 68 with record 1. The 28 zeros fill it up to byte 96, so the 5 lands on
  // byte 97, where record 2 starts and a taken slot would hold 2. Neither slot 2 nor the career in
  // slot 5 may be listed from it.
  write_host_file(index, read_host_file(index) + std::string(28, '\0') + "\5\6\7\x08");
  save_career_in(1, {.pilot = "One"});
  save_career_in(5, {.pilot = "Five"});
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(4), " # 1       One  -  I./JG 27  -  Bf109E-3");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row_of(" # 2"), 0);
}

} // namespace
