/*
 * Joins drives, kept files, screen and launcher behind the calls a program makes. Running a
 * command line and starting a program both close the kept files first, even when the call then
 * fails.
 */
#include "dos/machine.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "dos/error.h"
#include "dos/shell.h"
#include "dos/typed_line.h"

namespace dos {

Machine::Machine(Drives drives, std::unique_ptr<Keyboard> keyboard, std::unique_ptr<Clock> clock,
                 std::unique_ptr<Launcher> launcher)
    : drives_(std::move(drives)), keyboard_(std::move(keyboard)), clock_(std::move(clock)),
      launcher_(std::move(launcher)) {}

File Machine::open(std::string_view dos_name) { return open_files_.open(drives_, dos_name); }

void Machine::shell(std::string_view command_line) {
  open_files_.close_all();
  if (command_line.size() > CommandInterpreter::longest_line)
    throw RuntimeError(illegal_function_call);
  if (command_line.empty()) {
    interactive_shell();
    return;
  }
  CommandInterpreter(drives_, screen_).run(command_line);
}

void Machine::interactive_shell() {
  // The prompt goes out without a line end, so the cursor stays behind it for the typed line.
  CommandInterpreter(drives_, screen_)
      .prompt_loop([this](std::string_view prompt) { screen_.write_piece(prompt); },
                   [this] { return std::optional<std::string>(read_line(*this)); });
}

void Machine::start_program(std::string_view dos_name) {
  open_files_.close_all();
  std::filesystem::path file;
  try {
    file = drives_.resolve(dos_name);
  } catch (const RuntimeError &e) {
    // A missing folder is reported as a missing file; other errors of the name pass unchanged.
    if (e.number() == path_not_found)
      throw RuntimeError(file_not_found);
    throw;
  }
  std::error_code ec;
  // With the error code given, a failed query throws nothing and counts as no regular file, as a
  // folder does.
  if (!std::filesystem::is_regular_file(file, ec))
    throw RuntimeError(file_not_found);
  if (::access(file.c_str(), X_OK) != 0)
    throw RuntimeError(path_file_access_error);
  // Control can still leave by an exception, as when ExecLauncher's execv fails.
  launcher_->start(file, dos_name);
  std::abort(); // a launcher never returns
}

} // namespace dos
