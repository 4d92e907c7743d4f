/*
 * Reads lines from the keyboard with echo on the screen and turns each into a text or a number.
 * read_line collects keys until Enter, while text_item and number_item judge a finished line
 * without touching the machine. ask joins the two, repeating the prompt without limit until the
 * item function accepts a line.
 */
#include "dos/typed_line.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace dos {

namespace {

constexpr std::string_view redo_from_start = "Redo from start";
constexpr std::string_view question = "? ";
constexpr std::size_t longest_line = 255;

constexpr char enter = '\r';
constexpr char backspace = '\b';

// Only spaces count as blanks. The result is a view into the argument, which must outlive it; a
// line of nothing but spaces gives an empty view.
std::string_view without_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits with an optional point, then an optional exponent E or D with its own digits.
bool is_unsigned_number(std::string_view text) {
  std::size_t i = 0, digits = 0;
  while (i < text.size() && is_digit(text[i]))
    ++i, ++digits;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && is_digit(text[i]); ++i)
      ++digits;
  // Digits on both sides of the point are counted together, so "5." and ".5" pass but "." does
  // not.
  if (digits == 0)
    return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
      ++i;
    const std::size_t exponent_start = i;
    while (i < text.size() && is_digit(text[i]))
      ++i;
    if (i == exponent_start)
      return false;
  }
  // Anything left over refuses the text, which also keeps forms that strtod would take, such as
  // "0x10", from reaching it.
  return i == text.size();
}

// Asks until the line gives the item.
template <typename Item> auto ask(Machine &machine, std::string_view prompt, Item item) {
  for (;;) {
    machine.screen().write_piece(std::string(prompt) + std::string(question));
    // The optional is tested, not the value in it, so 0 and an empty text are answers. The typed
    // line is gone after this statement, so an item must return its own copy.
    if (auto value = item(read_line(machine)))
      return *value;
    machine.screen().write_line(redo_from_start);
  }
}

} // namespace

std::string read_line(Machine &machine) {
  Screen &screen = machine.screen();
  std::string line;
  for (;;) {
    const std::string key = machine.keyboard().wait();
    if (key.size() != 1)
      continue; // extended keys do nothing here
    const char c = key[0];
    if (c == enter) {
      screen.write_line("");
      return line;
    }
    if (c == backspace) {
      // With nothing typed, Backspace must not rub out the prompt.
      if (!line.empty()) {
        line.pop_back();
        screen.rub_out();
      }
      continue;
    }
    // Without the cast, bytes from 128 up would be negative where char is signed and be dropped as
    // control codes. A full line ignores further characters without echo, so screen and text stay
    // in step.
    if (static_cast<unsigned char>(c) < 32 || line.size() == longest_line)
      continue;
    line += c;
    screen.write_piece(key);
  }
}

std::optional<std::string> text_item(std::string_view line) {
  // A comma would make a second item, and quotation marks do not shield it.
  if (line.find(',') != std::string_view::npos)
    return std::nullopt;
  return std::string(without_blanks(line));
}

std::optional<double> number_item(std::string_view line) {
  if (line.find(',') != std::string_view::npos)
    return std::nullopt;
  std::string text(without_blanks(line));
  if (text.empty())
    return 0.0;
  const bool negative = text[0] == '-';
  // Only one sign is taken off: "--5" leaves "-5", which the check below refuses.
  if (text[0] == '+' || text[0] == '-')
    text.erase(0, 1);
  if (!is_unsigned_number(text))
    return std::nullopt;
  // strtod does not know the exponent letter D; "1D3" is read as "1E3", which is 1000.
  for (char &c : text)
    if (c == 'D' || c == 'd')
      c = 'E';
  // Past the range of a double is past that of a single too; below it is 0.
  const double value = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
    return std::nullopt;
  // The item lands in a single-precision variable.
  const float single = static_cast<float>(negative ? -value : value);
  // The rounding to single stays visible in the double: 0.1 comes back as about 0.10000000149.
  return static_cast<double>(single);
}

std::string input_text(Machine &machine, std::string_view prompt) {
  return ask(machine, prompt, text_item);
}

double input_number(Machine &machine, std::string_view prompt) {
  return ask(machine, prompt, number_item);
}

} // namespace dos
