#include "common/screen_texts.h"

namespace common {

void banner_row(dos::Screen &screen) {
  screen.set_colour(green);
  screen.write_piece(frame_left);
  screen.set_colour(white);
  screen.write_piece(product_line);
  screen.set_colour(green);
  screen.write_line(frame_right);
}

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

void key_line(dos::Screen &screen, std::initializer_list<std::string_view> pieces) {
  bool key = false;
  std::size_t left = pieces.size();
  for (std::string_view piece : pieces) {
    screen.set_colour(key ? yellow : white);
    if (--left == 0)
      screen.write_line(piece);
    else
      screen.write_piece(piece);
    key = !key;
  }
}

} // namespace common
