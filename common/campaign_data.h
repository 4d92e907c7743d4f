#pragma once
// The campaign data files: the campaign slots and the selectors that pick a campaign's
// files, the target patch file, the aircraft candidate and choice files, the base key
// table, airfield.dat, the decoration patterns, and the side's medal folder and string set.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dos/machine.h"

namespace common::campaign_data {

// Campaign slots: "Career" + side letter + squadron letter, 9 German, 7 French and 5
// British, Belgian and Dutch, in the order of their entries in ListOR.fil.
struct CampaignSlot {
  std::string_view name;
  int side_code;
  int entry; // J, 1..9, within the side
};
std::span<const CampaignSlot> campaign_slot_table();
std::optional<CampaignSlot> campaign_slot(std::string_view name);

// The template of a slot: slot name + ".fil", ".sve", ".tgt".
std::string campaign_template(std::string_view slot_name, std::string_view extension);

// xx: characters 7 and 8 of the slot name, "GA" .. "BE".
std::string xx_selector(std::string_view slot_name);
// Briefing selector 1..5 gives "D", "H", "B", "L", "F"; any other value none.
std::string briefing_letter(int selector);
// "BRIEFXX" + letter + ".STR" ("XX" is part of the name), or empty for no letter.
std::string briefing_file(int selector);
// Location marker 0: "TARNAM" + xx + ".fil"; any other: "TARNA2" + xx + ".fil".
std::string target_names_file(std::string_view xx, int location_marker);
// "Frntli" + front-line code + ".dat".
std::string front_line_file(int day_index);
// "Main" + side letter + ".pic", in the common folder.
std::string main_picture(std::string_view side_letter);

// Host files that the add-on's files replace.
inline constexpr std::string_view host_target_names = "Tarnames.str";
inline constexpr std::string_view host_front_line = "Frntline.dat";
inline constexpr std::string_view host_briefing = "BRIEFING.STR";
inline constexpr std::string_view names_file = "Dnames.str"; // same name in both folders
inline constexpr std::string_view host_main_picture = "Main2.pic";

// Target patch file: a record of 80 bytes per day index d (1..47), positions 1..2 unused.
namespace target_patch {
inline constexpr std::string_view file_name = "CareerXX.tgt";
inline constexpr int record_size = 80;
inline constexpr std::int64_t file_size = 2 + record_size * 47;
inline constexpr int max_entries = 5; // entry 5's data ends at record byte 77
inline constexpr int radix = 255;     // not 256
constexpr std::int64_t record(int d) { return record_size * (d - 1) + 3; }
constexpr std::int64_t entry_count(int d) { return record(d); }
// Entry j (1..): position digits at + 0..2, the two values at + 4..7 and + 8..11.
constexpr std::int64_t entry(int d, int j) { return record(d) + 2 + 16 * (j - 1); }
inline constexpr int position_digits = 0;
inline constexpr int first_value = 4;
inline constexpr int second_value = 8;

// p = b0 + 255 b1 + 65025 b2, low digit first.
constexpr std::int64_t patch_position(int b0, int b1, int b2) {
  return b0 + std::int64_t{radix} * b1 + std::int64_t{radix} * radix * b2;
}
std::array<int, 3> patch_position_digits(std::int64_t p);

struct PatchEntry {
  std::int64_t position;    // absolute host save position
  std::string first_value;  // four bytes for p..p+3
  std::string second_value; // four bytes for p+4..p+7
};
PatchEntry read_patch_entry(dos::Machine &m, std::string_view file, int d, int j);
} // namespace target_patch

// Aircraft candidate file PLANES<xx>.fil: the player's plane in the header, then a day
// block of 384 bytes per day index.
namespace planes {
std::string file_name(std::string_view xx);
inline constexpr int day_block_size = 384;
inline constexpr std::int64_t file_size = day_block_size * 47;
inline constexpr int ai_slot_count = 25;
inline constexpr int max_candidates = 10;
// The header position of a player type (the PLANES slot table), or nothing.
std::optional<std::int64_t> player_plane(int type_code);
// The type code whose header position is p, or nothing.
std::optional<int> type_at_header_position(std::int64_t p);
struct PlanesSlot {
  int type_code;
  std::int64_t position;
};
std::span<const PlanesSlot> planes_slot_table();
constexpr std::int64_t day_block(int d) { return day_block_size * std::int64_t{d - 1}; } // B
constexpr std::int64_t candidate_count(int d, int j) { return day_block(d) + 39 + j; }
constexpr std::int64_t candidate(int d, int j, int r) { return candidate_count(d, j) + 32 * r; }
} // namespace planes

// Aircraft choice file, written and read by host preparation only.
namespace plane_choice {
inline constexpr std::string_view file_name = "Plane.fil";
inline constexpr int prefill_copies = 13; // TPN.FIL 256..259 at 1, 5, .. 49
inline constexpr std::int64_t player_plane = 1;
constexpr std::int64_t ai_slot(int j) { return 8 * j + 1; }
// The byte the duplicate test reads for K = 1..25: the player's plane, then slots 1..24.
constexpr std::int64_t duplicate_test(int k) { return 8 * k - 7; }
} // namespace plane_choice

// Base key table: the entry of base code b at 8b + 1; one base value for every base.
namespace tarbase {
inline constexpr std::string_view file_name = "Tarbase.fil";
constexpr std::int64_t first_key(int b) { return 8 * b + 2; }
constexpr std::int64_t second_key(int b) { return 8 * b + 3; }
inline constexpr std::int64_t base_value = 5; // 5..8, in the entry of base code 0
} // namespace tarbase

// airfield.dat, in the common folder, copied whole into the host save.
namespace airfield {
inline constexpr std::string_view file_name = "airfield.dat";
inline constexpr int size = 7128;
} // namespace airfield

// The 21 decoration patterns, in the order they are erased in and copied to the host.
std::span<const std::string_view> decoration_patterns();

// The side medal folder under the common folder: "German~1", "French~1", "Allies~1" for
// side letters G, F, B; empty otherwise.
std::string side_medal_folder(std::string_view side_letter);

// The side string set's extension letter: G and F by side, and on side B by xx: "BA" E,
// "BB" and "BC" B, "BD" and "BE" H; empty for anything else.
std::string string_set_letter(std::string_view side_letter, std::string_view xx);
// The files of a set: "*." + letter + "$$"; each reaches the host as stem + ".str".
std::string string_set_pattern(std::string_view set_letter);

} // namespace common::campaign_data
