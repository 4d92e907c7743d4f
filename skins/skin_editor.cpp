#include "skins/skin_editor.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "common/keys.h"
#include "common/screen_texts.h"
#include "common/skin_tables.h"
#include "common/startup.h"
#include "dos/typed_line.h"

namespace skins {

using namespace common;

namespace {

// K5 knows no folders: both files by bare name, in the current folder.
constexpr std::string_view settings_file = skin_tables::editor_file_name;
constexpr std::string_view value_table = "TPN.fil";

// One row of the folder list, chosen by its letter, editing one skin count record.
struct Folder {
  char letter;
  std::string_view row_text; // the folder and the aircraft it stands for
  std::string_view title;
  int record;
};

// Records 7, 8, 25, 27 and 30 have no row: they are never shown nor written.
constexpr Folder folders[] = {
    {'A', " Folder 109E ( 109E3 )", "  SKIN FOLDER 109E (109E3)", 17},
    {'B', " Folder 109G ( 109E3 )", "  SKIN FOLDER 109G (109E3)", 18},
    {'C', " Folder 109K ( 109E1 )", "  SKIN FOLDER 109K (109E1)", 19},
    {'D', " Folder 110C ( 110C1 )", "  SKIN FOLDER 110C (110C1)", 20},
    {'E', " Folder 110G ( 110C2 )", "  SKIN FOLDER 110G (110C2)", 21},
    {'F', " Folder 190A ( 109E4 )", "  SKIN FOLDER 190A (109E4)", 23},
    {'G', " Folder 190D ( 109E1 )", "  SKIN FOLDER 190DE(109E1)", 24},
    {'H', " Folder B26A ( AMIOT )", "  SKIN FOLDER B26A (AMIOT)", 9},
    {'I', " Folder H111 ( HE111 )", "  SKIN FOLDER H111 (He111)", 29},
    {'J', " Folder HURR ( MS406 )", "  SKIN FOLDER HURR (MS406)", 10},
    {'K', " Folder J88A ( DO-17 )", "  SKIN FOLDER J88A (DO-17)", 26},
    {'L', " Folder JU87 ( JU-87 )", "  SKIN FOLDER JU87 (JU-87)", 28},
    {'M', " Folder M410 ( JU88A )", "  SKIN FOLDER M410 (JU88A)", 22},
    {'N', " Folder MOSQ ( BLENH )", "  SKIN FOLDER MOSQ (BLENHEIM)", 16},
    {'O', " Folder P38H ( POTEZ )", "  SKIN FOLDER P38H (POTEZ)", 1},
    {'P', " Folder P38J ( FOKG1 )", "  SKIN FOLDER P38J (FOKG1)", 2},
    {'Q', " Folder P47C ( 109E3 )", "  SKIN FOLDER P47C (109E3)", 3},
    {'R', " Folder P47D (HURR-Br)", "  SKIN FOLDER P47D (BRITISH HURRICANE)", 4},
    {'S', " Folder P51B ( BATTL )", "  SKIN FOLDER P51B (BATTLE)", 5},
    {'T', " Folder P51D ( FOKD12)", "  SKIN FOLDER P51D (FOKKER D12)", 6},
    {'U', " Folder SP09 (GLAD-Bg)", "  SKIN FOLDER SP09 (BELGIAN GLADIATOR)", 12},
    {'V', " Folder SP14 (HURR-Bg)", "  SKIN FOLDER SP14 (BELGIAN HURRICANE)", 13},
    {'W', " Folder SP2A ( D-520 )", "  SKIN FOLDER SP2A (D-520)", 11},
    {'X', " Folder TEMP ( MB152 )", "  SKIN FOLDER TEMP (MB152)", 15},
    {'Y', " Folder TYPH ( H75-A )", "  SKIN FOLDER TYPH (H75-A)", 14},
};

// Counts of records 1..30, index k - 1, read afresh on every pass.
using CountTable = std::array<int, skin_tables::record_count>;

CountTable read_count_table(dos::Machine &m) {
  CountTable counts{};
  for (int k = 1; k <= skin_tables::record_count; ++k)
    counts[k - 1] = byte_read(m, settings_file, skin_tables::count_position(k));
  return counts;
}

std::string right_aligned(int count) {
  std::string digits = std::to_string(count);
  return std::string(3 - digits.size(), ' ') + digits;
}

void k5_banner(dos::Screen &s) {
  star_banner(s, {.empty_line_first = false});
  s.write_line(title::subfolders_editor);
  s.write_line("");
}

void folder_item(dos::Screen &s, const Folder &f, int count, std::string_view letter_piece,
                 bool ends_line) {
  const std::string digits = right_aligned(count);
  const auto pieces = {Piece{white, f.row_text}, Piece{white, "     "}, Piece{bright_white, digits},
                       Piece{yellow, letter_piece}};
  if (ends_line)
    coloured_line(s, pieces);
  else
    coloured_pieces(s, pieces);
}

// Two folders a line, each count under the arrow header, then the typed letter line.
std::string folder_list_screen(dos::Machine &m, const CountTable &counts) {
  dos::Screen &s = m.screen();
  k5_banner(s);
  s.set_colour(bright_white);
  s.write_line("                        Number of                                Number of");
  constexpr std::string_view down_arrow = "\x19";
  coloured_line(s, {{bright_white, "                       Sub-f. used  "},
                    {yellow, down_arrow},
                    {yellow, "                        "},
                    {bright_white, "   Sub-f. used  "},
                    {yellow, down_arrow}});
  s.set_colour(white);
  s.write_line("");
  // A left item pads its letter; a right item ends the line, and so does Y, alone on the
  // last line. X keeps one blank after its letter.
  for (std::size_t i = 0; i < std::size(folders); ++i) {
    const Folder &f = folders[i];
    const bool left = i % 2 == 0, alone = i + 1 == std::size(folders);
    std::string letter = "      " + std::string(1, f.letter);
    if (left && !alone)
      letter += "    ";
    else if (f.letter == 'X')
      letter += " ";
    folder_item(s, f, counts[f.record - 1], letter, !left || alone);
  }
  s.set_colour(white);
  s.write_line("");
  coloured_line(s, {{white, " Type the "},
                    {yellow, "letter"},
                    {white, " of the aircraft folder you want to modify and press "},
                    {green, "'ENTER'"}});
  coloured_pieces(s, {{white, " Type '"},
                      {yellow, "Z"},
                      {white, "' and press "},
                      {green, "'ENTER' "},
                      {white, "to quit the programme and to save the setting   "}});
  return dos::input_text(m, "");
}

// Only the single letters A..Y, in either case, name a folder.
const Folder *folder_of(std::string_view line) {
  if (line.size() != 1)
    return nullptr;
  for (const Folder &f : folders)
    if (line[0] == f.letter || line[0] == f.letter - 'A' + 'a')
      return &f;
  return nullptr;
}

// Subfolders 1..count as number items, wrapping as the screen wraps a piece that no
// longer fits. Gives only on Y; N goes back to the list.
void folder_screen(dos::Machine &m, const Folder &f, int count) {
  dos::Screen &s = m.screen();
  s.write_line("");
  s.write_line("");
  std::string title(f.title);
  title.resize(dos::Screen::columns, ' ');
  s.set_colour(blinking_yellow);
  s.write_line(title);
  s.set_colour(white);
  s.write_line("");
  s.write_line("");
  s.write_piece("  At the moment, subfolder(s) ");
  s.set_colour(bright_white);
  for (int d = 1; d <= count; ++d)
    s.write_piece(" " + std::to_string(d) + " ");
  s.write_line("");
  s.set_colour(white);
  s.write_line("");
  s.write_line("  are taken into account in the QUAV4O random skin selection process");
  s.write_line("");
  s.write_line("");
  key_line(s, {"  Do you really want to update the number of subfolders <", "Y", "/", "N", "> ? "});
  s.write_line("");
  if (!yes_no_key(m))
    throw Restart{};
}

// The typed value must lie within 1..255 before it is rounded, so 0.99 and 255.01 fail;
// v + 1 is rounded half to even, so 1.5 gives 1 and 2.5 gives 3.
int count_entry(dos::Machine &m) {
  dos::Screen &s = m.screen();
  s.write_line("");
  s.write_line("");
  const float typed =
      static_cast<float>(dos::input_number(m, " Type the number of subfolders (1 to 255) "));
  if (typed < 1 || typed > 255)
    throw Restart{};
  return static_cast<int>(std::nearbyint(typed + 1.0f)) - 1;
}

// The window of n: from the byte-value table where it holds it whole, otherwise the bytes
// an intact table gives, 0 for those past the value 255. A missing or cut table must not
// turn a typed count into 0, which would switch the aircraft's skins off.
std::string window_of(dos::Machine &m, int n) {
  const std::int64_t position = n + 1;
  if (m.open(value_table).size() >= position + 3)
    return four_byte_read(m, value_table, position);
  std::string window;
  for (int v = n; v < n + 4; ++v)
    window += static_cast<char>(v <= 255 ? v : 0);
  return window;
}

// Two byte window writes of n, the second on the first one's spill: bytes 2 to 6 of the
// record become n, n, n + 1, n + 2, n + 3.
void count_write(dos::Machine &m, const Folder &f, int n) {
  const std::string window = window_of(m, n);
  dos::File file = m.open(settings_file);
  file.write(skin_tables::count_position(f.record), window);
  file.write(skin_tables::count_copy_position(f.record), window);
}

// Nothing is left to write: every count went to the file when it was typed.
[[noreturn]] void quit(dos::Machine &m) {
  m.screen().clear();
  exit_pause(m);
  m.start_program(program_file::main_menu);
}

} // namespace

int run(dos::Machine &m) {
  return run_with_restart(m, [](dos::Machine &m) -> int {
    const CountTable counts = read_count_table(m);
    const std::string line = folder_list_screen(m, counts);
    k5_banner(m.screen());
    const Folder *f = folder_of(line);
    if (f == nullptr)
      quit(m);
    folder_screen(m, *f, counts[f->record - 1]);
    count_write(m, *f, count_entry(m));
    throw Restart{}; // back to the list, read afresh
  });
}

} // namespace skins
