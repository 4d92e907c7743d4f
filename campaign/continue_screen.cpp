/*
 * Asks whether to go on with the career, and tells of a moved or reequipped squadron. Both
 * functions only paint text from the struct they are given and wait for a key; acting on the Y or
 * N is left to the caller. The notices paint no banner of their own, so they carry on from what
 * the screen already shows.
 */
#include "campaign/continue_screen.h"

#include "common/keys.h"
#include "common/screen_texts.h"

namespace campaign {

namespace {

using common::Piece;
using common::red;
using common::white;

namespace text {
constexpr std::string_view campaign_start = " The campaign will start on ";
constexpr std::string_view last_mission = " Warning : this is your last mission, take care ...";
constexpr std::string_view campaign_continues = " The current campaign will continue on ";
constexpr std::string_view next_mission = " The next mission will be on ";
constexpr std::string_view please_note = " Please note :";
constexpr std::string_view moved = " Your squadron has been moved to ";
constexpr std::string_view reequipped = " Your squadron has been reequipped with ";
constexpr std::string_view hit_a_key = " Hit a key to continue";
} // namespace text

// A text and a value on one line, as one piece after the other.
void text_and_value(dos::Screen &s, std::string_view text, std::string_view value) {
  s.write_piece(text);
  s.write_line(value);
}

} // namespace

bool continue_screen(dos::Machine &m, const ContinueScreen &screen) {
  dos::Screen &s = m.screen();
  const bool continuing = screen.mode == StepMode::continue_career;
  common::star_banner(s);
  s.write_line("");
  if (!continuing)
    text_and_value(s, text::campaign_start, screen.date_text);
  // These blank lines come before the warning, so with no mission flown a last-mission warning
  // stands between them and the date line; after a flown mission the warning comes first.
  if (continuing && !screen.mission_flown) {
    s.write_line("");
    s.write_line("");
  }
  if (screen.last_mission) {
    common::coloured_line(s, {Piece{red, text::last_mission}});
    // Red is for the warning alone; the lines after it start from white again.
    s.set_colour(white);
  }
  if (continuing && !screen.mission_flown)
    text_and_value(s, text::campaign_continues, screen.date_text);
  if (continuing && screen.mission_flown) {
    s.write_line("");
    text_and_value(s, text::next_mission, screen.date_text);
  }
  s.write_line("");
  common::key_line(s, {" Continue ? <", "Y", "/", "N", ">"});
  return common::yes_no_key(m);
}

void squadron_notices(dos::Machine &m, const SquadronChanges &changes) {
  if (!changes.location && !changes.base && !changes.type)
    return;
  dos::Screen &s = m.screen();
  s.write_line("");
  s.write_line("");
  // A new location marker and a new base share one notice: with both set, the move is told once.
  if (changes.location || changes.base) {
    s.write_line(text::please_note);
    text_and_value(s, text::moved, changes.location_name);
    s.write_line("");
  }
  if (changes.type) {
    s.write_line(text::please_note);
    text_and_value(s, text::reequipped, changes.aircraft_name);
  }
  s.write_line("");
  s.write_line(text::hit_a_key);
  common::any_key_prompt(m);
}

} // namespace campaign
