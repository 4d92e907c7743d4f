// K3 on the sample installation's two saved-career states: the index as K3 leaves it and
// careers whose list lines come from their own files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "careers/career_saves.h"
#include "sample/sample.h"
#include "tests/support/session.h"

using namespace testing_support;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

// Fixture over one sample installation, in which the list texts come from the slots' own career
// files. Members are destroyed in reverse order, so the machine goes before the temporary drives
// it was made from. Until lay_out has run, m is null and both paths are empty, so a test calls it
// first.
struct SampleSavedCareers : ::testing::Test {
  TempDrives drives;
  std::unique_ptr<TestMachine> m;
  fs::path savedata, index;

  void lay_out(sample::SavedCareers saved) {
    sample::SampleParameters parameters;
    parameters.saved_careers = saved;
    sample::make_sample(drives.base(), parameters);
    const sample::SampleLayout l(drives.base());
    savedata = l.savedata;
    index = l.addon / "Savcar.fil";
    m = drives.machine("\\PROGRA~1\\MICROP~1\\QUAV40\\K40");
  }
  std::vector<std::string> rows() const { return screen_rows(m->screen()); }
};

TEST_F(SampleSavedCareers, TwoInSlotsTwoAndFive) {
  lay_out(sample::SavedCareers::two);
  // Record k starts at byte 32 * k + 33. Slot 5 is the last one taken, so its four bytes at 193 to
  // 196 end the file.
  EXPECT_EQ(read_host_file(index).size(), 196u);
  // Each value is followed by the next three numbers: the flag 1 fills bytes 1 to 4 and the count
  // 2 fills bytes 9 to 12, with an untouched zero gap between them.
  EXPECT_THAT(bytes_at(index, 1, 12), ElementsAre(1, 2, 3, 4, 0, 0, 0, 0, 2, 3, 4, 5));
  EXPECT_THAT(bytes_at(index, 97, 4), ElementsAre(2, 3, 4, 5));
  EXPECT_THAT(bytes_at(index, 193, 4), ElementsAre(5, 6, 7, 8));
  // is_empty throws on a path that does not exist, so this also proves that the unused slot
  // folders were made.
  for (int k : {1, 3, 4, 6, 7})
    EXPECT_TRUE(fs::is_empty(savedata / ("SAVCAR0" + std::to_string(k)))) << k;
  EXPECT_TRUE(run_one(*m, careers::run).waiting());
  const auto r = rows();
  // The vector counts from 0 and the screen from 1: r.begin() + 3 is row 4, the first career's
  // line.
  EXPECT_THAT(std::vector(r.begin() + 3, r.begin() + 7),
              ElementsAre(" # 1       Saved Pilot Two  -  I./JG 27  -  Bf109E-3",
                          "           May 21th 1940, Moenchengladbach",
                          " # 2       Saved Pilot Five  -  GC II/1  -  MB.152",
                          "           June 8th 1940, Chantilly-les-Aigles"));
  EXPECT_TRUE(m->commands.empty()) << "no first run";
}

TEST_F(SampleSavedCareers, SevenGiveTheMaximumScreen) {
  lay_out(sample::SavedCareers::seven);
  EXPECT_THAT(bytes_at(index, 9, 4), ElementsAre(7, 8, 9, 10));
  for (int k = 1; k <= 7; ++k)
    EXPECT_THAT(bytes_at(index, 32 * k + 33, 4), ElementsAre(k, k + 1, k + 2, k + 3));
  // With a count of seven the maximum screen comes before the list and waits for a key. Without
  // this space the rows below would not be on the screen.
  m->type(" ");
  EXPECT_TRUE(run_one(*m, careers::run).waiting());
  const auto r = rows();
  // Two lines per career: n = 1 is r[3] (row 4), n = 7 is r[15] (row 16).
  for (int n = 1; n <= 7; ++n)
    EXPECT_TRUE(r[1 + 2 * n].starts_with(" # " + std::to_string(n) + "       Saved Pilot"))
        << r[1 + 2 * n];
  EXPECT_EQ(r[22], " Type <Q> to go back to the QUAV40 menu screen.");
}

} // namespace
