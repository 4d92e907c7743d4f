#pragma once
// Where the command interpreter's messages go.
#include <string_view>

namespace dos {

// The text screen at its cursor, or a test's capture.
class ShellOutput {
public:
  virtual ~ShellOutput() = default;
  virtual void write_line(std::string_view text) = 0;
};

} // namespace dos
