#include "careers/career_saves.h"

#include <optional>
#include <string>
#include <string_view>

#include "careers/saved_career_list.h"
#include "common/command_list.h"
#include "common/keys.h"
#include "common/savcar.h"
#include "common/screen_texts.h"
#include "common/startup.h"

namespace careers {

using namespace common;

namespace {

void k3_banner(dos::Screen &sc) {
  star_banner(sc);
  sc.write_line(title::career_manager);
  sc.write_line("");
}

[[noreturn]] void main_menu_program(dos::Machine &m, const Start &s) {
  start_in_addon_folder(m, s.paths, program_file::main_menu);
}

// The seven MD commands; gives whether all seven folders are there, and only then sets the
// initialised flag, so that a start that could not make them tries again.
bool make_slot_folders(dos::Machine &m, const Start &s, NamedFile &index) {
  CommandList commands;
  for (int k = 1; k <= savcar::slot_count; ++k)
    commands.md(savcar::slot_folder(s.paths.savedata, k));
  commands.check_line_lengths();
  commands.run(m);
  for (int k = 1; k <= savcar::slot_count; ++k)
    if (!m.drives().find(savcar::slot_folder(s.paths.savedata, k) + "\\"))
      return false;
  index.byte_window_write(savcar::initialised_flag, 1);
  return true;
}

// The start-up block, the first run when the index says so, the banner and the lines
// above every screen; gives what the screens use.
Start start(dos::Machine &m) {
  Startup startup = k3_startup(m);
  Start s{std::move(startup.paths), std::move(startup.files)};
  NamedFile index = s.index(m);
  const int count = index.byte_read(savcar::saved_career_count);
  const bool first_run = index.byte_read(savcar::initialised_flag) == 0;
  const bool folders_made = first_run && make_slot_folders(m, s, index);
  dos::Screen &sc = m.screen();
  k3_banner(sc);
  if (first_run) {
    sc.write_line(" This utility is run for the first time.");
    sc.write_line("");
    sc.write_line(folders_made
                      ? " 7 subfolders are now created in the savedata folder for further savings."
                      : " The 7 subfolders could not be created in the savedata folder.");
  }
  sc.write_line("");
  if (count == 0 || first_run)
    sc.write_line(" At the moment, no career file is saved.");
  s.count = index.byte_read(savcar::saved_career_count);
  return s;
}

// The first of records 1..7 that is free.
std::optional<int> free_slot(const NamedFile &index) {
  for (int k = 1; k <= savcar::slot_count; ++k)
    if (index.byte_read(savcar::slot_byte(k)) == 0)
      return k;
  return std::nullopt;
}

// The reason in one line under what the shell reported, then a key; the index stays as it
// was.
[[noreturn]] void refused(dos::Machine &m, const std::string &reason) {
  key_line(m.screen(), {reason + " Hit a <", "key", "> to go on."});
  any_key_prompt(m);
  throw Restart{};
}

// The four files into the first free slot folder (made when it is missing); the slot byte
// and the count are written only once all four are there.
[[noreturn]] void save(dos::Machine &m, const Start &s) {
  NamedFile index = s.index(m);
  const std::optional<int> k = free_slot(index);
  if (!k)
    refused(m, " No save slot is free.");
  const std::string folder = savcar::slot_folder(s.paths.savedata, *k);
  CommandList commands;
  if (!m.drives().find(folder + "\\"))
    commands.md(folder);
  commands.copy(join_path(s.paths.addon, savcar::career_file), folder);
  commands.copy(join_path(s.paths.addon, savcar::target_patches), folder);
  commands.copy(join_path(s.paths.savedata, savcar::host_save), folder);
  commands.copy(join_path(s.paths.addon, "Listor.fil"), folder);
  commands.check_line_lengths();
  commands.run(m);
  for (std::string_view name : savcar::saved_files)
    if (!m.drives().find(savcar::slot_file(s.paths.savedata, *k, name)))
      refused(m, " The career could not be saved in " + folder.substr(s.paths.savedata.size()) +
                         ".");
  index.byte_window_write(savcar::slot_byte(*k), *k);
  index.byte_window_write(savcar::saved_career_count,
                          index.byte_read(savcar::saved_career_count) + 1);
  throw Restart{};
}

// Shows the list and asks for a list number; gives its slot. C starts K3 over.
int number_prompt(dos::Machine &m, const Start &s, std::string_view verb) {
  const ListNumbers numbers = show_saved_career_list(m, s);
  dos::Screen &sc = m.screen();
  sc.write_line("");
  const std::string first = join_path(" Type the # of the career to ", verb, " (");
  const std::string count = shown_number(s.count);
  if (s.count == 1)
    key_line(sc, {first, count, ") or type <", "C", "> to cancel."});
  else
    key_line(sc, {first, "1", "-", count, ") or type <", "C", "> to cancel."});
  for (;;) {
    const char key = key_poll_loop(m, "1234567Cc");
    if (key == 'C' || key == 'c')
      throw Restart{};
    // Only the numbers this list has shown; the count alone could reach past them.
    const int n = key - '0';
    if (n <= s.count && n <= static_cast<int>(numbers.size()))
      return numbers[n - 1];
  }
}

[[noreturn]] void delete_career(dos::Machine &m, const Start &s) {
  const int slot = number_prompt(m, s, "delete");
  CommandList commands;
  for (std::string_view name :
       {savcar::host_save, savcar::career_file, savcar::target_patches, savcar::state_file})
    commands.erase(savcar::slot_file(s.paths.savedata, slot, name));
  commands.check_line_lengths();
  commands.run(m);
  NamedFile index = s.index(m);
  index.byte_window_write(savcar::slot_byte(slot), 0);
  index.byte_window_write(savcar::saved_career_count,
                          index.byte_read(savcar::saved_career_count) - 1);
  throw Restart{};
}

// Gives on Y; N starts K3 over with nothing copied.
void load_warning(dos::Machine &m, const Start &s) {
  show_saved_career_list(m, s);
  dos::Screen &sc = m.screen();
  sc.write_line("");
  coloured_line(sc, {{red, " Warning :"},
                     {white, " The selected career will overwrite the current career. If this"}});
  key_line(sc, {"           later is not already saved, it will be lost. Proceed <", "Y", "/", "N",
                "> ?"});
  if (!yes_no_key(m))
    throw Restart{};
}

// Any key starts K3 over.
[[noreturn]] void reminder(dos::Machine &m) {
  dos::Screen &sc = m.screen();
  k3_banner(sc);
  for (int i = 0; i < 4; ++i)
    sc.write_line("");
  sc.write_line(" Don't forget to run the QUAV40 campaign mode utility before running");
  sc.write_line(" the campaign.");
  sc.write_line("");
  key_line(sc, {" Hit a <", "key", "> to display the list of saved careers."});
  any_key_prompt(m);
  throw Restart{};
}

// N starts the campaign manager now; L reminds the player to start it later.
[[noreturn]] void career_changed_screen(dos::Machine &m, const Start &s) {
  dos::Screen &sc = m.screen();
  k3_banner(sc);
  for (int i = 0; i < 5; ++i)
    sc.write_line("");
  sc.write_line(" WARNING : The current QUAV40 career has been changed by the user.");
  sc.write_line("");
  sc.write_line("           In order to update the campaign parameters,");
  sc.write_line("           you must launch the QUAV40 campaign manager.");
  sc.write_line("");
  sc.write_line("           Whatever the status of the campaign (mission done or not done),");
  sc.write_line("           hit the <C> key and then <Y> to continue the campaign");
  sc.write_line("           and to reload the campaign files");
  sc.write_line("");
  sc.write_line("");
  key_line(
      sc, {"           Launch the QUAV40 campaign manager now <", "N", "> or later <", "L", "> ?"});
  const char key = key_poll_loop(m, "NnLl");
  if (key == 'N' || key == 'n')
    start_in_addon_folder(m, s.paths, program_file::campaign_manager);
  reminder(m);
}

// The saved career over the current one: the savedata copy of the host save, the career
// files and the whole state file, paths included. The index stays as it is.
[[noreturn]] void load(dos::Machine &m, const Start &s) {
  if (current_career(m, s))
    load_warning(m, s);
  const int slot = number_prompt(m, s, "load");
  auto saved = [&](std::string_view name) {
    return savcar::slot_file(s.paths.savedata, slot, name);
  };
  // A slot with a file gone would mix its other files with the current career's.
  for (std::string_view name : savcar::saved_files)
    if (!m.drives().find(saved(name)))
      refused(m, " The career could not be loaded from " +
                     savcar::slot_folder(s.paths.savedata, slot).substr(s.paths.savedata.size()) +
                     ".");
  CommandList commands;
  commands.copy(saved(savcar::host_save), join_path(s.paths.savedata, savcar::host_save));
  commands.copy(saved(savcar::career_file), join_path(s.paths.addon, savcar::career_file));
  commands.copy(saved(savcar::target_patches), join_path(s.paths.addon, savcar::target_patches));
  commands.copy(saved(savcar::state_file), join_path(s.paths.addon, savcar::state_file));
  commands.check_line_lengths();
  commands.run(m);
  career_changed_screen(m, s);
}

void delete_or_load_line(dos::Screen &sc) {
  sc.write_line("");
  key_line(sc, {" Type <", "D", "> to delete a career or <", "L", "> to load a career."});
}

// D and L, S when a save is offered, and Q.
[[noreturn]] void act_on_key(dos::Machine &m, const Start &s, bool save_offered) {
  switch (key_poll_loop(m, save_offered ? "DdLlSsQq" : "DdLlQq")) {
  case 'D':
  case 'd':
    delete_career(m, s);
  case 'L':
  case 'l':
    load(m, s);
  case 'S':
  case 's':
    save(m, s);
  default:
    main_menu_program(m, s);
  }
}

// Count 0: the save of the current career, if there is one, or back to the main menu.
[[noreturn]] void no_saved_career_screen(dos::Machine &m, const Start &s) {
  dos::Screen &sc = m.screen();
  sc.write_line("");
  if (!current_career(m, s)) {
    sc.write_line(" There is no current career.");
    sc.write_line("");
    sc.write_line("");
    key_line(sc, {" Hit a <", "key", "> to go back to the QUAV40 menu screen."});
    any_key_prompt(m);
    main_menu_program(m, s);
  }
  coloured_line(sc, {{white, " Do you want to save the current career ?"},
                     {white, " <"},
                     {yellow, "Y"},
                     {white, "/"},
                     {yellow, "N"},
                     {white, ">"}});
  if (yes_no_key(m))
    save(m, s);
  main_menu_program(m, s);
}

// Count 1 to 6: the list, then delete, load, save (with a current career) and quit.
[[noreturn]] void k3_main_menu(dos::Machine &m, const Start &s) {
  const bool current = current_career(m, s);
  show_saved_career_list(m, s);
  dos::Screen &sc = m.screen();
  delete_or_load_line(sc);
  if (current)
    key_line(sc, {" Type <", "S", "> to save the current career, <", "Q",
                  "> to go back to the QUAV40 menu screen."});
  else
    key_line(sc, {" Type <", "Q", "> to quit."});
  act_on_key(m, s, current);
}

// Count 7 or more: no save; the list after a key, then delete, load and quit.
[[noreturn]] void maximum_screen(dos::Machine &m, const Start &s) {
  dos::Screen &sc = m.screen();
  sc.write_line("");
  sc.write_line(" The maximal number (7) of saved careers is reached.");
  sc.write_line("");
  sc.write_line(" To save the current career, you must delete one or more saved careers.");
  sc.write_line("");
  sc.write_line(" You can also replace the current career with one the saved careers.");
  for (int i = 0; i < 3; ++i)
    sc.write_line("");
  key_line(sc, {" Hit a <", "key", "> to display the list of saved careers."});
  any_key_prompt(m);
  show_saved_career_list(m, s);
  delete_or_load_line(sc);
  key_line(sc, {" Type <", "Q", "> to go back to the QUAV40 menu screen."});
  act_on_key(m, s, false);
}

} // namespace

int run(dos::Machine &m) {
  return run_with_restart(m, [](dos::Machine &m) -> int {
    const Start s = start(m);
    if (s.count == 0)
      no_saved_career_screen(m, s);
    if (s.count < savcar::slot_count)
      k3_main_menu(m, s);
    maximum_screen(m, s);
  });
}

} // namespace careers
