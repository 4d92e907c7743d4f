// The campaign date table, its lookups, and the rank table.
#include "common/campaign_dates.h"

#include <gtest/gtest.h>

using namespace common::campaign_dates;

namespace {

// Both bytes count from zero, so month byte 4 is May and day byte 0 is the first of a month. Day
// 22 has day byte 30, May 31st; day 23 starts again at 0, June 1st. The campaign starts on May
// 10th, which is where k + 8 comes from.
TEST(CampaignDates, Rows_HoldTheMonthAndDayBytesOfTheirDayIndex) {
  // Days 1..22 are May 10th..31st, days 23..50 June 1st..28th.
  const auto table = campaign_date_table();
  ASSERT_EQ(table.size(), 50u);
  for (int k = 1; k <= 50; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(table[k - 1].month_byte, k <= 22 ? 4 : 5);
    EXPECT_EQ(table[k - 1].day_byte, k <= 22 ? k + 8 : k - 23);
    EXPECT_EQ(table[k - 1].date_text.substr(0, 4), k <= 22 ? "May " : "June");
  }
}

// The text is passed in and overwritten only on a match. With 0, 51 or a negative index it keeps
// what it held, so a caller that wants an empty result must start with an empty text.
TEST(CampaignDates, DayIndexLookup_GivesTheDateTextOrLeavesTheText) {
  const struct {
    int day_index;
    const char *text;
  } cases[] = {{1, "May 10th 1940"},   {12, "May 21th 1940"},  {22, "May 31th 1940"},
               {23, "June 1st 1940"},  {24, "June 2nd 1940"},  {25, "June 3rd 1940"},
               {43, "June 21th 1940"}, {47, "June 25th 1940"}, {50, "June 28th 1940"},
               {0, "before"},          {51, "before"},         {-1, "before"}};
  for (const auto &c : cases) {
    std::string text = "before";
    day_index_lookup(c.day_index, text);
    EXPECT_EQ(text, c.text) << c.day_index;
  }
  std::string first;
  day_index_lookup(0, first);
  EXPECT_EQ(first, "");
}

// The lookup tries the pair as a date and otherwise gives the digits of the key. May 9th, pair 4
// and 8, lies before the first campaign day and gives "48". Month bytes 0 and 6 and day bytes 31
// and 255 add no digits, while day byte 0 does: 4 and 0 give "40". With neither part usable the
// result is empty.
TEST(CampaignDates, DateKeyLookup_GivesTheDateTextOrTheRawKey) {
  const struct {
    int month_byte, day_byte;
    const char *result;
  } cases[] = {
      {4, 9, "May 10th 1940"},
      {4, 30, "May 31th 1940"},
      {5, 0, "June 1st 1940"},
      {5, 27, "June 28th 1940"},
      {4, 8, "48"},
      {4, 0, "40"},
      {5, 28, "528"},
      {5, 30, "530"},
      {0, 14, "14"},
      {6, 9, "9"},
      {4, 31, "4"},
      {5, 255, "5"},
      {0, 31, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(date_key_lookup(c.month_byte, c.day_byte), c.result)
        << c.month_byte << "," << c.day_byte;
}

// The code always has two digits, with a leading zero below 16: 9 is "09", and 44 = 2 * 16 + 12 is
// "2C".
TEST(CampaignDates, FrontLineCode_IsTwoUpperCaseHexDigits) {
  const struct {
    int day_index;
    const char *code;
  } cases[] = {{1, "01"},  {9, "09"},  {10, "0A"}, {15, "0F"},
               {16, "10"}, {44, "2C"}, {47, "2F"}, {50, "32"}};
  for (const auto &c : cases)
    EXPECT_EQ(front_line_code(c.day_index), c.code);
}

TEST(CampaignDates, SingleMissionTable_IsTheFirst44RowsOfTheSameTable) {
  const auto k2 = single_mission_date_table();
  EXPECT_EQ(k2.size(), 44u);
  // Equal data pointers show that this is a view of the same rows and not a second table, so a
  // change to a campaign row reaches both. The last row, 44, is June 22nd, as June begins at row
  // 23.
  EXPECT_EQ(k2.data(), campaign_date_table().data());
  EXPECT_EQ(k2.back().date_text, "June 22th 1940");
  EXPECT_EQ(front_line_code(static_cast<int>(k2.size())), "2C");
}

// Both the side and the index are checked. The index runs from 0 to 6, and -1, 7 or a side code
// next to the three valid ones gives an empty title and no read outside the table.
TEST(CampaignDates, RankTitle_ByBothSideAndIndex) {
  EXPECT_EQ(rank_title(german, 3), "Hauptman");
  EXPECT_EQ(rank_title(german, 0), "Stabsfeldwebel");
  EXPECT_EQ(rank_title(french, 5), "Lieutenant-Colonel");
  EXPECT_EQ(rank_title(british, 3), "Flight Lieutenant");
  EXPECT_EQ(rank_title(british, 6), "Group Captain");
  EXPECT_EQ(rank_title(0, 3), "");
  EXPECT_EQ(rank_title(4, 3), "");
  EXPECT_EQ(rank_title(german, 7), "");
  EXPECT_EQ(rank_title(german, -1), "");
}

// Codes on either side of the valid range give an empty text and fall back to no side.
TEST(CampaignDates, SideLetter_OfTheThreeSideCodes) {
  EXPECT_EQ(side_letter(german), "G");
  EXPECT_EQ(side_letter(french), "F");
  EXPECT_EQ(side_letter(british), "B");
  EXPECT_EQ(side_letter(0), "");
  EXPECT_EQ(side_letter(4), "");
}

} // namespace
