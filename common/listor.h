#pragma once
// The add-on state file ListOR.fil: career bytes, campaign slot name, the campaign slot
// entries of each side and the three folder path slots.
#include <cstdint>
#include <string_view>

namespace common::listor {

// Opened by its bare name (current folder) by the folder path loaders.
inline constexpr std::string_view file_name = "ListOR.fil";

inline constexpr std::int64_t career_in_use = 1;       // 0: no career in use
inline constexpr std::int64_t frequency = 5;           // mission frequency 1..9
inline constexpr std::int64_t campaign_slot_name = 17; // 8 characters, no terminator
inline constexpr int campaign_slot_name_width = 8;

// Side slot count of side 1 (German), 2 (French), 3 (British, Belgian and Dutch).
constexpr std::int64_t side_slot_count(int side) { return 9 + 32 * (side - 1); }

// Campaign slot entry J (1..9) of side S (0 German, 1 French, 2 British/Belgian/Dutch).
constexpr std::int64_t entry_base(int s, int j) { return 96 * (10 * s + j); }
constexpr std::int64_t entry_name(int s, int j) { return entry_base(s, j) + 33; }
// The three bytes after the name, which the name's last window copy carries to 25..27.
constexpr std::int64_t entry_after_name(int s, int j) { return entry_base(s, j) + 41; }
constexpr std::int64_t entry_list_text(int s, int j) { return entry_base(s, j) + 49; }
inline constexpr int entry_list_text_width = 74;

// Path slots: host folder, savedata folder, add-on folder; byte base + i for i = 1..60.
inline constexpr std::int64_t host_folder_base = 3008;
inline constexpr std::int64_t savedata_folder_base = 3072;
inline constexpr std::int64_t addon_folder_base = 3136;
inline constexpr int path_width = 60;
inline constexpr int path_slot_size = 64; // the last slot ends the file at 3200

} // namespace common::listor
