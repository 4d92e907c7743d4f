#pragma once
// The campaign date table (50 days from May 10th 1940), the rank table and the side codes:
// the texts and file-name parts that the campaign's small numbers stand for.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace common::campaign_dates {

inline constexpr int campaign_day_count = 50;       // day index 1..50
inline constexpr int single_mission_day_count = 44; // K2 offers the first 44 days

// One row: its date text and the month and day bytes a day record holds for it.
struct CampaignDate {
  std::string_view date_text; // "May 10th 1940", exactly as the screens show it
  int month_byte;             // month number - 1: 4 May, 5 June
  int day_byte;               // day of the month - 1
};

// The 50 rows, day index 1 first.
std::span<const CampaignDate> campaign_date_table();
// K2's date table: rows 1 to 44 of the same table.
std::span<const CampaignDate> single_mission_date_table();

// The row of a day index, or nothing outside 1..50.
std::optional<CampaignDate> campaign_date(int day_index);

// Sets text to the date text of day index 1..50; any other index leaves it as it was.
void day_index_lookup(int day_index, std::string &text);

// "4" or "5" for the month byte, then the day byte 0..30 in decimal; other bytes give
// empty pieces.
std::string date_key(int month_byte, int day_byte);

// The date text whose key the two bytes form, or the key itself when no row has it.
std::string date_key_lookup(int month_byte, int day_byte);

// The day index in two upper-case hexadecimal digits: "01".."0F", "10".."32".
std::string front_line_code(int day_index);

// Side codes, byte 1 of the career campaign file.
inline constexpr int german = 1;
inline constexpr int french = 2;
inline constexpr int british = 3; // British, Belgian and Dutch

struct SideCode {
  int code;
  char letter; // the side's key on K1's start screen and character 7 of its slot names
};

std::span<const SideCode> side_code_table();

// "G", "F", "B" for side codes 1..3, empty for any other.
std::string side_letter(int side_code);

inline constexpr int rank_count = 7; // rank index 0..6

// The title of a rank index on a side, or empty when the pair is not in the table.
std::string_view rank_title(int side_code, int rank_index);

} // namespace common::campaign_dates
