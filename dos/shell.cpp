// Placeholder until the interpreter lands.
#include "dos/shell.h"

#include "dos/error.h"

namespace dos {

void CommandInterpreter::run(std::string_view line) {
  if (line.size() > longest_line)
    throw RuntimeError(illegal_function_call);
  out_.write_line("Bad command or file name");
}

bool wildcard_match(std::string_view, std::string_view) { return false; }
std::string template_target(std::string_view, std::string_view source) {
  return std::string(source);
}

} // namespace dos
