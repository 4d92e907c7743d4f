// A named file's runs against the same windows written one by one with the byte idioms: the
// first and last window, and the spill past the run, must come out alike.
#include "common/named_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/command_list.h"
#include "dos/error.h"
#include "tests/support/installation.h"
#include "tests/support/session.h"

using namespace testing_support;
using ::testing::ElementsAre;

namespace {

// m refers into inst, so inst must stay declared before it: members are built in the order of
// their declaration.
struct NamedFiles : ::testing::Test {
  Installation inst;
  dos::Machine &m = *inst.machine;
  std::filesystem::path file(const char *name) { return inst.addon / name; }

  // 300 bytes counting 1, 2, 3, ... so every source window is different.
  void write_source(const char *name) {
    std::string bytes;
    // Position i gets i % 251 + 1, so position 1 holds 2, position 5 holds 6 and position 251
    // holds 1. No byte is 0, which tells copied bytes from the zeros that fill a gap.
    for (int i = 1; i <= 300; ++i)
      bytes += static_cast<char>(i % 251 + 1);
    write_host_file(file(name), bytes);
  }
};

TEST_F(NamedFiles, WindowCopies_GiveWhatWindowByWindowCopiesGive) {
  struct Case {
    std::int64_t p, q;
    int count, step;
  };
  // Each case is target position, source position, count and step. Step 1 makes windows overlap,
  // step 4 sets them side by side, and step 6 leaves bytes between them that must stay x. Target
  // 200 lies beyond the 60 bytes of the file, so the gap before it has to come out alike as well.
  const Case cases[] = {{1, 1, 1, 1},  {10, 40, 20, 1}, {5, 100, 7, 2},
                        {3, 9, 12, 4}, {50, 2, 5, 6},   {200, 17, 30, 3}};
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "p " << c.p << " q " << c.q << " count " << c.count << " step " << c.step);
    write_source("SRC.BIN");
    write_host_file(file("RUN.BIN"), std::string(60, 'x'));
    write_host_file(file("ONE.BIN"), std::string(60, 'x'));
    common::NamedFile source(m, "SRC.BIN");
    common::NamedFile(m, "RUN.BIN").window_copies(c.p, source, c.q, c.count, c.step);
    for (int i = 0; i < c.count; ++i)
      common::window_copy(m, "SRC.BIN", c.q + c.step * i, "ONE.BIN", c.p + c.step * i);
    EXPECT_EQ(read_host_file(file("RUN.BIN")), read_host_file(file("ONE.BIN")));
  }
}

// Source and target overlap two bytes apart, so the order of reads and writes shows in the result.
// Position 3 first receives the 2 from position 1, and position 5 later receives that 2 from
// position 3, not the 4 that stood there. A run read in one piece before writing would lose this
// repetition.
TEST_F(NamedFiles, WindowCopies_WithinOneFileReadWhatEarlierWindowsWrote) {
  write_source("SELF.BIN");
  write_source("ONE.BIN");
  common::NamedFile self(m, "SELF.BIN");
  self.window_copies(3, self, 1, 10);
  for (int i = 0; i < 10; ++i)
    common::window_copy(m, "ONE.BIN", 1 + i, "ONE.BIN", 3 + i);
  EXPECT_EQ(read_host_file(file("SELF.BIN")), read_host_file(file("ONE.BIN")));
  EXPECT_THAT(bytes_at(file("SELF.BIN"), 1, 6), ElementsAre(2, 3, 2, 3, 2, 3));
}

