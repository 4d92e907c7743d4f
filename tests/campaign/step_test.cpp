// The campaign step on a career on disk: what the continue screen shows, and the bytes of
// the career file, the working copy, the byte-value table and the commands after Y or N.
#include "campaign/step.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/career_file.h"
#include "common/host_save.h"
#include "common/listor.h"
#include "common/tpn.h"
#include "tests/campaign/sample_career.h"

using namespace campaign_testing;
using ::testing::ElementsAre;
using testing_support::read_host_file;
namespace cf = common::career_file;
namespace hs = common::host_save;

namespace {

constexpr std::string_view talvorin = "C:\\Progra~1\\Microp~1\\QUAV40\\K40\\TALVORIN.XEX";

using Step = SampleCareer;

TEST_F(Step, NewCareer_ShowsTheStartDateAndAsks) {
  created_career("CareerGA");
  EXPECT_EQ(run_new_career("Hans Test", 3).kind, StepOutcome::waiting_for_keys);
  const auto r = rows();
  EXPECT_EQ(r[2].substr(0, 11), "  *****    ");
  EXPECT_EQ(r[5], " The campaign will start on May 10th 1940");
  EXPECT_EQ(r[6], "");
  EXPECT_EQ(r[7], " Continue ? <Y/N>");
  EXPECT_EQ(m.screen().cell(8, 14).colour, 14);
}

TEST_F(Step, NewCareer_Yes_PreparesTheStartDayAndStartsMissionPreparation) {
  created_career("CareerGA");
  m.type("y");
  const StepOutcome outcome = run_new_career("Hans Test", 3);
  ASSERT_EQ(outcome.kind, StepOutcome::started);
  EXPECT_EQ(outcome.started_name, talvorin);
  EXPECT_THAT(bytes(career, cf::current_day_index, 5), ElementsAre(1, 0, 0, 0, 0));
  EXPECT_THAT(bytes(working_copy, hs::mission_date, 4), ElementsAre(1, 7, 4, 9));
  EXPECT_EQ(read_host_file(working_copy).substr(5, 13), std::string("Hans Test\0\0\0\0", 13));
  EXPECT_EQ(read_host_file(savedata_copy), read_host_file(working_copy));
}

TEST_F(Step, NewCareer_No_LeavesNoCareerInUseAndStartsOver) {
  created_career("CareerGA");
  m.type("n");
  EXPECT_EQ(run_new_career("Hans Test", 3).kind, StepOutcome::restarted);
  EXPECT_THAT(bytes(state, common::listor::career_in_use, 5), ElementsAre(0, 0, 0, 0, 4));
}

} // namespace
