// The host career save's positions: each base-area position is the host save base plus
// the campaign manager's offset, and lands where the host keeps that value.
#include "common/host_save.h"

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"

using namespace common::host_save;
using namespace testing_support;

namespace {

// The left side is a position counted from 1 in the whole save, the right side the same place
// written out. Sums check the layout too: the image ends at 137914 + 7131 - 1 = 145044, and slots
// 1 and 25 lie 24 * 16 = 384 bytes apart.
TEST(HostSave, Positions_AtTheHostsAbsolutePositions) {
  const struct {
    std::int64_t position, absolute;
  } cases[] = {
      {airfield_image, 137914},
      {airfield_image + airfield_image_width - 1, 145044},
      {start_date, 145198},
      {mission_date, 145202},
      {mission_month, 145204},
      {mission_day, 145205},
      {last_mission, 145218},
      {career_start_byte, 145222},
      {host_save_block, 145985},
      {host_save_block_end, 147040},
      {no_enemy_divisor, 146467},
      {ai_aircraft_slot(1), 146038},
      {ai_aircraft_slot(25), 146422},
      {start_cleared, 148882},
      {start_cleared_end, 148924},
      {squadron_text, 148962},
      {squadron_block, 149042},
      {player_type, 149047},
      {base_code, 149048},
      {mission_cleared, 149162},
      {mission_cleared_end, 149233},
      {start_rank, 149266},
      {event_index, 149267},
      {event_entry(1), 149268},
      {event_entry(2) + event_base_code, 149296},
      {events_cleared_end, 150386},
      {second_pilot_name, 150566},
      {start_cleared_four, 150596},
      {decorations, 150598},
      {rank_index, 150600},
      {points, 150620},
      {missions, 150628},
      {victories, 150632},
      {victories_window + 3, 150635},
      {base_record_key(0), 62},
      {base_record_value(0), 53},
      {base_record_key(base_record_count - 1), 128222},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.position, c.absolute);
  // Pins the base itself at 149047 - 143287 = 5760. A base and an offset that changed by opposite
  // amounts would still pass the table above.
  EXPECT_EQ(player_type - host_save_base, 143287);
}

// The folder goes before the file name as it stands, so it must bring its own closing backslash.
// An empty folder leaves the bare name.
TEST(HostSave, TheTwoCopies_FolderPlusCareerXXsve) {
  EXPECT_EQ(savedata_copy("C:\\Q\\savedata\\"), "C:\\Q\\savedata\\CareerXX.sve");
  EXPECT_EQ(addon_working_copy("C:\\Q\\K40\\"), "C:\\Q\\K40\\CareerXX.sve");
  EXPECT_EQ(addon_working_copy(""), "CareerXX.sve");
}

TEST(HostSave, ReadPilotName_UpTo27CharactersOrTheFirstZero) {
  TempDrives drives;
  auto m = drives.machine();
  std::string save(40, '\0');
  // One letter more than the reader may return, with no zero byte in between, so the width alone
  // ends the name.
  save.replace(pilot_name - 1, 28, std::string(28, 'N'));
  write_host_file(drives.drive('C') / "CareerXX.sve", save);
  EXPECT_EQ(read_pilot_name(*m, file_name), std::string(27, 'N'));
  // Offset 4 is the fifth character of the name, so four letters remain although more N bytes
  // follow the zero.
  save.replace(pilot_name - 1 + 4, 1, std::string(1, '\0'));
  write_host_file(drives.drive('C') / "CareerXX.sve", save);
  EXPECT_EQ(read_pilot_name(*m, file_name), "NNNN");
}

} // namespace
