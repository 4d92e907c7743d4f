// The single mission dialogue as it stands on the screen: the date and side screen, the
// confirmation, the Dunkirk screen, the skin question and the restarts between them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "single/single_missions.h"
#include "tests/support/program_test.h"

using namespace testing_support;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// The expected rows carry no blanks at their end: the helpers that read rows drop them. A test
// that cares about a row's full width has to use row_text.
const std::string star_row =
    "  *****************************************************************************";
const std::string banner_row =
    "  *****    Q U A V E R I A N O F F E N S I V E - 1 9 4 0   A D D O N      *****";
const std::string title_row =
    "  *****                    SINGLE MISSIONS SETUP                          *****";
const std::string date_prompt = " e.g type 10/05/40 for 10 May 1940 and press the Enter key ?";
const std::string side_line = "     German <G>, French <F> or British/Belgian/Dutch <B> side ?";
const std::string confirmation_keys = " Quit <Q>, Abort <A> or continue <C> ?";
const std::string dunkirk_keys =
    " Replace Gladiator 1 with Spit 1 <Y>, or not <N> ? Press <A> to abort";
const std::string skin_keys =
    " Randomize the skins <R> or use the skins used as default in careers <D> ?";

// Rows and columns count from 1, so row 10 is element 9 of rows(). The red text takes row 18 and
// the one below it.
constexpr int prompt_row = 10, side_row = 15, red_rows = 18, confirmation_row = 23;

struct Dialogue : ProgramTest {
  // The dialogue hands over to the main menu when it ends, so that program has to be installed.
  Dialogue() { inst.install_program("QUAVMAIN.EXE"); }
  Outcome run() { return ProgramTest::run(single::run); }
  // The date typed and ended by Enter, then keys.
  void answer(const std::string &date, const std::string &keys) {
    m.type_line(date);
    m.type(keys);
  }
  // Both conditions are needed: while the side question is open the typed date still stands behind
  // the prompt, so the prompt row alone equals date_prompt only when nothing has been typed.
  bool on_date_screen_anew() const {
    return row(prompt_row) == date_prompt && row(side_row).empty();
  }
};

TEST_F(Dialogue, DateScreen_ShowsTheFramedBannerTheFormatAndThePrompt) {
  EXPECT_TRUE(run().waiting());
  const auto r = rows();
  EXPECT_THAT(std::vector(r.begin(), r.begin() + 10),
              ElementsAre("", star_row, banner_row, title_row, star_row, "", "",
                          " Enter the date in the format DD/MM/YY from 10/05/40 to 22/06/40", "",
                          date_prompt));
  const dos::Screen &s = m.screen();
  // The two rows look alike once trailing blanks are dropped, so their widths are checked on the
  // full row of 80 columns.
  EXPECT_EQ(s.row_text(3).substr(79), " ") << "the banner row is 79 characters long";
  EXPECT_EQ(s.row_text(4).back(), ' ') << "the title row is 80, ending with a blank";
  EXPECT_EQ(s.cell(2, 3).colour, 2);
  EXPECT_EQ(s.cell(3, 3).colour, 2);
  // Column 12 is the Q that begins the banner's text, between the star groups at both ends, which
  // have colour 2.
  EXPECT_EQ(s.cell(3, 12).colour, 7);
  EXPECT_EQ(s.cell(3, 76).colour, 2);
  EXPECT_EQ(s.cell(4, 7).colour, 2);
  EXPECT_EQ(s.cell(4, 28).colour, 4) << "the framed title in red";
  EXPECT_EQ(s.cell(4, 77).colour, 2);
  EXPECT_EQ(s.cell(5, 3).colour, 2);
  EXPECT_EQ(s.cell(8, 2).colour, 7);
}

