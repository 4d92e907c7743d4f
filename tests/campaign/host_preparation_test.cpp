// Host preparation after a confirmed step: the airfield image, the host save block, the
// base value, Plane.fil and the AI aircraft slots, and the command lines in their order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/campaign_data.h"
#include "common/campaign_dates.h"
#include "common/career_file.h"
#include "common/host_save.h"
#include "common/listor.h"
#include "common/tpn.h"
#include "tests/campaign/sample_career.h"
#include "tests/support/program_test.h"

using namespace campaign_testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing_support::each_case;
using testing_support::read_host_file;
namespace cd = common::campaign_data;
namespace cf = common::career_file;
namespace hs = common::host_save;

namespace {

// Runs a new career up to the start of the mission program and checks what the preparation left
// behind. A test creates the career, changes bytes in its files, queues random draws and the
// confirming key, and then runs. The results are read from the working save, from Plane.fil and
// from the list of command lines. The order matters: the changes must follow created_career() and
// precede the run, and draws are used up in the order in which they were queued.
constexpr int filler = common::tpn::filler_aircraft_type;

struct HostPreparation : SampleCareer {
  // The working save as it was before the preparation, so that a test can tell a byte that was
  // written from one that already had the value.
  std::string before_save;
  // A new career on day d, prepared with the draws given.
  void prepare(std::string_view slot, int d, std::vector<double> draws = {}) {
    created_career(slot);
    set_bytes(career, cf::current_day_index, {d});
    before_save = read_host_file(working_copy);
    for (double u : draws)
      m.clock_script().randoms.push_back(u);
    m.type("y");
    // A failed ASSERT leaves only this helper, and the test that called it goes on with its own
    // checks.
    ASSERT_EQ(run_new_career("Hans Test", 3).kind, StepOutcome::started);
  }
  // The type is a single byte in the working save, while Plane.fil holds four bytes for the same
  // slot, which plane_slot() reads.
  int slot_type(int j) { return byte(working_copy, hs::ai_aircraft_slot(j)); }
  std::vector<int> plane_slot(int j) { return bytes(plane, cd::plane_choice::ai_slot(j), 4); }
  // As a previous preparation leaves Plane.fil: 208 bytes, all 0xFF but those given.
  void previous_plane_file(std::vector<std::pair<std::int64_t, int>> bytes_at = {}) {
    // Slot j starts at 1 + 8j, so slot 1 is at 9, slot 7 at 57 and slot 25 at 201, and 208 bytes
    // end with slot 25. The file has to be written before the run, because the duplicate test
    // reads what it finds there.
    std::string bytes(208, '\xFF');
    for (auto [p, v] : bytes_at)
      bytes[static_cast<std::size_t>(p - 1)] = static_cast<char>(v);
    testing_support::write_host_file(plane, bytes);
  }
  std::size_t draws_left() const { return m.clock_script().randoms.size(); }
};

TEST_F(HostPreparation, AirfieldImageAndHostSaveBlock) {
  prepare("CareerGA", 1);
  const std::string save = read_host_file(working_copy);
  EXPECT_EQ(save.substr(hs::airfield_image - 1, 7128), read_host_file(l.common / "airfield.dat"));
  // These bytes were 0xAA before, so the zeros found after the run come from the write and not
  // from the template.
  EXPECT_EQ(before_save.substr(hs::airfield_image - 1 + 7128, 3), "\xAA\xAA\xAA");
  EXPECT_EQ(save.substr(hs::airfield_image - 1 + 7128, 3), std::string(3, '\0'))
      << "three bytes read past the file's end";
  std::string block = read_host_file(value_table).substr(common::tpn::host_save_block - 1, 1056);
  // The drawn types replace bytes of the copied block. They are taken from the save itself here,
  // so this test checks only that everything around them matches the value table; the types have
  // their own tests.
  for (int j = 1; j <= 25; ++j)
    block[static_cast<std::size_t>(hs::ai_aircraft_slot(j) - hs::host_save_block)] =
        static_cast<char>(slot_type(j));
  EXPECT_EQ(save.substr(hs::host_save_block - 1, 1056), block);
  EXPECT_EQ(save.substr(hs::no_enemy_divisor - 1, 4), std::string("\0\1\2\3", 4));
}

TEST_F(HostPreparation, BaseValue_OnlyTheRecordsOfTheBaseWithAFlag) {
  prepare("CareerGA", 1); // base 1
  // The four bytes that base 1 is given, and the four that the save holds where nothing was
  // written. Records count from 0, and both the first and the last are among the cases, so a loop
  // that is one short at either end fails.
  const std::vector<int> value{0xB1, 0xB2, 0xB3, 0xB4}, untouched{0xEE, 0xEE, 0xEE, 0xEE};
  const struct {
    int record;
    std::vector<int> bytes;
  } cases[] = {
      {0, value},
      {3, value},
      {4, untouched},
      {11, untouched},
      {12, untouched}, // flag byte 0
      {13, untouched}, // the second key of another base
      {hs::base_record_count - 1, value},
  };
  each_case(cases, [&](const auto &c) {
    EXPECT_EQ(bytes(working_copy, hs::base_record_value(c.record), 4), c.bytes);
  });
}

TEST_F(HostPreparation, PlaneFile_PrefillThenThePlayersPlane) {
  prepare("CareerGA", 1);
  // The prefill puts 255, 0, 1, 2 into each four bytes shown here, the value 255 and its wrapped
  // followers. The player's plane, 16 to 19, then replaces bytes 1..4, and 5..8 still show the
  // prefill.
  EXPECT_THAT(bytes(plane, 1, 8), ElementsAre(16, 17, 18, 19, 255, 0, 1, 2));
  // Slot 1 starts at 9, so 13..16 is its second half, which the choice of an aircraft leaves
  // alone.
  EXPECT_THAT(bytes(plane, 13, 4), ElementsAre(255, 0, 1, 2));
}

TEST_F(HostPreparation, AiSlots_TheDrawnCandidateAndTheThreeBytesAfterIt) {
  previous_plane_file();
  // Day 2 offers three candidates a slot: r = 1 + int(3u).
  prepare("CareerGA", 2, {0.5, 0.9, 0.0});
  // The draw 0.5 gives r = 1 + int(1.5) = 2, hence candidate 2 of slot 1 on day 2. In the same way
  // 0.9 gives 3 for slot 2 and 0.0 gives 1 for slot 3.
  const std::int64_t w = cd::planes::candidate(2, 1, 2);
  const std::string candidates = read_host_file(l.addon / "PLANESGA.fil");
  EXPECT_EQ(slot_type(1), 1);
  // Offset 8 is position 9, the start of slot 1. The type and the three bytes behind it are copied
  // together from the candidate list.
  EXPECT_EQ(read_host_file(plane).substr(8, 4), candidates.substr(w - 1, 4));
  EXPECT_EQ(slot_type(2), 3) << "candidate 3 of slot 2";
  EXPECT_EQ(slot_type(3), 2) << "candidate 1 of slot 3";
  // The bytes behind the type still equal those of the value table, so the save gets one byte
  // where Plane.fil gets four.
  EXPECT_EQ(bytes(working_copy, hs::ai_aircraft_slot(1) + 1, 4),
            bytes(l.addon / "TPN.FIL", hs::ai_aircraft_slot(1) - hs::host_save_block + 1582, 4))
      << "a single-byte write";
}

// A candidate is refused if its type stands in a slot of Plane.fil, even in a later slot that was
// filled by the last preparation. In the first case 0.0 draws type 0, which slot 7 still holds, so
// 0.5 is drawn next and gives type 1.
TEST_F(HostPreparation, DuplicateTest_ReadsStaleSlotsButNeverSlot25) {
  const struct {
    const char *what;
    std::int64_t stale_position;
    int slot_1_type;
  } cases[] = {
      {"type 0 left in slot 7 by the last preparation", 57, 1},
      {"type 0 in slot 25, which the test never reads", 201, 0},
      {"type 0 nowhere", 0, 0},
  };
  each_case(cases, [&](const auto &c) {
    SCOPED_TRACE(c.what);
    // Positions count from 1, so 0 can stand for no stale byte.
    if (c.stale_position)
      previous_plane_file({{c.stale_position, 0}});
    else
      previous_plane_file();
    prepare("CareerGA", 2, {0.0, 0.5});
    EXPECT_EQ(slot_type(1), c.slot_1_type);
  });
}

TEST_F(HostPreparation, ASlotWhoseCandidatesAllFail_Is26DrawsThenLaterSlotsKeepTheirFirst) {
  // A new Plane.fil reads 0 at 57..193, and day 1's only candidate of slot 1 is type 0.
  prepare("CareerGA", 1, std::vector<double>(60, 0.0));
  // Slot 1 uses 26 draws before it gives up and keeps type 0, and the 24 other slots use one each.
  // Of the 60 queued, 10 are left.
  EXPECT_EQ(draws_left(), 60u - 26 - 24);
  EXPECT_EQ(slot_type(1), 0);
  // After one slot has failed, a duplicate no longer leads to a new draw in the slots behind it;
  // that is how slot 15 can get the type of the player's own plane.
  EXPECT_EQ(slot_type(15), 16) << "the player's type, a duplicate kept at its first draw";
}

// The mission has no enemy when r = 1 + int(divisor * draw) is at most 2. With divisor 2 that
// holds for both draws tried, 0.9 giving 2 and 0.0 giving 1. With divisor 20, 0.05 gives 2 and
// still counts, while 0.1 gives 3 and does not.
TEST_F(HostPreparation, NoEnemyMission_FillerSlotsBySide) {
  const struct {
    std::string slot;
    int divisor;
    double draw;
    std::vector<int> filler_slots;
  } cases[] = {
      {"CareerGA", 2, 0.9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"CareerFC", 2, 0.0, {3, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
      {"CareerBA", 20, 0.05, {3, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}}, // r = 2
      {"CareerBA", 20, 0.1, {}},                                               // r = 3
  };
  each_case(cases, [&](const auto &c) {
    previous_plane_file();
    // prepare() is not used because the divisor has to be changed between creating the career and
    // running it.
    created_career(c.slot);
    set_bytes(value_table, common::tpn::no_enemy_divisor, {c.divisor});
    // This draw decides whether there is an enemy, and it comes before any draw for a slot.
    m.clock_script().randoms.push_back(c.draw);
    m.type("y");
    ASSERT_EQ(run_new_career("Hans Test", 3).kind, StepOutcome::started);
    for (int j = 1; j <= 25; ++j) {
      const bool is_filler =
          std::find(c.filler_slots.begin(), c.filler_slots.end(), j) != c.filler_slots.end();
      // Compares in both directions: a listed slot must hold the filler, and a slot that is not
      // listed must hold something else.
      EXPECT_EQ(slot_type(j) == filler, is_filler) << "slot " << j;
      if (is_filler) {
        EXPECT_THAT(plane_slot(j), ElementsAre(31, 32, 33, 34)) << "slot " << j;
      }
    }
  });
}

// Command lines ------------------------------------------------------------------------------

const std::string addon = "C:\\Progra~1\\Microp~1\\QUAV40\\K40\\";
const std::string host = "C:\\Progra~1\\Microp~1\\QUAV40\\";
// Ends in a backslash, and medal_lines() adds another before the folder name. The double backslash
// is part of the expected line.
const std::string common_folder = addon + "common\\";

// All erases come before the first copy, so medals of an earlier career are gone before the new
// side's are put in. An empty folder name gives the erases alone.
std::vector<std::string> medal_lines(const std::string &folder) {
  std::vector<std::string> lines;
  for (std::string_view p : cd::decoration_patterns())
    lines.push_back("ERASE " + host + std::string(p));
  if (!folder.empty())
    for (std::string_view p : cd::decoration_patterns())
      lines.push_back("COPY " + common_folder + "\\" + folder + "\\" + std::string(p) + " " + host +
                      std::string(p));
  return lines;
}

TEST_F(HostPreparation, Commands_InTheirOrder) {
  prepare("CareerGA", 1);
  // The target names are copied twice, here as the very first line and again after the front line
  // file. The comparison is exact, so both must be listed.
  std::vector<std::string> expected{"COPY " + addon + "TARNAMGA.fil " + host + "Tarnames.str"};
  for (const std::string &line : medal_lines("German~1"))
    expected.push_back(line);
  for (const std::string &line : {
           "COPY " + common_folder + "*.* " + host + "*.*",
           "COPY " + addon + "CareerXX.sve " + host + "savedata\\CareerXX.sve",
           "COPY " + addon + "Frntli01.dat " + host + "Frntline.dat",
           "COPY " + addon + "TARNAMGA.fil " + host + "Tarnames.str",
           "COPY " + addon + "BRIEFXXD.STR " + host + "BRIEFING.STR",
           "COPY " + common_folder + "MainG.pic " + host + "Main2.pic",
           "ERASE " + host + "MainF.pic",
           "ERASE " + host + "MainB.pic",
           "COPY " + addon + "*.G$$ " + host + "*.str",
           "COPY " + addon + "Dnames.str " + host + "Dnames.str",
       })
    expected.push_back(line);
  EXPECT_THAT(m.commands, ElementsAreArray(expected));
  // These files show the effect of the order: the copy of the whole common folder comes first,
  // then the side's picture replaces Main2.pic and the pictures of the other sides are erased.
  EXPECT_EQ(read_host_file(l.host / "Main2.pic"), "ADDON MAING\r\n");
  EXPECT_FALSE(std::filesystem::exists(l.host / "MainF.pic"));
  EXPECT_EQ(read_host_file(l.host / "Tarnames.str"), "ADDON TARNAMGA\r\n");
}

TEST_F(HostPreparation, Commands_BySideStringSetAndDay) {
  const struct {
    // slot chooses the career that is created, and xx then replaces the last two letters of its
    // name in the state file. The target names and the string set follow xx, while the medals and
    // the picture are the same for BA, BC and BE.
    std::string slot, xx; // xx as ListOR.fil holds it
    int d;
    std::vector<std::string> side_lines; // the picture and string set lines
    std::string medals, target_names, briefing;
  } cases[] = {
      {"CareerFC",
       "FC",
       16,
       {"COPY " + common_folder + "MainF.pic " + host + "Main2.pic", "ERASE " + host + "MainG.pic",
        "ERASE " + host + "MainB.pic", "COPY " + addon + "*.F$$ " + host + "*.str"},
       "French~1",
       "TARNA2FC.fil",
       "BRIEFXXD.STR"},
      {"CareerBA",
       "BA",
       4,
       {"COPY " + common_folder + "MainB.pic " + host + "Main2.pic", "ERASE " + host + "MainF.pic",
        "ERASE " + host + "MainG.pic", "COPY " + addon + "*.E$$ " + host + "*.str"},
       "Allies~1",
       "TARNAMBA.fil",
       "BRIEFXXL.STR"},
      {"CareerBA",
       "BC",
       5,
       {"COPY " + common_folder + "MainB.pic " + host + "Main2.pic", "ERASE " + host + "MainF.pic",
        "ERASE " + host + "MainG.pic", "COPY " + addon + "*.B$$ " + host + "*.str"},
       "Allies~1",
       "TARNAMBC.fil",
       "BRIEFXXF.STR"},
      {"CareerBD",
       "BE",
       2,
       {"COPY " + common_folder + "MainB.pic " + host + "Main2.pic", "ERASE " + host + "MainF.pic",
        "ERASE " + host + "MainG.pic", "COPY " + addon + "*.H$$ " + host + "*.str"},
       "Allies~1",
       "TARNAMBE.fil",
       "BRIEFXXH.STR"},
  };
  each_case(cases, [&](const auto &c) {
    created_career(c.slot);
    // Offset 6 from the start of the name is its seventh letter, so "CareerBA" becomes "CareerBC".
    set_bytes(state, common::listor::campaign_slot_name + 6, {c.xx[0], c.xx[1]});
    set_bytes(career, cf::current_day_index, {c.d});
    m.type("y");
    ASSERT_EQ(run_new_career("Hans Test", 3).kind, StepOutcome::started);
    const std::string target_names = "COPY " + addon + c.target_names + " " + host + "Tarnames.str";
    std::vector<std::string> expected{target_names};
    for (const std::string &line : medal_lines(c.medals))
      expected.push_back(line);
    // The front line code is taken from campaign_dates itself, so this checks that the day is
    // used. Commands_InTheirOrder has the code for day 1 written out as 01.
    for (const std::string &line : {
             "COPY " + common_folder + "*.* " + host + "*.*",
             "COPY " + addon + "CareerXX.sve " + host + "savedata\\CareerXX.sve",
             "COPY " + addon + "Frntli" + common::campaign_dates::front_line_code(c.d) + ".dat " +
                 host + "Frntline.dat",
             target_names,
             "COPY " + addon + c.briefing + " " + host + "BRIEFING.STR",
         })
      expected.push_back(line);
    for (const std::string &line : c.side_lines)
      expected.push_back(line);
    expected.push_back("COPY " + addon + "Dnames.str " + host + "Dnames.str");
    EXPECT_THAT(m.commands, ElementsAreArray(expected));
  });
}

TEST_F(HostPreparation, Commands_WithoutBriefingSideOrStringSetAreLeftOut) {
  const struct {
    const char *what;
    std::function<void(HostPreparation &)> damage;
    std::vector<std::string> missing_starts; // no line begins with these
    // A complete German or British list has 53 lines: the first target names line, 21 erases and
    // 21 copies of medals, and 10 more. Without a side, the 21 copies, the three picture lines and
    // the string set are missing, which leaves 28. The other two cases lose one line each.
    std::size_t lines;
  } cases[] = {
      {"briefing selector 0",
       [](HostPreparation &t) {
         t.set_bytes(t.career, cf::day_record_byte(1, cf::briefing_selector), {0});
       },
       {"COPY  ", "COPY " + addon + "BRIEF"},
       52},
      {"side code 0",
       [](HostPreparation &t) { t.set_bytes(t.career, cf::side_code, {0}); },
       {"COPY " + common_folder + "\\", "COPY " + common_folder + "Main", "ERASE " + host + "Main",
        "COPY " + addon + "*."},
       28},
      {"xx BZ on side 3",
       [](HostPreparation &t) {
         // The side code in the career file is untouched, so medals and pictures are still copied.
         // Only the string set, which depends on these letters, has no match.
         t.set_bytes(t.state, common::listor::campaign_slot_name + 6, {'B', 'Z'});
       },
       {"COPY " + addon + "*."},
       52},
  };
  each_case(cases, [&](const auto &c) {
    SCOPED_TRACE(c.what);
    created_career(std::string(c.what) == "xx BZ on side 3" ? "CareerBA" : "CareerGA");
    // Has to come after created_career(), which puts the files in place, and before the run that
    // reads them.
    c.damage(*this);
    m.type("y");
    ASSERT_EQ(run_new_career("Hans Test", 3).kind, StepOutcome::started);
    // The count catches a line lost by mistake, which the search for unwanted beginnings would not
    // notice.
    EXPECT_EQ(m.commands.size(), c.lines);
    for (const std::string &line : m.commands) {
      // A step that does not apply must issue nothing at all, not an empty line.
      EXPECT_FALSE(line.empty());
      for (const std::string &start : c.missing_starts)
        EXPECT_FALSE(line.starts_with(start)) << line;
    }
  });
}

} // namespace
