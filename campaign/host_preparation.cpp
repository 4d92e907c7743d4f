#include "campaign/host_preparation.h"

#include "common/campaign_data.h"
#include "common/campaign_dates.h"
#include "common/career_file.h"
#include "common/host_save.h"
#include "common/listor.h"
#include "common/screen_texts.h"
#include "common/tpn.h"

namespace campaign {

namespace {

namespace cd = common::campaign_data;
namespace cf = common::career_file;
namespace hs = common::host_save;
namespace tpn = common::tpn;
using common::join_path;
using common::NamedFile;

constexpr std::string_view wait_text = " Please, wait a few seconds ...";

// The 8 bytes of the campaign slot name as they stand, 0 bytes included.
std::string campaign_slot_name(const NamedFile &state) {
  return state.four_byte_read(common::listor::campaign_slot_name) +
         state.four_byte_read(common::listor::campaign_slot_name + 4);
}

std::string xx_of(dos::Machine &m, const common::Startup &startup) {
  return cd::xx_selector(campaign_slot_name(NamedFile(m, startup.files.addon_state_file)));
}

// The airfield image: airfield.dat bytes 1..7131 (the last three read past its end).
void airfield_image(StepFiles &files, const NamedFile &airfield) {
  files.working_copy.window_copies(hs::airfield_image, airfield, 1, cd::airfield::size);
}

// The host save block: TPN.FIL 1581..2636 as 264 windows, four bytes apart.
void host_save_block(StepFiles &files) {
  constexpr int windows = (tpn::host_save_block_end - tpn::host_save_block + 1) / 4;
  files.working_copy.window_copies(hs::host_save_block, files.value_table, tpn::host_save_block,
                                   windows, 4);
}

// One base value, from the entry of base code 0, for every base record whose key
// pair is the base's and whose flag byte is not 0.
void base_value(dos::Machine &m, StepFiles &files, const std::string &addon, int base) {
  const NamedFile tarbase(m, join_path(addon, cd::tarbase::file_name));
  const int first_key = tarbase.byte_read(cd::tarbase::first_key(base));
  const int second_key = tarbase.byte_read(cd::tarbase::second_key(base));
  // The loop only reads what no write of its own touches (each write lies before the next
  // record's reads), so the records are read in one go.
  const std::int64_t first = hs::base_record_value(0);
  const std::int64_t last = hs::base_record_key(hs::base_record_count - 1) + 1;
  const std::string records =
      m.open(files.working_copy.name()).read(first, static_cast<std::size_t>(last - first + 1));
  auto at = [&](std::int64_t p) {
    return static_cast<unsigned char>(records[static_cast<std::size_t>(p - first)]);
  };
  for (int r = 0; r < hs::base_record_count; ++r) {
    const std::int64_t k = hs::base_record_key(r);
    if (at(k) == first_key && at(k + 1) == second_key && at(hs::base_record_flag(r)) != 0)
      files.working_copy.window_copy(hs::base_record_value(r), tarbase, cd::tarbase::base_value);
  }
}

// The pre-fill pattern, TPN.FIL 256..259, thirteen times over Plane.fil 1..52.
void plane_prefill(StepFiles &files, NamedFile &plane) {
  for (int i = 0; i < cd::plane_choice::prefill_copies; ++i)
    plane.window_copy(1 + 4 * i, files.value_table, tpn::plane_prefill_pattern);
}

// The player's plane; the campaign step has made sure its type has a header position.
void player_plane(NamedFile &plane, const NamedFile &candidates, int player_type) {
  plane.window_copy(cd::plane_choice::player_plane, candidates,
                    cd::planes::player_plane(player_type).value_or(0));
}

// A no-enemy mission: a chance of 2 in the divisor; a divisor of 0 never draws.
bool no_enemy_draw(dos::Machine &m, const StepFiles &files) {
  const int divisor = files.value_table.byte_read(tpn::no_enemy_divisor);
  if (divisor == 0)
    return false;
  return dos::draw(m.clock(), 1, divisor) <= 2;
}

bool filler_slot(int side_code, int j) {
  namespace dates = common::campaign_dates;
  if (side_code == dates::german)
    return j <= 14;
  if (side_code == dates::french || side_code == dates::british)
    return j == 3 || j >= 15;
  return false;
}

// The type codes the duplicate test compares with: Plane.fil 1 and slots 1..24, as they
// stand (a slot not yet drawn in this run still holds what an earlier one left).
bool duplicate(dos::Machine &m, const NamedFile &plane, int type) {
  const std::int64_t last = cd::plane_choice::duplicate_test(25);
  const std::string bytes = m.open(plane.name()).read(1, static_cast<std::size_t>(last));
  for (int k = 1; k <= 25; ++k)
    if (static_cast<unsigned char>(
            bytes[static_cast<std::size_t>(cd::plane_choice::duplicate_test(k) - 1)]) == type)
      return true;
  return false;
}

// The 25 AI aircraft slots. The retry counter bounds the redraws of a slot: once it
// passes 25 it is never reset, and every later slot keeps its first draw.
void ai_aircraft_draw(dos::Machine &m, StepFiles &files, NamedFile &plane,
                      const NamedFile &candidates, int d, int side_code, bool no_enemy) {
  namespace pl = cd::planes;
  int retries = 0;
  for (int j = 1; j <= pl::ai_slot_count; ++j) {
    std::int64_t drawn = 0;
    for (;;) {
      const int count = candidates.byte_read(pl::candidate_count(d, j));
      drawn = pl::candidate(d, j, dos::draw(m.clock(), 1, count));
      const bool again = duplicate(m, plane, candidates.byte_read(drawn));
      if (++retries > 25)
        break;
      if (!again) {
        retries = 0;
        break;
      }
    }
    const bool filler = no_enemy && filler_slot(side_code, j);
    const NamedFile &source = filler ? files.value_table : candidates;
    const std::int64_t q = filler ? tpn::value_position(tpn::filler_aircraft_type) : drawn;
    files.working_copy.single_byte_write(hs::ai_aircraft_slot(j), source.byte_read(q));
    plane.window_copy(cd::plane_choice::ai_slot(j), source, q);
  }
}

std::string side_medal_folder(const common::Startup &startup, const std::string &side_letter) {
  const std::string folder = cd::side_medal_folder(side_letter);
  if (folder.empty())
    return "";
  // The common folder ends with a backslash already: the folder text holds two in a row.
  return join_path(startup.files.common_folder, "\\", folder, "\\");
}

} // namespace

common::CommandList host_file_commands(dos::Machine &m, const common::Startup &startup,
                                       const PreparedDay &day) {
  const common::FolderPaths &paths = startup.paths;
  const std::string &common_folder = startup.files.common_folder;
  const NamedFile career(m, startup.files.career_campaign_file);
  const std::string xx = xx_of(m, startup);
  const int marker = career.byte_read(cf::day_record_byte(day.day, cf::location_marker));
  const std::string side_letter =
      common::campaign_dates::side_letter(career.byte_read(cf::side_code));
  const std::string medal_folder = side_medal_folder(startup, side_letter);
  const std::string string_set = cd::string_set_letter(side_letter, xx);

  common::CommandList c;
  auto target_names = [&] {
    c.copy(join_path(paths.addon, cd::target_names_file(xx, marker)),
           join_path(paths.host, cd::host_target_names));
  };
  target_names();
  for (std::string_view pattern : cd::decoration_patterns())
    c.erase(join_path(paths.host, pattern));
  if (!medal_folder.empty())
    for (std::string_view pattern : cd::decoration_patterns())
      c.copy(join_path(medal_folder, pattern), join_path(paths.host, pattern));
  c.copy(join_path(common_folder, "*.*"), join_path(paths.host, "*.*"));
  c.copy(join_path(paths.addon, hs::file_name), join_path(paths.savedata, hs::file_name));
  c.copy(join_path(paths.addon, day.front_line_file), join_path(paths.host, cd::host_front_line));
  target_names();
  if (!day.briefing_source.empty())
    c.copy(day.briefing_source, startup.files.host_briefing);
  if (!side_letter.empty()) {
    c.copy(join_path(common_folder, cd::main_picture(side_letter)),
           join_path(paths.host, cd::host_main_picture));
    for (std::string_view other : {"F", "G", "B"})
      if (other != side_letter)
        c.erase(join_path(paths.host, cd::main_picture(other)));
  }
  if (!string_set.empty())
    c.copy(join_path(paths.addon, cd::string_set_pattern(string_set)),
           join_path(paths.host, "*.str"));
  c.copy(join_path(paths.addon, cd::names_file), join_path(paths.host, cd::names_file));
  return c;
}

void host_preparation(dos::Machine &m, const common::Startup &startup, StepFiles &files,
                      const PreparedDay &day, const common::CommandList &commands) {
  dos::Screen &s = m.screen();
  s.write_line("");
  s.write_line("");
  s.write_line(wait_text);

  airfield_image(files, NamedFile(m, startup.files.airfield_source));
  host_save_block(files);
  base_value(m, files, startup.paths.addon, day.base_code);

  NamedFile plane(m, startup.files.aircraft_choice_file);
  const NamedFile candidates(
      m, join_path(startup.paths.addon, cd::planes::file_name(xx_of(m, startup))));
  plane_prefill(files, plane);
  player_plane(plane, candidates, day.player_type);
  const bool no_enemy = no_enemy_draw(m, files);
  ai_aircraft_draw(m, files, plane, candidates, day.day, files.career.byte_read(cf::side_code),
                   no_enemy);

  commands.run(m);
  s.set_colour(common::white);
}

} // namespace campaign