TEST_F(Dialogue, SideLine_FollowsTheTypedDateWithTheKeyLettersInYellow) {
  m.type_line("10/05/40");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(prompt_row), date_prompt + " 10/05/40");
  EXPECT_EQ(row(13), "     Do you want to fight on the :");
  EXPECT_EQ(row(side_row), side_line);
  const dos::Screen &s = m.screen();
  // The columns are those of the letters inside the brackets: five blanks, "German" and a blank
  // put '<' in column 13, G in 14 and '>' in 15. The brackets keep the normal colour 7, which the
  // second loop checks.
  for (int column : {14, 26, 55})
    EXPECT_EQ(s.cell(side_row, column).colour, 14) << "column " << column;
  for (int column : {13, 15, 27, 56})
    EXPECT_EQ(s.cell(side_row, column).colour, 7) << "column " << column;
}

TEST_F(Dialogue, Confirmation_NamesTheDateTextAndTheSideInRed) {
  const struct {
    const char *date, *side;
    std::string first, second;
  } cases[] = {
      {"10/05/40", "g",
       " The Frontline on May 10th 1940 will be set up together with the main screen",
       " for the german side, skins and map files"},
      {"22/06/40", "F",
       " The Frontline on June 22th 1940 will be set up together with the main screen",
       " for the french side, skins and map files"},
      {"21/05/40", "b",
       " The Frontline on May 21th 1940 will be set up together with the main screen",
       " for the british/belgian/dutch side, skins and map files"},
      {"01/06/40", "B",
       " The Frontline on June 1st 1940 will be set up together with the main screen",
       " for the british/belgian/dutch side, skins and map files"},
  };
  // The side is given in both cases, g and b small, F and B large, and must be understood alike.
  each_case(cases, [&](const auto &c) {
    answer(c.date, c.side);
    EXPECT_TRUE(run().waiting());
    EXPECT_EQ(row(red_rows), c.first);
    EXPECT_EQ(row(red_rows + 1), c.second);
    // Column 2 holds the first letter, as each of these rows begins with a blank.
    EXPECT_EQ(m.screen().cell(red_rows, 2).colour, 4);
    EXPECT_EQ(m.screen().cell(red_rows + 1, 2).colour, 4);
    EXPECT_EQ(row(confirmation_row), confirmation_keys);
    EXPECT_EQ(m.screen().cell(confirmation_row, 8).colour, 14);
    EXPECT_EQ(m.screen().cell(confirmation_row, 9).colour, 7);
  });
}

TEST_F(Dialogue, SideAndConfirmation_IgnoreEveryOtherKey) {
  m.type_line("10/05/40");
  // Q quits on the confirmation but means nothing on the side question, and Enter is no answer
  // there either. After the g below, b may no longer change the side.
  m.type("xq\r");
  // Keys such as the arrows arrive as a zero byte and a code. The length 2 is needed because the
  // string would otherwise end at the zero and be empty.
  m.press(std::string("\0H", 2));
  m.type("gbx");
  m.press(std::string("\0;", 2));
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(red_rows + 1), " for the german side, skins and map files")
      << "q before G did nothing";
  EXPECT_EQ(row(confirmation_row), confirmation_keys);
  EXPECT_TRUE(m.launcher().started.empty());
}

// A date that is not one of the 44 typed keys is found out only after the side key.
TEST_F(Dialogue, UnknownDate_RestartsAfterTheSideKeyWithoutAMessage) {
  // The list holds the days next to both ends of the range, a day June does not have, other
  // separators, missing or extra characters and an empty line. The text has to match a key
  // exactly; nothing is trimmed or completed.
  const char *dates[] = {"10/5/40",   "10-05-40",   "9/05/40", "23/06/40",  "09/05/40",
                         "10/05/ 40", "10/05/1940", "",        "10/05/40x", "31/06/40"};
  each_case(dates, [&](const char *date) {
    m.type_line(date);
    // Two runs for each date: the first gets no side key and stops at the question, which shows
    // that the date has not been refused yet. The second gets the key and must be back at an empty
    // date screen.
    EXPECT_TRUE(run().waiting());
    EXPECT_EQ(row(side_row), side_line) << "the side key is asked first";
    m.type_line(date);
    m.type("g");
    EXPECT_TRUE(run().waiting());
    EXPECT_TRUE(on_date_screen_anew()) << date;
    // row_of gives 0 when no row is found, so the confirmation never stayed on the screen.
    EXPECT_EQ(row_of(" The Frontline"), 0);
  });
  EXPECT_THAT(m.commands, IsEmpty());
  EXPECT_THAT(m.launcher().started, IsEmpty());
}

