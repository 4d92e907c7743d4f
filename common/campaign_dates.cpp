/*
 * Translates between the small numbers in the campaign files and the texts shown for them. Dates
 * are reached in two ways: by day index, which is a row's place in the table, or by the month and
 * day bytes, which date_key joins into a key that date_key_lookup compares with each row's key.
 * Side codes and rank indexes lead to letters and titles from their own tables.
 */
#include "common/campaign_dates.h"

#include <array>

namespace common::campaign_dates {

namespace {

// Row order is the day index, so a row must not be moved or inserted: May 10th to 31st fill
// indexes 1 to 22, and June 1st, with bytes 5 and 0, is index 23.
constexpr std::array<CampaignDate, campaign_day_count> dates{{
    {"May 10th 1940", 4, 9},   {"May 11th 1940", 4, 10},  {"May 12th 1940", 4, 11},
    {"May 13th 1940", 4, 12},  {"May 14th 1940", 4, 13},  {"May 15th 1940", 4, 14},
    {"May 16th 1940", 4, 15},  {"May 17th 1940", 4, 16},  {"May 18th 1940", 4, 17},
    {"May 19th 1940", 4, 18},  {"May 20th 1940", 4, 19},  {"May 21th 1940", 4, 20},
    {"May 22th 1940", 4, 21},  {"May 23th 1940", 4, 22},  {"May 24th 1940", 4, 23},
    {"May 25th 1940", 4, 24},  {"May 26th 1940", 4, 25},  {"May 27th 1940", 4, 26},
    {"May 28th 1940", 4, 27},  {"May 29th 1940", 4, 28},  {"May 30th 1940", 4, 29},
    {"May 31th 1940", 4, 30},  {"June 1st 1940", 5, 0},   {"June 2nd 1940", 5, 1},
    {"June 3rd 1940", 5, 2},   {"June 4th 1940", 5, 3},   {"June 5th 1940", 5, 4},
    {"June 6th 1940", 5, 5},   {"June 7th 1940", 5, 6},   {"June 8th 1940", 5, 7},
    {"June 9th 1940", 5, 8},   {"June 10th 1940", 5, 9},  {"June 11th 1940", 5, 10},
    {"June 12th 1940", 5, 11}, {"June 13th 1940", 5, 12}, {"June 14th 1940", 5, 13},
    {"June 15th 1940", 5, 14}, {"June 16th 1940", 5, 15}, {"June 17th 1940", 5, 16},
    {"June 18th 1940", 5, 17}, {"June 19th 1940", 5, 18}, {"June 20th 1940", 5, 19},
    {"June 21th 1940", 5, 20}, {"June 22th 1940", 5, 21}, {"June 23th 1940", 5, 22},
    {"June 24th 1940", 5, 23}, {"June 25th 1940", 5, 24}, {"June 26th 1940", 5, 25},
    {"June 27th 1940", 5, 26}, {"June 28th 1940", 5, 27},
}};

constexpr std::array<SideCode, 3> sides{{{german, 'G'}, {french, 'F'}, {british, 'B'}}};

// Rows follow side codes 1 to 3, because rank_title indexes them with the code less one.
constexpr std::array<std::array<std::string_view, rank_count>, 3> ranks{{
    {"Stabsfeldwebel", "Leutnant", "Oberleutnant", "Hauptman", "Major", "Oberstleutnant", "Oberst"},
    {"Adjudant-Chef", "Sous-Lieutenant", "Lieutenant", "Capitaine", "Commandant",
     "Lieutenant-Colonel", "Colonel"},
    {"Warrant Officer", "Pilot Officer", "Flying Officer", "Flight Lieutenant", "Squadron Leader",
     "Wing Commander", "Group Captain"},
}};

} // namespace

std::span<const CampaignDate> campaign_date_table() { return dates; }

std::span<const CampaignDate> single_mission_date_table() {
  // The last of these rows, index 44, is June 22.
  return campaign_date_table().first(single_mission_day_count);
}

std::optional<CampaignDate> campaign_date(int day_index) {
  if (day_index < 1 || day_index > campaign_day_count)
    return std::nullopt;
  return dates[day_index - 1];
}

void day_index_lookup(int day_index, std::string &text) {
  if (const auto row = campaign_date(day_index))
    text = row->date_text;
}

// Bytes 4 and 9 give "49", and 5 and 0 give "50". The day is not padded, yet keys stay distinct
// because the month is a single digit. A key with a piece left out matches no row: a day alone is
// at most "30", and a month alone has one digit.
std::string date_key(int month_byte, int day_byte) {
  std::string key;
  if (month_byte == 4 || month_byte == 5)
    key = std::to_string(month_byte);
  if (day_byte >= 0 && day_byte <= 30)
    key += std::to_string(day_byte);
  return key;
}

std::string date_key_lookup(int month_byte, int day_byte) {
  const std::string key = date_key(month_byte, day_byte);
  for (const CampaignDate &row : dates)
    if (date_key(row.month_byte, row.day_byte) == key)
      return std::string(row.date_text);
  // Bytes 4 and 2, a day before the campaign, show as "42"; two bytes out of range show as
  // nothing.
  return key;
}

std::string front_line_code(int day_index) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string code;
  // Digits come out lowest first, so each goes in at the front: 26 gives "A", then "1A". Day 5
  // gives "5", padded below to "05". An index of 0 or less skips the loop and ends as "00".
  for (int v = day_index; v > 0; v /= 16)
    code.insert(code.begin(), digits[v % 16]);
  while (code.size() < 2)
    code.insert(code.begin(), '0');
  return code;
}

std::span<const SideCode> side_code_table() { return sides; }

std::string side_letter(int side_code) {
  for (const SideCode &s : sides)
    if (s.code == side_code)
      return std::string(1, s.letter);
  return "";
}

std::string_view rank_title(int side_code, int rank_index) {
  // Both numbers are tested before they index the table, so bytes straight from a file may be
  // passed.
  if (side_code < 1 || side_code > 3 || rank_index < 0 || rank_index >= rank_count)
    return "";
  return ranks[side_code - 1][rank_index];
}

} // namespace common::campaign_dates
