// The host stand-in: what a flown mission does to the savedata copy, and the generator's
// other parameters for odd campaigns.
#include "sample/sample.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/career_file.h"
#include "common/host_save.h"
#include "common/listor.h"
#include "tests/support/test_machine.h"

using namespace testing_support;
using ::testing::ElementsAre;
namespace fs = std::filesystem;
namespace cf = common::career_file;
namespace hs = common::host_save;

namespace {

struct HostFlight : ::testing::Test {
  // Has to stay the first member: l is built from its base folder and save from l, and members are
  // initialised in the order they are declared.
  TempDrives drives;
  sample::SampleLayout l{drives.base()};
  fs::path save = l.savedata / "CareerXX.sve";

  void SetUp() override { sample::make_sample(drives.base()); }

  // A career prepared on day n, as the campaign manager leaves it.
  void prepared(std::string_view slot, int n, int rank = 2) {
    // The career is computed in memory from the shipped campaign and then written over the sample,
    // so calling this again starts afresh on another day.
    const auto files = sample::consistent_career(sample::shipped_campaign(slot), n, "Hans Test",
                                                 rank, sample::shipped_campaigns());
    sample::install_career(l, files);
  }
  int byte(std::int64_t p) { return bytes_at(save, p, 1)[0]; }
  // The low byte comes first: bytes 44 and 1 give 44 + 256 = 300.
  int sixteen_bit(std::int64_t p) { return byte(p) + 256 * byte(p + 1); }
};

TEST_F(HostFlight, ConsistentCareer_AsTheCampaignManagerLeavesIt) {
  prepared("CareerFC", 30, 2);
  const fs::path career = l.addon / "CareerXX.fil";
  // The length is given because the expected text contains zero bytes; it checks that the name is
  // padded with zeros.
  EXPECT_EQ(read_host_file(career).substr(1, 13), std::string("Hans Test\0\0\0\0", 13));
  EXPECT_THAT(bytes_at(career, cf::current_day_index, 5), ElementsAre(30, 0, 0, 0, 0));
  EXPECT_THAT(bytes_at(career, cf::rank_index_copy, 4), ElementsAre(2, 3, 4, 5));
  EXPECT_THAT(bytes_at(career, cf::mission_flag_position(30), 4), ElementsAre(0, 0, 0, 0));
  // The next day's record still has its non-zero bytes, so a clearing that ran one record too far
  // would show.
  EXPECT_THAT(bytes_at(career, cf::mission_flag_position(31), 4), ElementsAre(1, 2, 3, 4));
  // Day 1 is May 10th, so day 30 is June 8th, stored as month 5 and day 7, both counted from 0.
  EXPECT_THAT(bytes_at(save, hs::mission_date, 4), ElementsAre(30, 7, 5, 7));
  EXPECT_THAT(bytes_at(save, hs::start_date, 4), ElementsAre(1, 7, 4, 9));
  EXPECT_EQ(byte(hs::player_type), 14);
  EXPECT_EQ(byte(hs::base_code), 2);
  EXPECT_EQ(byte(hs::rank_index), 2);
  EXPECT_EQ(byte(hs::event_index), 0);
  const fs::path state = l.addon / "ListOR.fil";
  EXPECT_THAT(bytes_at(state, common::listor::career_in_use, 8),
              ElementsAre(7, 8, 9, 10, 4, 5, 6, 7));
  // Reads three bytes beyond the eight-character name to show that writing the slot name leaves
  // its neighbours alone.
  EXPECT_EQ(read_host_file(state).substr(16, 11), "CareerFC\x23\x5A\xA5");
}

TEST_F(HostFlight, Flown_MovesTheMissionDateOnToTheNextDay) {
  const struct {
    // Days 21 to 23 cross the end of the month: day 22 is May 31st, stored as 4 and 30, and day 23
    // is June 1st, stored as 5 and 0.
    int n, month, day;
  } cases[] = {{1, 4, 10}, {21, 4, 30}, {22, 5, 0}, {23, 5, 1}, {46, 5, 24}, {47, 5, 25}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.n);
    prepared("CareerGA", c.n);
    const int prepared_day =
        bytes_at(l.addon / "CareerXX.fil", cf::day_record_byte(c.n, cf::day_byte), 1)[0];
    sample::fly_mission(drives.base());
    EXPECT_EQ(byte(hs::mission_month), c.month);
    EXPECT_EQ(byte(hs::mission_day), c.day);
    // The prepared day is read from the add-on career file, which keeps it, so the two files
    // differ in the day byte after a flight, even across a month's end.
    EXPECT_NE(byte(hs::mission_day), prepared_day);
  }
}

