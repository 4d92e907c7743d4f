// The campaign step on a career on disk: what the continue screen shows, and the bytes of
// the career file, the working copy, the byte-value table and the commands after Y or N.
#include "campaign/step.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/campaign_data.h"
#include "common/career_file.h"
#include "common/host_save.h"
#include "common/listor.h"
#include "common/tpn.h"
#include "tests/campaign/sample_career.h"
#include "tests/support/program_test.h"

using namespace campaign_testing;
using ::testing::ElementsAre;
using testing_support::each_case;
using testing_support::read_host_file;
namespace cf = common::career_file;
namespace hs = common::host_save;
namespace tp = common::campaign_data::target_patch;

namespace {

constexpr std::string_view addon = "C:\\Progra~1\\Microp~1\\QUAV40\\K40\\";
constexpr std::string_view host = "C:\\Progra~1\\Microp~1\\QUAV40\\";
const std::string talvorin = std::string(addon) + "TALVORIN.XEX";
const std::string main_menu = std::string(addon) + "QUAVMAIN.EXE";

// Most tests here follow one pattern: prepare day n, let the host fly it, change single bytes,
// queue the answers and run the continue step. The scan for the next mission then starts from the
// flags in the career file, where the records after day n are flagged 1 unless a test changes
// them.
struct Step : SampleCareer {
  std::int64_t flag_at(int k) { return cf::mission_flag_position(k); }
  std::vector<int> flag(int k) { return bytes(career, flag_at(k), 4); }
  // A value of 0 writes 0, 1, 2, 3 and not four zeros. The step goes by the first byte, so such a
  // record counts as not flagged, and the other three show whether it was rewritten.
  void set_flags(int from, int to, int value) {
    for (int k = from; k <= to; ++k)
      set_bytes(career, flag_at(k), {value, value + 1, value + 2, value + 3});
  }
  // A career prepared on day n whose mission the host has flown.
  void flown(std::string_view slot, int n) {
    // Flying changes the savedata copy, so a test that edits that copy does so after this call.
    prepared_career(slot, n);
    fly();
  }
  // The first row is 1-based, and first + count - 1 must not go past the last row of the screen.
  std::vector<std::string> screen_rows_from(int first, int count) {
    const auto r = rows();
    return {r.begin() + first - 1, r.begin() + first - 1 + count};
  }
};

// Continue screen -----------------------------------------------------------------------

TEST_F(Step, ContinueScreen_RowsForEachModeAndDay) {
  // Day 1 is May 10th, so 5 is May 14th and 46 is June 24th. A career not flown offers its
  // prepared day again, a flown one the next flagged day: prepared on 5, they show May 14th and
  // May 15th. The warning depends on the offered day being the last, and its row differs between
  // the two modes.
  const struct {
    const char *what;
    std::function<void(Step &)> career;
    bool new_career;
    std::vector<std::string> rows_5_to_11;
    int red_row; // 0: none
  } cases[] = {
      {"new career",
       [](Step &t) { t.created_career("CareerGA"); },
       true,
       {"", " The campaign will start on May 10th 1940", "", " Continue ? <Y/N>", "", "", ""},
       0},
      {"not flown",
       [](Step &t) { t.prepared_career("CareerGA", 5); },
       false,
       {"", "", "", " The current campaign will continue on May 14th 1940", "", " Continue ? <Y/N>",
        ""},
       0},
      {"flown",
       [](Step &t) { t.flown("CareerGA", 5); },
       false,
       {"", "", " The next mission will be on May 15th 1940", "", " Continue ? <Y/N>", "", ""},
       0},
      {"flown, last mission",
       [](Step &t) { t.flown("CareerGA", 45); },
       false,
       {"", " Warning : this is your last mission, take care ...", "",
        " The next mission will be on June 24th 1940", "", " Continue ? <Y/N>", ""},
       6},
      {"not flown, last mission",
       [](Step &t) { t.prepared_career("CareerGA", 46); },
       false,
       {"", "", "", " Warning : this is your last mission, take care ...",
        " The current campaign will continue on June 24th 1940", "", " Continue ? <Y/N>"},
       8},
  };
  each_case(cases, [&](const auto &c) {
    SCOPED_TRACE(c.what);
    c.career(*this);
    // No key is queued, so the run stops at the question and leaves the screen as the player would
    // see it.
    const StepOutcome outcome = c.new_career ? run_new_career("Hans Test", 3) : run_continue();
    EXPECT_EQ(outcome.kind, StepOutcome::waiting_for_keys);
    EXPECT_EQ(rows()[2].substr(0, 11), "  *****    ");
    EXPECT_EQ(screen_rows_from(5, 7), c.rows_5_to_11);
    if (c.red_row) {
      EXPECT_EQ(m.screen().cell(c.red_row, 2).colour, 4);
    }
    const int question = row_of(" Continue ?");
    // In " Continue ? <Y/N>" column 14 is the Y and column 15 the slash, so the highlight has to
    // end right after the letter.
    EXPECT_EQ(m.screen().cell(question, 14).colour, 14);
    EXPECT_EQ(m.screen().cell(question, 15).colour, 7);
    EXPECT_TRUE(m.commands.empty()) << "nothing runs before the answer";
  });
}

TEST_F(Step, ContinueScreen_OtherKeysAreIgnored) {
  flown("CareerGA", 5);
  m.type("xq\r");
  // The key is a zero byte followed by H. The explicit length is needed because a plain C string
  // would end at the zero.
  m.press(std::string("\0H", 2));
  EXPECT_EQ(run_continue().kind, StepOutcome::waiting_for_keys);
  EXPECT_TRUE(m.launcher().started.empty());
}

// Flag scan --------------------------------------------------------------------------------

TEST_F(Step, FlownMission_TakesTheNextFlagAndWritesTheDayIndex) {
  flown("CareerGA", 5);
  // The space answers a squadron notice if one appears. Without a notice it is left over, and run
  // drops it.
  m.type("y ");
  const StepOutcome outcome = run_continue();
  ASSERT_EQ(outcome.kind, StepOutcome::started);
  EXPECT_EQ(outcome.started_name, talvorin);
  // The scan finds record 6 at 1 and lowers it to 0, rewriting all four bytes. Record 7 is the
  // next mission's and must stay untouched.
  EXPECT_THAT(flag(6), ElementsAre(0, 0, 0, 0));
  EXPECT_THAT(flag(7), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(bytes(career, cf::current_day_index, 5), ElementsAre(6, 0, 0, 0, 0));
  EXPECT_THAT(bytes(working_copy, hs::mission_date, 4), ElementsAre(6, 7, 4, 14));
  EXPECT_THAT(bytes(career, cf::rank_index_copy, 4), ElementsAre(2, 0, 0, 0))
      << "the savedata copy's rank and the three bytes after it";
}

// Record 1 is lowered before the scan looks for a day. In the first case it goes from 1 to 0 and
// is passed over, so day 6 is taken. In the second it is already 0 and keeps its bytes, while
// record 6 drops from 2 to 1 and still has a mission left for that day.
TEST_F(Step, FlagScan_RecordOneIsLoweredFirstAndAFlagTwoKeepsTheDayIndex) {
  const struct {
    int first_record_flag, day_flag;
    std::vector<int> record_1_after, day_after, day_index_after;
  } cases[] = {
      {1, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, {6, 0, 0, 0, 0}},
      {0, 2, {0, 1, 2, 3}, {1, 2, 3, 4}, {6, 0, 0, 0, 0}},
  };
  each_case(cases, [&](const auto &c) {
    flown("CareerGA", 5);
    set_flags(1, 1, c.first_record_flag);
    set_flags(6, 6, c.day_flag);
    m.type("y ");
    ASSERT_EQ(run_continue().kind, StepOutcome::started);
    EXPECT_EQ(flag(1), c.record_1_after);
    EXPECT_EQ(flag(6), c.day_after);
    EXPECT_EQ(bytes(career, cf::current_day_index, 5), c.day_index_after);
    EXPECT_THAT(bytes(working_copy, hs::mission_date, 1), ElementsAre(6));
  });
}

// The first lowering leaves a 1 in record 1, so the scan stops there, lowers it again and prepares
// day 1. Record 6 is not reached.
TEST_F(Step, FlagScan_RecordOneFlaggedTwoIsTheNextDay) {
  flown("CareerGA", 5);
  set_flags(1, 1, 2);
  m.type("y ");
  ASSERT_EQ(run_continue().kind, StepOutcome::started);
  EXPECT_THAT(flag(1), ElementsAre(0, 0, 0, 0)) << "lowered twice";
  EXPECT_THAT(flag(6), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(bytes(career, cf::current_day_index, 5), ElementsAre(1, 0, 0, 0, 0));
}

// Day 46 is the last day, but a flag of 2 means that a mission remains after this one. The first
// run therefore lowers it to 1 without a warning or an end mark; the 170 and the career-over value
// come when the flag goes from 1 to 0.
TEST_F(Step, TwoMissionsOnTheLastDay_OnlyTheSecondIsTheLastMission) {
  flown("CareerGA", 45);
  set_flags(46, 46, 2);
  m.type("y ");
  ASSERT_EQ(run_continue().kind, StepOutcome::started);
  EXPECT_EQ(row_of(" Warning"), 0);
  EXPECT_THAT(flag(46), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(bytes(career, cf::current_day_index, 5), ElementsAre(46, 0, 0, 0, 0));
  EXPECT_THAT(bytes(working_copy, hs::last_mission, 1), ElementsAre(0));
  EXPECT_THAT(bytes(career, cf::career_over, 4), ElementsAre(0, 1, 2, 3));

  fly();
  // This run stops at the question. It must not store the lowered flag, or the next run would find
  // no mission left in place of the last one.
  ASSERT_EQ(run_continue().kind, StepOutcome::waiting_for_keys);
  EXPECT_EQ(row_of(" Warning : this is your last mission, take care ..."), 6);
  m.type("y ");
  ASSERT_EQ(run_continue().kind, StepOutcome::started);
  EXPECT_THAT(flag(46), ElementsAre(0, 0, 0, 0));
  EXPECT_THAT(bytes(working_copy, hs::last_mission, 1), ElementsAre(170));
  EXPECT_THAT(bytes(career, cf::career_over, 4), ElementsAre(1, 2, 3, 4));
  // Month and day count from zero, so 5 and 23 are June 24th.
  EXPECT_THAT(bytes(working_copy, hs::mission_date, 4), ElementsAre(46, 7, 5, 23));
}

TEST_F(Step, LastMission_OnlyByte145218OfTheSaveChanges) {
  flown("CareerGA", 45);
  const std::string before = read_host_file(savedata_copy);
  m.type("y ");
  ASSERT_EQ(run_continue().kind, StepOutcome::started);
  // The expected neighbours come from the savedata copy, because the step copies that file over
  // the working copy before it writes. The byte before the mark and the four after it must come
  // through unchanged.
  EXPECT_THAT(bytes(working_copy, hs::last_mission - 1, 6),
              ElementsAre(static_cast<unsigned char>(before[hs::last_mission - 2]), 170,
                          static_cast<unsigned char>(before[hs::last_mission]),
                          static_cast<unsigned char>(before[hs::last_mission + 1]),
                          static_cast<unsigned char>(before[hs::last_mission + 2]),
                          static_cast<unsigned char>(before[hs::last_mission + 3])));
}

// With 19 to 24 unflagged the scan stops at record 25 and lowers it, but the day is then cut to
// the last day, 20. May 10th plus 19 days is May 29th, stored as 4 and 28, and the mission is
// marked as the last.
TEST_F(Step, AFlagBeyondTheLastDay_PreparesTheLastDay) {
  flown("CareerGA", 18);
  set_bytes(career, cf::last_day_index, {20});
  set_flags(19, 24, 0);
  m.type("y ");
  ASSERT_EQ(run_continue().kind, StepOutcome::started);
  EXPECT_THAT(flag(25), ElementsAre(0, 0, 0, 0));
  EXPECT_THAT(bytes(career, cf::current_day_index, 5), ElementsAre(20, 0, 0, 0, 0));
  EXPECT_THAT(bytes(working_copy, hs::mission_date, 4), ElementsAre(20, 7, 4, 28));
  EXPECT_THAT(bytes(working_copy, hs::last_mission, 1), ElementsAre(170));
}

// A zero here switches the limit off. Taken as a real limit it would cut day 46 down to 0; instead
// day 46 is prepared with no warning and no end mark.
TEST_F(Step, LastDayIndexZero_IsNoLastDay) {
  flown("CareerGA", 45);
  set_bytes(career, cf::last_day_index, {0});
  m.type("y ");
  ASSERT_EQ(run_continue().kind, StepOutcome::started);
  EXPECT_EQ(row_of(" Warning"), 0);
  EXPECT_THAT(bytes(career, cf::current_day_index, 1), ElementsAre(46));
  EXPECT_THAT(bytes(working_copy, hs::last_mission, 1), ElementsAre(0));
}

TEST_F(Step, NoFlagLeftInRecordsOneTo46_EndsTheCampaignWithoutAQuestion) {
  flown("CareerGA", 40);
  set_flags(41, 46, 0);
  // The scan ends at record 46, so this flag neither prolongs the campaign nor gets lowered.
  set_flags(47, 47, 1); // never examined
  const auto state_before = read_host_file(state);
  const StepOutcome outcome = run_continue();
  ASSERT_EQ(outcome.kind, StepOutcome::started);
  EXPECT_EQ(outcome.started_name, main_menu);
  // The four bytes of the career in use are zeroed and the fifth, which belongs to the next entry,
  // is kept.
  EXPECT_THAT(bytes(state, common::listor::career_in_use, 5),
              ElementsAre(0, 0, 0, 0, state_before[4]));
  EXPECT_THAT(m.clock_script().pauses, ElementsAre(500000));
  for (const std::string &r : rows())
    EXPECT_EQ(r, "") << "the screen stays as the step's clear left it";
  // This copy is the sole command on this path: the save is not fetched from savedata and no day
  // is prepared.
  EXPECT_THAT(m.commands, ElementsAre("COPY " + std::string(addon) + "TARNAMGA.fil " +
                                      std::string(host) + "Tarnames.str"));
  EXPECT_THAT(flag(47), ElementsAre(1, 2, 3, 4));
  // The rank is still taken over into the career file although no further mission follows.
  EXPECT_THAT(bytes(career, cf::rank_index_copy, 4), ElementsAre(2, 0, 0, 0));
}

// N and Y: nothing before the answer is lost --------------------------------------------------

TEST_F(Step, No_InContinueModeChangesNoFile) {
  // The three cases reach the question by different ways, the last of them with the warning on
  // screen. The next day and the lowered flag must not be on disk yet, since after N every file of
  // the installation is compared.
  const struct {
    const char *what;
    int n;
    bool flown;
  } cases[] = {{"not flown", 5, false}, {"flown", 5, true}, {"last mission", 45, true}};
  each_case(cases, [&](const auto &c) {
    SCOPED_TRACE(c.what);
    prepared_career("CareerGA", c.n);
    if (c.flown)
      fly();
    const auto before = snapshot();
    m.type("n");
    EXPECT_EQ(run_continue().kind, StepOutcome::restarted);
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(m.commands.empty());
  });
}

TEST_F(Step, NotFlown_PreparesTheSameDayAgain) {
  prepared_career("CareerGA", 5);
  m.type("y ");
  ASSERT_EQ(run_continue().kind, StepOutcome::started);
  // Nothing was flown, so the flag for day 6 is not used up and the date stays on day 5, May 14th.
  EXPECT_THAT(flag(6), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(bytes(career, cf::current_day_index, 5), ElementsAre(5, 0, 0, 0, 0));
  EXPECT_THAT(bytes(working_copy, hs::mission_date, 4), ElementsAre(5, 7, 4, 13));
  EXPECT_EQ(m.commands[0],
            "COPY " + std::string(addon) + "TARNAMGA.fil " + std::string(host) + "Tarnames.str");
  // The working copy is fetched afresh from savedata before the day is written into it, so
  // leftovers of an earlier preparation do not survive.
  EXPECT_EQ(m.commands[1], "COPY " + std::string(host) + "savedata\\CareerXX.sve " +
                               std::string(addon) + "CareerXX.sve");
}

// The day into the career file and the save -----------------------------------------------

TEST_F(Step, NextDay_WritesTheDayRecordIntoTheSaveAndTheCareerFile) {
  flown("CareerGA", 15);
  // Distinct marker bytes show how wide each write is. The 0xEE bytes have to be replaced, while
  // the numbered ones behind them have to stay.
  set_bytes(savedata_copy, hs::rank_index, {4, 0x61, 0x62, 0x63});
  set_bytes(savedata_copy, hs::rank_index_copy, {0xEE, 0x39, 0x3A, 0x3B, 0x3C});
  set_bytes(savedata_copy, hs::prepared_day_bytes, {0xEE, 0xEE, 0xEE, 0x49, 0x4A, 0x4B, 0x4C});
  m.type("y ");
  ASSERT_EQ(run_continue().kind, StepOutcome::started);
  // Day 16: squadron block 1, 1, 16, 0x5A, 0xA5, type 16, base 2.
  EXPECT_THAT(bytes(working_copy, hs::squadron_block, 9),
              ElementsAre(1, 1, 16, 0x5A, 0xA5, 16, 2, 0x11, 0x22));
  EXPECT_THAT(bytes(career, cf::previous_type, 4), ElementsAre(16, 2, 0x11, 0x22));
  EXPECT_EQ(bytes(working_copy, hs::mission_cleared, 72), std::vector<int>(72, 0));
  EXPECT_THAT(bytes(working_copy, hs::prepared_day_bytes, 7),
              ElementsAre(16, 0x31, 0x77, 0x49, 0x4A, 0x4B, 0x4C));
  // In the save the rank 4 replaces one byte and the next four remain. The career file instead
  // receives the rank together with the three bytes after it in the save, 0x61 to 0x63.
  EXPECT_THAT(bytes(working_copy, hs::rank_index_copy, 5), ElementsAre(4, 0x39, 0x3A, 0x3B, 0x3C));
  EXPECT_THAT(bytes(career, cf::rank_index_copy, 4), ElementsAre(4, 0x61, 0x62, 0x63));
  EXPECT_EQ(read_host_file(savedata_copy), read_host_file(working_copy));
}

TEST_F(Step, TargetPatches_LandAtTheirRadix255Positions) {
  flown("CareerGA", 4); // day 5: five entries
  m.type("y ");
  ASSERT_EQ(run_continue().kind, StepOutcome::started);
  for (int j = 1; j <= 5; ++j) {
    // The sample's entry j for day 5 points at 130500 + 10 * j, so entry 2 lands at 130520. Each
    // entry brings eight bytes, in two groups of four.
    const std::int64_t p = 130000 + 500 + 10 * j;
    EXPECT_EQ(bytes(working_copy, p, 8), (std::vector<int>{0x54, 5, j, 1, 0x50, 5, j, 1}))
        << "entry " << j;
  }
}

TEST_F(Step, TargetPatches_CountAboveFiveAndPositionZeroAreLeftOut) {
  flown("CareerGA", 4);
  // Day 5's count 7: entries 6 and 7 would be day 6's record bytes. Entry 2 names 0.
  set_bytes(patches, tp::entry_count(5), {7});
  set_bytes(patches, tp::entry(5, 2), {0, 0, 0});
  // Day 6's first entry is given a valid position and recognisable bytes, so that a loop running
  // past day 5's five entries would leave a trace at that position.
  set_bytes(patches, tp::entry(6, 1), {1, 2, 2, 0, 0xA1, 0xA2, 0xA3, 0xA4});
  const std::int64_t beyond = tp::patch_position(1, 2, 2);
  const auto untouched = bytes(savedata_copy, beyond, 8);
  m.type("y ");
  ASSERT_EQ(run_continue().kind, StepOutcome::started);
  EXPECT_EQ(bytes(working_copy, beyond, 8), untouched);
  EXPECT_EQ(bytes(working_copy, 130520, 8), bytes(savedata_copy, 130520, 8));
  // Entry 3 still lands: a count above five is cut to five, not refused, and an entry with
  // position 0 is skipped without ending the loop.
  EXPECT_EQ(bytes(working_copy, 130530, 8), (std::vector<int>{0x54, 5, 3, 1, 0x50, 5, 3, 1}));
}

TEST_F(Step, EventEntry_FollowsAMoveOfTheSquadron) {
  const struct {
    // A status of 4 is first taken back, to 1 for entry 1 and to 0 for the others, and its base
    // byte is cleared. If the squadron then moves, a status of 0 or 1 becomes 4 with the new base.
    // So on day 16 entry 1 goes from 4 to 1 and back to 4 with base 2, while a status of 2 keeps
    // both its bytes.
    int n, k, status;
    std::vector<int> status_and_base_after; // bytes e and e + 12
  } cases[] = {
      {15, 1, 0, {4, 2}}, // base 1 to 2: the entry takes the new base
      {15, 1, 4, {4, 2}}, // status 4 becomes 1 for the first entry, then 4 again
      {10, 1, 4, {1, 0}}, // no move
      {10, 3, 4, {0, 0}}, {15, 3, 2, {2, 9}}, // status above 1: kept
  };
  each_case(cases, [&](const auto &c) {
    prepared_career("CareerGA", c.n);
    sample::HostFlight flight;
    flight.event_index = c.k;
    fly(flight);
    const std::int64_t e = hs::event_entry(c.k);
    set_bytes(savedata_copy, e, {c.status, 0x71, 0x72, 0x73, 0x74});
    // The base byte starts at 9, a value no case writes, so a 9 afterwards means that it was left
    // alone.
    set_bytes(savedata_copy, e + 12, {9, 0x7D, 0x7E, 0x7F, 0x70});
    m.type("y ");
    ASSERT_EQ(run_continue().kind, StepOutcome::started);
    EXPECT_EQ(bytes(working_copy, e, 1)[0], c.status_and_base_after[0]);
    EXPECT_THAT(bytes(working_copy, e + 1, 4), ElementsAre(0x71, 0x72, 0x73, 0x74));
    EXPECT_EQ(bytes(working_copy, e + 12, 1)[0], c.status_and_base_after[1]);
    EXPECT_THAT(bytes(working_copy, e + 13, 4), ElementsAre(0x7D, 0x7E, 0x7F, 0x70));
  });
}

TEST_F(Step, EventIndexZero_WritesNothingBeforeTheEventTable) {
  prepared_career("CareerGA", 15);
  sample::HostFlight flight;
  flight.event_index = 0;
  fly(flight);
  // Index 0 means no entry. Day 16 brings a move and the status is 4, so treating 0 as an entry
  // would change the first byte and the one 12 further on; the 16 bytes compared cover both.
  set_bytes(savedata_copy, hs::event_entry(0), {4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  const auto before = bytes(savedata_copy, hs::event_entry(0), 16);
  m.type("y ");
  ASSERT_EQ(run_continue().kind, StepOutcome::started);
  EXPECT_EQ(bytes(working_copy, hs::event_entry(0), 16), before);
}

// Squadron notices --------------------------------------------------------------------------

TEST_F(Step, Notices_MoveAndReequipment) {
  // A changed base and a changed location marker each bring up the move notice. Day 21 has marker
  // 2 and the same base as day 20, so a stored 7 is enough for it. The re-equipment notice is one
  // row shorter, and its name is cut to 8 characters: Messerschm appears as Messersc.
  const struct {
    const char *what;
    int n;
    int last_location_marker;
    std::vector<std::string> notice_rows;
  } cases[] = {
      {"move",
       15,
       0,
       {" Please note :", " Your squadron has been moved to Saint-Trond", "", "",
        " Hit a key to continue"}},
      {"base-only move",
       37,
       2,
       {" Please note :", " Your squadron has been moved to Guise", "", "",
        " Hit a key to continue"}},
      {"a marker that differs, same base",
       20,
       7,
       {" Please note :", " Your squadron has been moved to Saint-Trond", "", "",
        " Hit a key to continue"}},
      {"re-equipment",
       29,
       2,
       {" Please note :", " Your squadron has been reequipped with Messersc", "",
        " Hit a key to continue", ""}},
  };
  each_case(cases, [&](const auto &c) {
    SCOPED_TRACE(c.what);
    flown("CareerGA", c.n);
    set_bytes(value_table, common::tpn::last_location_marker, {c.last_location_marker});
    set_bytes(career, cf::day_record_byte(30, cf::aircraft_name),
              {'M', 'e', 's', 's', 'e', 'r', 's', 'c', 'h', 'm', 0});
    // Without a second key the run stops at the notice, so the checks see what has already
    // happened by then.
    m.type("y");
    ASSERT_EQ(run_continue().kind, StepOutcome::waiting_for_keys);
    const int first = row_of(" Please note :");
    ASSERT_NE(first, 0);
    // The notice stands at index first - 1, so these are the two rows above it, which must be
    // blank.
    EXPECT_EQ(rows()[first - 3], "");
    EXPECT_EQ(rows()[first - 2], "");
    EXPECT_EQ(screen_rows_from(first, 5), c.notice_rows);
    EXPECT_EQ(m.commands.size(), 2u) << "host preparation waits for the key";
    // The new marker is in the table before the key is pressed, copied as four bytes from the
    // record of the day being prepared.
    EXPECT_EQ(bytes(value_table, common::tpn::last_location_marker, 4),
              bytes(career, cf::day_record_byte(c.n + 1, cf::location_marker), 4));
  });
}

TEST_F(Step, Notices_NoneWithoutAChangeAndNoneForANewCareer) {
  // Marker 2 equals that of day 21 and the base does not change either, so one key is enough to
  // get through.
  flown("CareerGA", 20);
  set_bytes(value_table, common::tpn::last_location_marker, {2});
  m.type("y");
  EXPECT_EQ(run_continue().kind, StepOutcome::started);
  EXPECT_EQ(row_of(" Please note"), 0);

  created_career("CareerGA");
  // None of these markers would match, yet a new career neither compares them nor replaces them.
  set_bytes(value_table, common::tpn::last_location_marker, {9, 9, 9, 9});
  m.type("y");
  EXPECT_EQ(run_new_career("Hans Test", 3).kind, StepOutcome::started);
  EXPECT_EQ(row_of(" Please note"), 0);
  EXPECT_THAT(bytes(value_table, common::tpn::last_location_marker, 4), ElementsAre(9, 9, 9, 9));
}

// Refused before the first write --------------------------------------------------------------

TEST_F(Step, WhatWouldStopTheStepHalfway_IsRefusedBeforeAnyFileChanges) {
  // Each case breaks one input that the step would otherwise reach after some files had already
  // been written. It has to end with the given error number while all files are still as they
  // were.
  const struct {
    const char *what;
    std::function<void(Step &)> damage;
    int error;
    bool new_career = false;
  } cases[] = {
      {"day index 0", [](Step &t) { t.set_bytes(t.career, cf::current_day_index, {0}); }, 63, true},
      {"day index 48", [](Step &t) { t.set_bytes(t.career, cf::current_day_index, {48}); }, 63,
       true},
      {"a player type without a PLANES position",
       [](Step &t) { t.set_bytes(t.career, cf::day_record_byte(5, cf::player_type), {6}); }, 63},
      {"a target patch that puts such a type into the save",
       [](Step &t) {
         const auto d = tp::patch_position_digits(hs::player_type - 4);
         // The entry's eight bytes start four before the player type, so the fifth of them, 24,
         // lands on it. The career file's own type is fine here, which means the check has to take
         // the patches into account.
         t.set_bytes(t.patches, tp::entry(5, 1), {d[0], d[1], d[2], 0, 1, 2, 3, 4, 24, 0, 0, 0});
       },
       63},
      {"a command line over 124 characters",
       [](Step &t) {
         // The repeated K40\.. parts still lead to the same folder, so the length is all that is
         // wrong. The zero added below ends the text in the path slot.
         const std::string longer =
             "C:\\Progra~1\\Microp~1\\QUAV40\\K40\\..\\K40\\..\\K40\\..\\K40\\";
         std::string path = longer + std::string(1, '\0');
         std::vector<int> v(path.begin(), path.end());
         t.set_bytes(t.state, common::listor::addon_folder_base + 1, v);
       },
       5},
      {"an empty host folder",
       [](Step &t) { t.set_bytes(t.state, common::listor::host_folder_base + 1, {0}); }, 76},
      {"a host folder that is not there",
       [](Step &t) {
         const std::string path = std::string("C:\\NOWHERE\\") + '\0';
         t.set_bytes(t.state, common::listor::host_folder_base + 1,
                     std::vector<int>(path.begin(), path.end()));
       },
       76},
  };
  each_case(cases, [&](const auto &c) {
    SCOPED_TRACE(c.what);
    if (c.new_career)
      created_career("CareerGA");
    else
      prepared_career("CareerGA", 5);
    c.damage(*this);
    // Taken after the damage, so that the comparison covers just what the step itself does.
    const auto before = snapshot();
    m.type("y ");
    const StepOutcome outcome = c.new_career ? run_new_career("Hans Test", 3) : run_continue();
    EXPECT_EQ(outcome.kind, StepOutcome::run_time_error);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(m.commands.empty());
  });
}

} // namespace
