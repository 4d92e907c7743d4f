// The campaign data files: selectors and name forms, the radix-255 patch positions, the
// PLANES positions, the side's medal folder and string set.
#include "common/campaign_data.h"
#include "common/campaign_dates.h"

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"

using namespace common::campaign_data;
using namespace testing_support;

namespace {

// The counter of a side is raised before it is compared, so the entries of each side must run 1,
// 2, 3 and so on in table order. The last letter of the name follows from the entry: entry 3 gives
// C.
TEST(CampaignData, CampaignSlots_NineSevenFiveNamedBySideAndSquadronLetter) {
  int per_side[4] = {};
  for (const CampaignSlot &s : campaign_slot_table()) {
    ++per_side[s.side_code];
    EXPECT_EQ(s.entry, per_side[s.side_code]) << s.name;
    EXPECT_EQ(s.name.substr(0, 6), "Career");
    EXPECT_EQ(std::string(1, s.name[6]), common::campaign_dates::side_letter(s.side_code));
    EXPECT_EQ(s.name[7], 'A' + s.entry - 1);
  }
  EXPECT_EQ(per_side[1], 9);
  EXPECT_EQ(per_side[2], 7);
  EXPECT_EQ(per_side[3], 5);
  EXPECT_EQ(campaign_slot("CareerFC")->entry, 3);
  // H would be an eighth French entry. A name outside the table gives an empty result, not a
  // neighbouring slot.
  EXPECT_FALSE(campaign_slot("CareerFH"));
}

TEST(CampaignData, NameForms) {
  EXPECT_EQ(xx_selector("CareerGA"), "GA");
  // The selector is the seventh and eighth character, taken as they stand, even when the name is
  // all zero bytes.
  EXPECT_EQ(xx_selector(std::string(8, '\0')), std::string(2, '\0'));
  EXPECT_EQ(campaign_template("CareerBE", "sve"), "CareerBE.sve");
  EXPECT_EQ(planes::file_name("FC"), "PLANESFC.fil");
  // Zero selects the TARNAM file, and both non-zero values tried here select TARNA2.
  EXPECT_EQ(target_names_file("GA", 0), "TARNAMGA.fil");
  EXPECT_EQ(target_names_file("GA", 2), "TARNA2GA.fil");
  EXPECT_EQ(target_names_file("GA", 255), "TARNA2GA.fil");
  // The day index goes into the name as two hexadecimal digits: 10 is 0A and 47 is 2F.
  EXPECT_EQ(front_line_file(10), "Frntli0A.dat");
  EXPECT_EQ(front_line_file(47), "Frntli2F.dat");
  EXPECT_EQ(main_picture("F"), "MainF.pic");
  // Letters exist for selectors 1 to 5. The values just outside, 0 and 6, give an empty text, and
  // for 0 the file name is then empty as a whole.
  const char *letters[] = {"", "D", "H", "B", "L", "F", ""};
  for (int selector = 0; selector <= 6; ++selector)
    EXPECT_EQ(briefing_letter(selector), letters[selector]);
  EXPECT_EQ(briefing_file(1), "BRIEFXXD.STR");
  EXPECT_EQ(briefing_file(0), "");
}

// A position is d0 + 255 * d1 + 65025 * d2, each digit running from 0 to 254. 134610 is 2 * 65025
// + 17 * 255 + 225, so its digits are 225, 17, 2. The pair 65024 and 65025 checks the carry into
// the third digit, and each case is converted both ways.
TEST(CampaignData, PatchPosition_IsRadix255LowDigitFirst) {
  using namespace target_patch;
  EXPECT_EQ(patch_position(0, 1, 0), 255);
  EXPECT_EQ(patch_position(0, 0, 1), 65025);
  EXPECT_EQ(patch_position(254, 254, 0), 65024);
  const struct {
    std::int64_t p;
    std::array<int, 3> digits;
  } cases[] = {{130110, {60, 0, 2}}, {130410, {105, 1, 2}}, {134610, {225, 17, 2}},
               {255, {0, 1, 0}},     {65025, {0, 0, 1}},    {254, {254, 0, 0}}};
  for (const auto &c : cases) {
    EXPECT_EQ(patch_position_digits(c.p), c.digits) << c.p;
    EXPECT_EQ(patch_position(c.digits[0], c.digits[1], c.digits[2]), c.p);
  }
}

TEST(CampaignData, ReadPatchEntry_TakesTheDigitsAndBothValues) {
  using namespace target_patch;
  EXPECT_EQ(record(1), 3);
  // Record 47 must end exactly on the last byte of the file.
  EXPECT_EQ(record(47) + record_size - 1, file_size);
  EXPECT_EQ(entry(1, 5) + second_value + 3, record(1) + 77); // entry 5 ends at byte 77

  TempDrives drives;
  auto m = drives.machine();
  std::string tgt(file_size, '\0');
  const std::int64_t e = entry(4, 2);
  // entry() counts bytes from 1 and replace() from 0, hence e - 1. The text starts with a zero
  // byte, so its length is given. Digits 0, 1, 0 make position 255; the fourth byte, 9, does not
  // enter into it, and two values of four characters follow.
  tgt.replace(e - 1, 12, std::string("\x00\x01\x00\x09TDJSPDJS", 12));
  write_host_file(drives.drive('C') / "CareerXX.tgt", tgt);
  const PatchEntry read = read_patch_entry(*m, target_patch::file_name, 4, 2);
  EXPECT_EQ(read.position, 255);
  EXPECT_EQ(read.first_value, "TDJS");
  EXPECT_EQ(read.second_value, "PDJS");
}

// Types without a slot are skipped, so the distance from type to position shrinks at each gap:
// type 5 is at 13, type 8 already at 14. The positions cannot be had by adding a constant, and the
// missing types must give an empty result.
TEST(CampaignData, PlanesSlotTable_PositionsForTheTypesThatHaveOne) {
  using namespace planes;
  EXPECT_EQ(player_plane(0), 8);
  EXPECT_EQ(player_plane(5), 13);
  EXPECT_EQ(player_plane(8), 14);
  EXPECT_EQ(player_plane(23), 29);
  EXPECT_EQ(player_plane(25), 30);
  EXPECT_EQ(player_plane(27), 31);
  EXPECT_EQ(player_plane(28), 32);
  for (int none : {6, 7, 24, 26, 29, 31})
    EXPECT_FALSE(player_plane(none)) << none;
  // The reverse lookup has to agree with the forward one, where type 25 gave 30. Position 33 is
  // one past that of type 28 and belongs to no type.
  EXPECT_EQ(type_at_header_position(30), 25);
  EXPECT_FALSE(type_at_header_position(33));
  // Candidate 10 of slot 25 is the last byte of the day block.
  EXPECT_EQ(candidate_count(1, 1), 40);
  EXPECT_EQ(candidate(1, 1, 1), 72);
  EXPECT_EQ(candidate(2, 25, 10), 2 * day_block_size);
  EXPECT_EQ(plane_choice::ai_slot(25), 201);
  EXPECT_EQ(plane_choice::duplicate_test(25), 193);
  EXPECT_EQ(tarbase::first_key(2), 18);
}

TEST(CampaignData, DecorationPatterns_In21ErasingOrder) {
  const auto patterns = decoration_patterns();
  // The size is asserted first because the checks below use fixed indexes. They fix the order as
  // well as the content: the exact name Ss.wsp stands directly before the wider pattern Ss*.wsp.
  ASSERT_EQ(patterns.size(), 21u);
  EXPECT_EQ(patterns.front(), "Uk*x.wsp");
  EXPECT_EQ(patterns[2], "Ss.wsp");
  EXPECT_EQ(patterns[3], "Ss*.wsp");
  EXPECT_EQ(patterns[16], "Am.wsp");
  EXPECT_EQ(patterns.back(), "Hall*.str");
}

TEST(CampaignData, SideMedalFolderAndStringSet) {
  EXPECT_EQ(side_medal_folder("G"), "German~1");
  EXPECT_EQ(side_medal_folder("F"), "French~1");
  EXPECT_EQ(side_medal_folder("B"), "Allies~1");
  EXPECT_EQ(side_medal_folder(""), "");
  // For G and F the side decides and the set has the same letter. For B the squadron letter
  // decides: A gives E, B and C give B, D and E give H, and F gives nothing. An empty side gives
  // nothing even with a valid squadron selector.
  const struct {
    const char *side, *xx, *set;
  } cases[] = {{"G", "GA", "G"}, {"F", "FG", "F"}, {"B", "BA", "E"},
               {"B", "BB", "B"}, {"B", "BC", "B"}, {"B", "BD", "H"},
               {"B", "BE", "H"}, {"B", "BF", ""},  {"", "GA", ""}};
  for (const auto &c : cases)
    EXPECT_EQ(string_set_letter(c.side, c.xx), c.set) << c.side << c.xx;
  EXPECT_EQ(string_set_pattern("E"), "*.E$$");
}

} // namespace
