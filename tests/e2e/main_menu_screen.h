#pragma once
// The main menu's rows by which a run in a terminal tells where it stands.
#include <string>

#include "tests/e2e/tmux_pane.h"

namespace e2e {

inline const std::string main_title =
    "  ________________      M A I N   M E N U   S C R E E N       _________________";
inline const std::string tools_title =
    "  ________________            T   O   O   L   S               _________________";
inline const std::string main_key_line = "   Hit a key  < A - B - C > or < Q > to quit the program";

// Polls until the pane shows the main page (its title on row 6, its key line on row 23).
inline bool on_main_page(TmuxPane &pane) {
  return eventually([&] { return pane.row(6) == main_title && pane.row(23) == main_key_line; });
}

// Polls until the pane shows the tools page.
inline bool on_tools_page(TmuxPane &pane) {
  return eventually([&] { return pane.row(6) == tools_title; });
}

} // namespace e2e
