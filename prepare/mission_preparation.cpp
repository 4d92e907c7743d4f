#include "prepare/mission_preparation.h"

#include <string>
#include <string_view>

#include "common/bytes.h"
#include "common/campaign_dates.h"
#include "common/career_file.h"
#include "common/command_list.h"
#include "common/host_save.h"
#include "common/keys.h"
#include "common/listor.h"
#include "common/named_file.h"
#include "common/screen_texts.h"
#include "common/skin_tables.h"
#include "common/startup.h"
#include "dos/error.h"

namespace prepare {

using namespace common;

namespace {

namespace sk = common::skin_tables;
namespace cf = common::career_file;
namespace hs = common::host_save;

// All eight bytes, 0 bytes included: an empty state file gives a name that no campaign has.
std::string campaign_slot_name(dos::Machine &m, const StartupFileTable &files) {
  const NamedFile state(m, files.addon_state_file);
  std::string name;
  for (int i = 0; i < listor::campaign_slot_name_width; ++i)
    name += static_cast<char>(state.byte_read(listor::campaign_slot_name + i));
  return name;
}

// The player's type keeps the campaign's own subfolder, whatever the count; every other
// type gets one drawn among its subfolders, the generator re-seeded for each draw.
int chosen_subfolder(dos::Machine &m, const sk::SkinCountRecord &record, int player_type,
                     std::string_view slot_name) {
  if (record.type_code == player_type)
    return sk::campaign_slot_subfolder(slot_name);
  return dos::draw(m.clock(), 1, record.count);
}

// The host's skins and models erased, then one subfolder copied per record that has a
// count and a folder, in record order: where two records share a folder the later decides.
CommandList skin_installation_commands(dos::Machine &m, const Startup &st, int player_type) {
  const std::string &host = st.paths.host;
  const std::string settings = join_path(st.paths.addon, sk::file_name);
  const std::string slot_name = campaign_slot_name(m, st.files);
  CommandList commands;
  commands.erase(join_path(host, "P*.TPC"));
  commands.erase(join_path(host, "P*.3DZ"));
  for (int k = 1; k <= sk::record_count; ++k) {
    const sk::SkinCountRecord record = sk::read_skin_count_record(m, settings, k);
    if (record.count == 0)
      continue;
    const int d = chosen_subfolder(m, record, player_type, slot_name);
    if (const auto folder = sk::skin_folder(record.type_code))
      commands.add(join_path("COPY ", st.paths.addon, *folder, "\\", sk::subfolder_name(d),
                             "\\*.*  ", folder_copy_target(host)));
  }
  return commands;
}

void skin_installation(dos::Machine &m, const Startup &st) {
  m.screen().clear();
  const int player_type = NamedFile(m, st.files.savedata_copy).byte_read(hs::player_type);
  require_host_folder(m, st.paths.host);
  const CommandList commands = skin_installation_commands(m, st, player_type);
  commands.check_line_lengths();
  commands.run(m);
}

namespace text {
constexpr std::string_view mission_ready =
    "  A new mission of the current campaign is now ready to be played";
constexpr std::string_view rank_and_name = " RANK & NAME : ";
constexpr std::string_view squadron = " SQUADRON :    ";
constexpr std::string_view equipped_with = " equipped with ";
constexpr std::string_view location = "      Current location : ";
constexpr std::string_view date = "      Current date :     ";
constexpr std::string_view instructions[] = {
    " Close the QUAV40 addon program, run EAW, select the option 'LOAD CAMPAIGN'",
    " and select the corresponding campaign.",
};
constexpr std::string_view warning[] = {
    "  Warning : After completing the mission, DO NOT CLICK on 'Next Mission'",
    "            on the room screen BUT QUIT the room and EAW. ",
    "            Then, start this utility again. ",
};
} // namespace text

struct PilotStatus {
  std::string rank_title, pilot_name, squadron, aircraft, location, date;
};

// From the career file's current day record and the working copy of the host save.
PilotStatus read_pilot_status(dos::Machine &m, const StartupFileTable &files) {
  const NamedFile career(m, files.career_campaign_file);
  const NamedFile working_copy(m, files.addon_working_copy);
  const int n = career.byte_read(cf::current_day_index);
  PilotStatus p;
  p.rank_title = campaign_dates::rank_title(career.byte_read(cf::side_code),
                                            working_copy.byte_read(hs::rank_index));
  p.pilot_name = working_copy.text_read(hs::pilot_name, hs::pilot_name_width);
  p.squadron = career.text_read(cf::squadron_text, cf::squadron_text_width);
  p.aircraft = career.text_read(cf::day_record_byte(n, cf::aircraft_name), cf::aircraft_name_width);
  p.location = career.text_read(cf::day_record_byte(n, cf::location_name), cf::location_name_width);
  p.date = campaign_dates::date_key_lookup(career.byte_read(cf::day_record_byte(n, cf::month_byte)),
                                           career.byte_read(cf::day_record_byte(n, cf::day_byte)));
  return p;
}

// Each text a piece of its own, so a long squadron line breaks where the screen breaks it.
void pilot_status_lines(dos::Screen &s, const PilotStatus &p) {
  s.write_line("");
  coloured_line(s, {{cyan, text::rank_and_name}, {white, p.rank_title}, {white, " "},
                    {white, p.pilot_name}});
  s.write_line("");
  coloured_line(s, {{cyan, text::squadron}, {white, p.squadron}, {white, text::equipped_with},
                    {white, p.aircraft}});
  s.write_line("");
  coloured_line(s, {{red, text::location}, {white, p.location}});
  coloured_line(s, {{red, text::date}, {white, p.date}});
  s.write_line("");
  s.write_line("");
  s.set_colour(white);
}

// Ends by starting the main menu by its bare name: the folders are reset by then.
[[noreturn]] void pilot_status_screen(dos::Machine &m, const Startup &st) {
  dos::Screen &s = m.screen();
  star_banner(s);
  s.write_line("");
  s.write_line("");
  s.set_colour(green);
  s.write_line(text::mission_ready);
  s.write_line("");
  pilot_status_lines(s, read_pilot_status(m, st.files));
  s.write_line("");
  for (std::string_view line : text::instructions)
    s.write_line(line);
  s.write_line("");
  for (std::string_view line : text::warning)
    s.write_line(line);
  s.write_line("");
  s.write_line("");
  key_line(s, {" Hit a <", "key", "> to go back to the main QUAV40 menu screen"});
  any_key_prompt(m);
  m.start_program(program_file::main_menu);
}

} // namespace

int run(dos::Machine &m) {
  const Startup st = talvorin_startup(m);
  skin_installation(m, st);
  pilot_status_screen(m, st);
}

} // namespace prepare
