#pragma once
// The skin subfolder settings file TALVORIN.fil and the tables that name the skin folders:
// which folder each aircraft type has, how its numbered subfolders are named, and which
// subfolder the player's own type gets in each campaign.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dos/machine.h"

namespace common::skin_tables {

// TALVORIN and K2 open it as add-on folder + this name; K5 by its own spelling in the
// current folder. Both name one file.
inline constexpr std::string_view file_name = "TALVORIN.fil";
inline constexpr std::string_view editor_file_name = "Talvorin.fil";

// 30 skin count records of 16 bytes; record k is for type code k - 1 as shipped.
inline constexpr int record_count = 30;
inline constexpr int record_size = 16;
inline constexpr int type_code_byte = 0;
inline constexpr int count_byte = 2;      // subfolder count n: subfolders 1..n
inline constexpr int count_copy_byte = 3; // K5's second window write starts here

constexpr std::int64_t record_position(int k) { return record_size * (k - 1) + 1; }
constexpr std::int64_t type_code_position(int k) { return record_position(k) + type_code_byte; }
constexpr std::int64_t count_position(int k) { return record_position(k) + count_byte; }
constexpr std::int64_t count_copy_position(int k) { return record_position(k) + count_copy_byte; }

struct SkinCountRecord {
  int type_code;
  int count;
};

// Record k (1..30) of the settings file; past the end of the file both read 0.
SkinCountRecord read_skin_count_record(dos::Machine &m, std::string_view file, int k);

struct SkinFolder {
  int type_code;
  std::string_view folder;
};

// The 27 entries in type code order; codes 6, 7, 24 and above 29 have none.
std::span<const SkinFolder> skin_folder_table();

// The 26 folders once each, in table order: the table without code 29, which shares the
// folder of code 0.
std::span<const SkinFolder> distinct_skin_folders();

std::optional<std::string_view> skin_folder(int type_code);

// Subfolder d: its decimal digits, so 1..9 are "1".."9" and 10 is "10".
std::string subfolder_name(int d);

struct CampaignSlotSkin {
  std::string_view campaign_slot_name;
  int subfolder;
};

// The 21 campaign slots and the subfolder of the player's own type in each.
std::span<const CampaignSlotSkin> campaign_slot_skin_table();

// Compared as a whole 8-character text; a name not in the table gives 1. The count of the
// player's type is not consulted.
int campaign_slot_subfolder(std::string_view campaign_slot_name);

} // namespace common::skin_tables
