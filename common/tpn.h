#pragma once
// The byte-value table TPN.FIL: besides the values 0..255 it holds the zero window, the
// host save block, the no-enemy divisor inside it and the last location marker.
#include <cstdint>
#include <string_view>

#include "common/bytes.h"

namespace common::tpn {

inline constexpr std::string_view file_name = byte_value_table;

// Position of value v in the byte-value part: its window is v, v+1, v+2, v+3.
constexpr std::int64_t value_position(int v) { return v + 1; }
inline constexpr std::int64_t after_255 = 257;                    // 257..259 follow the value 255
inline constexpr int filler_aircraft_type = 31;                   // its window fills AI slots
inline constexpr std::int64_t plane_prefill_pattern = 256;        // 255 and bytes 257..259
inline constexpr std::int64_t last_location_marker = 1500;        // 1500..1503
inline constexpr std::int64_t zero_window = zero_window_position; // 1569..1572
inline constexpr std::int64_t host_save_block = 1581;             // 1581..2636
inline constexpr std::int64_t host_save_block_end = 2636;
inline constexpr std::int64_t no_enemy_divisor = 2063; // and its spill 2064..2066

} // namespace common::tpn
