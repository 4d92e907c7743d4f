/*
 * Draws the saved career screen and decides which index records count as careers.
 * show_saved_career_list walks the slots through slot_taken; for a taken slot, saved_career_entry
 * opens that slot's own career file, reduces it to a Summary and prints it on two lines. The
 * career being played goes through the same read_summary, but from the file named in the start's
 * table. The returned numbers tie what the player sees to slots, so they hold only for the display
 * that made them.
 */
#include "careers/saved_career_list.h"

#include <string_view>

#include "common/campaign_dates.h"
#include "common/career_file.h"
#include "common/host_save.h"
#include "common/savcar.h"
#include "common/screen_texts.h"

namespace careers {

using namespace common;

namespace {

constexpr std::string_view header =
    "  *****   L I S T   O F   T H E   S A V E D   Q U A V 4 0   C A R E E R S  **** ";

// The list's own limits on the career file's texts.
constexpr int pilot_width = 20, squadron_width = 20, location_width = 30, aircraft_width = 10;

// The five texts the list shows for one career.
struct Summary {
  std::string pilot, squadron, date, location, aircraft;
};

// The list's text read: the first byte whatever its value, then up to the first 0 byte.
std::string list_text(const NamedFile &f, std::int64_t p, int width) {
  // A leading 0 byte is kept as a character, so the result is never empty; text_read would give an
  // empty text here.
  std::string text(1, static_cast<char>(f.byte_read(p)));
  for (int i = 1; i < width; ++i) {
    const int b = f.byte_read(p + i);
    if (b == 0)
      break;
    text += static_cast<char>(b);
  }
  return text;
}

Summary read_summary(dos::Machine &m, const std::string &file) {
  namespace cf = career_file;
  const NamedFile f(m, file);
  Summary s;
  s.pilot = list_text(f, cf::pilot_name, pilot_width);
  s.squadron = list_text(f, cf::squadron_text, squadron_width);
  // The day index picks the record that the date, location and aircraft come from, so it is read
  // before them. For r = 1 the record starts at 129, which puts the month byte at 132 and the day
  // byte at 133.
  const int r = f.byte_read(cf::current_day_index);
  const int month = f.byte_read(cf::day_record_byte(r, cf::month_byte));
  const int day = f.byte_read(cf::day_record_byte(r, cf::day_byte));
  s.date = campaign_dates::date_key_lookup(month, day);
  s.location = list_text(f, cf::day_record_byte(r, cf::location_name), location_width);
  s.aircraft = list_text(f, cf::day_record_byte(r, cf::aircraft_name), aircraft_width);
  return s;
}

std::string first_line_texts(const Summary &s) {
  return s.pilot + "  -  " + s.squadron + "  -  " + s.aircraft;
}

std::string second_line_texts(const Summary &s) { return s.date + ", " + s.location; }

void saved_career_entry(dos::Machine &m, const Start &s, int n, int slot) {
  dos::Screen &sc = m.screen();
  const std::string number = shown_number(n);
  const std::string folder = savcar::slot_folder(s.paths.savedata, slot);
  const std::string file = savcar::slot_file(s.paths.savedata, slot, savcar::career_file);
  // A folder or career file gone since the save would end the list; it gets one line.
  if (!m.drives().find(folder + "\\") || !m.drives().find(file)) {
    // Cutting off the savedata prefix shortens the path shown; this relies on slot_file starting
    // its result with that prefix.
    const std::string missing =
        "      This saved career is missing : " + file.substr(s.paths.savedata.size()) +
        " is not found";
    coloured_line(sc, {{white, " #"}, {yellow, number}, {white, missing}});
    return;
  }
  const Summary summary = read_summary(m, file);
  const std::string first = "      " + first_line_texts(summary);
  coloured_line(sc, {{white, " #"}, {yellow, number}, {white, first}});
  sc.write_line("           " + second_line_texts(summary));
}

void current_career_block(dos::Machine &m, const Start &s, const Summary &current) {
  dos::Screen &sc = m.screen();
  if (current_career(m, s)) {
    const std::string first = "    " + first_line_texts(current);
    const std::string second = "   " + second_line_texts(current);
    coloured_line(sc, {{white, " "}, {blinking_bright_white, " Current "}, {white, first}});
    coloured_line(sc, {{white, " "}, {blinking_bright_white, "  career "}, {white, second}});
  } else {
    coloured_line(sc, {{white, " "},
                       {blinking_bright_white, " Current "},
                       {white, "   "},
                       {white, " There is no current career at the moment ! "}});
    coloured_line(sc, {{white, " "}, {blinking_bright_white, "  career "}, {white, "   "}});
  }
  sc.set_colour(white);
}

} // namespace

std::string shown_number(int n) { return " " + std::to_string(n) + " "; }

bool slot_taken(const NamedFile &index, int k) {
  return index.byte_read(savcar::slot_byte(k)) == k;
}

bool current_career(dos::Machine &m, const Start &s) {
  const std::string &copy = s.files.savedata_copy;
  // resolve runs first so that a missing folder is reported rather than taken for no career; the
  // find below then keeps a missing copy from being opened.
  m.drives().resolve(copy);
  if (!m.drives().find(copy))
    return false;
  return NamedFile(m, copy).byte_read(host_save::current_career_flag) != 0;
}

ListNumbers show_saved_career_list(dos::Machine &m, const Start &s) {
  dos::Screen &sc = m.screen();
  sc.clear();
  sc.write_line("");
  sc.set_colour(blinking_yellow);
  sc.write_line(header);
  sc.set_colour(white);
  sc.write_line("");
  const NamedFile index = s.index(m);
  ListNumbers numbers;
  for (int k = 1; k <= savcar::slot_count; ++k) {
    if (!slot_taken(index, k))
      continue;
    // Pushed before the entry is drawn, so the size is already the list number: with only slots 2
    // and 5 taken, they show as 1 and 2 and numbers holds {2, 5}. A career whose files are gone
    // still takes a number.
    numbers.push_back(k);
    saved_career_entry(m, s, static_cast<int>(numbers.size()), k);
  }
  sc.write_line("");
  // Read whatever the current career test finds, as the list always has.
  const Summary current = read_summary(m, s.files.career_campaign_file);
  // A count of 3 gives 4 empty lines and 7 gives none; 0 or a count out of range gives 6, as a
  // count of 1 does. The count is the one read at the start, not the number of entries just
  // listed.
  const int empty_lines = s.count >= 1 && s.count <= savcar::slot_count ? 7 - s.count : 6;
  for (int i = 0; i < empty_lines; ++i)
    sc.write_line("");
  current_career_block(m, s, current);
  return numbers;
}

} // namespace careers
