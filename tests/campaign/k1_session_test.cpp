// K1 reached from the main menu on the sample installation, in-process: a new career up to
// the start of the mission preparation program, and a flown mission continued.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "campaign/campaign_manager.h"
#include "common/listor.h"
#include "menu/main_menu.h"
#include "sample/sample.h"
#include "tests/support/session.h"

using namespace testing_support;
using ::testing::ElementsAre;
namespace fs = std::filesystem;
namespace lo = common::listor;

namespace {

// The session runs these two programs in-process. TALVORIN.XEX has no entry, so starting it ends
// run_session with not_in_table, which is how both tests recognise that the preparation program
// was reached.
const ProgramTable programs = {{"QUAVMAIN.EXE", menu::run}, {"K1.X$X", campaign::run}};
const std::string addon = "C:\\Progra~1\\Microp~1\\QUAV40\\K40\\";

struct K1Session : ::testing::Test {
  TempDrives drives;
  sample::SampleLayout l{drives.base()};
  std::unique_ptr<TestMachine> m;

  void SetUp() override {
    sample::make_sample(drives.base());
    for (const char *name : {"QUAVMAIN.EXE", "K1.X$X", "TALVORIN.XEX"}) {
      write_host_file(l.addon / name, "#!/bin/sh\n");
      fs::permissions(l.addon / name, fs::perms::owner_all);
    }
    m = drives.machine("\\PROGRA~1\\MICROP~1\\QUAV40\\K40");
  }
  // Rows are 1-based as on the screen, hence the - 1 into the vector.
  std::string row(int r) const { return screen_rows(m->screen())[r - 1]; }
};

TEST_F(K1Session, NewGermanCareer_FromTheMainMenuToTheMissionPreparation) {
  m->type("a");      // main menu: the campaign manager
  m->type("g");      // German side
  m->type(" ");      // the intro screen
  m->type_line("1"); // CareerGA
  m->type_line("Hans Muster");
  // Key 3 picks the rank that the other test passes as index 2, key 4 is the frequency, and y
  // answers the continue question.
  m->type("34y"); // Oberleutnant, a mission every day, and the first mission
  EXPECT_EQ(run_session(*m, programs, menu::run), not_in_table);
  EXPECT_THAT(m->launcher().started, ElementsAre(addon + "K1.X$X", addon + "TALVORIN.XEX"));
  const fs::path state = l.addon / "ListOR.fil";
  // Each value fills a four-byte window whose later bytes count up: 9 is followed by 10, 11, 12
  // and the frequency 4 by 5, 6, 7.
  EXPECT_THAT(bytes_at(state, lo::career_in_use, 8), ElementsAre(9, 10, 11, 12, 4, 5, 6, 7));
  EXPECT_EQ(read_host_file(state).substr(16, 11), "CareerGA\x11\x5A\xA5");
}

TEST_F(K1Session, FlownMission_TheStatusScreenSaysSoAndContinueGoesOn) {
  const auto files = sample::consistent_career(sample::shipped_campaign("CareerGA"), 3,
                                               "Hans Muster", 2, sample::shipped_campaigns());
  write_host_file(l.addon / "CareerXX.fil", files.career_file);
  write_host_file(l.addon / "CareerXX.sve", files.host_save);
  write_host_file(l.addon / "CareerXX.tgt", files.target_patches);
  write_host_file(l.addon / "ListOR.fil", files.state_file);
  // The savedata copy must exist and match the working copy before fly_mission moves its date on;
  // that difference is what marks the mission as flown.
  write_host_file(l.savedata / "CareerXX.sve", files.host_save);
  sample::fly_mission(drives.base());

  m->type("a");
  EXPECT_EQ(run_session(*m, programs, menu::run), waiting_for_keys);
  EXPECT_EQ(row(7), " A mission has been completed.");
  EXPECT_EQ(row(11), " RANK & NAME : Oberleutnant Hans Muster");
  // Day 1 is May 10th, so the prepared day 3 is May 12th.
  EXPECT_EQ(row(19), "      Current date :     May 12th 1940");

  // The first run already started K1, so its entry has to go before the second list is compared.
  m->launcher().started.clear();
  // The session begins at the main menu again: a opens the campaign manager, c continues the
  // career, y confirms.
  m->type("acy");
  EXPECT_EQ(run_session(*m, programs, menu::run), not_in_table);
  EXPECT_THAT(m->launcher().started, ElementsAre(addon + "K1.X$X", addon + "TALVORIN.XEX"));
}

} // namespace
