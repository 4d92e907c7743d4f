#pragma once
// Everything a program may touch: drives and files, the command interpreter, the screen,
// the keyboard, the clock, and the start of another program.
#include <filesystem>
#include <memory>
#include <string_view>

#include "dos/clock.h"
#include "dos/drives.h"
#include "dos/file.h"
#include "dos/keyboard.h"
#include "dos/screen.h"

namespace dos {

// Replaces the running program by another one. The real one never returns; the test one
// throws ProgramStarted.
class Launcher {
public:
  virtual ~Launcher() = default;
  [[noreturn]] virtual void start(const std::filesystem::path &host_file,
                                  std::string_view dos_name) = 0;
};

class Machine {
public:
  Machine(Drives drives, std::unique_ptr<Keyboard> keyboard, std::unique_ptr<Clock> clock,
          std::unique_ptr<Launcher> launcher);
  virtual ~Machine() = default;

  Drives &drives() { return drives_; }
  Screen &screen() { return screen_; }
  // Files kept open are closed first: while the program waits, anyone may look at them.
  Keyboard &keyboard() {
    open_files_.close_all();
    return *keyboard_;
  }
  Clock &clock() { return *clock_; }

  // Opens a file by DOS name, creating it when missing. Throws RuntimeError. The file may
  // stay open until the next shell command, program start or key wait.
  File open(std::string_view dos_name);

  // Runs one command line through the interpreter, its messages on the screen. An empty
  // line opens the interpreter for the player until EXIT.
  virtual void shell(std::string_view command_line);

  // Starts the program in the named file (a bare name: the current folder only).
  // "File not found", "Bad file name", "Path/File access error" when it cannot.
  [[noreturn]] void start_program(std::string_view dos_name);

private:
  void interactive_shell();

  Drives drives_;
  OpenFiles open_files_;
  Screen screen_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Launcher> launcher_;
};

} // namespace dos
