// Placeholder until typed lines land.
#include "dos/typed_line.h"

namespace dos {
std::string read_line(Machine &) { return {}; }
std::string input_text(Machine &, std::string_view) { return {}; }
double input_number(Machine &, std::string_view) { return 0; }
std::optional<std::string> text_item(std::string_view) { return std::nullopt; }
std::optional<double> number_item(std::string_view) { return std::nullopt; }
} // namespace dos
