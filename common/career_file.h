#pragma once
// The career campaign file CareerXX.fil: a 128-byte header and 47 day records of 64 bytes.
// The campaign template of the chosen squadron is copied over it at career creation; the
// system writes only the pilot name, the flags, the day index, the previous type and base,
// the rank index copy and the career-over byte.
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/machine.h"

namespace common::career_file {

// "XX" is part of the name, never replaced.
inline constexpr std::string_view file_name = "CareerXX.fil";

inline constexpr int header_size = 128;
inline constexpr int day_record_size = 64;
inline constexpr int day_record_count = 47;
inline constexpr std::int64_t file_size = header_size + day_record_size * day_record_count;

// Header.
inline constexpr std::int64_t side_code = 1;
inline constexpr std::int64_t pilot_name = 2; // ended by a zero window
inline constexpr int pilot_name_width = 27;
inline constexpr std::int64_t squadron_text = 34;
inline constexpr int squadron_text_width = 60;
inline constexpr int squadron_text_limit = 22;             // must end by 56: 57 is the next field
inline constexpr std::int64_t squadron_text_copy_end = 86; // K1 copies 34..86 into the save
inline constexpr std::int64_t previous_type = 57;          // 57..60 from the host save
inline constexpr std::int64_t previous_base = 58;
inline constexpr std::int64_t current_day_index = 97; // 98..101 its spill, zeroed on confirm
inline constexpr std::int64_t current_day_spill = 98;
inline constexpr std::int64_t rank_index_copy = 103;
inline constexpr std::int64_t career_over = 121; // 1 once the last mission is prepared
inline constexpr std::int64_t last_day_index = 128;

// Byte b (0..63) of day record k (1..47).
constexpr std::int64_t day_record_byte(int k, int b) { return 64 * k + 65 + b; }

// Byte numbers within a day record.
inline constexpr int day_date = 1;       // 1..4 go to the host save as the mission date
inline constexpr int month_byte = 3;     // month - 1
inline constexpr int day_byte = 4;       // day of the month - 1: the mission flown test
inline constexpr int host_bytes = 5;     // 5..7 go to host save 46..48
inline constexpr int squadron_block = 8; // 8..14 go to the host save's squadron block
inline constexpr int squadron_block_width = 7;
inline constexpr int player_type = 13; // type code
inline constexpr int base_code = 14;
inline constexpr int location_marker = 15; // 0: first target names file; 15..18 to TPN.FIL
inline constexpr int location_name = 16;
inline constexpr int location_name_width = 32;
inline constexpr int aircraft_name = 48;
inline constexpr int aircraft_name_width = 11;
inline constexpr int briefing_selector = 59; // 1..5: D, H, B, L, F
inline constexpr int mission_flag = 60;      // 0 none, 1 one mission, 2 two missions

constexpr std::int64_t mission_flag_position(int k) { return day_record_byte(k, mission_flag); }

// The texts, each up to its first 0 byte or the width the reader shows.
std::string read_pilot_name(dos::Machine &m, std::string_view file, int width = pilot_name_width);
std::string read_squadron_text(dos::Machine &m, std::string_view file,
                               int width = squadron_text_width);
std::string read_location_name(dos::Machine &m, std::string_view file, int k,
                               int width = location_name_width);
std::string read_aircraft_name(dos::Machine &m, std::string_view file, int k,
                               int width = aircraft_name_width);

} // namespace common::career_file
