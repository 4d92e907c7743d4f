#pragma once
// The host career save CareerXX.sve: the host's own file, of which the system keeps two
// copies and patches a fixed set of positions. Positions from 137914 up are formed as the
// host save base plus an offset, as the campaign manager holds them; the others are
// absolute. Every constant here is the absolute 1-based position.
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/machine.h"

namespace common::host_save {

inline constexpr std::string_view file_name = "CareerXX.sve";

// The host's copy, which it loads and writes back after a flown mission.
std::string savedata_copy(std::string_view savedata_folder);
// The campaign manager's workspace; it replaces the savedata copy before every mission.
std::string addon_working_copy(std::string_view addon_folder);

// Below the base area.
inline constexpr std::int64_t current_career_flag = 1; // the host's; never written by us
inline constexpr std::int64_t pilot_name = 6;          // ended by four 0 bytes
inline constexpr int pilot_name_width = 27;
inline constexpr std::int64_t rank_index_copy = 38;
inline constexpr std::int64_t prepared_day_bytes = 46; // 46..48: day record bytes 5..7

// Base records: record r (0..4005) has its key pair at K, K + 1, a flag that must not be
// 0 at K - 5 and receives the base value at K - 9..K - 6.
inline constexpr int base_record_count = 4006;
constexpr std::int64_t base_record_key(int r) { return 62 + 32 * static_cast<std::int64_t>(r); }
constexpr std::int64_t base_record_flag(int r) { return base_record_key(r) - 5; }
constexpr std::int64_t base_record_value(int r) { return base_record_key(r) - 9; }

inline constexpr std::int64_t host_save_base = 5760;

inline constexpr std::int64_t airfield_image = host_save_base + 132154; // 137914..145044
inline constexpr int airfield_image_width = 7131; // airfield.dat and three bytes past its end
inline constexpr std::int64_t start_date = host_save_base + 139438;    // 145198..145201
inline constexpr std::int64_t mission_date = host_save_base + 139442;  // 145202..145205
inline constexpr std::int64_t mission_month = host_save_base + 139444; // 145204
inline constexpr std::int64_t mission_day = host_save_base + 139445;   // 145205
inline constexpr std::int64_t last_mission = host_save_base + 139458;  // 145218
inline constexpr int last_mission_value = 170;
inline constexpr std::int64_t career_start_byte = host_save_base + 139462; // 145222
inline constexpr std::int64_t host_save_block = host_save_base + 140225;   // 145985..147040
inline constexpr std::int64_t host_save_block_end = host_save_base + 141280;
inline constexpr std::int64_t no_enemy_divisor = host_save_base + 140707; // 146467

// AI aircraft slot J (1..25), inside the host save block and written after it.
inline constexpr int ai_aircraft_slot_count = 25;
constexpr std::int64_t ai_aircraft_slot(int j) { return host_save_base + 140278 + 16 * (j - 1); }

inline constexpr std::int64_t start_cleared = host_save_base + 143122; // 148882..148924
inline constexpr std::int64_t start_cleared_end = host_save_base + 143164;
inline constexpr std::int64_t squadron_text = host_save_base + 143202;   // 148962..149014
inline constexpr std::int64_t squadron_block = host_save_base + 143282;  // 149042..149048
inline constexpr std::int64_t player_type = host_save_base + 143287;     // 149047
inline constexpr std::int64_t base_code = host_save_base + 143288;       // 149048
inline constexpr std::int64_t mission_cleared = host_save_base + 143402; // 149162..149233
inline constexpr std::int64_t mission_cleared_end = host_save_base + 143473;
inline constexpr std::int64_t start_rank = host_save_base + 143506;         // 149266
inline constexpr std::int64_t event_index = host_save_base + 143507;        // 149267
inline constexpr std::int64_t events_cleared_end = host_save_base + 144626; // 150386

// Event entry k: its status byte at + 0 and base code at + 12.
constexpr std::int64_t event_entry(int k) { return host_save_base + 143508 + 16 * (k - 1); }
inline constexpr int event_status = 0;
inline constexpr int event_base_code = 12;

inline constexpr std::int64_t second_pilot_name = host_save_base + 144806;  // 150566
inline constexpr std::int64_t start_cleared_four = host_save_base + 144836; // 150596..150599
inline constexpr std::int64_t decorations = host_save_base + 144838;        // 150598
inline constexpr std::int64_t rank_index = host_save_base + 144840;         // 150600, 0..6

// Score fields, 16-bit low byte first, each inside a window zeroed at career start.
inline constexpr std::int64_t points_window = host_save_base + 144859;    // 150619..150622
inline constexpr std::int64_t points = host_save_base + 144860;           // 150620
inline constexpr std::int64_t missions_window = host_save_base + 144867;  // 150627..150630
inline constexpr std::int64_t missions = host_save_base + 144868;         // 150628
inline constexpr std::int64_t victories_window = host_save_base + 144872; // 150632..150635
inline constexpr std::int64_t victories = host_save_base + 144872;        // 150632

// A save shorter than this ends before the score it is read for: its last window is the
// victories'.
inline constexpr std::int64_t least_length = victories_window + 3; // 150635

// The pilot name as the status screens show it: up to the first 0 byte or 27 characters.
std::string read_pilot_name(dos::Machine &m, std::string_view file);

} // namespace common::host_save
