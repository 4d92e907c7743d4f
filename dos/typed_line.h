#pragma once
// Typed lines: the prompt, "? ", a line typed with echo and ended by Enter; one item per
// line; "Redo from start" and the same prompt again when the line does not give it.
#include <optional>
#include <string>
#include <string_view>

#include "dos/machine.h"

namespace dos {

// A text item: leading and trailing blanks dropped, quotation marks kept as typed.
std::string input_text(Machine &machine, std::string_view prompt);

// A number item, as a single-precision value; an empty line is 0.
double input_number(Machine &machine, std::string_view prompt);

// A line typed with echo through the screen, ended by Enter (not kept); Backspace edits;
// at most 255 bytes.
std::string read_line(Machine &machine);

// The rules on their own, for a line already typed: nothing when it must be redone.
std::optional<std::string> text_item(std::string_view line);
std::optional<double> number_item(std::string_view line);

} // namespace dos
