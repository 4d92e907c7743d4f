// The generated sample installation checked against the layouts of the add-on's files.
#include "sample/sample.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/campaign_data.h"
#include "common/campaign_dates.h"
#include "common/career_file.h"
#include "common/host_save.h"
#include "common/listor.h"
#include "common/skin_tables.h"
#include "common/startup.h"
#include "common/tpn.h"
#include "dos/wildcard.h"
#include "tests/support/test_machine.h"

using namespace testing_support;
using ::testing::ElementsAre;
namespace fs = std::filesystem;
namespace cd = common::campaign_data;
namespace cf = common::career_file;
namespace hs = common::host_save;

namespace {

// The sample installation is built once for the suite and shared by its tests through the two
// static pointers, so a test that wrote to a file would change what the later ones read. Nothing
// here writes to the files directly; the helpers only read them, with positions that count from 1.
struct SampleLayout : ::testing::Test {
  static inline std::unique_ptr<TempDrives> drives;
  static inline std::unique_ptr<sample::SampleLayout> l;

  static void SetUpTestSuite() {
    drives = std::make_unique<TempDrives>();
    sample::make_sample(drives->base());
    l = std::make_unique<sample::SampleLayout>(drives->base());
  }
  static void TearDownTestSuite() {
    // The static pointers outlive the single tests, so they are released here, in the reverse
    // order of their making: the layout, which was made from the drives' base, goes before the
    // drives.
    l.reset();
    drives.reset();
  }

  static int byte(const fs::path &file, std::int64_t p) { return bytes_at(file, p, 1)[0]; }
  // Position 1 is the first byte of the file, hence p - 1 for substr. A field that runs past the
  // end comes back shorter than n, and a start beyond the end throws std::out_of_range, so a file
  // that is too short fails the test either way.
  static std::string text(const fs::path &file, std::int64_t p, std::size_t n) {
    return read_host_file(file).substr(p - 1, n);
  }
  static fs::path addon(std::string_view name) { return l->addon / std::string(name); }
};

TEST_F(SampleLayout, StateFile_CountsEntriesAndPaths) {
  namespace lo = common::listor;
  const fs::path f = addon(lo::file_name);
  EXPECT_EQ(fs::file_size(f), 3200u);
  EXPECT_EQ(byte(f, lo::career_in_use), 0);
  // The slot counts take the side as 1 to 3, whereas the entry positions below take it from 0,
  // which is why the loop passes side_code - 1.
  EXPECT_EQ(byte(f, lo::side_slot_count(1)), 9);
  EXPECT_EQ(byte(f, lo::side_slot_count(2)), 7);
  EXPECT_EQ(byte(f, lo::side_slot_count(3)), 5);
  EXPECT_EQ(text(f, 1281, 8), "CareerFC");
  EXPECT_THAT(bytes_at(f, lo::entry_after_name(0, 1), 3), ElementsAre(0x11, 0x5A, 0xA5));
  for (const auto &slot : cd::campaign_slot_table()) {
    SCOPED_TRACE(slot.name);
    const int s = slot.side_code - 1;
    EXPECT_EQ(text(f, lo::entry_name(s, slot.entry), 8), slot.name);
    // The 74 characters must all lie from blank to '~', so the text has to be padded with blanks:
    // a zero byte inside the field would fail. A byte above 127 fails too, whether char is signed
    // or not.
    const std::string list = text(f, lo::entry_list_text(s, slot.entry), 74);
    EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](char c) { return c >= ' ' && c < 127; }))
        << list;
    EXPECT_NE(list.find(sample::shipped_campaign(slot.name).squadron), std::string::npos);
  }
  const struct {
    std::int64_t base;
    std::string_view path;
  } paths[] = {{lo::host_folder_base, "C:\\Progra~1\\Microp~1\\QUAV40\\"},
               {lo::savedata_folder_base, "C:\\Progra~1\\Microp~1\\QUAV40\\savedata\\"},
               {lo::addon_folder_base, "C:\\Progra~1\\Microp~1\\QUAV40\\K40\\"}};
  // The path starts one byte after its base, and the rest of its slot must be zero to the last
  // byte. The host folder's path has 28 characters, so it fills base + 1 to base + 28 and the
  // zeros begin at base + 29.
  for (const auto &p : paths) {
    EXPECT_EQ(text(f, p.base + 1, p.path.size()), p.path);
    EXPECT_EQ(text(f, p.base + 1 + p.path.size(), lo::path_slot_size - p.path.size()),
              std::string(lo::path_slot_size - p.path.size(), '\0'));
  }
}

