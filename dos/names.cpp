/*
 * Compares and classifies DOS names byte by byte, without looking at the disk. Case is folded
 * through one function, so comparing and converting agree.
 */
#include "dos/names.h"

#include <algorithm>
#include <cctype>

namespace dos {

// toupper needs an unsigned char value: bytes from 128 up can be negative as char.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string upper_case(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), upper);
  return result;
}

bool same_without_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return upper(x) == upper(y); });
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool ends_with_separator(std::string_view dos_path) {
  return !dos_path.empty() && is_separator(dos_path.back());
}

bool refused_in_name(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Separators are not refused here, so a path has to be split into its names first.
  return byte < 32 || byte == 127 ||
         std::string_view("<>|\"+=;,[]*?:").find(c) != std::string_view::npos;
}

bool is_dot_folder(std::string_view name) { return name == "." || name == ".."; }

bool only_dots(std::string_view name) {
  return !name.empty() && !is_dot_folder(name) && name.find_first_not_of('.') == name.npos;
}

std::string_view without_trailing_dots(std::string_view name) {
  // Without this return, "..." would be stripped to an empty name; below, "abc.." becomes "abc"
  // and "a.b" stays.
  if (is_dot_folder(name) || only_dots(name))
    return name;
  while (!name.empty() && name.back() == '.')
    name.remove_suffix(1);
  return name;
}

} // namespace dos