TEST_F(HostFlight, Flown_RaisesTheScoreAndNowAndThenADecorationAndARank) {
  prepared("CareerGA", 1, 2);
  sample::fly_mission(drives.base());
  EXPECT_THAT(bytes_at(save, hs::points, 2), ElementsAre(44, 1)); // 300
  EXPECT_EQ(sixteen_bit(hs::missions), 1);
  EXPECT_EQ(sixteen_bit(hs::victories), 2);
  EXPECT_EQ(byte(hs::event_index), 1);
  EXPECT_EQ(byte(hs::decorations), 0);
  EXPECT_TRUE(fs::exists(l.host / "Hngr02.mpc"));
  EXPECT_TRUE(fs::exists(l.host / "Miss02.flt"));
  EXPECT_TRUE(fs::exists(l.host / "Vcg_02.dat"));
  EXPECT_TRUE(fs::exists(l.host / "Outsid02.mpc"));
  // The expected bytes are generated anew with the same arguments as in prepared(), so any byte
  // changed by the flight would differ.
  EXPECT_EQ(read_host_file(l.addon / "CareerXX.sve"),
            sample::consistent_career(sample::shipped_campaign("CareerGA"), 1, "Hans Test", 2,
                                      sample::shipped_campaigns())
                .host_save)
      << "the host never writes the add-on working copy";

  // Four more flights make five: 5 x 300 = 1500 points, one decoration, and rank 2 raised to 3.
  for (int mission = 2; mission <= 5; ++mission)
    sample::fly_mission(drives.base());
  EXPECT_EQ(sixteen_bit(hs::missions), 5);
  EXPECT_EQ(sixteen_bit(hs::points), 1500);
  EXPECT_EQ(byte(hs::decorations), 1);
  EXPECT_EQ(byte(hs::rank_index), 3);
  EXPECT_EQ(byte(hs::mission_day), 14); // day 6, May 15th
}

TEST_F(HostFlight, NotFlown_ChangesNothingButWhatTheOptionsName) {
  prepared("CareerGA", 12);
  const std::string before = read_host_file(save);
  sample::HostFlight not_flown;
  not_flown.flown = false;
  sample::fly_mission(drives.base(), not_flown);
  // Compares the whole file, so an unflown mission without further options may not touch a single
  // byte.
  EXPECT_EQ(read_host_file(save), before);
  EXPECT_FALSE(fs::exists(l.host / "Hngr02.mpc"));

  // Options are applied even when nothing is flown. 65535 is the most two bytes can hold, and the
  // day stays at 20, May 21st, which is day 12.
  not_flown.rank = 6;
  not_flown.points = 65535;
  not_flown.career_flag = 0;
  sample::fly_mission(drives.base(), not_flown);
  EXPECT_EQ(byte(hs::mission_day), 20);
  EXPECT_EQ(byte(hs::rank_index), 6);
  EXPECT_THAT(bytes_at(save, hs::points, 2), ElementsAre(255, 255));
  EXPECT_EQ(byte(hs::current_career_flag), 0);
}

TEST_F(HostFlight, NoMissionToFly_IsReportedNotGuessed) {
  EXPECT_THROW(sample::fly_mission(drives.base()), std::runtime_error); // no savedata copy
  write_host_file(save, read_host_file(l.addon / "CareerGA.sve"));      // never prepared
  EXPECT_THROW(sample::fly_mission(drives.base()), std::runtime_error);
  prepared("CareerGA", 1);
  // Month and day are adjacent bytes, and two are replaced by two, so the file keeps its length. 5
  // and 27 mean June 28th, which has no following day to move to.
  write_host_file(save, read_host_file(save).replace(hs::mission_month - 1, 2, "\x05\x1B"));
  EXPECT_THROW(sample::fly_mission(drives.base()), std::runtime_error); // June 28th: the last
}

