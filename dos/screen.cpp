/*
 * Keeps the cells and cursor of the text screen and has the attached display redraw after a
 * change. The private writers leave the redraw to their public callers, so a text is shown once,
 * when complete.
 */
#include "dos/screen.h"

namespace dos {

Screen::Screen() { clear(); }

void Screen::clear() {
  // Blank cells get colour 7, but the current colour is kept for later text.
  for (auto &row : cells_)
    row.fill(Cell{' ', 7});
  row_ = 1;
  column_ = 1;
  refresh();
}

void Screen::new_line() {
  column_ = 1;
  if (row_ < text_rows) {
    ++row_;
    return;
  }
  // Row 1 is lost, row 25 stays untouched and the cursor remains on row 24.
  for (int r = 0; r + 1 < text_rows; ++r)
    cells_[r] = cells_[r + 1];
  cells_[text_rows - 1].fill(Cell{' ', colour_});
}

void Screen::put(unsigned char byte) {
  if (column_ > columns)
    new_line();
  cells_[row_ - 1][column_ - 1] = Cell{byte, colour_};
  ++column_;
}

// A text that does not fit in the rest of the row starts on the next one.
void Screen::write_text(std::string_view text) {
  // At column 71, 10 cells are left, so 11 characters start a new row. At column 1 a longer text
  // just wraps.
  const int left = columns - column_ + 1;
  if (column_ > 1 && static_cast<int>(text.size()) > left)
    new_line();
  for (char c : text)
    put(static_cast<unsigned char>(c));
}

void Screen::write_piece(std::string_view text) {
  write_text(text);
  refresh();
}

void Screen::write_line(std::string_view text) {
  write_text(text);
  new_line();
  refresh();
}

void Screen::rub_out() {
  if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    --row_;
    column_ = columns;
  } else {
    return;
  }
  cells_[row_ - 1][column_ - 1] = Cell{' ', colour_};
  refresh();
}

std::string Screen::row_text(int row) const {
  std::string text;
  for (const Cell &c : cells_[row - 1])
    text += static_cast<char>(c.byte);
  return text;
}

void Screen::refresh() const {
  if (display_)
    display_->refresh(*this);
}

} // namespace dos
