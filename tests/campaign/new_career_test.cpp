// The first step of a new career: the start date, the pilot name, the squadron text, the
// rank and the host's counters cleared, in the working copy and the career campaign file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/career_file.h"
#include "common/host_save.h"
#include "common/listor.h"
#include "tests/campaign/sample_career.h"

using namespace campaign_testing;
using ::testing::Each;
using ::testing::ElementsAre;
using testing_support::read_host_file;
namespace cf = common::career_file;
namespace hs = common::host_save;

namespace {

// Every test starts from freshly copied templates. before_save keeps the working copy as it was
// then, so a test can tell bytes the step wrote from bytes it had to leave alone.
struct NewCareer : SampleCareer {
  std::string before_save; // the template copy, as career creation left it
  void SetUp() override {
    created_career("CareerGA");
    before_save = read_host_file(working_copy);
  }
  // Takes 1-based file positions like bytes(). The cast keeps values above 127 positive, so they
  // compare equal to the ints that bytes() returns.
  int before(std::int64_t p) const {
    return static_cast<unsigned char>(before_save[static_cast<std::size_t>(p - 1)]);
  }
  // One key is enough: a new career shows no squadron notice that would wait for a second one.
  void yes(std::string_view name, int rank) {
    m.type("y");
    ASSERT_EQ(run_new_career(name, rank).kind, StepOutcome::started);
  }
};

TEST_F(NewCareer, StartDateAndCareerStartBytes) {
  yes("Hans Test", 3);
  // The first byte is the day index, and the last two are month and day counted from zero: 4 and 9
  // are May 10th.
  EXPECT_THAT(bytes(working_copy, hs::start_date, 4), ElementsAre(1, 7, 4, 9));
  EXPECT_THAT(bytes(working_copy, hs::mission_date, 4), ElementsAre(1, 7, 4, 9));
  EXPECT_THAT(bytes(working_copy, hs::last_mission, 1), ElementsAre(0));
  EXPECT_THAT(bytes(working_copy, hs::career_start_byte, 1), ElementsAre(0));
  // This field is written as a single byte. The three bytes behind it must still be the
  // template's, unlike the fields that are written as four-byte windows.
  EXPECT_EQ(bytes(working_copy, hs::last_mission + 1, 3),
            (std::vector<int>{before(hs::last_mission + 1), before(hs::last_mission + 2),
                              before(hs::last_mission + 3)}));
  EXPECT_EQ(
      bytes(working_copy, hs::career_start_byte + 1, 4),
      (std::vector<int>{before(hs::career_start_byte + 1), before(hs::career_start_byte + 2),
                        before(hs::career_start_byte + 3), before(hs::career_start_byte + 4)}));
  EXPECT_THAT(bytes(career, cf::current_day_index, 5), ElementsAre(1, 0, 0, 0, 0));
}

TEST_F(NewCareer, PilotNameOf27Characters_InBothSaveCopiesAndTheCareerFile) {
  const std::string name = "Abcdefghijklmnopqrstuvwxyz1";
  yes(name, 2);
  // Offset 1 is the 1-based position 2. The 27 characters are followed by a window of four zero
  // bytes, so 31 bytes are compared.
  EXPECT_EQ(read_host_file(career).substr(1, 31), name + std::string(4, '\0'));
  EXPECT_EQ(read_host_file(working_copy).substr(hs::pilot_name - 1, 31),
            name + std::string(4, '\0'));
  EXPECT_EQ(read_host_file(working_copy).substr(hs::second_pilot_name - 1, 31),
            name + std::string(4, '\0'));
}

TEST_F(NewCareer, EmptyPilotName_ZeroWindowsAtTheNamesFirstByte) {
  yes("", 0);
  EXPECT_THAT(bytes(career, cf::pilot_name, 4), Each(0));
  EXPECT_THAT(bytes(working_copy, hs::pilot_name, 4), Each(0));
  // With no characters to write, the zero window lands on the name's first four bytes, and
  // whatever the template held from the fifth byte on stays there.
  EXPECT_THAT(bytes(working_copy, hs::pilot_name + 4, 4),
              ElementsAre(before(hs::pilot_name + 4), before(hs::pilot_name + 5),
                          before(hs::pilot_name + 6), before(hs::pilot_name + 7)));
}

TEST_F(NewCareer, SquadronTextAndZeroedRanges) {
  yes("Hans Test", 3);
  EXPECT_EQ(read_host_file(working_copy).substr(hs::squadron_text - 1, 53),
            read_host_file(career).substr(cf::squadron_text - 1, 53));
  EXPECT_THAT(bytes(working_copy, hs::start_cleared, 43), Each(0));
  // The neighbours on both sides of the cleared range are checked too, so a range that is off by
  // one is noticed when the template byte there is not zero.
  EXPECT_EQ(bytes(working_copy, hs::start_cleared - 1, 1)[0], before(hs::start_cleared - 1));
  EXPECT_EQ(bytes(working_copy, hs::start_cleared_end + 1, 1)[0],
            before(hs::start_cleared_end + 1));
  for (std::int64_t window :
       {hs::missions_window, hs::victories_window, hs::points_window, hs::start_cleared_four})
    EXPECT_THAT(bytes(working_copy, window, 4), Each(0)) << window;
}

// The same rank is stored in two ways: as a lone byte in the save, where the following bytes
// survive, and as a rising four-byte window in the career file, where 5 becomes 5, 6, 7, 8.
TEST_F(NewCareer, Rank_In150600And38AndTheCareerFile_And149266AloneKeepsIt) {
  yes("Hans Test", 5);
  EXPECT_EQ(bytes(working_copy, hs::rank_index, 1)[0], 5);
  EXPECT_EQ(bytes(working_copy, hs::rank_index + 1, 3),
            (std::vector<int>{before(hs::rank_index + 1), before(hs::rank_index + 2),
                              before(hs::rank_index + 3)}));
  EXPECT_EQ(bytes(working_copy, hs::rank_index_copy, 1)[0], 5);
  EXPECT_EQ(bytes(working_copy, hs::rank_index_copy + 1, 4),
            (std::vector<int>{before(hs::rank_index_copy + 1), before(hs::rank_index_copy + 2),
                              before(hs::rank_index_copy + 3), before(hs::rank_index_copy + 4)}));
  EXPECT_THAT(bytes(career, cf::rank_index_copy, 4), ElementsAre(5, 6, 7, 8));
  EXPECT_EQ(bytes(working_copy, hs::start_rank, 1)[0], 5);
  // events_cleared_end is itself cleared, hence the + 1 in the count; the byte after it must keep
  // its template value.
  EXPECT_THAT(bytes(working_copy, hs::event_index, hs::events_cleared_end - hs::event_index + 1),
              Each(0));
  EXPECT_EQ(bytes(working_copy, hs::events_cleared_end + 1, 1)[0],
            before(hs::events_cleared_end + 1));
}

TEST_F(NewCareer, PreviousTypeAndBaseFromTheSave) {
  yes("Hans Test", 3);
  // Four bytes are carried over from the save as they stand: type 16, base 1 and the two bytes
  // that follow them there.
  EXPECT_THAT(bytes(career, cf::previous_type, 4), ElementsAre(16, 1, 0x11, 0x22));
}

TEST_F(NewCareer, TheSavedataCopyIsTheWorkingCopyAtTheEnd) {
  yes("Hans Test", 3);
  // Comparing whole files shows that the copy to savedata comes after the last change to the
  // working copy.
  EXPECT_EQ(read_host_file(savedata_copy), read_host_file(working_copy));
}

TEST_F(NewCareer, No_AbandonsTheCreation) {
  const auto before_state = read_host_file(state);
  m.type("n");
  EXPECT_EQ(run_new_career("Hans Test", 3).kind, StepOutcome::restarted);
  std::string expected = before_state;
  // The career in use occupies the first four bytes of the state file. Answering N zeroes these
  // and leaves the rest of the state file and the working copy as they were.
  expected.replace(0, 4, 4, '\0');
  EXPECT_EQ(read_host_file(state), expected);
  EXPECT_EQ(read_host_file(working_copy), before_save);
  EXPECT_TRUE(m.commands.empty());
}

} // namespace
