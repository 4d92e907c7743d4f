// A test-only program: paints a small banner in colour, then shows each key it gets until
// Q ends it. A terminal test drives it under tmux.
#include <string>

#include "dos/program.h"

namespace {

void paint_banner(dos::Screen &screen) {
  screen.clear();
  screen.write_line("");
  screen.set_colour(2);
  screen.write_line(
      "  ***************************************************************************** ");
  screen.write_piece("  *****");
  screen.set_colour(7);
  screen.write_piece("    P R O B E   B A N N E R                                      ");
  screen.set_colour(2);
  screen.write_line("  ***** ");
  screen.set_colour(27);
  screen.write_line("   Blinking entry");
  screen.set_colour(14);
  screen.write_line(std::string("   Glyphs: \x01\x07\x0d\x1b\xf8\x19\x00|", 19));
  screen.set_colour(7);
  screen.write_piece("Hit a key");
}

// "Key 0 72" for an arrow up: the bytes of the key text.
std::string key_line(const std::string &key) {
  std::string line = "Key";
  for (unsigned char c : key)
    line += " " + std::to_string(c);
  return line;
}

int run(dos::Machine &machine) {
  paint_banner(machine.screen());
  for (;;) {
    const std::string key = machine.keyboard().wait();
    if (key == "q" || key == "Q")
      return 0;
    machine.screen().write_line("");
    machine.screen().write_piece(key_line(key));
  }
}

} // namespace

int main() { return dos::main_program(run); }
