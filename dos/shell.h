#pragma once
// The built-in command interpreter: COPY, ERASE/DEL, MD/MKDIR and DIR with DOS wildcards
// and DOS messages. No host shell is ever involved.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dos/drives.h"
#include "dos/shell_output.h"

namespace dos {

class CommandInterpreter {
public:
  CommandInterpreter(const Drives &drives, ShellOutput &output) : drives_(drives), out_(output) {}

  // Runs one command line. Over 124 characters: RuntimeError "Illegal function call",
  // nothing run. A command that fails prints its message and returns.
  void run(std::string_view line);

  // The prompt "C:\FOLDER>" shown, a line read and run, until EXIT or no more lines. A line
  // that ends in a run-time error shows its message, and the prompt comes again.
  void prompt_loop(const std::function<void(std::string_view)> &show_prompt,
                   const std::function<std::optional<std::string>()> &next_line);

  static constexpr std::size_t longest_line = 124;

private:
  const Drives &drives_;
  ShellOutput &out_;
};

} // namespace dos
