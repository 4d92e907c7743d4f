#include "pathfix/path_fix.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "common/command_list.h"
#include "common/keys.h"
#include "common/listor.h"
#include "common/named_file.h"
#include "common/screen_texts.h"
#include "common/startup.h"
#include "common/tpn.h"

namespace pathfix {

using namespace common;

namespace {

// K6 spells its two files so at start and in the drive letter fix, and the state file as
// the folder path loaders do in the path rewrite; all of them in the current folder.
constexpr std::string_view state_file = "Listor.fil";
constexpr std::string_view rewritten_state_file = listor::file_name;
constexpr std::string_view value_table = "Tpn.fil";

// Host, savedata and add-on folder, in the order they are written.
constexpr std::int64_t slot_bases[] = {listor::host_folder_base, listor::savedata_folder_base,
                                       listor::addon_folder_base};

constexpr int progra_candidates = 5, microp_candidates = 6;

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int drive_letter_code(char key) { return key >= 'a' ? key - 'a' + 'A' : key; }

void empty_lines(dos::Screen &s, int count) {
  for (int i = 0; i < count; ++i)
    s.write_line("");
}

void k6_banner(dos::Screen &s, std::string_view title) {
  star_banner(s);
  s.write_line("");
  s.write_line(title);
}

// The question, then " <Y/N" with the keys in yellow and the closing piece.
void yes_no_question(dos::Screen &s, std::string_view question, std::string_view close) {
  coloured_line(s, {{white, question},
                    {white, " <"},
                    {yellow, "Y"},
                    {white, "/"},
                    {yellow, "N"},
                    {white, close}});
}

// Waits for any key.
void intro_screen(dos::Machine &m) {
  dos::Screen &s = m.screen();
  k6_banner(s, title::set_up);
  empty_lines(s, 3);
  s.write_line(" This program will fix your path to the QUAV40 addon, hit a key ...");
  any_key_prompt(m);
}

// Gives the host folder's drive on Y; nothing on N, or on Y when that drive is no letter
// (an empty or damaged host folder), which both lead to the drive entry. Q starts the main
// menu.
std::optional<char> drive_check_screen(dos::Machine &m, const FolderPaths &paths) {
  dos::Screen &s = m.screen();
  k6_banner(s, title::set_up);
  empty_lines(s, 2);
  s.write_line("   The QUAV40 addon was primarily designed to work on your 'C' drive");
  s.write_line("   using the full path : 'C:\\Program Files\\Microprose Software\\QUAV40\\K40\\'.");
  s.write_line("   ");
  s.write_line("");
  s.write_line("   If you installed the addon on another drive (E, F, ...),");
  s.write_line("   it will not work properly without indicating the correct drive location.");
  s.write_line("");
  s.write_line("   Using this program, you may specify the drive");
  s.write_line("   where the addon is actually installed.");
  s.write_line("");
  const std::string_view drive = std::string_view(paths.host).substr(0, 1);
  coloured_line(s, {{white, "   At the moment, the addon is designed to work on drive '"},
                    {red, drive},
                    {white, "'."}});
  s.write_line("");
  key_line(s,
           {"   Type <", "Y", "> if this drive is OK, <", "N", "> if QUAV40 uses another drive."});
  key_line(s, {"   Type <", "Q", "> to quit the setup program"});
  switch (key_poll_loop(m, "YyNnQq")) {
  case 'Y':
  case 'y':
    if (!drive.empty() && is_drive_letter(drive[0]))
      return drive[0];
    return std::nullopt;
  case 'N':
  case 'n':
    return std::nullopt;
  default:
    start_in_addon_folder(m, paths, program_file::main_menu);
  }
}

// Gives the letter as typed, in either case.
char drive_entry(dos::Machine &m) {
  dos::Screen &s = m.screen();
  s.write_line("");
  s.write_line("   Type the right drive letter (A, B, C, D, E, F, ..., or Z)");
  return key_poll_loop(m, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

// Gives on Y; N starts K6 over, nothing written.
void drive_set_up_screen(dos::Machine &m, char key) {
  dos::Screen &s = m.screen();
  const std::string typed(1, key);
  k6_banner(s, title::drive_set_up);
  empty_lines(s, 4);
  coloured_line(s, {{white, "   WARNING : you are about to change the drive letter as '"},
                    {red, typed},
                    {white, "'."}});
  s.write_line("");
  s.write_line("   The full path will be : '" + typed +
               ":\\Program Files\\Microprose Software\\QUAV40\\K40\\'.");
  s.write_line("");
  key_line(s, {"   Do you confirm <", "Y", "/", "N", "> ?"});
  if (!yes_no_key(m))
    throw Restart{};
}

// Only a path that has a drive gets the new letter: an empty slot stays empty, as a
// one-letter path would start no program, and no path comes out without ":\" after its
// letter.
bool has_drive(const NamedFile &state, std::int64_t start) {
  return state.four_byte_read(start + 1).substr(0, 2) == ":\\";
}

// The upper-case letter at the start of each path. A table that does not give the code
// (missing or too short) would write 0 there and empty the path, so the code goes itself.
void drive_letter_fix(dos::Machine &m, char key) {
  const int code = drive_letter_code(key);
  NamedFile state(m, std::string(state_file), value_table);
  const bool table_gives_code = byte_read(m, value_table, tpn::value_position(code)) == code;
  for (const std::int64_t base : slot_bases) {
    const std::int64_t start = base + 1;
    if (!has_drive(state, start))
      continue;
    if (table_gives_code)
      state.single_byte_write(start, code);
    else
      state.character_write(start, std::string(1, static_cast<char>(code)));
  }
  dos::Screen &s = m.screen();
  empty_lines(s, 2);
  s.write_line("    The drive letter is now changed.");
}

// The empty line and the message under the last listing, then the main menu.
[[noreturn]] void check_failure(dos::Machine &m, const FolderPaths &paths) {
  dos::Screen &s = m.screen();
  s.write_line("");
  s.set_colour(white);
  s.write_line(" Check your install, something is not correct");
  exit_pause(m);
  start_in_addon_folder(m, paths, program_file::main_menu);
}

// One listing and its question on the screen the caller cleared; true on Y.
bool search_step(dos::Machine &m, const std::string &command, std::string_view question) {
  m.shell(command);
  m.screen().write_line("");
  yes_no_question(m.screen(), question, "> ?");
  return yes_no_key(m);
}

bool root_step(dos::Machine &m, const std::string &drive) {
  dos::Screen &s = m.screen();
  s.clear();
  s.write_line("");
  s.set_colour(green);
  s.write_line(" These are the folders and files present in the root " + drive + ":\\'");
  s.set_colour(white);
  return search_step(m, join_path("DIR ", drive, ":\\ /w"),
                     " Is there any folder named [Progra~1] or [Progra~2] or [Progra~3] ... ");
}

std::string progra_folder(const std::string &drive, int n) {
  return join_path(drive, ":\\Progra~", std::to_string(n));
}

std::string microp_folder(const std::string &drive, int n, int k) {
  return join_path(progra_folder(drive, n), "\\Microp~", std::to_string(k));
}

bool progra_step(dos::Machine &m, const std::string &drive, int n) {
  m.screen().clear();
  return search_step(m, join_path("DIR ", progra_folder(drive, n), "\\ /w"),
                     " Is there any folder named [Microp~1] or [Microp~2] or [Microp~3] ...");
}

bool microp_step(dos::Machine &m, const std::string &drive, int n, int k) {
  m.screen().clear();
  return search_step(m, join_path("DIR ", microp_folder(drive, n, k), " /w"),
                     " Is there any folder named [QUAV40] ?");
}

// True on Y. No command runs between the path and the question.
bool result_screen(dos::Machine &m, const std::string &found) {
  dos::Screen &s = m.screen();
  k6_banner(s, title::set_up);
  empty_lines(s, 4);
  s.write_line(" OK, you got it ! The full DOS path to QUAV40 is :");
  s.write_line("");
  s.set_colour(green);
  s.write_line(" " + found);
  s.set_colour(white);
  s.write_line("");
  yes_no_question(s, " Do you want to update the path to QUAV40 ?", ">");
  return yes_no_key(m);
}

// The path's bytes at the slot, a 0 byte right after them.
void write_path(NamedFile &state, std::int64_t base, const std::string &path) {
  state.character_write(base + 1, path);
  state.character_write(base + 1 + static_cast<std::int64_t>(path.size()), std::string(1, '\0'));
}

// The found folder as host folder, its savedata and K40 subfolders as the other two, then
// the savedata folder made (the shell's message when it exists is not looked at).
void path_rewrite(dos::Machine &m, const std::string &found) {
  NamedFile state(m, std::string(rewritten_state_file), value_table);
  write_path(state, listor::host_folder_base, found);
  write_path(state, listor::savedata_folder_base, found + "savedata\\");
  write_path(state, listor::addon_folder_base, found + "K40\\");
  m.shell(join_path("MD ", found, "\\savedata"));
}

[[noreturn]] void final_screen(dos::Machine &m, const FolderPaths &paths) {
  dos::Screen &s = m.screen();
  k6_banner(s, title::set_up);
  empty_lines(s, 3);
  s.write_line(" The path is now fixed and the addon should be ready to be run ...");
  s.write_line("");
  s.write_line(" Enjoy !");
  empty_lines(s, 4);
  s.set_colour(green);
  s.write_line("");
  s.write_line(path_fix_signature);
  s.set_colour(white);
  exit_pause(m);
  start_in_addon_folder(m, paths, program_file::main_menu);
}

// Root, then the Progra~ candidates in turn, and below the one the player takes the
// Microp~ candidates; N on the result screen goes on with the next Microp~ candidate.
[[noreturn]] void folder_search(dos::Machine &m, const FolderPaths &paths, char letter) {
  const std::string drive(1, letter);
  if (!root_step(m, drive))
    check_failure(m, paths);
  for (int n = 1; n <= progra_candidates; ++n) {
    if (!progra_step(m, drive, n))
      continue;
    for (int k = 1; k <= microp_candidates; ++k) {
      if (!microp_step(m, drive, n, k))
        continue;
      const std::string found = join_path(microp_folder(drive, n, k), "\\QUAV40\\");
      if (!result_screen(m, found))
        continue;
      path_rewrite(m, found);
      final_screen(m, paths);
    }
    check_failure(m, paths);
  }
  check_failure(m, paths);
}

} // namespace

int run(dos::Machine &m) {
  return run_with_restart(m, [](dos::Machine &m) -> int {
    const Startup st = k6_startup(m);
    intro_screen(m);
    std::optional<char> drive = drive_check_screen(m, st.paths);
    if (!drive) {
      drive = drive_entry(m);
      drive_set_up_screen(m, *drive);
      drive_letter_fix(m, *drive);
    }
    folder_search(m, st.paths, *drive);
  });
}

} // namespace pathfix
