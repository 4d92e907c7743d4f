// CareerXX.fil: day record positions and the text reads.
#include "common/career_file.h"

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"

using namespace common::career_file;
using namespace testing_support;

namespace {

// Day record k starts at 64 * k + 65 and B counts from 0 inside it: record 47, byte 63 gives 3008
// + 65 + 63 = 3136, the last byte of the file. The mission flag is byte 60 of its record, so
// record 1 has it at 129 + 60 = 189.
TEST(CareerFile, DayRecordByte_64kPlus65PlusB) {
  EXPECT_EQ(day_record_byte(1, 0), 129);
  EXPECT_EQ(day_record_byte(47, 63), 3136);
  EXPECT_EQ(day_record_byte(47, 63), file_size);
  EXPECT_EQ(mission_flag_position(1), 189);
  EXPECT_EQ(mission_flag_position(47), 3133);
  EXPECT_EQ(day_record_byte(2, day_byte), 197);
  // The squadron text must end before the previous type and base.
  EXPECT_EQ(squadron_text + squadron_text_limit, 56);
  EXPECT_EQ(previous_type, 57);
}

// The file starts out as zero bytes, so a field that a test does not put reads as an empty text.
// Nothing reaches drive C until save() is called.
struct CareerFileTexts : ::testing::Test {
  TempDrives drives;
  std::unique_ptr<TestMachine> m = drives.machine();
  std::string file = std::string(file_size, '\0');

  // Positions count from 1 and string offsets from 0, hence p - 1. As many bytes are replaced as
  // text holds, so later fields keep their places.
  void put(std::int64_t p, std::string_view text) { file.replace(p - 1, text.size(), text); }
  void save() { write_host_file(drives.drive('C') / "CareerXX.fil", file); }
};

TEST_F(CareerFileTexts, EachTextEndsAtItsFirstZeroByte) {
  put(pilot_name, "Hans Test");
  put(squadron_text, "I./JG 27");
  put(day_record_byte(16, location_name), "Saint-Trond");
  put(day_record_byte(30, aircraft_name), "Bf109E-4");
  save();
  EXPECT_EQ(read_pilot_name(*m, file_name), "Hans Test");
  EXPECT_EQ(read_squadron_text(*m, file_name), "I./JG 27");
  EXPECT_EQ(read_location_name(*m, file_name, 16), "Saint-Trond");
  EXPECT_EQ(read_aircraft_name(*m, file_name, 30), "Bf109E-4");
  EXPECT_EQ(read_location_name(*m, file_name, 15), "");
}

TEST_F(CareerFileTexts, AFullFieldEndsAtItsWidthOrTheReadersNarrowerOne) {
  put(pilot_name, std::string(27, 'P') + "Q"); // 28: the 28th is beyond the field
  put(day_record_byte(1, location_name), std::string(32, 'L') + "after");
  // No zero byte separates these letters from the selector's 3, so a reader one byte too wide
  // would return a twelfth character.
  put(day_record_byte(1, aircraft_name), "ABCDEFGHIJK"); // 11, then the briefing selector
  put(day_record_byte(1, briefing_selector), "\x03");
  save();
  EXPECT_EQ(read_pilot_name(*m, file_name), std::string(27, 'P'));
  EXPECT_EQ(read_pilot_name(*m, file_name, 20), std::string(20, 'P'));
  EXPECT_EQ(read_location_name(*m, file_name, 1), std::string(32, 'L'));
  EXPECT_EQ(read_location_name(*m, file_name, 1, 30), std::string(30, 'L'));
  EXPECT_EQ(read_aircraft_name(*m, file_name, 1), "ABCDEFGHIJK");
  EXPECT_EQ(read_aircraft_name(*m, file_name, 1, 8), "ABCDEFGH");
}

// save() is not called here, so the file does not exist when it is read.
TEST_F(CareerFileTexts, AMissingFileReadsEmptyTexts) {
  EXPECT_EQ(read_pilot_name(*m, file_name), "");
  EXPECT_EQ(read_location_name(*m, file_name, 47), "");
}

} // namespace
