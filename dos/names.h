#pragma once
// The rules of DOS names shared by the path resolver and the command interpreter: letter
// case, separators, the characters DOS refuses, and names of dots.
#include <string>
#include <string_view>

namespace dos {

char upper(char c);
std::string upper_case(std::string_view text);
bool same_without_case(std::string_view a, std::string_view b);

bool is_separator(char c); // '\' or '/'
bool ends_with_separator(std::string_view dos_path);

// A character DOS refuses inside a name; the wildcards and the colon count too, since a
// name that reaches the file system with them would never be what the program meant.
bool refused_in_name(char c);

bool is_dot_folder(std::string_view name); // "." or ".."
// Dots alone, other than "." and "..": no name DOS can give.
bool only_dots(std::string_view name);
// The name a component stands for: "abc." is "abc", as on DOS.
std::string_view without_trailing_dots(std::string_view name);

} // namespace dos