TEST_F(NamedFiles, ZeroWindows_ZeroTheRunAndSpillOnlyPastTheLastWindow) {
  // The second number is where the last window starts, not where the zeros end, and it lies a
  // whole number of steps after the first: 7 to 31 by 3 is nine windows. With step 8 the bytes
  // between windows must survive.
  const std::tuple<std::int64_t, std::int64_t, int> cases[] = {
      {1, 1, 4}, {5, 41, 4}, {10, 20, 1}, {7, 31, 3}, {3, 43, 8}};
  for (auto [first, last, step] : cases) {
    SCOPED_TRACE(::testing::Message() << first << ".." << last << " step " << step);
    write_host_file(file("RUN.BIN"), std::string(80, 'x'));
    write_host_file(file("ONE.BIN"), std::string(80, 'x'));
    common::NamedFile(m, "RUN.BIN").zero_windows(first, last, step);
    for (std::int64_t p = first; p <= last; p += step)
      common::zero_window(m, "ONE.BIN", p);
    EXPECT_EQ(read_host_file(file("RUN.BIN")), read_host_file(file("ONE.BIN")));
  }
  write_host_file(file("RUN.BIN"), std::string(20, 'x'));
  // Windows at 5 and 9 cover 5 to 8 and 9 to 12, so four x stay before the zeros and eight after
  // them.
  common::NamedFile(m, "RUN.BIN").zero_windows(5, 9, 4);
  EXPECT_EQ(read_host_file(file("RUN.BIN")),
            std::string(4, 'x') + std::string(8, '\0') + std::string(8, 'x'));
}

TEST_F(NamedFiles, NarrowCopies_PutBackTheBytesAfterTheirWidth) {
  write_source("SRC.BIN");
  write_host_file(file("DST.BIN"), "abcdefghij");
  common::NamedFile source(m, "SRC.BIN");
  common::NamedFile target(m, "DST.BIN");
  // Source position 5 holds 6. The expected text is split after the escape because c is a hex
  // digit and would otherwise be read as part of it.
  target.single_byte_copy(2, source, 5);
  EXPECT_EQ(read_host_file(file("DST.BIN")), std::string("a\x06"
                                                         "cdefghij"));
  // Source positions 20 to 22 hold 21, 22 and 23, which land on 6 to 8. Positions 9 to 12 are put
  // back, and as the file ends at 10 the last two come back as zeros and lengthen it to 12. The
  // explicit length keeps those zeros in the expected string.
  target.narrow_window_copy(6, source, 20, 3);
  // The four bytes put back run past the end of the file, as the idiom reads and writes them.
  EXPECT_EQ(read_host_file(file("DST.BIN")), std::string("a\x06"
                                                         "cde\x15\x16\x17ij\0\0",
                                                         12));
}

TEST_F(NamedFiles, RunsAtPositionZeroAreBadRecordNumber) {
  write_source("SRC.BIN");
  common::NamedFile target(m, "DST.BIN");
  EXPECT_EQ(
      run_time_error_of([&] { target.window_copies(0, common::NamedFile(m, "SRC.BIN"), 1, 3); }),
      dos::bad_record_number);
}

TEST(CommandLists, LinesAreThePlainConcatenations) {
  common::CommandList list;
  list.copy("C:\\A\\*.*", common::join_path("C:\\HOST", "\\", "Skins\\"));
  list.erase("C:\\HOST\\*.bmp");
  list.md("C:\\\\SAVE");
  list.add("DIR /w");
  EXPECT_THAT(list.lines(), ElementsAre("COPY C:\\A\\*.* C:\\HOST\\Skins\\",
                                        "ERASE C:\\HOST\\*.bmp", "MD C:\\\\SAVE", "DIR /w"));
  // The COPY line is the longest: 5 for the command and its space, 8 for the source, 1 for a space
  // and 14 for the target.
  EXPECT_EQ(list.longest_line(), 28u);
}

TEST(CommandLists, ALineOverTheShellsLimitIsRefusedBeforeAnyRuns) {
  common::CommandList list;
  list.add(std::string(124, 'x'));
  EXPECT_NO_THROW(list.check_line_lengths());
  // COPY, A and the two spaces take 7 characters, so this line has 126. The good line before it
  // does not save the list, since the check covers the lines together.
  list.copy("A", std::string(119, 'y'));
  EXPECT_EQ(run_time_error_of([&] { list.check_line_lengths(); }), dos::illegal_function_call);
}

} // namespace
