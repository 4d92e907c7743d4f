/*
 * Pure text work with no look at the disk: a command line becomes its word, paths and switches,
 * and a path becomes its folder part and last component.
 */
#include "dos/command_line.h"

#include <algorithm>

#include "dos/names.h"

namespace dos {

CommandLine split_line(std::string_view line) {
  CommandLine command;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    std::size_t end = line.find_first_of(" \t", at);
    if (end == line.npos)
      end = line.size();
    std::string argument(line.substr(at, end - at));
    if (command.word.empty())
      command.word = upper_case(argument);
    else if (argument.front() == '/')
      command.switches.push_back(argument);
    else
      command.paths.push_back(argument);
    at = end;
  }
  return command;
}

PathParts split_path(std::string_view dos_path) {
  std::size_t cut = 0;
  for (std::size_t i = 0; i < dos_path.size(); ++i)
    if (is_separator(dos_path[i]) || (i == 1 && dos_path[i] == ':'))
      cut = i + 1;
  return {std::string(dos_path.substr(0, cut)),
          std::string(without_trailing_dots(dos_path.substr(cut)))};
}

bool bad_last_component(std::string_view name) {
  return only_dots(name) || std::any_of(name.begin(), name.end(), [](char c) {
           // As a signed char, a byte from 128 up would be negative and refused as a control
           // character.
           const auto byte = static_cast<unsigned char>(c);
           return byte < 32 || byte == 127 ||
                  std::string_view("<>|\"+=;,[]:").find(c) != std::string_view::npos;
         });
}

} // namespace dos
