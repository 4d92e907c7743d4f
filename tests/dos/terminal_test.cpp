// The terminal display writing into a pipe: what it sends, byte for byte.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "dos/code_page.h"
#include "dos/terminal.h"

namespace {

// Writes to a dos::Screen whose attached display sends its bytes into a pipe, and compares what
// comes out with exact control sequences. Each test changes the screen and then calls sent(),
// which drains the pipe, so a call with an ignored result discards earlier output and the next one
// sees only new bytes. The same thread writes and reads, so nothing is read until sent() is
// called.
class DisplayOnAPipe : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(pipe(fds_), 0);
    // The write end stays open in this process, so a blocking read of an empty pipe would never
    // return. Here it fails at once and ends the loop in sent().
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    display_ = std::make_unique<dos::TerminalDisplay>(fds_[1]);
    screen_.attach(display_.get());
  }
  void TearDown() override {
    // The screen outlives the display here, so it is detached before the display is destroyed.
    screen_.attach(nullptr);
    display_.reset();
    close(fds_[0]);
    close(fds_[1]);
  }
  std::string sent() {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fds_[0], buffer, sizeof buffer)) > 0;)
      out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }

  int fds_[2] = {-1, -1};
  dos::Screen screen_;
  std::unique_ptr<dos::TerminalDisplay> display_;
};

// The text between the control sequences.
std::string without_sequences(const std::string &out) {
  std::string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '\x1b') {
      text += out[i];
      continue;
    }
    // Skips the escape and the "[", which itself lies in the range of final bytes and would end
    // the scan too early. In "\x1b[1;10H!" i goes from 0 to 2, the scan stops at the H at 6, and
    // the outer ++i moves on to the "!".
    i += 2;
    while (i < out.size() && !(out[i] >= 0x40 && out[i] <= 0x7e))
      ++i;
  }
  return text;
}

TEST_F(DisplayOnAPipe, FirstPaintShowsEveryCellAsItsGlyphAndNoControlByte) {
  std::string every_byte;
  for (int b = 0; b < 256; ++b)
    every_byte += static_cast<char>(b);
  screen_.write_piece(every_byte);
  const std::string out = sent();

  EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J\x1b[?7l\x1b[1;1H", 0), 0u)
      << "the whole terminal cleared, auto-wrap off, then from the top left";
  EXPECT_EQ(out.find("\x1b[?1049h"), std::string::npos) << "no alternate screen";
  EXPECT_EQ(out.find("\x1b[3J"), std::string::npos) << "what scrolled away stays";

  std::string glyphs;
  for (int row = 1; row <= dos::Screen::rows; ++row)
    for (int column = 1; column <= dos::Screen::columns; ++column)
      glyphs += dos::cp437_glyph(screen_.cell(row, column).byte);
  const std::string text = without_sequences(out);
  EXPECT_EQ(text, glyphs);
  // Read as unsigned because the UTF-8 bytes of a glyph like "°" are negative where char is
  // signed.
  for (unsigned char c : text)
    ASSERT_GE(c, 0x20) << "a control byte reached the terminal";
  EXPECT_EQ(dos::cp437_glyph(248), "°");
  EXPECT_EQ(dos::cp437_glyph(25), "↓");
  EXPECT_EQ(dos::cp437_glyph(0), " ");
}

TEST_F(DisplayOnAPipe, LaterRefreshesSendOnlyTheChangedCells) {
  screen_.write_piece("Hit a key");
  sent();
  screen_.set_colour(4);
  screen_.write_piece("!");
  // "Hit a key" fills columns 1 to 9, so the "!" lands in column 10 and the cursor rests in 11.
  EXPECT_EQ(sent(), "\x1b[1;10H\x1b[0;31;40m!\x1b[1;11H");
  screen_.refresh();
  EXPECT_EQ(sent(), "\x1b[1;11H") << "nothing changed: the cursor alone";
}

TEST_F(DisplayOnAPipe, DosColoursBecomeAnsiColoursOnBlack) {
  // The two palettes number their colours differently: DOS 1 is ANSI 34. Colours 8 to 15 use the
  // 90s, and adding 16 means blinking, so 27 is 16 + 11 and gives "96;5".
  const std::pair<int, std::string> colours[] = {
      {0, "30"},  {1, "34"},    {2, "32"},    {3, "36"},    {4, "31"},    {5, "35"},
      {6, "33"},  {7, "37"},    {8, "90"},    {9, "94"},    {12, "91"},   {14, "93"},
      {15, "97"}, {20, "31;5"}, {27, "96;5"}, {30, "93;5"}, {31, "97;5"},
  };
  sent();
  for (const auto &[colour, sgr] : colours) {
    screen_.clear();
    sent();
    screen_.set_colour(colour);
    screen_.write_piece("x");
    EXPECT_NE(sent().find("\x1b[0;" + sgr + ";40mx"), std::string::npos) << colour;
  }
}

TEST_F(DisplayOnAPipe, RestoringPutsTheModesBackAndTheCursorBelowTheOutput) {
  screen_.write_line("one");
  screen_.write_piece("two");
  sent();
  dos::restore_terminal();
  // The text took rows 1 and 2, hence row 3.
  EXPECT_EQ(sent(), "\x1b[0m\x1b[?7h\x1b[3;1H");
  dos::restore_terminal();
  EXPECT_EQ(sent(), "") << "restoring twice sends nothing more";
}

} // namespace
