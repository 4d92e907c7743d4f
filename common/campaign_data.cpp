/*
 * Turns a campaign slot name, a day index or a small code into the names of the campaign's files,
 * and reads entries of the target patch file. The fixed tables at the top hold the choices; the
 * functions below search them or join their texts into DOS names. A code without an entry gives an
 * empty text or nullopt, so callers must test for that before using the result as a file name or
 * position.
 */
#include "common/campaign_data.h"

#include <algorithm>

#include "common/bytes.h"
#include "common/campaign_dates.h"

namespace common::campaign_data {

namespace {

constexpr std::array<CampaignSlot, 21> slots{{
    {"CareerGA", 1, 1}, {"CareerGB", 1, 2}, {"CareerGC", 1, 3}, {"CareerGD", 1, 4},
    {"CareerGE", 1, 5}, {"CareerGF", 1, 6}, {"CareerGG", 1, 7}, {"CareerGH", 1, 8},
    {"CareerGI", 1, 9}, {"CareerFA", 2, 1}, {"CareerFB", 2, 2}, {"CareerFC", 2, 3},
    {"CareerFD", 2, 4}, {"CareerFE", 2, 5}, {"CareerFF", 2, 6}, {"CareerFG", 2, 7},
    {"CareerBA", 3, 1}, {"CareerBB", 3, 2}, {"CareerBC", 3, 3}, {"CareerBD", 3, 4},
    {"CareerBE", 3, 5},
}};

constexpr std::string_view briefing_letters = "DHBLF";

// Positions run from 8 to 32 without a gap, but type codes 6, 7, 24 and 26 have no row. The
// position is therefore not the code plus a fixed offset: type 5 is at 13 and type 8 at 14.
constexpr std::array<planes::PlanesSlot, 25> planes_slots{{
    {0, 8},   {1, 9},   {2, 10},  {3, 11},  {4, 12},  {5, 13},  {8, 14},  {9, 15},  {10, 16},
    {11, 17}, {12, 18}, {13, 19}, {14, 20}, {15, 21}, {16, 22}, {17, 23}, {18, 24}, {19, 25},
    {20, 26}, {21, 27}, {22, 28}, {23, 29}, {25, 30}, {27, 31}, {28, 32},
}};

// Some patterns overlap: "Ss*.wsp" also matches Ss.wsp, and "Am*.wsp" also matches Am.wsp.
constexpr std::array<std::string_view, 21> decorations{
    "Uk*x.wsp",    "Vict*.wsp",  "Ss.wsp",    "Ss*.wsp",     "Servi*.wsp", "Kcr*.wsp",
    "Nation*.wsp", "Milc*.wsp",  "Crx*.wsp",  "Gercr*.wsp",  "Honor.wsp",  "Df*.wsp",
    "Ds*.wsp",     "Big*.wsp",   "Adf*.wsp",  "Airmed*.wsp", "Am.wsp",     "Am*.wsp",
    "Mh.wsp",      "Medal*.str", "Hall*.str",
};

struct MedalFolder {
  char side_letter;
  std::string_view folder;
};
constexpr std::array<MedalFolder, 3> medal_folders{
    {{'G', "German~1"}, {'F', "French~1"}, {'B', "Allies~1"}}};

struct StringSet {
  std::string_view xx; // on side B only
  char letter;
};
constexpr std::array<StringSet, 5> british_string_sets{
    {{"BA", 'E'}, {"BB", 'B'}, {"BC", 'B'}, {"BD", 'H'}, {"BE", 'H'}}};

} // namespace

std::span<const CampaignSlot> campaign_slot_table() { return slots; }

std::optional<CampaignSlot> campaign_slot(std::string_view name) {
  for (const CampaignSlot &s : slots)
    if (s.name == name)
      return s;
  return std::nullopt;
}

std::string campaign_template(std::string_view slot_name, std::string_view extension) {
  return std::string(slot_name) + "." + std::string(extension);
}

std::string xx_selector(std::string_view slot_name) {
  // "CareerGA" gives "GA". The min keeps substr from throwing on a name shorter than six
  // characters, which gives an empty text instead.
  return std::string(slot_name.substr(std::min<std::size_t>(6, slot_name.size()), 2));
}


std::string briefing_letter(int selector) {
  if (selector < 1 || selector > 5)
    return "";
  return std::string(1, briefing_letters[selector - 1]);
}

std::string briefing_file(int selector) {
  const std::string letter = briefing_letter(selector);
  return letter.empty() ? "" : "BRIEFXX" + letter + ".STR";
}

std::string target_names_file(std::string_view xx, int location_marker) {
  // Both stems have six characters, so a two-letter xx fills the eight a DOS name allows:
  // "TARNAMGA.fil" or "TARNA2GA.fil".
  return (location_marker == 0 ? "TARNAM" : "TARNA2") + std::string(xx) + ".fil";
}

std::string front_line_file(int day_index) {
  return "Frntli" + campaign_dates::front_line_code(day_index) + ".dat";
}

std::string main_picture(std::string_view side_letter) {
  return "Main" + std::string(side_letter) + ".pic";
}

namespace target_patch {

// The inverse of patch_position: 100000 gives 40, 137 and 1, since 40 + 255 * 137 + 65025 * 1 =
// 100000. The last digit is not reduced, so it fits a byte only while p is below 65025 * 256.
std::array<int, 3> patch_position_digits(std::int64_t p) {
  return {static_cast<int>(p % radix), static_cast<int>(p / radix % radix),
          static_cast<int>(p / (std::int64_t{radix} * radix))};
}

// Day 1, entry 1 starts at 5: its digits are at 5..7 and its values at 9..12 and 13..16. Neither d
// nor j is checked here, so the caller keeps j within the day's entry count.
PatchEntry read_patch_entry(dos::Machine &m, std::string_view file, int d, int j) {
  const std::int64_t e = entry(d, j);
  return {patch_position(byte_read(m, file, e + position_digits),
                         byte_read(m, file, e + position_digits + 1),
                         byte_read(m, file, e + position_digits + 2)),
          four_byte_read(m, file, e + first_value), four_byte_read(m, file, e + second_value)};
}

} // namespace target_patch

namespace planes {

std::string file_name(std::string_view xx) { return "PLANES" + std::string(xx) + ".fil"; }

// Codes and positions are each unique in the table, so the first match is the only one and
// type_at_header_position is an exact inverse.
std::optional<std::int64_t> player_plane(int type_code) {
  for (const PlanesSlot &s : planes_slots)
    if (s.type_code == type_code)
      return s.position;
  return std::nullopt;
}

std::optional<int> type_at_header_position(std::int64_t p) {
  for (const PlanesSlot &s : planes_slots)
    if (s.position == p)
      return s.type_code;
  return std::nullopt;
}

std::span<const PlanesSlot> planes_slot_table() { return planes_slots; }

} // namespace planes

std::span<const std::string_view> decoration_patterns() { return decorations; }

std::string side_medal_folder(std::string_view side_letter) {
  for (const MedalFolder &f : medal_folders)
    if (side_letter.size() == 1 && side_letter[0] == f.side_letter)
      return std::string(f.folder);
  return "";
}

std::string string_set_letter(std::string_view side_letter, std::string_view xx) {
  // On these two sides the letter itself names the set and xx is ignored; only side B goes on to
  // the table.
  if (side_letter == "G" || side_letter == "F")
    return std::string(side_letter);
  if (side_letter == "B")
    for (const StringSet &s : british_string_sets)
      if (s.xx == xx)
        return std::string(1, s.letter);
  return "";
}

std::string string_set_pattern(std::string_view set_letter) {
  // Letter "E" gives "*.E$$". An empty letter still gives a pattern, "*.$$", so test the result of
  // string_set_letter first.
  return "*." + std::string(set_letter) + "$$";
}

} // namespace common::campaign_data