TEST_F(SampleLayout, ByteValueTable_ValuesWrapZeroWindowBlockAndDivisor) {
  namespace tpn = common::tpn;
  const fs::path f = addon(tpn::file_name);
  EXPECT_EQ(fs::file_size(f), 2636u);
  // ASSERT rather than EXPECT: one shifted byte would put the whole table out of step, and the
  // first mismatch is enough to show it.
  for (int v = 0; v < 256; ++v)
    ASSERT_EQ(byte(f, tpn::value_position(v)), v);
  // The values start again at 0 after 255, so a read of four bytes that begins at one of the last
  // values still finds the run v, v + 1, v + 2, v + 3, modulo 256.
  EXPECT_THAT(bytes_at(f, tpn::after_255, 3), ElementsAre(0, 1, 2));
  // The position of a value v yields v and its successors, so this line also pins
  // filler_aircraft_type to 31, the type that the candidates test further down excludes.
  EXPECT_THAT(bytes_at(f, tpn::value_position(tpn::filler_aircraft_type), 4),
              ElementsAre(31, 32, 33, 34));
  EXPECT_THAT(bytes_at(f, tpn::last_location_marker, 4), ElementsAre(0, 0, 0, 0));
  EXPECT_THAT(bytes_at(f, tpn::zero_window, 4), ElementsAre(0, 0, 0, 0));
  EXPECT_THAT(bytes_at(f, tpn::no_enemy_divisor, 4), ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(byte(f, tpn::host_save_block), 0x80);
  // The block counts up from 0x80 and starts again after 128 bytes. The last byte lies 2636 - 1581
  // = 1055 bytes after the first, and 1055 % 128 = 31, so it is 0x80 + 31 = 0x9F.
  EXPECT_EQ(byte(f, tpn::host_save_block_end), 0x80 + (2636 - 1581) % 128);
}

TEST_F(SampleLayout, SkinSettings_RecordKHoldsTypeKMinus1AndItsCount) {
  namespace sk = common::skin_tables;
  const fs::path f = addon(sk::file_name);
  EXPECT_EQ(fs::file_size(f), 480u);
  for (int k = 1; k <= sk::record_count; ++k)
    EXPECT_EQ(byte(f, sk::type_code_position(k)), k - 1) << k;
  // A count of 0 is a valid setting, as record 27 shows. Record 17 can be followed into the raw
  // bytes at the end of this test: type 16 stands at position 257 and its count of 3 at 259.
  const struct {
    int record, count;
  } counts[] = {{1, 3},  {7, 4},  {8, 4},  {10, 2}, {12, 3},
                {17, 3}, {18, 1}, {25, 4}, {27, 0}, {30, 3}};
  for (const auto &c : counts)
    EXPECT_EQ(byte(f, sk::count_position(c.record)), c.count) << c.record;
  // As K5's write leaves a record: n, n, n + 1, n + 2, n + 3.
  EXPECT_THAT(bytes_at(f, 257, 8), ElementsAre(16, 0, 3, 3, 4, 5, 6, 0));
}

TEST_F(SampleLayout, SkinFolders_Subfolders1To9WithTheirTwoFiles) {
  for (const auto &entry : common::skin_tables::distinct_skin_folders())
    for (int d = 1; d <= 9; ++d) {
      // Each file's text names its own folder and subfolder, so a copy in the host folder still
      // tells which skin was installed: HURR\3\PHURR.TPC holds "SKIN HURR 3".
      const std::string f(entry.folder), sub = std::to_string(d);
      EXPECT_EQ(read_host_file(addon(f) / sub / ("P" + f + ".TPC")),
                "SKIN " + f + " " + sub + "\r\n");
      EXPECT_EQ(read_host_file(addon(f) / sub / ("P" + f + ".3DZ")),
                "MODEL " + f + " " + sub + "\r\n");
    }
  // Nine is the upper bound as well: a tenth subfolder must not exist.
  EXPECT_FALSE(fs::exists(addon("HURR") / "10"));
}

TEST_F(SampleLayout, CareerTemplates_47DayRecordsOfTheirDateAndCalendar) {
  for (const sample::CampaignProfile &p : sample::shipped_campaigns()) {
    SCOPED_TRACE(p.slot);
    const fs::path f = addon(p.slot + ".fil");
    EXPECT_EQ(fs::file_size(f), 3136u);
    EXPECT_EQ(byte(f, cf::side_code), p.side_code);
    EXPECT_EQ(byte(f, cf::current_day_index), 1);
    // The career ends on day 46 although the file has 47 day records. The loop below checks them
    // all, the one after the last day included.
    EXPECT_EQ(byte(f, cf::last_day_index), 46);
    // The flag is the first of the four bytes; the other three continue its run. A career that is
    // over reads 1, 2, 3, 4 here.
    EXPECT_THAT(bytes_at(f, cf::career_over, 4), ElementsAre(0, 1, 2, 3));
    EXPECT_LE(p.squadron.size(), 22u);
    // The name is ended by a zero byte directly behind its last character: "I./JG 27" has 8
    // characters, so the zero stands at squadron_text + 8.
    EXPECT_EQ(byte(f, cf::squadron_text + p.squadron.size()), 0);
    EXPECT_THAT(bytes_at(f, cf::previous_type, 4), ElementsAre(p.first_type, 1, 0x11, 0x22));
    for (int k = 1; k <= cf::day_record_count; ++k) {
      SCOPED_TRACE(k);
      std::string date;
      common::campaign_dates::day_index_lookup(k, date);
      // Two lookups have to meet: the date text found from the record's number and the one found
      // from the month and day bytes stored in the record. A record written for the wrong day
      // fails here.
      EXPECT_EQ(
          common::campaign_dates::date_key_lookup(byte(f, cf::day_record_byte(k, cf::month_byte)),
                                                  byte(f, cf::day_record_byte(k, cf::day_byte))),
          date);
      const int type = byte(f, cf::day_record_byte(k, cf::player_type));
      // The schedule has three turning points, and the campaign session relies on them: a new base
      // on days 16 and 38 and the second aircraft type from day 30 on. A change here has to be
      // made there too.
      EXPECT_EQ(type, k < 30 ? p.first_type : p.second_type);
      EXPECT_TRUE(cd::planes::player_plane(type));
      EXPECT_EQ(byte(f, cf::day_record_byte(k, cf::base_code)), k <= 15 ? 1 : k <= 37 ? 2 : 3);
      // The marker tells only the first base from the later ones: it stays 2 when the base changes
      // from 2 to 3 on day 38.
      EXPECT_EQ(byte(f, cf::day_record_byte(k, cf::location_marker)), k <= 15 ? 0 : 2);
      // The selector runs through 1 to 5 and starts again: day 5 gives 5, day 6 gives 1 and day 47
      // gives 1 + 46 % 5 = 2.
      EXPECT_EQ(byte(f, cf::day_record_byte(k, cf::briefing_selector)), 1 + (k - 1) % 5);
      EXPECT_THAT(bytes_at(f, cf::mission_flag_position(k), 4), ElementsAre(0, 0, 0, 0));
      const std::string name = text(f, cf::day_record_byte(k, cf::aircraft_name), 11);
      EXPECT_NE(name[0], '\0');
    }
  }
}

TEST_F(SampleLayout, CareerTemplates_AReequipmentShowsInTheNoticesEightCharacters) {
  for (const sample::CampaignProfile &p : sample::shipped_campaigns()) {
    // Names that differ only after the eighth character would give the same notice before and
    // after the change. "Bf109E-4" just fits with its 8 characters. Campaigns that keep their type
    // have nothing to tell apart.
    if (p.first_type != p.second_type) {
      EXPECT_NE(sample::aircraft_name(p.first_type).substr(0, 8),
                sample::aircraft_name(p.second_type).substr(0, 8))
          << p.slot;
    }
  }
  // 11 is also the width of the aircraft name field read from the day records above.
  for (const sample::CampaignProfile &p : sample::shipped_campaigns())
    for (int t : {p.first_type, p.second_type})
      EXPECT_LE(sample::aircraft_name(t).size(), 11u);
}

TEST_F(SampleLayout, HostSaveTemplates_LongEnoughCurrentCareerAndSentinels) {
  for (const auto &slot : cd::campaign_slot_table()) {
    const fs::path f = addon(std::string(slot.name) + ".sve");
    // The size is a lower bound, not an exact value: a template may be longer.
    EXPECT_GE(fs::file_size(f), 150635u) << slot.name;
    EXPECT_NE(byte(f, hs::current_career_flag), 0) << slot.name;
  }
  const fs::path f = addon("CareerGA.sve");
  // The length 9 is given because a plain literal would end at its zero byte, and the terminator
  // is part of what is checked.
  EXPECT_EQ(text(f, hs::pilot_name, 9), std::string("TEMPLATE\0", 9));
  // The marks from here on are not zero, so a byte that a program has cleared can be told from one
  // it has left alone.
  EXPECT_EQ(byte(f, hs::mission_day), 0xEE);
  EXPECT_EQ(byte(f, hs::airfield_image), 0xAA);
  EXPECT_EQ(byte(f, hs::no_enemy_divisor), 0xAA);
  EXPECT_EQ(byte(f, hs::start_cleared), 0xCC);
  EXPECT_EQ(byte(f, hs::mission_cleared_end), 0xDD);
  EXPECT_THAT(bytes_at(f, hs::base_code + 1, 2), ElementsAre(0x11, 0x22));
  // The 14 zeros cover 149252 to 149265 and stop two bytes short of the first event entry at
  // 149268.
  EXPECT_THAT(bytes_at(f, hs::event_entry(1) - 16, 14), ::testing::Each(0)); // 149252..
  EXPECT_THAT(bytes_at(f, hs::rank_index, 4), ElementsAre(0xEE, 0, 0, 0));
  // Base records: bases 1..3, a zero flag, a wrong second key, the loop's last record.
  const struct {
    // The keys of base n are 0x40 + n and 0x80 + n. Record 12 has the right keys of base 1 but no
    // flag, and record 13 has the flag but joins base 1's first key to base 2's second, so a
    // search has to test all three bytes. Record 14 is an empty one.
    int r, flag, first, second;
  } records[] = {{0, 1, 0x41, 0x81},  {4, 1, 0x42, 0x82},  {11, 1, 0x43, 0x83},
                 {12, 0, 0x41, 0x81}, {13, 1, 0x41, 0x82}, {4005, 1, 0x41, 0x81},
                 {14, 0, 0, 0}};
  for (const auto &b : records) {
    SCOPED_TRACE(b.r);
    EXPECT_EQ(byte(f, hs::base_record_flag(b.r)), b.flag);
    EXPECT_THAT(bytes_at(f, hs::base_record_key(b.r), 2), ElementsAre(b.first, b.second));
  }
  EXPECT_THAT(bytes_at(f, hs::base_record_value(4005), 4), ::testing::Each(0xEE));
}

TEST_F(SampleLayout, TargetPatches_Radix255PositionsInTheQuietRegion) {
  auto m = drives->machine();
  const std::string name = "\\Program Files\\Microprose Software\\QUAV40\\K40\\CareerBE.tgt";
  const fs::path f = addon("CareerBE.tgt");
  EXPECT_EQ(fs::file_size(f), 3762u);
  namespace tp = cd::target_patch;
  for (int d = 1; d <= 47; ++d) {
    SCOPED_TRACE(d);
    const int count = byte(f, tp::entry_count(d));
    // Day 5 has the most entries and day 47 none; the others follow d % 3, so day 3 is empty as
    // well, day 4 has one entry and day 8 has two.
    EXPECT_EQ(count, d == 5 ? 5 : d == 47 ? 0 : d % 3);
    for (int j = 1; j <= count; ++j) {
      const tp::PatchEntry e = tp::read_patch_entry(*m, name, d, j);
      // With at most five entries a day, 10 * j stays below the step of 100 between days, so no
      // two entries share a position. They run from 130110 for day 1 to 134610 for day 46.
      EXPECT_EQ(e.position, 130000 + 100 * d + 10 * j);
      // Day and entry number are part of the value, so a patch applied from the wrong entry shows
      // itself. The first byte, 0x54 or 0x50, tells the two values apart.
      EXPECT_EQ(e.first_value, std::string({'\x54', char(d), char(j), 21}));
      EXPECT_EQ(e.second_value, std::string({'\x50', char(d), char(j), 21}));
    }
  }
  // The position is stored lowest digit first: 105 + 1 * 255 + 2 * 65025 = 130410, which is 130000
  // + 100 * 4 + 10 * 1.
  EXPECT_THAT(bytes_at(f, tp::entry(4, 1), 3), ElementsAre(105, 1, 2));
}

TEST_F(SampleLayout, CandidatesBaseKeysAndAirfield) {
  namespace pl = cd::planes;
  const fs::path planes = addon(pl::file_name("GA"));
  EXPECT_EQ(fs::file_size(planes), 18048u);
  for (const auto &s : pl::planes_slot_table())
    EXPECT_EQ(byte(planes, s.position), s.type_code);
  EXPECT_THAT(bytes_at(planes, 33, 3), ElementsAre(0, 0, 0));
  for (int d : {1, 2, 47})
    for (int j = 1; j <= pl::ai_slot_count; ++j) {
      // Odd days have one candidate and even days three, so days 1 and 47 cover the single choice
      // and day 2 the real one.
      EXPECT_EQ(byte(planes, pl::candidate_count(d, j)), d % 2 ? 1 : 3);
      // The loop goes up to max_candidates, beyond the count, so the filler type 31 may not stand
      // in the unused places either.
      for (int r = 1; r <= pl::max_candidates; ++r)
        EXPECT_NE(byte(planes, pl::candidate(d, j, r)), 31);
    }
  // Day 1 has a count of 1, so these are the only candidates that count for slots 14, 15 and 25.
  EXPECT_EQ(byte(planes, pl::candidate(1, 14, 1)), 15);
  EXPECT_EQ(byte(planes, pl::candidate(1, 15, 1)), 16);
  EXPECT_EQ(byte(planes, pl::candidate(1, 25, 1)), 28);

  const fs::path tarbase = addon(cd::tarbase::file_name);
  EXPECT_EQ(fs::file_size(tarbase), 40u);
  // The keys follow the rule of the save's base records, 0x40 + n and 0x80 + n: the first row has
  // 0x40 and 0x80, and base 4 has 0x44 and 0x84.
  EXPECT_THAT(bytes_at(tarbase, 1, 8), ElementsAre(0, 0x40, 0x80, 0, 0xB1, 0xB2, 0xB3, 0xB4));
  EXPECT_THAT(bytes_at(tarbase, cd::tarbase::first_key(4), 2), ElementsAre(0x44, 0x84));

  const std::string airfield = read_host_file(l->common / "airfield.dat");
  EXPECT_EQ(airfield.size(), 7128u);
  // Without a zero byte in the file, a zero read from it can only mean that the read went wrong.
  EXPECT_EQ(airfield.find('\0'), std::string::npos);
}

TEST_F(SampleLayout, MedalFolders_OneFileMatchingEachPatternInOrder) {
  for (std::string_view side : {"G", "F", "B"}) {
    const fs::path folder = l->common / cd::side_medal_folder(side);
    std::vector<std::string> names;
    // A directory is listed in no fixed order, so the names are collected first and a pattern may
    // match any of them.
    for (const auto &e : fs::directory_iterator(folder))
      names.push_back(e.path().filename().string());
    EXPECT_EQ(names.size(), 21u);
    for (std::string_view pattern : cd::decoration_patterns())
      EXPECT_TRUE(
          std::any_of(names.begin(), names.end(),
                      [&](const std::string &n) { return dos::wildcard_match(pattern, n); }))
          << folder << " " << pattern;
  }
}

TEST_F(SampleLayout, DayFilesAndOrigins) {
  for (int k = 1; k <= 47; ++k)
    EXPECT_TRUE(fs::exists(addon(cd::front_line_file(k)))) << k;
  // The texts name their origin, ADDON or HOST-ORIGINAL, so a test can tell whether a host file
  // was replaced. The 13 fits a hexadecimal day number: with May 10th as day 1, May 28th is day
  // 19, or 0x13.
  EXPECT_EQ(read_host_file(addon("Frntli13.dat")), "ADDON FRONTLINE 13 May 28th 1940\r\n");
  EXPECT_EQ(read_host_file(addon("TARNA2GA.fil")), "ADDON TARNA2GA\r\n");
  EXPECT_EQ(read_host_file(addon("BRIEFXXL.STR")), "ADDON BRIEFING L\r\n");
  EXPECT_EQ(read_host_file(addon("Sidetxt1.E$$")), "ADDON STRINGSET E 1\r\n");
  EXPECT_EQ(read_host_file(l->common / "MainB.pic"), "ADDON MAINB\r\n");
  EXPECT_EQ(read_host_file(l->host / "Frntline.dat"), "HOST-ORIGINAL Frntline.dat\r\n");
  EXPECT_EQ(read_host_file(l->savedata / "CareerXX.fil"),
            "HOST-ORIGINAL savedata CareerXX.fil\r\n");
  // No career is in progress in a new sample, so neither the save nor the career file of one may
  // be there yet.
  EXPECT_FALSE(fs::exists(l->savedata / "CareerXX.sve"));
  EXPECT_FALSE(fs::exists(addon("CareerXX.fil")));
}

// 8.3 names, one spelling per file, no empty file; only the host's long-named folders
// above the host folder are exempt from 8.3.
TEST_F(SampleLayout, EveryNameIsEightThreeInOneSpellingAndNoFileIsEmpty) {
  const std::set<std::string> long_names{"Program Files", "Program Files (x86)",
                                         "Microprose Software", "Microprose Sports"};
  auto lower = [](std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  std::map<fs::path, std::set<std::string>> seen;
  for (const auto &e : fs::recursive_directory_iterator(l->drive_c)) {
    const std::string name = e.path().filename().string();
    // The host's file system may keep two names that differ only in case, while DOS sees one. The
    // set is kept per folder, and insert reports the second spelling. This comes before the
    // exemption below, so long names are checked as well.
    EXPECT_TRUE(seen[e.path().parent_path()].insert(lower(name)).second) << e.path();
    if (e.is_regular_file()) {
      EXPECT_GT(e.file_size(), 0u) << e.path();
    }
    if (long_names.count(name))
      continue;
    const auto dot = name.find('.');
    const std::string stem = name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    // The extension is all that follows the first dot, so "a.b.c" gives "b.c", which is short
    // enough and fails only because of its own dot. A name that begins with a dot has an empty
    // stem and fails too.
    EXPECT_TRUE(stem.size() >= 1 && stem.size() <= 8 && ext.size() <= 3 &&
                ext.find('.') == std::string::npos)
        << e.path();
  }
}

// The programs' way in: the short-name paths of ListOR.fil reach the long-named folders.
TEST_F(SampleLayout, ReadThroughTheMachine_ThePathsLeadToTheFiles) {
  auto m = drives->machine("\\PROGRA~1\\MICROP~1\\QUAV40\\K40");
  const common::FolderPaths paths = common::folder_path_loader(*m);
  EXPECT_EQ(paths.addon, sample::addon_folder_path);
  namespace sk = common::skin_tables;
  // Record 10 carries type 9 and count 2, the same values as in the settings test, now read by the
  // programs' own reader.
  const auto record = sk::read_skin_count_record(*m, paths.addon + "TALVORIN.fil", 10);
  EXPECT_EQ(record.type_code, 9);
  EXPECT_EQ(record.count, 2);
  const std::string ga = paths.addon + "CareerGA.fil";
  EXPECT_EQ(cf::read_squadron_text(*m, ga), "I./JG 27");
  EXPECT_EQ(cf::read_location_name(*m, ga, 16), "Saint-Trond");
  EXPECT_EQ(cf::read_aircraft_name(*m, ga, 30), "Bf109E-4");
  // The byte at position p is 1 + p % 251, from 1 to 251 and so never zero. The last one is 1 +
  // 7128 % 251 = 101.
  EXPECT_EQ(common::byte_read(*m, common::common_folder(paths.addon) + "airfield.dat", 7128),
            1 + 7128 % 251);
  EXPECT_EQ(hs::read_pilot_name(*m, paths.addon + "CareerFG.sve"), "TEMPLATE");
}

} // namespace