TEST_F(HostFlight, TheTool_MovesTheDayByteOnAndTakesItsOptions) {
  prepared("CareerBE", 16);
  // BIN_DIR has to be set in the environment and name the folder with the built tools.
  const std::string tool = std::string(std::getenv("BIN_DIR")) + "/fly-mission";
  const std::string dir = "'" + drives.base().string() + "'";
  EXPECT_EQ(std::system((tool + " " + dir + " --rank 4 >/dev/null").c_str()), 0);
  // Day 16 is May 25th, day byte 24, and the flight moves it to 25. The later call with
  // --not-flown leaves it there while still setting the points.
  EXPECT_EQ(byte(hs::mission_day), 25);
  EXPECT_EQ(byte(hs::rank_index), 4);
  EXPECT_EQ(std::system((tool + " " + dir + " --not-flown --points 7 >/dev/null").c_str()), 0);
  EXPECT_EQ(byte(hs::mission_day), 25);
  EXPECT_EQ(sixteen_bit(hs::points), 7);
  // A value that is not a number and an unknown option must both give a non-zero exit status.
  EXPECT_NE(std::system((tool + " " + dir + " --rank x 2>/dev/null").c_str()), 0);
  EXPECT_NE(std::system((tool + " " + dir + " --wings 2 2>/dev/null").c_str()), 0);
}

TEST(SampleParameters, OddCampaignsComeFromTheSameGenerator) {
  TempDrives drives;
  auto campaigns = sample::shipped_campaigns();
  // Start and last day are the same, so this career opens on its final mission.
  campaigns[3].start_day = campaigns[3].last_day = 47; // CareerGD: first mission the last
  campaigns[2].last_day = 47;                          // CareerGC
  campaigns[9].start_day = 3;                          // CareerFA
  sample::SampleParameters parameters;
  parameters.campaigns = campaigns;
  sample::make_sample(drives.base(), parameters);
  const sample::SampleLayout l(drives.base());
  EXPECT_THAT(bytes_at(l.addon / "CareerGD.fil", cf::current_day_index, 1), ElementsAre(47));
  EXPECT_THAT(bytes_at(l.addon / "CareerGD.fil", cf::last_day_index, 1), ElementsAre(47));
  EXPECT_THAT(bytes_at(l.addon / "CareerGD.fil", cf::previous_base, 1), ElementsAre(3));
  EXPECT_THAT(bytes_at(l.addon / "CareerGC.fil", cf::last_day_index, 1), ElementsAre(47));
  EXPECT_THAT(bytes_at(l.addon / "CareerFA.fil", cf::current_day_index, 1), ElementsAre(3));
  const std::string list =
      read_host_file(l.addon / "ListOR.fil").substr(common::listor::entry_list_text(1, 1) - 1, 74);
  // Campaign day 3 is May 12th, so the list text follows the changed start day and not a fixed
  // date.
  EXPECT_NE(list.find("May 12th 1940"), std::string::npos) << list;
  EXPECT_THROW(sample::make_sample(drives.base()), std::runtime_error); // C is not empty
}

TEST(MakeSample, TheTool_LaysOutTheInstallationAndTheProgramsBuilt) {
  TempDrives drives;
  const std::string bin = std::getenv("BIN_DIR");
  const std::string dir = "'" + drives.base().string() + "'";
  // Stops the test on failure, since the checks below read the folders this call lays out.
  ASSERT_EQ(std::system(("'" + bin + "/make-sample' " + dir + " >/dev/null").c_str()), 0);
  const sample::SampleLayout l(drives.base());
  EXPECT_EQ(fs::file_size(l.addon / "ListOR.fil"), 3200u);
  const struct {
    const char *built, *dos_name;
  } programs[] = {{"quavmain", "QUAVMAIN.EXE"},
                  {"k1", "K1.X$X"},
                  {"k5", "K5.X$X"},
                  {"talvorin", "TALVORIN.XEX"}};
  // Each program must be installed exactly when it was built, so the test also holds for a partial
  // build.
  for (const auto &p : programs)
    EXPECT_EQ(fs::exists(l.addon / p.dos_name), fs::exists(fs::path(bin) / p.built)) << p.dos_name;
  // A second call on the same drives must fail, because the first has already filled them.
  EXPECT_NE(std::system(("'" + bin + "/make-sample' " + dir + " 2>/dev/null").c_str()), 0);
}

} // namespace
