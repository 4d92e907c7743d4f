#include "campaign/career_creation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "campaign/existing_file.h"
#include "campaign/schedule.h"
#include "campaign/step.h"
#include "common/campaign_data.h"
#include "common/campaign_dates.h"
#include "common/career_file.h"
#include "common/command_list.h"
#include "common/host_save.h"
#include "common/keys.h"
#include "common/listor.h"
#include "common/named_file.h"
#include "common/screen_texts.h"
#include "dos/typed_line.h"

namespace campaign {

using namespace common;

namespace {

struct Side {
  char key;
  int code; // side code; its campaign slot entries are those of side number code - 1
  std::string_view header;
  std::string_view empty_text;
};

constexpr Side sides[] = {
    {'G', campaign_dates::german, " German squadrons ==>  ",
     " German squadrons ==>  no squadron available !"},
    {'F', campaign_dates::french, " French squadrons ==>  ",
     " French squadrons ==>  no squadron available !"},
    {'B', campaign_dates::british, " British, Belgian or Dutch squadrons ==>  ",
     " British, Belgian or Dutch squadrons ==>  no squadron available !"},
};

// Menu texts of the frequency keys 1 to 9; the schedule reads the key from the state file.
constexpr std::string_view fixed_frequencies[] = {
    "> 1 mission every 4 days", "> 1 mission every 3 days", "> 1 mission every 2 days",
    "> 1 mission every day",    "> 2 missions every day",
};
constexpr std::string_view random_frequencies[] = {
    "> 1 mission every 2-4 days",
    "> 1 mission every 1-3 days",
    "> 1 mission every 0.5-2 days",
    "> 1 mission every 0.5-1 day",
};

// Entries past the ninth would be read from the next side's entries and the path slots.
constexpr int listed_entries = 9;
constexpr std::size_t longest_pilot_name = career_file::pilot_name_width;

// The chosen squadron: its campaign and the count the career-in-use byte records.
struct Campaign {
  std::string slot_name;
  int side_slot_count;
};

std::string digit(int d) { return std::string(1, static_cast<char>('0' + d)); }

// A number as the screens print it: a blank before and one after the digits.
std::string number_text(int n) { return " " + std::to_string(n) + " "; }

// Gives the chosen side; Q starts the main menu.
const Side &no_career_screen(dos::Machine &m, const Startup &st) {
  dos::Screen &s = m.screen();
  for (int i = 0; i < 3; ++i)
    s.write_line("");
  s.set_colour(green);
  s.write_line(" Found no career in use ... ");
  s.set_colour(white);
  for (int i = 0; i < 3; ++i)
    s.write_line("");
  s.write_line("     Do you want to fight on the : ");
  s.write_line("");
  key_line(s, {"     German <", "G", ">, French <", "F", "> or British/Belgian/Dutch <", "B",
               "> side ?"});
  for (int i = 0; i < 4; ++i)
    s.write_line("");
  key_line(s, {" Type <", "Q", "> to quit"});
  const char key = key_poll_loop(m, "GgFfBbQq");
  for (const Side &side : sides)
    if (key == side.key || key == side.key - 'A' + 'a')
      return side;
  start_in_addon_folder(m, st.paths, program_file::main_menu);
}

void intro_screen(dos::Machine &m) {
  dos::Screen &s = m.screen();
  star_banner(s);
  for (int i = 0; i < 3; ++i)
    s.write_line("");
  s.write_line("       An offensive will be planned on the northern flank of the Western");
  s.write_line("       Front, through Luxemburg, Belgium and Holland. This attack must be");
  s.write_line("       carried out as soon and in as great a strength as possible, to beat");
  s.write_line("       as much as we can of the French army and of the allies at its side.");
  s.write_line("");
  constexpr char numero = '\xF8'; // the console code page's character 248
  s.write_line(std::string(36, ' ') + "Fuhrer's Directive N" + numero + "6, october 1939");
  for (int i = 0; i < 3; ++i)
    s.write_line("");
  s.write_line("       The Ardennes ? They can not be crossed by any mechanized army ...");
  s.write_line("");
  s.write_line("                                             General Ravenel, French GHQ");
  for (int i = 0; i < 3; ++i)
    s.write_line("");
  s.set_colour(green);
  s.write_line("  - Hit a key -");
  any_key_prompt(m);
  s.set_colour(white);
}

// The 74 list-text bytes of an entry, 0 bytes included.
std::string list_text(const NamedFile &state, int side_number, int j) {
  std::string text;
  for (int i = 0; i < listor::entry_list_text_width; ++i)
    text += static_cast<char>(state.byte_read(listor::entry_list_text(side_number, j) + i));
  return text;
}

// Gives the chosen campaign, its slot name already passed on to the state file; a side
// without campaigns, and any number that is not offered, start K1 over.
Campaign side_squadron_list(dos::Machine &m, const Startup &st, const Side &side) {
  dos::Screen &s = m.screen();
  NamedFile state(m, st.files.addon_state_file);
  const int count = state.byte_read(listor::side_slot_count(side.code));
  const int side_number = side.code - 1;
  star_banner(s);
  s.write_line("");
  s.write_line("");
  s.set_colour(green);
  if (count == 0) {
    s.write_line(side.empty_text);
    s.write_line("");
    s.set_colour(white);
    s.write_line(" Hit a key to go back");
    any_key_prompt(m);
    throw Restart{};
  }
  coloured_line(
      s,
      {{green, side.header}, {green, number_text(count)}, {green, " squadrons are available :"}});
  s.set_colour(white);
  s.write_line("");
  const int listed = std::min(count, listed_entries);
  for (int j = 1; j <= listed; ++j)
    coloured_line(s, {{white, "<"},
                      {yellow, number_text(j)},
                      {white, "> "},
                      {white, list_text(state, side_number, j)}});
  s.set_colour(white);
  s.write_line("");
  s.write_line("");
  s.write_line(" Type the number corresponding to the campaign and press enter ");
  const double n =
      dos::input_number(m, "                                            or type 0 to abort ");
  if (n != std::floor(n) || n < 1 || n > listed_entries || n > count)
    throw Restart{};
  const int entry = static_cast<int>(n);

  // Each name byte goes on to the state file with its window: 17..24 receive the name and
  // 25..27 the entry's three bytes after it.
  Campaign chosen{"", count};
  const std::int64_t name = listor::entry_name(side_number, entry);
  for (int k = 0; k < listor::campaign_slot_name_width; ++k) {
    chosen.slot_name += static_cast<char>(state.byte_read(name + k));
    state.window_copy(listor::campaign_slot_name + k, state, name + k);
  }
  return chosen;
}

// Gives the typed name; a longer one asks again on a fresh screen.
std::string pilot_name_prompt(dos::Machine &m) {
  dos::Screen &s = m.screen();
  for (;;) {
    star_banner(s);
    s.write_line("");
    s.write_line("");
    s.write_line(" Please, type your Forename and Name (27 letters max)");
    s.write_line("");
    std::string name = dos::input_text(m, " ");
    if (name.size() <= longest_pilot_name)
      return name;
  }
}

// Below the pilot name; gives the rank index; 0 starts K1 over.
int rank_menu(dos::Machine &m, const Side &side) {
  dos::Screen &s = m.screen();
  s.write_line("");
  s.write_line("");
  s.write_line(" What is your rank ?");
  s.write_line("");
  for (int rank = 0; rank < campaign_dates::rank_count; ++rank)
    key_line(s, {"      <", digit(rank + 1),
                 "> " + std::string(campaign_dates::rank_title(side.code, rank))});
  s.write_line("");
  key_line(s, {" Press a Key <", "1", "-", "7", "> or <", "0", "> to abort"});
  const char key = key_poll_loop(m, "01234567");
  if (key == '0')
    throw Restart{};
  return key - '1';
}

// Gives the frequency 1..9; 0 starts K1 over.
int frequency_menu(dos::Machine &m) {
  dos::Screen &s = m.screen();
  star_banner(s);
  s.write_line("");
  s.write_line("");
  s.write_line(" You can choose the frequency of missions :");
  s.write_line("");
  int key = 1;
  for (std::string_view text : fixed_frequencies)
    key_line(s, {"      <", digit(key++), text});
  s.write_line("");
  s.write_line("");
  s.write_line(" You can also randomize the frequency of missions :");
  s.write_line("");
  for (std::string_view text : random_frequencies)
    key_line(s, {"      <", digit(key++), text});
  s.write_line("");
  key_line(s, {" Type 1-9 ( <", "0", "> to abort)"});
  const char chosen = key_poll_loop(m, "0123456789");
  if (chosen == '0')
    throw Restart{};
  return chosen - '0';
}

std::string template_name(const Startup &st, const Campaign &c, std::string_view extension) {
  return st.paths.addon + campaign_data::campaign_template(c.slot_name, extension);
}

// A campaign whose templates are missing or cut short would give a career of zeros: the
// player is told and K1 starts over before anything of the career is written.
void check_templates(dos::Machine &m, const Startup &st, const Campaign &c) {
  if (holds_at_least(m, template_name(st, c, "fil"), career_file::file_size) &&
      holds_at_least(m, template_name(st, c, "sve"), host_save::least_length) &&
      existing_file_length(m, template_name(st, c, "tgt")))
    return;
  dos::Screen &s = m.screen();
  star_banner(s);
  s.write_line("");
  s.write_line("");
  s.write_line(" The templates of the campaign " + c.slot_name + " are missing - Hit a key -");
  any_key_prompt(m);
  throw Restart{};
}

// The templates over the career files, the first front line and target names into the
// host, and the previous career's mission files out of it.
CommandList new_career_install(const Startup &st, const Campaign &c) {
  const FolderPaths &p = st.paths;
  CommandList install;
  install.copy(template_name(st, c, "sve"), join_path(p.addon, host_save::file_name));
  install.copy(template_name(st, c, "fil"), join_path(p.addon, career_file::file_name));
  install.copy(template_name(st, c, "tgt"),
               join_path(p.addon, campaign_data::target_patch::file_name));
  install.copy(join_path(p.addon, campaign_data::front_line_file(1)),
               join_path(p.host, campaign_data::host_front_line));
  install.copy(join_path(p.addon, campaign_data::target_names_file(
                                      campaign_data::xx_selector(c.slot_name), 0)),
               join_path(p.host, campaign_data::host_target_names));
  install.erase(join_path(p.savedata, career_file::file_name));
  for (std::string_view pattern : {"Hngr*.mpc", "Vcg_*.dat", "*.flt", "Outsid*.mpc"})
    install.erase(join_path(p.host, pattern));
  return install;
}

} // namespace

void create_career(dos::Machine &m, const Startup &st) {
  const Side &side = no_career_screen(m, st);
  intro_screen(m);
  const Campaign chosen = side_squadron_list(m, st, side);
  const std::string pilot_name = pilot_name_prompt(m);
  const int rank_index = rank_menu(m, side);
  const int frequency = frequency_menu(m);
  check_templates(m, st, chosen);
  const CommandList install = new_career_install(st, chosen);
  // A line the shell would refuse, or a host folder that is not there, ends K1 here,
  // before the career is recorded.
  install.check_line_lengths();
  require_host_folder(m, st.paths.host);

  NamedFile state(m, st.files.addon_state_file);
  state.byte_window_write(listor::frequency, frequency);
  state.byte_window_write(listor::career_in_use, chosen.side_slot_count);
  install.run(m);
  mission_schedule(m, st);
  new_career_entry(m, st, pilot_name, rank_index);
}

} // namespace campaign
