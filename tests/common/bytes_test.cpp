// The byte idioms against real files: what lands at which position, spill included.
#include "common/bytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dos/error.h"
#include "tests/support/installation.h"
#include "tests/support/session.h"

using namespace testing_support;
using ::testing::ElementsAre;

namespace {

// m is bound to the machine inside inst, so inst has to be declared first. Bare file names passed
// to the functions under test are found in the add-on folder, where file() looks too.
struct Bytes : ::testing::Test {
  Installation inst;
  dos::Machine &m = *inst.machine;
  std::filesystem::path file(const char *name) { return inst.addon / name; }
};

TEST_F(Bytes, HexByteDecoder_InvertsTheUpperCaseText) {
  const std::pair<const char *, int> cases[] = {{"0", 0},   {"9", 9},    {"A", 10},
                                                {"10", 16}, {"7F", 127}, {"FF", 255}};
  for (auto [text, value] : cases)
    EXPECT_EQ(common::hex_byte_decoder(text), value) << text;
}

// The table holds value v at position v + 1 and has three more bytes after the 256 values, so 259
// is its last position and 260 the first one past the end. A missing file also reads as zero, but
// the read leaves an empty file behind.
TEST_F(Bytes, ByteRead_GivesEveryValueAndZeroPastTheEnd) {
  write_host_file(file("T.BIN"), byte_value_part());
  for (int v = 0; v < 256; ++v)
    ASSERT_EQ(common::byte_read(m, "T.BIN", v + 1), v);
  EXPECT_EQ(common::byte_read(m, "T.BIN", 259), 0);
  EXPECT_EQ(common::byte_read(m, "T.BIN", 260), 0);
  EXPECT_EQ(common::byte_read(m, "MISSING.BIN", 5), 0);
  EXPECT_TRUE(std::filesystem::exists(file("MISSING.BIN"))) << "an open creates the file";
}

// A write takes four successive bytes from the table in TPN.FIL, beginning at the value. Writing 7
// at position 10 therefore fills bytes 10 to 13 and makes the empty file 13 bytes long.
TEST_F(Bytes, ByteWindowWrite_SpillsTheTableIntoTheNextThreeBytes) {
  common::byte_window_write(m, "EMPTY.BIN", 10, 7);
  EXPECT_EQ(read_host_file(file("EMPTY.BIN")).size(), 13u);
  EXPECT_THAT(bytes_at(file("EMPTY.BIN"), 10, 4), ElementsAre(7, 8, 9, 10));

  write_host_file(file("TPN.FIL"), byte_value_part('\x11', '\x22', '\x33'));
  // The value 255 is the last of the 256, so the three bytes after it come from the end of the
  // table. The marked bytes 11, 22 and 33 make that visible.
  common::byte_window_write(m, "W.BIN", 1, 255);
  EXPECT_THAT(bytes_at(file("W.BIN"), 1, 4), ElementsAre(255, 0x11, 0x22, 0x33));
  common::byte_window_write(m, "W.BIN", 1, 170);
  EXPECT_THAT(bytes_at(file("W.BIN"), 1, 4), ElementsAre(170, 171, 172, 173));
}

// In the long file byte 10 changes and its neighbours stay. A file that ends at byte 10 grows to
// 14 bytes, with four zeros behind the written one.
TEST_F(Bytes, SingleByteWrite_ChangesOneByteOrGrowsAShortFile) {
  write_host_file(file("LONG.BIN"), std::string(20, 'x'));
  common::single_byte_write(m, "LONG.BIN", 10, 7);
  std::string expected(20, 'x');
  // Positions count from 1 and string indexes from 0, so byte 10 is expected[9].
  expected[9] = 7;
  EXPECT_EQ(read_host_file(file("LONG.BIN")), expected);

  write_host_file(file("SHORT.BIN"), std::string(10, 'x'));
  common::single_byte_write(m, "SHORT.BIN", 10, 7);
  EXPECT_EQ(read_host_file(file("SHORT.BIN")), std::string(9, 'x') + '\x07' + std::string(4, '\0'));
}

TEST_F(Bytes, ZeroWindowCharacterWriteAndSixteenBitValue) {
  write_host_file(file("F.BIN"), std::string(8, 'x'));
  // The zero window covers four bytes, 2 to 5; the character write changes byte 7 and nothing
  // after it.
  common::zero_window(m, "F.BIN", 2);
  common::character_write(m, "F.BIN", 7, "C");
  EXPECT_EQ(read_host_file(file("F.BIN")), std::string("x\0\0\0\0xCx", 8));

  // The low byte comes first: 0x2C is 44, and 44 + 1 * 256 = 300.
  write_host_file(file("N.BIN"), std::string("\x2c\x01", 2));
  EXPECT_EQ(common::sixteen_bit_value(m, "N.BIN", 1), 300);
}

// Positions start at 1. Zero is reported as a run-time error and not read as an empty byte.
TEST_F(Bytes, PositionZero_IsABadRecordNumber) {
  EXPECT_EQ(run_time_error_of([&] { common::byte_read(m, "F.BIN", 0); }), dos::bad_record_number);
}

// Without its table the write cannot supply 200, and the window at bytes 3 to 6 is filled with
// zeros. The two bytes before it are the gap in a new file, so all six are zero.
TEST_F(Bytes, MissingTable_WritesFourZeroBytes) {
  std::filesystem::remove(file("TPN.FIL"));
  common::byte_window_write(m, "W.BIN", 3, 200);
  EXPECT_EQ(read_host_file(file("W.BIN")), std::string(6, '\0'));
}

} // namespace
