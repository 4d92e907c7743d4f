#pragma once
// The built-in command interpreter: COPY, ERASE/DEL, MD/MKDIR and DIR with DOS wildcards
// and DOS messages. No host shell is ever involved.
#include <string>
#include <string_view>

#include "dos/drives.h"

namespace dos {

// Where the interpreter's messages go: the text screen at its cursor, or a test's capture.
class ShellOutput {
public:
  virtual ~ShellOutput() = default;
  virtual void write_line(std::string_view text) = 0;
};

class CommandInterpreter {
public:
  CommandInterpreter(const Drives &drives, ShellOutput &output) : drives_(drives), out_(output) {}

  // Runs one command line. Over 124 characters: RuntimeError "Illegal function call",
  // nothing run. A command that fails prints its message and returns.
  void run(std::string_view line);

  static constexpr std::size_t longest_line = 124;

private:
  const Drives &drives_;
  ShellOutput &out_;
};

} // namespace dos
