#pragma once
// The star banner, the banner title lines and the signature lines that open and close the
// screens of every program, each text once.
#include <initializer_list>
#include <string_view>

#include "dos/screen.h"

namespace common {

inline constexpr int green = 2, cyan = 3, red = 4, white = 7, yellow = 14, bright_white = 15;
inline constexpr int blinking_light_cyan = 27, blinking_yellow = 30, blinking_bright_white = 31;

inline constexpr std::string_view star_line =
    "  ***************************************************************************** ";
inline constexpr std::string_view frame_left = "  *****";
inline constexpr std::string_view frame_right = "  ***** ";
inline constexpr std::string_view product_line =
    "    Q U A V E R I A N O F F E N S I V E - 1 9 4 0   A D D O N    ";

namespace title {
inline constexpr std::string_view main_menu =
    "  ________________      M A I N   M E N U   S C R E E N       _________________";
inline constexpr std::string_view tools =
    "  ________________            T   O   O   L   S               _________________";
inline constexpr std::string_view career_manager =
    "  ________________        C A R E E R   M A N A G E R         _________________";
inline constexpr std::string_view no_enemy =
    "  ________________  'NO-ENEMY-AIRCRAFT MISSIONS' GENERATOR    _________________";
inline constexpr std::string_view subfolders_editor =
    "  ________________        AIRCRAFT SUBFOLDERS EDITOR          _________________";
inline constexpr std::string_view set_up =
    "  ________________   S  E  T     U  P     S  C  R  E  E  N   __________________";
inline constexpr std::string_view drive_set_up =
    "  ________________  D R I V E  S E T - U P  S C R E E N   ____________________";
} // namespace title

// The banner row: frame, product line in white, frame.
void banner_row(dos::Screen &screen);

// Clear screen, then the frame: an empty line (unless left out), star lines above and
// below the banner row in green, colour white after it.
struct BannerStyle {
  int star_lines = 1;
  bool empty_line_first = true;
};
void star_banner(dos::Screen &screen, BannerStyle style = {});

// "  Check your six !" ... "       Ysandrine 'YSA' Varnier", three pieces in white.
void signature_line(dos::Screen &screen);
inline constexpr std::string_view path_fix_signature =
    " _____________________________________________________  Ysandrine 'YSA' VARNIER";

// A piece of a line in its own colour.
struct Piece {
  int colour;
  std::string_view text;
};
// Writes the pieces in order, each in its colour; the screen keeps the last piece's colour.
// A line ends the row after the last piece.
void coloured_pieces(dos::Screen &screen, std::initializer_list<Piece> pieces);
void coloured_line(dos::Screen &screen, std::initializer_list<Piece> pieces);

// Writes pieces of alternating colours: white text, yellow key, white text, ...
// ending the row after the last piece.
void key_line(dos::Screen &screen, std::initializer_list<std::string_view> pieces);

} // namespace common
