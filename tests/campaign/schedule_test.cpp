// The mission flags that the schedule writes for each frequency, with their spill.
#include "campaign/schedule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/career_file.h"
#include "tests/campaign/sample_career.h"

using namespace campaign_testing;
using ::testing::ElementsAre;
namespace cf = common::career_file;

namespace {

// A flag is a window of four bytes: the value and the next three numbers, so 1 is stored as 1, 2,
// 3, 4. A cleared record holds four zeros.
struct Schedule : SampleCareer {
  // Bytes 60..63 of record k.
  std::vector<int> flag(int k) { return bytes(career, cf::mission_flag_position(k), 4); }
  // Collects the records whose whole window matches. Any other record must begin with 1 or 2 or be
  // all zero; one like 1, 0, 0, 0 passes that check but appears in no list.
  std::vector<int> flagged(int value) {
    std::vector<int> records;
    for (int k = 1; k <= 47; ++k)
      if (flag(k) == std::vector<int>{value, value + 1, value + 2, value + 3})
        records.push_back(k);
      else
        EXPECT_TRUE(flag(k)[0] == 1 || flag(k)[0] == 2 || flag(k) == std::vector<int>(4, 0))
            << "record " << k;
    return records;
  }
  std::size_t cleared() {
    std::size_t n = 0;
    for (int k = 1; k <= 47; ++k)
      n += flag(k) == std::vector<int>(4, 0);
    return n;
  }
  // Call this after created_career, which copies the template over the career file and would undo
  // it.
  void start_at(int s) { set_bytes(career, cf::current_day_index, {s}); }
  void draws(std::initializer_list<double> u) {
    for (double v : u)
      m.clock_script().randoms.push_back(v);
  }
};

TEST_F(Schedule, FixedRates_FlagEveryStepFromTheStartDayAndClearTheRest) {
  const struct {
    int frequency, start;
    // Frequencies 1 to 4 step 4, 3, 2 and 1 records on from the start day and write a 1; frequency
    // 5 steps one record and writes a 2. The start day itself is not flagged. From 40 with step 3
    // come 43 and 46, since 49 is past 47; from 47 with step 1 nothing is left.
    std::vector<int> ones, twos;
  } cases[] = {
      {1, 1, {5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45}, {}},
      {2, 40, {43, 46}, {}},
      {3, 44, {46}, {}},
      {4, 47, {}, {}},
      {5, 3, {}, {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                  19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                  34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47}},
  };
  for (const auto &c : cases) {
    created_career("CareerGA", c.frequency);
    // Flags left over from anywhere are cleared by a fixed rate.
    set_bytes(career, cf::mission_flag_position(2), {1, 2, 3, 4});
    start_at(c.start);
    run_schedule();
    EXPECT_EQ(flagged(1), c.ones) << "frequency " << c.frequency;
    EXPECT_EQ(flagged(2), c.twos) << "frequency " << c.frequency;
    // Every record is either listed or fully zero, so this count catches a half-written window
    // that the two lists would miss.
    EXPECT_EQ(cleared(), 47 - c.ones.size() - c.twos.size());
  }
}

TEST_F(Schedule, FixedRate_ChangesOnlyTheFlagsAndTheirSpill) {
  created_career("CareerGA", 3);
  std::string before = testing_support::read_host_file(career);
  run_schedule();
  std::string after = testing_support::read_host_file(career);
  // Blanking all 47 flag windows in both images leaves a plain comparison of everything else in
  // the file.
  for (int k = 1; k <= 47; ++k) {
    const auto at = static_cast<std::size_t>(cf::mission_flag_position(k) - 1);
    before.replace(at, 4, 4, '\0');
    after.replace(at, 4, 4, '\0');
  }
  EXPECT_EQ(after, before);
}

TEST_F(Schedule, RandomInterval_FlagsRecordOneThenEachDrawOnAndEndsOn47) {
  created_career("CareerGA", 6);
  set_bytes(career, cf::mission_flag_position(32), {2, 3, 4, 5}); // not cleared, not written
  // Gaps 2, 4, 3, then 4 every time: 1, 3, 7, 10, 14, ... 42, 46, 47 (the last gap cut).
  draws({0.0, 0.99, 0.5});
  for (int i = 0; i < 20; ++i)
    draws({0.99});
  run_schedule();
  EXPECT_EQ(flagged(1), (std::vector<int>{1, 3, 7, 10, 14, 18, 22, 26, 30, 34, 38, 42, 46, 47}));
  // The walk passes from 30 to 34, so record 32 keeps its old 2: unlike a fixed rate, this one
  // clears nothing on its way.
  EXPECT_EQ(flagged(2), (std::vector<int>{32}));
}

// Record 1 is flagged whatever the start day is. From 47 there is no later record for a gap to
// reach.
TEST_F(Schedule, RandomIntervalFrom47_FlagsRecordOneOnly) {
  for (int frequency : {7, 8}) {
    created_career("CareerGA", frequency);
    start_at(47);
    run_schedule();
    EXPECT_EQ(flagged(1), (std::vector<int>{1})) << "frequency " << frequency;
  }
}

TEST_F(Schedule, HalfDay_ADrawOfZeroGivesTheSameDayTwoMissions) {
  created_career("CareerGA", 9);
  start_at(10);
  // A draw of 0.0 stays on the day and 0.5 moves one on. Day 10 becomes 2, 11 gets a 1, the next
  // 0.0 raises it to 2, and the fourth draw flags 12. The 35 draws below then reach 47.
  draws({0.0, 0.5, 0.0, 0.5});
  for (int i = 0; i < 35; ++i)
    draws({0.5});
  run_schedule();
  std::vector<int> ones{1};
  for (int k = 12; k <= 47; ++k)
    ones.push_back(k);
  EXPECT_EQ(flagged(1), ones);
  EXPECT_THAT(flag(10), ElementsAre(2, 3, 4, 5));
  EXPECT_THAT(flag(11), ElementsAre(2, 3, 4, 5)) << "the 1 written there became a 2";
}

// The whole file is compared, so not even the clearing of old flags may happen for such a
// frequency.
TEST_F(Schedule, FrequencyOutsideOneToNine_SchedulesNothing) {
  for (int frequency : {0, 10, 255}) {
    created_career("CareerGA", frequency);
    const std::string before = testing_support::read_host_file(career);
    run_schedule();
    EXPECT_EQ(testing_support::read_host_file(career), before) << "frequency " << frequency;
  }
}

} // namespace
