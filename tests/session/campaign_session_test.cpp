// A whole campaign in-process on the sample installation: a career created from the main
// menu, then for every mission the host flies it, the campaign manager notices and prepares
// the next, the mission preparation installs its skins, until the last day is flown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "campaign/campaign_manager.h"
#include "common/campaign_dates.h"
#include "common/career_file.h"
#include "common/host_save.h"
#include "common/listor.h"
#include "menu/main_menu.h"
#include "prepare/mission_preparation.h"
#include "sample/sample.h"
#include "tests/support/session.h"

using namespace testing_support;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

namespace cf = common::career_file;
namespace hs = common::host_save;
namespace fs = std::filesystem;

const ProgramTable programs = {
    {"QUAVMAIN.EXE", menu::run},
    {"K1.X$X", campaign::run},
    {"TALVORIN.XEX", prepare::run},
};

const std::string addon_folder = "C:\\Progra~1\\Microp~1\\QUAV40\\K40\\";

std::string date_of(int day_index) {
  std::string text;
  common::campaign_dates::day_index_lookup(day_index, text);
  return text;
}

bool shows(const std::vector<std::string> &rows, const std::string &row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

struct CampaignSession : ::testing::Test {
  TempDrives drives;
  sample::SampleLayout l{drives.base()};
  std::unique_ptr<TestMachine> machine = drives.machine("\\Progra~1\\Microp~1\\QUAV40\\K40");
  TestMachine &m = *machine;
  const sample::CampaignProfile &ga = sample::shipped_campaign("CareerGA");
  fs::path career = l.addon / "CareerXX.fil";
  // The screen each key of the script was pressed on.
  std::vector<std::vector<std::string>> key_screens;

  CampaignSession() {
    sample::SampleParameters parameters;
    parameters.campaigns = {ga, sample::shipped_campaign("CareerGB"),
                            sample::shipped_campaign("CareerFA")};
    sample::make_sample(drives.base(), parameters);
    for (const char *program : {"QUAVMAIN.EXE", "K1.X$X", "TALVORIN.XEX"}) {
      write_host_file(l.addon / program, "#!/bin/sh\n");
      fs::permissions(l.addon / program, fs::perms::owner_all);
    }
    m.keys().on_key = [this](const std::string &) {
      key_screens.push_back(screen_rows(m.screen()));
    };
  }

  // From the main menu until the main menu (or the campaign manager) waits for keys again.
  void session(const std::vector<std::string> &keys) {
    key_screens.clear();
    m.launcher().started.clear();
    for (const std::string &key : keys)
      m.press(key);
    EXPECT_EQ(run_session(m, programs, menu::run), waiting_for_keys);
    EXPECT_TRUE(m.keys().keys.empty()) << m.keys().keys.size() << " keys left over";
  }

  std::vector<int> mission_flags() const {
    const std::string bytes = read_host_file(career);
    std::vector<int> flags;
    for (int k = 1; k <= cf::day_record_count; ++k)
      flags.push_back(static_cast<unsigned char>(bytes[cf::mission_flag_position(k) - 1]));
    return flags;
  }

  // Days 2..d consumed, the rest of the fixed-rate schedule still to come.
  static std::vector<int> flags_after(int d) {
    std::vector<int> flags(cf::day_record_count, 1);
    for (int k = 1; k <= d; ++k)
      flags[k - 1] = 0;
    return flags;
  }

  // The player's own aircraft wears the campaign's subfolder 2 in the host folder.
  void expect_player_skin(int d) {
    const std::string folder = d < 30 ? "109E" : "109G";
    EXPECT_EQ(read_host_file(l.host / ("P" + folder + ".TPC")), "SKIN " + folder + " 2\r\n");
  }

  // The pilot status screen that TALVORIN's key was pressed on.
  void expect_pilot_status(const std::vector<std::string> &rows, int d) {
    EXPECT_TRUE(shows(rows, "  A new mission of the current campaign is now ready to be played"));
    EXPECT_TRUE(shows(rows, " SQUADRON :    I./JG 27 equipped with " +
                                sample::aircraft_name(sample::day_player_type(ga, d))));
    EXPECT_TRUE(shows(rows, "      Current location : " + sample::day_location_name(ga, d)));
    EXPECT_TRUE(shows(rows, "      Current date :     " + date_of(d)));
  }
};

TEST_F(CampaignSession, AGermanCareerFromItsFirstDayToItsLast) {
  // The career: German, the first squadron, Leutnant, a mission every day.
  session({"a", "g", " ", "1", "\r", "H", "a", "n", "s", "\r", "2", "4", "y", " "});
  EXPECT_THAT(m.launcher().started, ElementsAre(addon_folder + "K1.X$X",
                                                addon_folder + "TALVORIN.XEX", "QUAVMAIN.EXE"));
  EXPECT_TRUE(shows(key_screens[12], " The campaign will start on May 10th 1940"));
  expect_pilot_status(key_screens.back(), 1);
  EXPECT_TRUE(shows(key_screens.back(), " RANK & NAME : Leutnant Hans"));
  EXPECT_EQ(bytes_at(l.addon / "ListOR.fil", common::listor::career_in_use, 1),
            bytes_at(l.addon / "ListOR.fil", common::listor::side_slot_count(1), 1));
  EXPECT_THAT(bytes_at(l.addon / "ListOR.fil", common::listor::frequency, 1), ElementsAre(4));
  EXPECT_EQ(read_host_file(l.addon / "ListOR.fil").substr(16, 8), "CareerGA");
  EXPECT_EQ(mission_flags(), flags_after(1));
  expect_player_skin(1);

  // Moves on days 16 and 38, the re-equipment on day 30, each a notice and a key.
  const std::map<int, std::string> notices = {
      {16, " Your squadron has been moved to Saint-Trond"},
      {30, " Your squadron has been reequipped with Bf109E-4"},
      {38, " Your squadron has been moved to Guise"},
  };
  for (int d = 2; d <= ga.last_day; ++d) {
    const bool failed_before = HasFailure();
    SCOPED_TRACE("day " + std::to_string(d));
    sample::fly_mission(drives.base());
    const bool notice = notices.contains(d);
    std::vector<std::string> keys = {"a", "c", "y"};
    if (notice)
      keys.push_back(" ");
    keys.push_back(" ");
    session(keys);
    ASSERT_EQ(key_screens.size(), keys.size());
    EXPECT_THAT(m.launcher().started, ElementsAre(addon_folder + "K1.X$X",
                                                  addon_folder + "TALVORIN.XEX", "QUAVMAIN.EXE"));

    const auto &status = key_screens[1], &question = key_screens[2];
    EXPECT_TRUE(shows(status, " A mission has been completed."));
    EXPECT_TRUE(shows(status, "      Current date :     " + date_of(d - 1)));
    EXPECT_TRUE(shows(question, " The next mission will be on " + date_of(d)));
    EXPECT_EQ(shows(question, " Warning : this is your last mission, take care ..."),
              d == ga.last_day);
    if (notice) {
      EXPECT_TRUE(shows(key_screens[3], notices.at(d)));
    }
    expect_pilot_status(key_screens.back(), d);

    EXPECT_THAT(bytes_at(career, cf::current_day_index, 1), ElementsAre(d));
    EXPECT_EQ(mission_flags(), flags_after(d));
    expect_player_skin(d);
    EXPECT_EQ(read_host_file(l.host / "Frntline.dat"),
              "ADDON FRONTLINE " + common::campaign_dates::front_line_code(d) + " " + date_of(d) +
                  "\r\n");
    const int last_mission_value = d == ga.last_day ? hs::last_mission_value : 0;
    EXPECT_THAT(bytes_at(l.addon / "CareerXX.sve", hs::last_mission, 1),
                ElementsAre(last_mission_value));
    EXPECT_THAT(bytes_at(l.savedata / "CareerXX.sve", hs::last_mission, 1),
                ElementsAre(last_mission_value));
    if (!failed_before && HasFailure())
      break; // one day's faults, not forty days of their echoes
  }
  EXPECT_THAT(bytes_at(career, cf::career_over, 4), ElementsAre(1, 2, 3, 4));

  // The last mission flown: the final status, and R ends the career.
  sample::fly_mission(drives.base());
  session({"a", "r"});
  const auto &final_status = key_screens[1];
  EXPECT_TRUE(shows(final_status, " The current career is over. The final status is :"));
  EXPECT_TRUE(shows(final_status,
                    "      Current score :    46  missions /  92  victories and  13800  points."));
  EXPECT_TRUE(shows(final_status, "      Current date :     " + date_of(ga.last_day)));
  EXPECT_TRUE(shows(final_status, " Quit <Q> or Restart <R> ?"));
  EXPECT_TRUE(shows(screen_rows(m.screen()), " Found no career in use ..."));
  EXPECT_THAT(bytes_at(l.addon / "ListOR.fil", common::listor::career_in_use, 4),
              ElementsAre(0, 0, 0, 0));
  EXPECT_THAT(bytes_at(career, cf::career_over, 4), ElementsAre(0, 1, 2, 3));
}

} // namespace
