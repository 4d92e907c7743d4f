/*
 * Shell lines gather in lines_ in the order they are added, and run hands them to the machine's
 * shell in that order. run checks nothing itself: check_line_lengths and require_host_folder are
 * separate calls, to be made before it. The list is not emptied by running, so a second run
 * repeats the commands.
 */
#include "common/command_list.h"

#include <algorithm>

#include "dos/error.h"
#include "dos/shell.h"

namespace common {

void CommandList::copy(std::string_view from, std::string_view to) {
  lines_.push_back(join_path("COPY ", from, " ", to));
}

void CommandList::erase(std::string_view pattern) { lines_.push_back(join_path("ERASE ", pattern)); }

void CommandList::md(std::string_view folder) { lines_.push_back(join_path("MD ", folder)); }

void CommandList::add(std::string line) { lines_.push_back(std::move(line)); }

std::size_t CommandList::longest_line() const {
  std::size_t longest = 0;
  for (const std::string &line : lines_)
    longest = std::max(longest, line.size());
  return longest;
}

void CommandList::check_line_lengths() const {
  // A line exactly at the limit passes, and so does an empty list, whose longest is 0.
  if (longest_line() > dos::CommandInterpreter::longest_line)
    throw dos::RuntimeError(dos::illegal_function_call);
}

void CommandList::run(dos::Machine &m) const {
  for (const std::string &line : lines_)
    m.shell(line);
}

void require_host_folder(dos::Machine &m, std::string_view host) {
  if (host.empty() || !m.drives().find(host))
    throw dos::RuntimeError(dos::path_not_found);
}

std::string folder_copy_target(std::string_view folder) {
  // The last character goes whatever it is, so the folder must arrive with its final backslash.
  // "C:\QUAV40\" gives "C:\QUAV40"; "C:\" leaves "C:" and is returned whole.
  const std::string_view target = folder.substr(0, folder.empty() ? 0 : folder.size() - 1);
  if (target.empty() || target.back() == ':')
    return std::string(folder);
  return std::string(target);
}

} // namespace common
