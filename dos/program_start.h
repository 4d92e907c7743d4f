#pragma once
// The start of another program of the system in place of this one.
#include <filesystem>
#include <string_view>

#include "dos/machine.h"

namespace dos {

// Starts a program by replacing this process: files closed, terminal restored without
// clearing it, execv with argv[0] the DOS name; working directory and environment unchanged.
class ExecLauncher : public Launcher {
public:
  [[noreturn]] void start(const std::filesystem::path &host_file,
                          std::string_view dos_name) override;
};

} // namespace dos
