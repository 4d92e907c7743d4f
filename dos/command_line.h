#pragma once
// A command line of the interpreter taken apart: its words, and a path into its folder part
// and last component.
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// One command line: the command word, its paths and its switches ("/W").
struct CommandLine {
  std::string word;
  std::vector<std::string> paths;
  std::vector<std::string> switches;
};

// Words are split at blanks and tabs; the command word is given in upper case.
CommandLine split_line(std::string_view line);

// A DOS path as its folder part (as written, up to the last backslash or the drive's colon)
// and its last component.
struct PathParts {
  std::string folder;
  std::string last;
};

PathParts split_path(std::string_view dos_path);

// The last component may hold wildcards; anything else DOS refuses makes it a bad name.
bool bad_last_component(std::string_view name);

} // namespace dos