TEST_F(Dialogue, Quit_StartsTheMainMenuOfTheAddonFolderAndInstallsNothing) {
  // B answers the side question and q the confirmation. May 28th is a Dunkirk date, but quitting
  // comes before that screen.
  answer("28/05/40", "bq");
  EXPECT_EQ(run().started_name, "C:\\HOST\\ADDON\\QUAVMAIN.EXE");
  EXPECT_THAT(m.commands, IsEmpty());
  EXPECT_THAT(m.clock_script().pauses, IsEmpty());
}

TEST_F(Dialogue, MissingStateFile_RunsWithEmptyFoldersAndQuitsToTheCurrentFolder) {
  // The folders are read from this file. Without it they are empty, so the menu is started by its
  // bare name instead of a full path.
  std::filesystem::remove(inst.addon / "ListOR.fil");
  answer("10/05/40", "gQ");
  EXPECT_EQ(run().started_name, "QUAVMAIN.EXE");
  EXPECT_EQ(read_host_file(inst.addon / "ListOR.fil").size(), 0u) << "created empty";
}

TEST_F(Dialogue, DunkirkScreen_OnTheSevenDunkirkDatesOnly) {
  const struct {
    const char *date;
    bool dunkirk;
  } cases[] = {{"27/05/40", false}, {"28/05/40", true},  {"31/05/40", true}, {"01/06/40", true},
               {"03/06/40", true},  {"04/06/40", false}, {"10/05/40", false}};
  // The seven dates run from May 28th to June 3rd, and the cases include the day before and the
  // day after. On a Dunkirk date the replacement is asked first, so exactly one of the two
  // questions is on the screen.
  each_case(cases, [&](const auto &c) {
    answer(c.date, "bc");
    EXPECT_TRUE(run().waiting());
    EXPECT_EQ(row(16) == dunkirk_keys, c.dunkirk) << c.date;
    EXPECT_EQ(row_of(skin_keys) != 0, !c.dunkirk) << c.date;
  });
}

TEST_F(Dialogue, DunkirkScreen_ShowsTheEvacuationAndTheReplacementKeys) {
  answer("28/05/40", "Bc");
  EXPECT_TRUE(run().waiting());
  const auto r = rows();
  EXPECT_EQ(
      std::vector(r.begin(), r.begin() + 16),
      std::vector<std::string>({"", star_row, banner_row, title_row, star_row, "", "", "",
                                " The single missions will occur during the Dunkirk evacuation and",
                                " several airbases will be available in England",
                                " You may replace belgian Gladiator 1 with british Spitfire mk1.",
                                "", "", "", "", dunkirk_keys}));
  EXPECT_EQ(row(16), dunkirk_keys);
  // The blank after the full stop is part of the text, but rows() drops it, so it is checked here
  // on the full row.
  EXPECT_EQ(m.screen().row_text(11).substr(0, 64),
            " You may replace belgian Gladiator 1 with british Spitfire mk1. ");
  for (int column : {35, 47, 59})
    EXPECT_EQ(m.screen().cell(16, column).colour, 14) << "column " << column;
}

