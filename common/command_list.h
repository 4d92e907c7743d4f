#pragma once
// The shell command lines of one step, built whole before any runs: a test compares them with
// the step's list, and the step can refuse a line the shell would refuse before its first
// write. Running them ignores their outcome, as the programs always have.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dos/machine.h"

namespace common {

class CommandList {
public:
  void copy(std::string_view from, std::string_view to); // "COPY " + from + " " + to
  void erase(std::string_view pattern);                  // "ERASE " + pattern
  void md(std::string_view folder);                      // "MD " + folder
  void add(std::string line);                            // a line exactly as given

  const std::vector<std::string> &lines() const { return lines_; }
  std::size_t longest_line() const;
  // "Illegal function call" when a line is longer than the shell takes; nothing has run.
  void check_line_lengths() const;
  // Each line through the machine's shell, in order.
  void run(dos::Machine &m) const;

private:
  std::vector<std::string> lines_;
};

// Commands name the host folder: an empty one would send them to the current folder, the
// add-on's own, and a missing one would fail them all. "Path not found" before any runs.
void require_host_folder(dos::Machine &m, std::string_view host);

// A folder as the target of a folder copy: without its final backslash, except at a drive
// root, where "C:" alone would name the current folder of drive C.
std::string folder_copy_target(std::string_view folder);

// Names are formed as the programs always formed them: plain concatenation, no separator
// added or removed ("C:\QUAV40\K40\" + "Plane.fil").
template <typename... Parts> std::string join_path(const Parts &...parts) {
  std::string path;
  (path.append(std::string_view(parts)), ...);
  return path;
}

} // namespace common
