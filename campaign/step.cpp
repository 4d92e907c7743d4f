#include "campaign/step.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "campaign/continue_screen.h"
#include "campaign/flag_scan.h"
#include "campaign/host_preparation.h"
#include "campaign/new_career_save.h"
#include "campaign/step_files.h"
#include "campaign/target_patches.h"
#include "common/campaign_data.h"
#include "common/campaign_dates.h"
#include "common/career_file.h"
#include "common/command_list.h"
#include "common/host_save.h"
#include "common/keys.h"
#include "common/listor.h"
#include "common/screen_texts.h"
#include "dos/error.h"

namespace campaign {

namespace {

namespace cd = common::campaign_data;
namespace cf = common::career_file;
namespace hs = common::host_save;
namespace tpn = common::tpn;
using common::CommandList;
using common::join_path;

constexpr std::int64_t record_byte(int k, int b) { return cf::day_record_byte(k, b); }

// What the step has decided before the continue question; nothing is written until the
// player answers Y, so N leaves every file as it was.
struct Decision {
  StepMode mode = StepMode::continue_career;
  int current_day = 0; // n, byte 97 as the step found it
  int next_day = 0;
  bool mission_flown = false;
  FlagScan scan;
  bool last_mission = false;
};

// Every command line of the step fits the shell, and the host folder that they name is there.
void check_commands(dos::Machine &m, const common::Startup &startup,
                    std::initializer_list<const CommandList *> lists) {
  for (const CommandList *list : lists)
    list->check_line_lengths();
  common::require_host_folder(m, startup.paths.host);
}

// The campaign is over: no career in use, and back to the main menu on an unchanged screen.
[[noreturn]] void campaign_end(dos::Machine &m, const common::Startup &startup, StepFiles &files) {
  files.state.zero_window(common::listor::career_in_use);
  common::exit_pause(m);
  common::start_in_addon_folder(m, startup.paths, common::program_file::main_menu);
}

// What the step reads up to the continue question; the writes wait for the answer.
Decision decide(const StepFiles &files, StepMode mode) {
  Decision d;
  d.mode = mode;
  d.current_day = files.career.byte_read(cf::current_day_index);
  d.next_day = d.current_day;
  if (mode == StepMode::continue_career) {
    d.mission_flown = files.career.byte_read(record_byte(d.current_day, cf::day_byte)) !=
                      files.savedata_copy.byte_read(hs::mission_day);
    if (d.mission_flown) {
      d.scan = scan_flags(files.career);
      if (d.scan.day)
        d.next_day = *d.scan.day;
    }
  }
  // A last day index of 0 is no last day: the cap would prepare the header as day 0.
  const int last_day = files.career.byte_read(cf::last_day_index);
  if (d.mission_flown && last_day != 0 && d.next_day >= last_day)
    d.next_day = last_day;
  const bool index_written = d.mission_flown && d.scan.day && d.scan.day_flag == 1;
  const int day_index_now = index_written ? *d.scan.day : d.current_day;
  d.last_mission = last_day != 0 && day_index_now >= last_day;
  return d;
}

// The rank copy and the flag scan's writes, once confirmed or when the campaign ends.
void write_scan(StepFiles &files, const Decision &d) {
  files.career.window_copy(cf::rank_index_copy, files.savedata_copy, hs::rank_index);
  if (d.mission_flown)
    write_flag_scan(files.career, d.scan);
}

// Everything decided before the question, written in its order once the player confirms.
void write_decision(dos::Machine &m, const common::Startup &startup, StepFiles &files,
                    const Decision &d, const CommandList &entry_commands) {
  if (d.mode == StepMode::continue_career) {
    entry_commands.run(m);
    write_scan(files, d);
    m.shell(startup.files.career_save_copy_command);
  } else {
    files.working_copy.window_copy(hs::start_date, files.career,
                                   record_byte(d.current_day, cf::day_date));
    files.working_copy.single_byte_write(hs::career_start_byte, 0);
  }
  files.working_copy.single_byte_write(hs::last_mission, 0);
  if (d.last_mission) {
    files.working_copy.single_byte_write(hs::last_mission, hs::last_mission_value);
    files.career.byte_window_write(cf::career_over, 1);
  }
}

// The day's host preparation inputs as the step will have them, read before any write:
// the player type is the day's, unless one of the day's target patches covers it.
PreparedDay planned_day(const common::Startup &startup, const StepFiles &files, int d,
                        const std::vector<TargetPatch> &patches) {
  PreparedDay day;
  day.day = d;
  day.player_type = patched_byte(files.career.byte_read(record_byte(d, cf::player_type)),
                                 hs::player_type, patches);
  day.base_code =
      patched_byte(files.career.byte_read(record_byte(d, cf::base_code)), hs::base_code, patches);
  day.front_line_file = cd::front_line_file(d);
  const int selector = files.career.byte_read(record_byte(d, cf::briefing_selector));
  if (selector >= 1 && selector <= 5)
    day.briefing_source = startup.files.briefing_sources[static_cast<std::size_t>(selector - 1)];
  return day;
}

// The day into the career file and the working copy; gives the type and base the career
// held before, for the squadron notices.
struct Previous {
  int type, base;
};
Previous write_next_day(StepFiles &files, int d) {
  files.career.byte_window_write(cf::current_day_index, d);
  files.career.zero_window(cf::current_day_spill);
  files.working_copy.window_copy(hs::mission_date, files.career, record_byte(d, cf::day_date));
  const Previous previous{files.career.byte_read(cf::previous_type),
                          files.career.byte_read(cf::previous_base)};
  // Bytes 8..14: four windows one position apart.
  files.working_copy.window_copies(hs::squadron_block, files.career,
                                   record_byte(d, cf::squadron_block), 4);
  files.working_copy.zero_windows(hs::mission_cleared, hs::mission_cleared_end - 3, 1);
  files.career.window_copy(cf::previous_type, files.working_copy, hs::player_type);
  return previous;
}

// Compares the day's location marker with the last one prepared, then keeps it.
SquadronChanges squadron_changes(dos::Machine &m, StepFiles &files, int d, const Previous &previous,
                                 int type, int base) {
  SquadronChanges c;
  c.location = files.career.byte_read(record_byte(d, cf::location_marker)) !=
               files.value_table.byte_read(tpn::last_location_marker);
  files.value_table.window_copy(tpn::last_location_marker, files.career,
                                record_byte(d, cf::location_marker));
  c.type = type != previous.type;
  c.base = base != previous.base;
  c.location_name = cf::read_location_name(m, files.career.name(), d, cf::location_name_width);
  c.aircraft_name = cf::read_aircraft_name(m, files.career.name(), d, 8);
  return c;
}

// The host's current event follows a move of the squadron. An event index of 0
// names no entry (it would write in front of the table).
void event_entry_update(StepFiles &files, bool base_changed, int base) {
  common::NamedFile &save = files.working_copy;
  const int k = save.byte_read(hs::event_index);
  if (k == 0)
    return;
  const std::int64_t e = hs::event_entry(k);
  const std::int64_t status = e + hs::event_status, entry_base = e + hs::event_base_code;
  if (save.byte_read(status) == 4) {
    save.single_byte_write(status, k == 1 ? 1 : 0);
    save.single_byte_write(entry_base, 0);
  }
  if (base_changed && save.byte_read(status) <= 1) {
    save.single_byte_write(status, 4);
    save.single_byte_write(entry_base, base);
  }
}

// The day's patches, host preparation's inputs and its command lines, worked out before the
// first write; what would stop the step halfway is refused here instead: a day without a
// record, a player type without a PLANES position, a line the shell would refuse, a host
// folder that is not there.
struct Preparation {
  std::vector<TargetPatch> patches;
  PreparedDay day;
  CommandList host_commands;
};
Preparation checked_preparation(dos::Machine &m, const common::Startup &startup,
                                const StepFiles &files, const Decision &d,
                                const CommandList &entry_commands) {
  if (d.next_day < 1 || d.next_day > cf::day_record_count)
    throw dos::RuntimeError(dos::bad_record_number);
  Preparation p;
  p.patches = day_target_patches(files.target_patches, d.next_day);
  p.day = planned_day(startup, files, d.next_day, p.patches);
  if (!cd::planes::player_plane(p.day.player_type))
    throw dos::RuntimeError(dos::bad_record_number);
  p.host_commands = host_file_commands(m, startup, p.day);
  CommandList refresh;
  if (d.mode == StepMode::continue_career)
    refresh.add(startup.files.career_save_copy_command);
  check_commands(m, startup, {&entry_commands, &refresh, &p.host_commands});
  return p;
}

[[noreturn]] void step(dos::Machine &m, const common::Startup &startup, StepMode mode,
                       std::string_view pilot_name, int rank_index,
                       const CommandList &entry_commands) {
  StepFiles files(m, startup);
  const Decision d = decide(files, mode);

  // No question comes before the campaign end, so its writes go as they always went: the
  // entry's copy, the screen cleared, the rank copy and record 1's flag.
  if (mode == StepMode::continue_career && d.mission_flown && !d.scan.day) {
    check_commands(m, startup, {&entry_commands});
    entry_commands.run(m);
    m.screen().clear();
    write_scan(files, d);
    campaign_end(m, startup, files);
  }
  m.screen().clear();

  const Preparation preparation = checked_preparation(m, startup, files, d, entry_commands);

  std::string date_text;
  common::campaign_dates::day_index_lookup(d.next_day, date_text);
  if (!continue_screen(m, {mode, d.mission_flown, d.last_mission, date_text})) {
    // An abandoned creation leaves no career in use rather than a half-made one.
    if (mode == StepMode::new_career)
      files.state.zero_window(common::listor::career_in_use);
    throw common::Restart{};
  }

  write_decision(m, startup, files, d, entry_commands);
  const Previous previous = write_next_day(files, d.next_day);
  apply_target_patches(files.working_copy, files.target_patches, preparation.patches);
  PreparedDay day = preparation.day;
  day.player_type = files.working_copy.byte_read(hs::player_type);
  day.base_code = files.working_copy.byte_read(hs::base_code);
  if (mode == StepMode::continue_career)
    squadron_notices(
        m, squadron_changes(m, files, d.next_day, previous, day.player_type, day.base_code));
  files.working_copy.narrow_window_copy(hs::prepared_day_bytes, files.career,
                                        record_byte(d.next_day, cf::host_bytes), 3);
  files.working_copy.single_byte_copy(hs::rank_index_copy, files.working_copy, hs::rank_index);
  if (mode == StepMode::continue_career && d.mission_flown)
    event_entry_update(files, day.base_code != previous.base, day.base_code);
  if (mode == StepMode::new_career)
    new_career_save(files, pilot_name, rank_index);
  host_preparation(m, startup, files, day, preparation.host_commands);
  common::start_in_addon_folder(m, startup.paths, common::program_file::mission_preparation);
}

} // namespace

void new_career_entry(dos::Machine &m, const common::Startup &startup, std::string_view pilot_name,
                      int rank_index) {
  step(m, startup, StepMode::new_career, pilot_name, rank_index, CommandList{});
}

void continue_entry(dos::Machine &m, const common::Startup &startup,
                    std::string_view target_names_file) {
  CommandList entry;
  entry.copy(join_path(startup.paths.addon, target_names_file),
             join_path(startup.paths.host, cd::host_target_names));
  m.screen().set_colour(common::white);
  step(m, startup, StepMode::continue_career, "", 0, entry);
}

} // namespace campaign