TEST_F(Dialogue, Abort_OnTheConfirmationOrTheDunkirkScreen_BeginsAnewAndForgetsThePass) {
  // The first script aborts on the confirmation, the second continues with c and aborts on the
  // Dunkirk screen.
  const char *aborts[] = {"ba", "bca"};
  each_case(aborts, [&](const char *keys) {
    // Commands of the case before would otherwise satisfy or spoil the checks at the end of this
    // one.
    m.commands.clear();
    answer("28/05/40", keys);
    EXPECT_TRUE(run().waiting());
    EXPECT_TRUE(on_date_screen_anew());
    // The next pass is a new one: its own date and side, no Spitfire flag left over.
    answer("28/05/40", "bca");
    // After a pass aborted on the Dunkirk screen, this one goes through: German side, continue,
    // default skins. The commands must carry May 10th's front line and the German main screen,
    // with nothing left of May 28th or the British side.
    answer("10/05/40", "gcd");
    EXPECT_EQ(run().started_name, "QUAVMAIN.EXE");
    EXPECT_THAT(m.commands, testing::Contains("COPY C:\\HOST\\ADDON\\Frntli01.dat "
                                              "C:\\HOST\\Frntline.dat"));
    EXPECT_THAT(m.commands, testing::Contains("COPY C:\\HOST\\ADDON\\Common\\MainG.pic "
                                              "C:\\HOST\\Main2.pic"));
    EXPECT_THAT(m.commands,
                testing::Not(testing::Contains(StartsWith("COPY C:\\HOST\\ADDON\\SP09\\4"))));
  });
}

TEST_F(Dialogue, SkinQuestion_SaysWhichSkinsAreRandomizedForTheSide) {
  const struct {
    const char *side;
    std::vector<std::string> rows_9_to_15;
  } cases[] = {
      {"g",
       {" In the case where different skins are available for a",
        " french, british, belgian or dutch aircraft, do you want",
        " the program to randomize the skins ?",
        " As well, the skins of the non-flyable german aircraft will be randomized.", "", "",
        skin_keys}},
      {"f",
       {" In the case where different skins are available for a",
        " german aircraft, do you want the program to randomize the skins ?",
        " As well, the skins of the non-flyable allied aircraft will be randomized.", "", "",
        skin_keys, ""}},
      {"b",
       {" In the case where different skins are available for a",
        " german aircraft, do you want the program to randomize the skins ?",
        " As well, the skins of the non-flyable allied aircraft will be randomized.", "", "",
        skin_keys, ""}},
  };
  each_case(cases, [&](const auto &c) {
    answer("10/05/40", std::string(c.side) + "c");
    EXPECT_TRUE(run().waiting());
    const auto r = rows();
    EXPECT_EQ(std::vector(r.begin(), r.begin() + 5),
              std::vector<std::string>({"", star_row, banner_row, title_row, star_row}));
    EXPECT_EQ(std::vector(r.begin() + 8, r.begin() + 15), c.rows_9_to_15);
    // The row is searched for because it depends on the side; the columns of R and D do not.
    const int keys_row = row_of(skin_keys);
    EXPECT_EQ(m.screen().cell(keys_row, 23).colour, 14);
    EXPECT_EQ(m.screen().cell(keys_row, 71).colour, 14);
  });
}

TEST_F(Dialogue, SkinQuestion_OnlyRAndDAnswerIt) {
  // G and c lead to the skin question. The keys after them, q, a, c, y and n, are answers on other
  // screens and must do nothing here, and neither must the arrow key that follows.
  answer("10/05/40", "gcqacyn");
  m.press(std::string("\0H", 2));
  EXPECT_TRUE(run().waiting());
  EXPECT_NE(row_of(skin_keys), 0);
  EXPECT_THAT(m.commands, IsEmpty());
  const char *answers[] = {"R", "r", "D", "d"};
  each_case(answers, [&](const char *key) {
    answer("10/05/40", std::string("gc") + key);
    EXPECT_EQ(run().started_name, "QUAVMAIN.EXE");
  });
}

} // namespace
