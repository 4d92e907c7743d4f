/*
 * Checks the 80-column text screen: where pieces and lines land, when a row wraps, when the screen
 * scrolls and which colour a cell keeps. Output moves a cursor through rows 1 to 24, and row 25
 * stays blank. The cursor and `cell` count from 1, while the `rows` taken from `screen_rows` count
 * from 0.
 */
#include "dos/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_machine.h"

namespace {

using testing_support::screen_rows;

const std::string eighty(80, 'x');

TEST(Screen, EightyCharacterLineIsFollowedOnTheVeryNextRow) {
  dos::Screen screen;
  // A line of exactly 80 characters must end its row once, not once for being full and again for
  // the line end, or an empty row would follow.
  screen.write_line(eighty);
  screen.write_line("next");
  const auto rows = screen_rows(screen);
  EXPECT_EQ(rows[0], eighty);
  EXPECT_EQ(rows[1], "next");
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(Screen, EndingTheTwentyFourthRowScrollsRowsOneToTwentyFourUp) {
  dos::Screen screen;
  for (int n = 1; n <= 24; ++n)
    screen.write_line("line " + std::to_string(n));
  const auto rows = screen_rows(screen);
  EXPECT_EQ(rows[0], "line 2");
  EXPECT_EQ(rows[22], "line 24");
  EXPECT_EQ(rows[23], "");
  EXPECT_EQ(rows[24], "") << "row 25 is never written";
  EXPECT_EQ(screen.cursor_row(), 24);
}

TEST(Screen, RowTwentyFiveStaysBlankUnderLongTextsAndPieces) {
  dos::Screen screen;
  for (int n = 0; n < 30; ++n)
    screen.write_piece(eighty + "yy");
  // The last piece exactly fills row 24. The screen scrolls only when another character comes, so
  // the text is still in that row.
  screen.write_piece(eighty);
  EXPECT_EQ(screen.row_text(25), std::string(80, ' '));
  EXPECT_EQ(screen.row_text(24), eighty);
}

TEST(Screen, PieceThatDoesNotFitStartsOnTheNextRow) {
  dos::Screen screen;
  screen.write_piece(std::string(79, '-'));
  // 79 + 7 characters do not fit into 80 columns, so the whole piece moves on instead of being
  // split.
  screen.write_piece("seven c");
  const auto rows = screen_rows(screen);
  EXPECT_EQ(rows[0], std::string(79, '-'));
  EXPECT_EQ(rows[1], "seven c");
}

TEST(Screen, PieceThatJustFitsEndsTheRowAndTheNextCharacterWraps) {
  dos::Screen screen;
  screen.write_piece(std::string(74, '-'));
  // 74 + 6 is exactly 80: the piece stays, and the wrap is put off until the "z" is written.
  screen.write_piece("sixsix");
  EXPECT_EQ(screen.row_text(1), std::string(74, '-') + "sixsix");
  screen.write_piece("z");
  EXPECT_EQ(screen_rows(screen)[1], "z");
}

TEST(Screen, TextLongerThanARowGoesOnAtColumnOneOfTheNext) {
  dos::Screen screen;
  screen.write_piece("ab");
  // The 84 characters do not fit behind "ab", so they start in row 2, fill it and leave "tail" for
  // row 3; ending that line puts the cursor in row 4.
  screen.write_line(eighty + "tail");
  const auto rows = screen_rows(screen);
  EXPECT_EQ(rows[0], "ab") << "a text too long for the rest of the row starts afresh";
  EXPECT_EQ(rows[1], eighty);
  EXPECT_EQ(rows[2], "tail");
  EXPECT_EQ(screen.cursor_row(), 4);
}

TEST(Screen, EmptyLineGivesAnEmptyRow) {
  dos::Screen screen;
  screen.write_line("a");
  screen.write_line("");
  screen.write_line("b");
  EXPECT_EQ(screen_rows(screen)[2], "b");
}

TEST(Screen, CellsKeepTheColourTheyWereWrittenIn) {
  dos::Screen screen;
  screen.set_colour(2);
  screen.write_piece("  *");
  // A new colour applies to what is written from now on; cells already on the screen keep theirs.
  screen.set_colour(30);
  screen.write_line("B");
  EXPECT_EQ(screen.cell(1, 3), (dos::Cell{'*', 2}));
  EXPECT_EQ(screen.cell(1, 4), (dos::Cell{'B', 30}));
}

TEST(Screen, ClearBlanksAllAndHomesTheCursorButKeepsTheColour) {
  dos::Screen screen;
  screen.set_colour(14);
  screen.write_line("text");
  screen.clear();
  EXPECT_EQ(screen.row_text(1), std::string(80, ' '));
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.colour(), 14);
}

TEST(Screen, RubOutStepsBackOverTheRowBoundary) {
  dos::Screen screen;
  screen.write_piece(eighty + "y");
  // The first call removes the "y" from row 2, the second goes back to column 80 of row 1 and
  // blanks the last "x" there.
  screen.rub_out();
  screen.rub_out();
  EXPECT_EQ(screen.row_text(1), std::string(79, 'x') + " ");
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 80);
  screen.write_piece("z");
  EXPECT_EQ(screen.row_text(1), std::string(79, 'x') + "z");
}

} // namespace
