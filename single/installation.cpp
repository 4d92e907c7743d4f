#include "single/installation.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "common/campaign_data.h"
#include "common/campaign_dates.h"
#include "common/keys.h"
#include "common/screen_texts.h"
#include "common/skin_tables.h"
#include "common/startup.h"
#include "dos/clock.h"
#include "dos/error.h"
#include "single/single_missions.h"

namespace single {

using namespace common;
namespace data = common::campaign_data;

namespace {

// Long enough to read the message before the commands fill the screen.
constexpr long wait_pause_turns = 90000;

// The types whose skins the random pass draws: the other side's aircraft and those of the
// player's own side that the player cannot fly.
constexpr std::array<int, 19> german_side_random_skins{0,  1,  3,  4,  5,  8,  9,  10, 11, 12,
                                                       13, 14, 15, 21, 25, 26, 27, 28, 29};
constexpr std::array<int, 15> allied_side_random_skins{2,  8,  15, 16, 17, 18, 19, 20,
                                                       21, 22, 23, 25, 26, 27, 28};

std::span<const int> random_skin_list(int side_code) {
  if (side_code == campaign_dates::german)
    return german_side_random_skins;
  return allied_side_random_skins;
}

// The two side pictures that the common folder brings along and the side does not use.
std::array<std::string, 2> other_pictures(int side_code) {
  switch (side_code) {
  case campaign_dates::german:
    return {data::main_picture("F"), data::main_picture("B")};
  case campaign_dates::french:
    return {data::main_picture("G"), data::main_picture("B")};
  default:
    return {data::main_picture("F"), data::main_picture("G")};
  }
}

void erase_host_files(CommandList &c, const std::string &host) {
  for (std::string_view pattern :
       {"P*.TPC", "P*.3DZ", "Hngr*.mpc", "Vcg_*.dat", "*.flt", "Outsid*.mpc"})
    c.erase(join_path(host, pattern));
}

// The Dunkirk targets, grid and target names, the map textures and models.
void dunkirk_files(CommandList &c, const std::string &addon, const std::string &host) {
  c.copy(join_path(addon, "Common\\TargDunk.dat"), join_path(host, "Targets.dat"));
  c.copy(join_path(addon, "Common\\GridDunk.dat"), join_path(host, "Griddata.dat"));
  c.copy(join_path(addon, "Common\\TarnDunk.str"), join_path(host, data::host_target_names));
  c.copy(join_path(addon, "G*.tpc"), join_path(host, "G*.tpc"));
  c.copy(join_path(addon, "Tmod*.3DZ"), join_path(host, "Tmod*.3DZ"));
}

// Subfolder 1 of every skin folder, once each.
void default_skin_pass(CommandList &c, const std::string &addon, const std::string &host_minus) {
  for (const skin_tables::SkinFolder &f : skin_tables::distinct_skin_folders())
    c.copy(join_path(addon, f.folder, "\\1\\*.*"), host_minus);
}

// For each skin count record of a listed type, one of its subfolders drawn at random; a
// count of 0 still names subfolder 1. Two blanks before the host folder, as always.
void random_skin_pass(dos::Machine &m, CommandList &c, const SingleMission &mission,
                      const std::string &host_minus) {
  const std::string settings = join_path(mission.addon, skin_tables::file_name);
  const std::span<const int> listed = random_skin_list(mission.side_code);
  for (int k = 1; k <= skin_tables::record_count; ++k) {
    const skin_tables::SkinCountRecord r = skin_tables::read_skin_count_record(m, settings, k);
    if (std::find(listed.begin(), listed.end(), r.type_code) == listed.end())
      continue;
    const int d = dos::draw(m.clock(), 1, r.count);
    c.add(join_path("COPY ", mission.addon, *skin_tables::skin_folder(r.type_code), "\\",
                    skin_tables::subfolder_name(d), "\\*.*  ", host_minus));
  }
}

// The Spitfire mk1 skins over whatever SP09 subfolder came before.
constexpr std::string_view spitfire_skins = "SP09\\4\\*.*";

void wait_screen(dos::Machine &m) {
  dos::Screen &s = m.screen();
  s.write_line("");
  s.write_line("");
  s.write_line(" Please, wait a few seconds ... ");
  m.clock().busy_loop(wait_pause_turns);
  s.clear();
}

void final_screen(dos::Screen &s, const std::string &date_text) {
  k2_banner(s);
  for (int i = 0; i < 3; ++i)
    s.write_line("");
  s.write_line(join_path(" Single missions on ", date_text, " can now be played"));
  s.write_line("");
  s.write_line("");
  s.set_colour(white);
  for (int i = 0; i < 7; ++i)
    s.write_line("");
  signature_line(s);
}

} // namespace

CommandList installation_commands(dos::Machine &m, const SingleMission &mission) {
  const std::string &host = mission.host, &addon = mission.addon;
  const std::string host_minus = folder_copy_target(host);
  const bool dunkirk = mission.spitfire_flag == spitfire_replacement;
  CommandList c;
  erase_host_files(c, host);
  c.copy(join_path(addon, data::names_file), join_path(host, data::names_file));
  c.copy(join_path(addon, "Common\\*.*"), host_minus);
  c.erase(join_path(host, "*Dunk.*"));
  if (dunkirk)
    dunkirk_files(c, addon, host);
  else
    c.copy(join_path(addon, data::host_target_names), join_path(host, data::host_target_names));
  c.copy(join_path(addon, "Frntli", mission.front_line_code, ".dat"),
         join_path(host, data::host_front_line));
  const std::string side_letter = campaign_dates::side_letter(mission.side_code);
  c.copy(join_path(addon, "Common\\", data::main_picture(side_letter)),
         join_path(host, data::host_main_picture));
  for (const std::string &picture : other_pictures(mission.side_code))
    c.erase(join_path(host, picture));
  default_skin_pass(c, addon, host_minus);
  if (mission.skin_mode == SkinMode::random_skins)
    random_skin_pass(m, c, mission, host_minus);
  if (dunkirk)
    c.copy(join_path(addon, spitfire_skins), join_path(host, "*.*"));
  return c;
}

void install(dos::Machine &m, const SingleMission &mission) {
  require_host_folder(m, mission.host);
  wait_screen(m);
  const CommandList commands = installation_commands(m, mission);
  commands.check_line_lengths();
  commands.run(m);
  final_screen(m.screen(), mission.date_text);
  exit_pause(m);
  // Everything is reset before the start, the folders too: the main menu by its bare name.
  m.start_program(program_file::main_menu);
}

} // namespace single
