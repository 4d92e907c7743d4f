/*
 * Asks the player for a date, a side and the skins, and on a Dunkirk date for the Spitfire
 * replacement, then hands the answers to install as one SingleMission. Each screen function draws
 * its text, waits for a key and returns a value; dialogue calls them in order and looks the date
 * up in between. An abort or an unknown date throws Restart, which leaves the dialogue at any
 * depth, and run wraps the whole pass in run_with_restart. Nothing is installed until the dialogue
 * has returned.
 */
#include "single/single_missions.h"

#include <optional>
#include <string>
#include <string_view>

#include "common/campaign_dates.h"
#include "common/keys.h"
#include "common/screen_texts.h"
#include "common/startup.h"
#include "dos/typed_line.h"
#include "single/installation.h"

namespace single {

using namespace common;
namespace dates = common::campaign_dates;

namespace {

constexpr std::string_view framed_title =
    "                    SINGLE MISSIONS SETUP                        ";

// The rows 19 to 25 of the date table, "28/05/40" to "03/06/40".
constexpr int first_dunkirk_day = 19, last_dunkirk_day = 25;

// A row of the single mission date table, found by the date as the player types it.
struct MissionDate {
  // The row number counted from 1, the same number that front_line_code takes and the Dunkirk
  // range is given in.
  int day_index;
  std::string date_text;
  std::string front_line_code;
};

// Right for 0 to 99 only: 7 gives "07", while 100 would make the first character a colon.
std::string two_digits(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

// "DD/MM/40": the day and the month of the row, two digits each.
std::string typed_key(const dates::CampaignDate &row) {
  // The table counts days and months from 0, hence the + 1: a row with bytes 27 and 4 gives
  // "28/05/40".
  return two_digits(row.day_byte + 1) + "/" + two_digits(row.month_byte + 1) + "/40";
}

// Compared as a whole and exactly: "10/5/40" or "10/05/ 40" is no date.
std::optional<MissionDate> date_lookup(std::string_view typed) {
  int day_index = 0;
  for (const dates::CampaignDate &row : dates::single_mission_date_table()) {
    // Counted up before the comparison, so the first row is 1 and "28/05/40" is found as 19.
    ++day_index;
    if (typed_key(row) == typed)
      return MissionDate{day_index, std::string(row.date_text), dates::front_line_code(day_index)};
  }
  return std::nullopt;
}

// The comma belongs to the text because the confirmation goes on after it: " for the german side,
// skins and map files".
std::string_view side_text(int side_code) {
  switch (side_code) {
  case dates::german:
    return "german side,";
  case dates::french:
    return "french side,";
  default:
    return "british/belgian/dutch side,";
  }
}

// The default stands for B and b, the two keys left of those the date screen polls for.
int side_code_of(char key) {
  switch (key) {
  case 'G':
  case 'g':
    return dates::german;
  case 'F':
  case 'f':
    return dates::french;
  default:
    return dates::british;
  }
}

// The date is held just as typed; dialogue checks it once the side is known.
struct DateAndSide {
  std::string typed_date;
  int side_code;
};

DateAndSide date_and_side_screen(dos::Machine &m) {
  dos::Screen &s = m.screen();
  k2_banner(s);
  s.write_line("");
  s.write_line("");
  s.write_line(" Enter the date in the format DD/MM/YY from 10/05/40 to 22/06/40");
  s.write_line("");
  DateAndSide chosen;
  chosen.typed_date =
      dos::input_text(m, " e.g type 10/05/40 for 10 May 1940 and press the Enter key ");
  s.write_line("");
  s.write_line("");
  s.write_line("     Do you want to fight on the : ");
  s.write_line("");
  key_line(s, {"     German <", "G", ">, French <", "F", "> or British/Belgian/Dutch <", "B",
               "> side ?"});
  s.write_line("");
  chosen.side_code = side_code_of(key_poll_loop(m, "GgFfBb"));
  return chosen;
}

// On the same screen; gives on C, starts the main menu on Q, restarts on A.
void confirmation(dos::Machine &m, const FolderPaths &paths, const MissionDate &date,
                  int side_code) {
  dos::Screen &s = m.screen();
  s.write_line("");
  s.set_colour(red);
  s.write_line(join_path(" The Frontline on ", date.date_text,
                         " will be set up together with the main screen"));
  s.write_line(join_path(" for the ", side_text(side_code), " skins and map files"));
  s.set_colour(white);
  for (int i = 0; i < 3; ++i)
    s.write_line("");
  key_line(s, {" Quit <", "Q", ">, Abort <", "A", "> or continue <", "C", "> ? "});
  switch (key_poll_loop(m, "QqAaCc")) {
  case 'Q':
  case 'q':
    // There is no break, so this relies on the program start not coming back; if it did, control
    // would run on into the restart below.
    start_in_addon_folder(m, paths, program_file::main_menu);
  case 'A':
  case 'a':
    throw Restart{};
  default:
    return;
  }
}

// Gives the Spitfire replacement flag; A restarts.
int dunkirk_screen(dos::Machine &m) {
  dos::Screen &s = m.screen();
  k2_banner(s);
  for (int i = 0; i < 3; ++i)
    s.write_line("");
  s.write_line(" The single missions will occur during the Dunkirk evacuation and ");
  s.write_line(" several airbases will be available in England");
  s.write_line(" You may replace belgian Gladiator 1 with british Spitfire mk1. ");
  for (int i = 0; i < 4; ++i)
    s.write_line("");
  key_line(s, {" Replace Gladiator 1 with Spit 1 <", "Y", ">, or not <", "N", "> ? Press <", "A",
               "> to abort "});
  switch (key_poll_loop(m, "YyNnAa")) {
  case 'Y':
  case 'y':
    // The flag is the constant that installation_commands compares with, not a plain 1, so it must
    // be passed on unchanged.
    return spitfire_replacement;
  case 'N':
  case 'n':
    return 0;
  default:
    throw Restart{};
  }
}

SkinMode skin_question_screen(dos::Machine &m, int side_code) {
  dos::Screen &s = m.screen();
  k2_banner(s);
  for (int i = 0; i < 3; ++i)
    s.write_line("");
  s.write_line(" In the case where different skins are available for a ");
  // The wording follows random_skin_list: the other side's aircraft, plus those of the player's
  // own side that cannot be flown.
  if (side_code == dates::german) {
    s.write_line(" french, british, belgian or dutch aircraft, do you want ");
    s.write_line(" the program to randomize the skins ?");
    s.write_line(" As well, the skins of the non-flyable german aircraft will be randomized.");
  } else {
    s.write_line(" german aircraft, do you want the program to randomize the skins ?");
    s.write_line(" As well, the skins of the non-flyable allied aircraft will be randomized.");
  }
  s.write_line("");
  s.write_line("");
  key_line(s, {" Randomize the skins <", "R", "> or use the skins used as default in careers <",
               "D", "> ? "});
  const char key = key_poll_loop(m, "RrDd");
  return key == 'R' || key == 'r' ? SkinMode::random_skins : SkinMode::default_skins;
}

// One pass of the dialogue; an unknown date restarts after the side key, with no message.
SingleMission dialogue(dos::Machine &m, const FolderPaths &paths) {
  const DateAndSide chosen = date_and_side_screen(m);
  const std::optional<MissionDate> date = date_lookup(chosen.typed_date);
  if (!date)
    throw Restart{};
  confirmation(m, paths, *date, chosen.side_code);
  // The values must stand in the order of the struct's fields. The two left out keep their
  // defaults, a flag of 0 and the default skins.
  SingleMission mission{paths.host, paths.addon, chosen.side_code, date->date_text,
                        date->front_line_code};
  // Both ends count, rows 19 to 25. On other dates the question is skipped and the flag stays 0,
  // so the normal target names are installed.
  if (date->day_index >= first_dunkirk_day && date->day_index <= last_dunkirk_day)
    mission.spitfire_flag = dunkirk_screen(m);
  mission.skin_mode = skin_question_screen(m, chosen.side_code);
  return mission;
}

} // namespace

// Leaves the colour white, so the text that callers write next needs no colour call of its own.
void k2_banner(dos::Screen &s) {
  s.clear();
  s.write_line("");
  s.set_colour(green);
  s.write_line(star_line);
  // The banner row ends with a piece that fills it to 79 columns, so the framed title row's
  // first piece no longer fits and starts the next row.
  coloured_pieces(s, {{green, frame_left}, {white, product_line}, {green, frame_left}});
  coloured_line(s, {{green, frame_left}, {red, framed_title}, {green, frame_right}});
  s.set_colour(green);
  s.write_line(star_line);
  s.set_colour(white);
}

int run(dos::Machine &m) {
  // The lambda covers startup as well as dialogue, so its paths and answers are local to one pass
  // and none of them carry over to another.
  return run_with_restart(m, [](dos::Machine &m) {
    const Startup startup = k2_startup(m);
    // install never returns, as it ends by starting the main menu; the return after it only gives
    // the lambda its int result.
    install(m, dialogue(m, startup.paths));
    return 0;
  });
}

} // namespace single
