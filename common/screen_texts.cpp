/*
 * Writes the shared banner and text lines, setting the screen's colour before the text it applies
 * to. The coloured lines all go through write_pieces, which differs for its callers just in
 * whether the row is ended. The colour set last stays on the screen after a call.
 */
#include "common/screen_texts.h"

#include <vector>

namespace common {

void banner_row(dos::Screen &screen) {
  screen.set_colour(green);
  screen.write_piece(frame_left);
  screen.set_colour(white);
  screen.write_piece(product_line);
  screen.set_colour(green);
  screen.write_line(frame_right);
}

// The default style gives four rows: empty, stars, banner row, stars. With star_lines 0 the banner
// row stands without stars.
void star_banner(dos::Screen &screen, BannerStyle style) {
  screen.clear();
  screen.set_colour(green);
  if (style.empty_line_first)
    screen.write_line("");
  for (int i = 0; i < style.star_lines; ++i)
    screen.write_line(star_line);
  banner_row(screen);
  screen.set_colour(green);
  for (int i = 0; i < style.star_lines; ++i)
    screen.write_line(star_line);
  screen.set_colour(white);
}

void signature_line(dos::Screen &screen) {
  screen.set_colour(white);
  screen.write_piece("  Check your six !");
  screen.write_piece("     _________________________");
  screen.write_line("       Ysandrine 'YSA' Varnier");
}

template <typename Pieces>
static void write_pieces(dos::Screen &screen, const Pieces &pieces, bool ends_line) {
  // Counts down to find the last piece, which alone may end the row. An empty list writes nothing,
  // so the row is not ended even when ends_line is true.
  std::size_t left = pieces.size();
  for (const Piece &piece : pieces) {
    screen.set_colour(piece.colour);
    if (--left == 0 && ends_line)
      screen.write_line(piece.text);
    else
      screen.write_piece(piece.text);
  }
}

void coloured_pieces(dos::Screen &screen, std::initializer_list<Piece> pieces) {
  write_pieces(screen, pieces, false);
}

void coloured_line(dos::Screen &screen, std::initializer_list<Piece> pieces) {
  write_pieces(screen, pieces, true);
}

void key_line(dos::Screen &screen, std::initializer_list<std::string_view> pieces) {
  std::vector<Piece> coloured;
  // The number of pieces already stored picks the colour: 0 gives white, 1 yellow, 2 white. A line
  // that opens with a key therefore needs an empty first piece.
  for (std::string_view text : pieces)
    coloured.push_back({coloured.size() % 2 == 0 ? white : yellow, text});
  write_pieces(screen, coloured, true);
}

} // namespace common
