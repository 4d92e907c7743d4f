// TALVORIN.fil's records and the skin tables.
#include "common/skin_tables.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/test_machine.h"

using namespace common::skin_tables;
using namespace testing_support;

namespace {

// Record n starts at 16 * (n - 1) + 1, so record 17 starts at 257, with its count two bytes on at
// 259 and the copy of the count at 260. Thirty records end at 480.
TEST(SkinTables, RecordPositions_SixteenBytesApart) {
  EXPECT_EQ(record_position(1), 1);
  EXPECT_EQ(type_code_position(17), 257);
  EXPECT_EQ(count_position(17), 259);
  EXPECT_EQ(count_copy_position(17), 260);
  EXPECT_EQ(record_position(30), 465);
  EXPECT_EQ(record_position(record_count) + record_size - 1, 480);
}

TEST(SkinTables, ReadSkinCountRecord_TypeFromByte0CountFromByte2ZeroPastTheEnd) {
  TempDrives drives;
  auto m = drives.machine();
  std::string file(32 + 3, '\0'); // records 1 and 2 whole, record 3 cut after byte 2
  file[0] = 5;
  file[2] = 7;
  file[16] = 16;
  file[18] = 2;
  file[32] = 24;
  file[34] = 9;
  // Record 3 starts at offset 32 and its count, at offset 34, is the last byte of the file. Record
  // 4 would start at offset 48, wholly past the end, so both its fields read as 0.
  write_host_file(drives.drive('C') / "TALVORIN.fil", file);

  const auto r1 = read_skin_count_record(*m, file_name, 1);
  EXPECT_EQ(r1.type_code, 5);
  EXPECT_EQ(r1.count, 7);
  EXPECT_EQ(read_skin_count_record(*m, file_name, 2).type_code, 16);
  EXPECT_EQ(read_skin_count_record(*m, file_name, 3).count, 9);
  const auto past = read_skin_count_record(*m, file_name, 4);
  EXPECT_EQ(past.type_code, 0);
  EXPECT_EQ(past.count, 0);
}

// One folder serves two entries: codes 0 and 29 both give P38H, which is why 27 entries make 26
// distinct folders.
TEST(SkinTables, SkinFolder_27EntriesOver26Folders) {
  EXPECT_EQ(skin_folder_table().size(), 27u);
  std::set<std::string_view> folders;
  for (const auto &f : skin_folder_table())
    folders.insert(f.folder);
  EXPECT_EQ(folders.size(), 26u);
  EXPECT_EQ(distinct_skin_folders().size(), 26u);
  EXPECT_EQ(distinct_skin_folders().back().folder, "H111");

  EXPECT_EQ(skin_folder(0), "P38H");
  EXPECT_EQ(skin_folder(29), "P38H");
  EXPECT_EQ(skin_folder(9), "HURR");
  EXPECT_EQ(skin_folder(26), "J88C");
  // Codes in a gap of the table, above its last code or below zero give an empty result, not a
  // default folder.
  for (int none : {6, 7, 24, 30, 31, 255, -1})
    EXPECT_FALSE(skin_folder(none)) << none;
}

TEST(SkinTables, SubfolderName_DigitsFor1To9AndDecimalAbove) {
  EXPECT_EQ(subfolder_name(1), "1");
  EXPECT_EQ(subfolder_name(9), "9");
  EXPECT_EQ(subfolder_name(10), "10");
  EXPECT_EQ(subfolder_name(11), "11");
  EXPECT_EQ(subfolder_name(255), "255");
}

// The lookup compares the full name with its case. Lower case, a name one letter short and eight
// zero bytes find no entry and fall back to subfolder 1.
TEST(SkinTables, CampaignSlotSubfolder_WholeNameOrOne) {
  EXPECT_EQ(campaign_slot_skin_table().size(), 21u);
  EXPECT_EQ(campaign_slot_subfolder("CareerGA"), 2);
  EXPECT_EQ(campaign_slot_subfolder("CareerGB"), 1);
  EXPECT_EQ(campaign_slot_subfolder("CareerFE"), 2);
  EXPECT_EQ(campaign_slot_subfolder("CareerFF"), 3);
  EXPECT_EQ(campaign_slot_subfolder("CareerBE"), 1);
  EXPECT_EQ(campaign_slot_subfolder(std::string(8, '\0')), 1);
  EXPECT_EQ(campaign_slot_subfolder("careerga"), 1);
  EXPECT_EQ(campaign_slot_subfolder("CareerG"), 1);
}

} // namespace
