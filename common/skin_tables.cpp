/*
 * Holds two fixed tables, searched from the top, and reads skin count records from the settings
 * file. The spans handed out view the tables themselves, which last as long as the program. Folder
 * lookup reports an unknown code as no value, while campaign lookup falls back to a subfolder
 * number.
 */
#include "common/skin_tables.h"

#include <array>

#include "common/bytes.h"

namespace common::skin_tables {

namespace {

// Code 29 must stay last, because distinct_skin_folders drops the final entry by position, not by
// code. Keep the array size equal to the entries: a larger size would add blank entries with code
// 0.
constexpr std::array<SkinFolder, 27> folders{{
    {0, "P38H"},  {1, "P38J"},  {2, "P47C"},  {3, "P47D"},  {4, "P51B"},  {5, "P51D"},
    {8, "B26A"},  {9, "HURR"},  {10, "SP2A"}, {11, "SP09"}, {12, "SP14"}, {13, "TYPH"},
    {14, "TEMP"}, {15, "MOSQ"}, {16, "109E"}, {17, "109G"}, {18, "109K"}, {19, "110C"},
    {20, "110G"}, {21, "M410"}, {22, "190A"}, {23, "190D"}, {25, "J88A"}, {26, "J88C"},
    {27, "JU87"}, {28, "H111"}, {29, "P38H"},
}};

constexpr std::array<CampaignSlotSkin, 21> slot_skins{{
    {"CareerGA", 2}, {"CareerGB", 1}, {"CareerGC", 1}, {"CareerGD", 1}, {"CareerGE", 1},
    {"CareerGF", 1}, {"CareerGG", 1}, {"CareerGH", 1}, {"CareerGI", 1}, {"CareerFA", 1},
    {"CareerFB", 1}, {"CareerFC", 1}, {"CareerFD", 1}, {"CareerFE", 2}, {"CareerFF", 3},
    {"CareerFG", 1}, {"CareerBA", 1}, {"CareerBB", 1}, {"CareerBC", 1}, {"CareerBD", 1},
    {"CareerBE", 1},
}};

} // namespace

SkinCountRecord read_skin_count_record(dos::Machine &m, std::string_view file, int k) {
  // Two separate one-byte reads: record 3 starts at position 33, so its type code is at 33 and its
  // count at 35.
  return {byte_read(m, file, type_code_position(k)), byte_read(m, file, count_position(k))};
}

std::span<const SkinFolder> skin_folder_table() { return folders; }

std::span<const SkinFolder> distinct_skin_folders() {
  return std::span<const SkinFolder>(folders).first(folders.size() - 1);
}

std::optional<std::string_view> skin_folder(int type_code) {
  for (const SkinFolder &f : folders)
    if (f.type_code == type_code)
      return f.folder;
  return std::nullopt;
}

std::string subfolder_name(int d) { return std::to_string(d); }

std::span<const CampaignSlotSkin> campaign_slot_skin_table() { return slot_skins; }

int campaign_slot_subfolder(std::string_view campaign_slot_name) {
  // The match is exact, case included: "CareerFF" gives 3, but "CAREERFF" falls through to 1.
  for (const CampaignSlotSkin &s : slot_skins)
    if (s.campaign_slot_name == campaign_slot_name)
      return s.subfolder;
  return 1;
}

} // namespace common::skin_tables
