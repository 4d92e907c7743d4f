#pragma once
// The 80 x 25 colour text screen as the programs see it: rows 1 to 24 for output, row 25
// never written, the cursor, the current colour (16 and above blink), a black background.
#include <array>
#include <string>
#include <string_view>

#include "dos/shell_output.h"

namespace dos {

class Screen;

// Something that shows the screen model to a person: the terminal display.
class Display {
public:
  virtual ~Display() = default;
  virtual void refresh(const Screen &screen) = 0;
};

struct Cell {
  unsigned char byte = ' ';
  int colour = 7;
  bool operator==(const Cell &) const = default;
};

class Screen : public ShellOutput {
public:
  static constexpr int columns = 80;
  static constexpr int rows = 25;
  static constexpr int text_rows = 24;

  Screen();

  void clear();
  void set_colour(int colour) { colour_ = colour; }
  int colour() const { return colour_; }
  void write_line(std::string_view text) override;
  void write_piece(std::string_view text);
  // Backspace in an echoed line: the cell before the cursor blanked, the cursor on it
  // (from column 1 back to column 80 of the row above).
  void rub_out();

  // Rows and columns are 1-based, as on the screen.
  const Cell &cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  std::string row_text(int row) const; // the 80 characters of a row
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }

  void attach(Display *display) { display_ = display; }
  void refresh() const;

private:
  void put(unsigned char byte);
  void write_text(std::string_view text);
  void new_line();

  std::array<std::array<Cell, columns>, rows> cells_{};
  int row_ = 1;
  int column_ = 1; // 81 after a text that reached column 80
  int colour_ = 7;
  Display *display_ = nullptr;
};

} // namespace dos
