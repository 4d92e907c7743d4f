/*
 * Draws the main menu and its tools page, and turns one key press into the start of another
 * program, a restart or the exit. The start-up block supplies the folder paths, which pass through
 * the main page to the tools page and on to whichever program is started. Control comes back to
 * run only after Q; starting a program does not return, and B on the tools page throws Restart.
 */
#include "menu/main_menu.h"

#include <string>

#include "common/keys.h"
#include "common/screen_texts.h"
#include "common/startup.h"

namespace menu {

using namespace common;

namespace {

const std::string blank_row(80, ' ');
// Fills an entry row to the full width: 66 characters of text, 3 of key and these 11 make 80, the
// length of blank_row.
const std::string entry_tail(11, ' ');

struct Entry {
  std::string_view text; // 66 characters
  std::string_view key;
};

constexpr Entry main_entries[] = {
    {"   C A M P A I G N   M O D E   M A N A G E R                      ", " A "},
    {"   S I N G L E   M I S S I O N   M O D E   M A N A G E R          ", " B "},
    {"   Q U A V 4 0   T O O L S                                        ", " C "},
};

struct Tool {
  Entry entry;
  std::string_view description;
};

constexpr Tool tools[] = {
    {{"   CAREER MANAGER UTILITY                                         ", " 1 "},
     "   (save and load up to seven career files)"},
    {{"   NO-ENEMY-AIRCRAFT CAMPAIGN MISSIONS GENERATOR                  ", " 2 "},
     "   (generate no-enemy-aircraft missions at various rates)"},
    {{"   TALVORIN.FIL EDITOR                                            ", " 3 "},
     "   (set the number of aircraft subfolders)"},
    {{"   QUAV40 PATH SET-UP FIX                                         ", " 4 "},
     "   (set your actual DOS path to the QUAV40 addon)"},
};

// Only the text takes the given colour. The row leaves blinking light cyan set, which the main
// page uses for the blank row below it; a caller wanting another colour must set it afterwards.
void entry_row(dos::Screen &s, const Entry &e, int colour) {
  s.set_colour(colour);
  s.write_piece(e.text);
  s.set_colour(yellow);
  s.write_piece(e.key);
  s.set_colour(blinking_light_cyan);
  s.write_line(entry_tail);
}

void exit_screen(dos::Machine &m) {
  dos::Screen &s = m.screen();
  star_banner(s, {.star_lines = 2});
  s.write_line(title::main_menu);
  for (int i = 0; i < 8; ++i)
    s.write_line("");
  signature_line(s);
  exit_pause(m);
}

void tools_page(dos::Machine &m, const FolderPaths &paths) {
  dos::Screen &s = m.screen();
  star_banner(s, {.star_lines = 2, .empty_line_first = false});
  s.write_line(title::tools);
  s.write_line("");
  s.write_line("");
  for (const Tool &tool : tools) {
    entry_row(s, tool.entry, blinking_bright_white);
    s.set_colour(white);
    s.write_line(tool.description);
    s.write_line("");
  }
  key_line(s, {"   Hit a key  < ", "1", " - ", "4", " > or < ", "B",
               " > to go back to the main menu screen"});
  // Both cases of B are listed because the keys are matched as typed; both land in the default
  // branch.
  switch (key_poll_loop(m, "1234Bb")) {
  case '1':
    // This call does not return, so the cases need no break; if it did, control would fall into
    // the next program's start.
    start_in_addon_folder(m, paths, program_file::career_saves);
  case '2':
    start_in_addon_folder(m, paths, program_file::no_enemy_setting);
  case '3':
    start_in_addon_folder(m, paths, program_file::skin_editor);
  case '4':
    start_in_addon_folder(m, paths, program_file::path_fix);
  default:
    throw Restart{}; // B: the start-up block again, re-reading the folder paths
  }
}

// Returns only when the player quits the system; every other key starts a program or
// goes to the tools page, which starts one or restarts.
void main_page(dos::Machine &m, const FolderPaths &paths) {
  dos::Screen &s = m.screen();
  star_banner(s, {.star_lines = 2});
  s.write_line(title::main_menu);
  for (int i = 0; i < 3; ++i)
    s.write_line("");
  for (const Entry &e : main_entries) {
    // Compares addresses to leave out the gap before the first entry, so the loop must bind by
    // reference: a copy would never match.
    if (&e != &main_entries[0])
      s.write_line("");
    s.set_colour(blinking_light_cyan);
    s.write_line(blank_row);
    entry_row(s, e, blinking_light_cyan);
    s.write_line(blank_row);
  }
  s.set_colour(white);
  s.write_line("");
  s.write_line("");
  key_line(s, {"   Hit a key  < ", "A", " - ", "B", " - ", "C", " > or < ", "Q",
               " > to quit the program"});
  switch (key_poll_loop(m, "AaBbCcQq")) {
  case 'A':
  case 'a':
    start_in_addon_folder(m, paths, program_file::campaign_manager);
  case 'B':
  case 'b':
    start_in_addon_folder(m, paths, program_file::single_missions);
  case 'C':
  case 'c':
    tools_page(m, paths);
    return;
  default:
    exit_screen(m);
    return;
  }
}

} // namespace

// Start-up sits inside the lambda so that a Restart runs it again and the pages get fresh paths.
// The 0 is reached only through the exit screen.
int run(dos::Machine &m) {
  return run_with_restart(m, [](dos::Machine &m) {
    const Startup startup = quavmain_startup(m);
    main_page(m, startup.paths);
    return 0;
  });
}

} // namespace menu
