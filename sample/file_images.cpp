// The add-on's own data files, byte for byte, at the positions the programs read.
#include "common/campaign_data.h"
#include "common/campaign_dates.h"
#include "common/career_file.h"
#include "common/host_save.h"
#include "common/listor.h"
#include "common/skin_tables.h"
#include "common/tpn.h"
#include "sample/image.h"
#include "sample/sample.h"

namespace sample {

namespace cf = common::career_file;
namespace hs = common::host_save;
namespace cd = common::campaign_data;
namespace tp = common::campaign_data::target_patch;

namespace {

// Sentinels: ranges the system must overwrite or zero, so that the writes show.
constexpr int untouched = 0xEE, cleared_at_start = 0xCC, cleared_per_mission = 0xDD,
              overwritten_block = 0xAA;

// The bytes K1 copies to ListOR.fil 25..27 with the slot name, telling the entries apart.
std::string entry_bytes(const CampaignProfile &p) {
  return {static_cast<char>(0x10 * p.side_code + p.entry), '\x5A', '\xA5'};
}

} // namespace

std::string state_file(const std::vector<CampaignProfile> &campaigns) {
  namespace lo = common::listor;
  Image f(lo::addon_folder_base + lo::path_slot_size);
  f.put(lo::career_in_use, 0);
  f.put(lo::side_slot_count(1), 9);
  f.put(lo::side_slot_count(2), 7);
  f.put(lo::side_slot_count(3), 5);
  for (const CampaignProfile &p : campaigns) {
    const int s = p.side_code - 1;
    f.put(lo::entry_name(s, p.entry), p.slot);
    f.put(lo::entry_after_name(s, p.entry), entry_bytes(p));
    f.put(lo::entry_list_text(s, p.entry), list_text(p));
  }
  // Each path ended by a 0 byte, as the path set-up fix writes them.
  f.put(lo::host_folder_base + 1, host_folder_path);
  f.put(lo::savedata_folder_base + 1, savedata_folder_path);
  f.put(lo::addon_folder_base + 1, addon_folder_path);
  return f.bytes();
}

std::string byte_value_table() {
  namespace tpn = common::tpn;
  Image f(tpn::host_save_block_end);
  for (int v = 0; v < 256; ++v)
    f.put(tpn::value_position(v), v);
  // The table wraps on after 255: 0, 1, 2.
  for (int i = 0; i < 3; ++i)
    f.put(tpn::after_255 + i, i);
  // Host save block bytes above every type code, so AI slots written over it stand out.
  for (std::int64_t q = tpn::host_save_block; q <= tpn::host_save_block_end; ++q)
    f.put(q, 0x80 + static_cast<int>((q - tpn::host_save_block) % 128));
  // No-enemy divisor 0 (never a no-enemy mission) with the spill of its window write.
  for (int i = 0; i < 4; ++i)
    f.put(tpn::no_enemy_divisor + i, i);
  return f.bytes();
}

std::string skin_settings_file() {
  namespace sk = common::skin_tables;
  Image f(sk::record_size * sk::record_count);
  for (int k = 1; k <= sk::record_count; ++k) {
    const int type = k - 1;
    int n = 3;
    if (!sk::skin_folder(type))
      n = 4; // no folder: no copy whatever the count
    else if (sk::skin_folder(type) == "HURR")
      n = 2; // CareerFF's fixed subfolder 3 lies above it
    else if (sk::skin_folder(type) == "109G")
      n = 1;
    else if (sk::skin_folder(type) == "J88C")
      n = 0; // mission preparation installs nothing for it
    f.put(sk::type_code_position(k), type);
    // As K5's double window write leaves a count: n, n, n + 1, n + 2, n + 3.
    f.put(sk::count_position(k), n);
    for (int i = 0; i < 4; ++i)
      f.put(sk::count_copy_position(k) + i, n + i);
  }
  return f.bytes();
}

std::string career_template(const CampaignProfile &p) {
  Image f(cf::file_size);
  f.put(cf::side_code, p.side_code);
  f.put(cf::squadron_text, p.squadron);
  f.put(cf::previous_type, day_player_type(p, p.start_day));
  f.put(cf::previous_base, day_base_code(p.start_day));
  f.put(cf::previous_base + 1, "\x11\x22");
  f.put(cf::current_day_index, p.start_day);
  for (int i = 0; i < 4; ++i) // the career-over byte 0 and its spill
    f.put(cf::career_over + i, i);
  f.put(cf::last_day_index, p.last_day);
  for (int k = 1; k <= cf::day_record_count; ++k) {
    const auto date = *common::campaign_dates::campaign_date(k);
    auto at = [&](int b) { return cf::day_record_byte(k, b); };
    f.put(at(cf::day_date), k);
    f.put(at(cf::day_date + 1), 0x07);
    f.put(at(cf::month_byte), date.month_byte);
    f.put(at(cf::day_byte), date.day_byte);
    f.put(at(cf::host_bytes), k);
    f.put(at(cf::host_bytes + 1), 0x30 + p.side_code);
    f.put(at(cf::host_bytes + 2), 0x77);
    f.put(at(cf::squadron_block), p.side_code);
    f.put(at(cf::squadron_block + 1), p.entry);
    f.put(at(cf::squadron_block + 2), k);
    f.put(at(cf::squadron_block + 3), "\x5A\xA5");
    f.put(at(cf::player_type), day_player_type(p, k));
    f.put(at(cf::base_code), day_base_code(k));
    f.put(at(cf::location_marker), day_location_marker(k));
    f.put(at(cf::location_name), day_location_name(p, k));
    f.put(at(cf::aircraft_name), aircraft_name(day_player_type(p, k)));
    f.put(at(cf::briefing_selector), day_briefing_selector(k));
    f.put(at(cf::mission_flag), 0);
  }
  return f.bytes();
}

std::string host_save_template() {
  Image f(host_save_template_size);
  f.put(hs::current_career_flag, 1); // the host holds a campaign: K3 offers to save it
  f.put(hs::pilot_name, "TEMPLATE");
  f.put(hs::rank_index_copy, untouched);
  f.fill(hs::prepared_day_bytes, hs::prepared_day_bytes + 2, untouched);

  // Base records: keys of bases 1, 2, 3, one with flag 0, one with a wrong second key, and
  // the loop's last record.
  auto base_record = [&](int r, int base, int flag, int second_key_base) {
    f.fill(hs::base_record_value(r), hs::base_record_value(r) + 3, untouched);
    f.put(hs::base_record_flag(r), flag);
    f.put(hs::base_record_key(r), 0x40 + base);
    f.put(hs::base_record_key(r) + 1, 0x80 + second_key_base);
  };
  for (int r = 0; r < 12; ++r)
    base_record(r, 1 + r / 4, 1, 1 + r / 4);
  base_record(12, 1, 0, 1);
  base_record(13, 1, 1, 2);
  base_record(hs::base_record_count - 1, 1, 1, 1);

  f.fill(hs::airfield_image, hs::airfield_image + hs::airfield_image_width - 1, overwritten_block);
  f.fill(hs::start_date, hs::start_date + 3, untouched);
  f.fill(hs::mission_date, hs::mission_date + 3, untouched);
  f.put(hs::last_mission, untouched);
  f.put(hs::career_start_byte, untouched);
  f.fill(hs::host_save_block, hs::host_save_block_end, overwritten_block);
  f.fill(hs::start_cleared, hs::start_cleared_end, cleared_at_start);
  f.fill(hs::squadron_text, hs::squadron_text + 52, cleared_at_start);
  f.fill(hs::squadron_block, hs::squadron_block + 6, untouched);
  f.put(hs::base_code + 1, "\x11\x22");
  f.fill(hs::mission_cleared, hs::mission_cleared_end, cleared_per_mission);
  f.put(hs::start_rank, untouched);
  f.fill(hs::event_index, hs::events_cleared_end, untouched);
  f.put(hs::second_pilot_name, "TEMPLATE");
  f.fill(hs::start_cleared_four, hs::start_cleared_four + 3, untouched);
  f.put(hs::rank_index, untouched);
  for (std::int64_t window : {hs::points_window, hs::missions_window, hs::victories_window})
    f.fill(window, window + 3, untouched);
  return f.bytes();
}

std::string target_patch_template(const CampaignProfile &p) {
  Image f(tp::file_size);
  for (int d = 1; d <= 47; ++d) {
    const int count = d == 5 ? tp::max_entries : d == 47 ? 0 : d % 3;
    f.put(tp::entry_count(d), count);
    for (int j = 1; j <= count; ++j) {
      // Positions in a region nothing later in the preparation overwrites; from day 3 on
      // the middle digit is not 0, so a radix-256 reading would land elsewhere.
      const auto digits = tp::patch_position_digits(130000 + 100 * d + 10 * j);
      for (int i = 0; i < 3; ++i)
        f.put(tp::entry(d, j) + tp::position_digits + i, digits[i]);
      const std::string ids{static_cast<char>(d), static_cast<char>(j),
                            static_cast<char>(p.slot_index)};
      f.put(tp::entry(d, j) + tp::first_value, "\x54" + ids);
      f.put(tp::entry(d, j) + tp::second_value, "\x50" + ids);
    }
  }
  return f.bytes();
}

std::string aircraft_candidates() {
  namespace pl = common::campaign_data::planes;
  Image f(pl::file_size);
  for (const pl::PlanesSlot &s : pl::planes_slot_table())
    f.put(s.position, s.type_code);
  // Never the filler type 31, so no-enemy missions are unmistakable.
  constexpr std::array<int, 14> first{0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15};
  constexpr std::array<int, 11> second{16, 17, 18, 19, 20, 21, 22, 23, 25, 27, 28};
  for (int d = 1; d <= 47; ++d)
    for (int j = 1; j <= pl::ai_slot_count; ++j) {
      // One candidate on odd days (the draw is certain), three on even days.
      f.put(pl::candidate_count(d, j), d % 2 == 1 ? 1 : 3);
      for (int r = 1; r <= pl::max_candidates; ++r)
        f.put(pl::candidate(d, j, r),
              j <= 14 ? first[(j - 1 + r - 1) % 14] : second[(j - 15 + r - 1) % 11]);
    }
  return f.bytes();
}

std::string base_key_table() {
  namespace tb = common::campaign_data::tarbase;
  Image f(40);
  for (int b = 0; b <= 4; ++b) {
    f.put(tb::first_key(b), 0x40 + b);
    f.put(tb::second_key(b), 0x80 + b);
  }
  f.put(tb::base_value, "\xB1\xB2\xB3\xB4");
  return f.bytes();
}

std::string airfield_data() {
  // Never 0, so the three 0 bytes read past the file's end stand out in the host save.
  Image f(cd::airfield::size);
  for (int i = 1; i <= cd::airfield::size; ++i)
    f.put(i, 1 + i % 251);
  return f.bytes();
}

CareerFiles consistent_career(const CampaignProfile &p, int n, std::string_view pilot, int rank,
                              const std::vector<CampaignProfile> &campaigns) {
  const std::string name = std::string(pilot) + std::string(4, '\0');
  Image career(career_template(p));
  career.put(cf::pilot_name, name);
  career.put(cf::current_day_index, std::string{static_cast<char>(n), 0, 0, 0, 0});
  for (int i = 0; i < 4; ++i)
    career.put(cf::rank_index_copy + i, rank + i);
  career.put(cf::previous_type, day_player_type(p, n));
  career.put(cf::previous_base, day_base_code(n));
  for (int k = 1; k <= cf::day_record_count; ++k)
    for (int i = 0; i < 4; ++i)
      career.put(cf::mission_flag_position(k) + i, k > n ? 1 + i : 0);

  Image save(host_save_template());
  auto record = [&](int k, int b) { return career.window(cf::day_record_byte(k, b), 1); };
  save.put(hs::current_career_flag, 1);
  save.put(hs::pilot_name, name);
  save.put(hs::second_pilot_name, name);
  for (std::int64_t at : {hs::rank_index_copy, hs::rank_index, hs::start_rank})
    save.put(at, rank);
  for (int i = 0; i < 4; ++i) {
    save.put(hs::mission_date + i, record(n, cf::day_date + i));
    save.put(hs::start_date + i, record(p.start_day, cf::day_date + i));
  }
  for (int i = 0; i < cf::squadron_block_width; ++i)
    save.put(hs::squadron_block + i, record(n, cf::squadron_block + i));
  save.put(hs::last_mission, 0);
  save.put(hs::career_start_byte, 0);
  save.fill(hs::start_cleared, hs::start_cleared_end, 0);
  save.fill(hs::mission_cleared, hs::mission_cleared_end, 0);
  save.fill(hs::event_index, hs::events_cleared_end, 0);
  save.fill(hs::start_cleared_four, hs::start_cleared_four + 3, 0);
  for (std::int64_t window : {hs::points_window, hs::missions_window, hs::victories_window})
    save.fill(window, window + 3, 0);

  namespace lo = common::listor;
  Image state(state_file(campaigns));
  const int count = state.at(lo::side_slot_count(p.side_code));
  for (int i = 0; i < 4; ++i) {
    state.put(lo::career_in_use + i, count + i);
    state.put(lo::frequency + i, 4 + i);
  }
  state.put(lo::campaign_slot_name, p.slot);
  state.put(lo::campaign_slot_name + lo::campaign_slot_name_width, entry_bytes(p));

  return {career.bytes(), save.bytes(), target_patch_template(p), state.bytes()};
}

} // namespace sample
