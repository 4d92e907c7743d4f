#include "dos/program.h"

#include <cstdio>
#include <new>
#include <optional>

#include "dos/program_start.h"
#include "dos/terminal.h"

namespace dos {

namespace {

constexpr std::string_view hit_any_key = "Hit any key to return to system";

// run_program, and whatever else escapes the program, as the run-time error report too.
int run_to_the_end(Machine &machine, Program program) {
  try {
    try {
      return run_program(machine, program);
    } catch (const std::bad_alloc &) {
      return run_time_error_report(machine, RuntimeError(out_of_memory));
    } catch (...) {
      return run_time_error_report(machine, RuntimeError(internal_error));
    }
  } catch (...) {
    return internal_error; // the report itself failed; the terminal is restored anyway
  }
}

} // namespace

int run_time_error_report(Machine &machine, const RuntimeError &error) {
  // Keys typed before the report shows are dropped first, so that a key pressed once it
  // is on the screen always counts.
  machine.keyboard().drop_typeahead();
  Screen &screen = machine.screen();
  screen.write_line(error.what());
  screen.write_line(hit_any_key);
  machine.keyboard().wait();
  return error.number();
}

int run_program(Machine &machine, Program program) {
  try {
    return program(machine);
  } catch (const RuntimeError &e) {
    return run_time_error_report(machine, e);
  }
}

int main_program(Program program) {
  std::optional<Drives> drives;
  std::unique_ptr<SystemClock> clock;
  try {
    drives.emplace(Drives::from_environment());
    clock = std::make_unique<SystemClock>();
  } catch (const SetupError &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  int status = 0;
  {
    TerminalDisplay display;
    Machine machine(std::move(*drives), std::make_unique<TerminalKeyboard>(), std::move(clock),
                    std::make_unique<ExecLauncher>());
    machine.screen().attach(&display);
    status = run_to_the_end(machine, program);
    machine.screen().attach(nullptr);
  }
  restore_terminal();
  return status;
}

} // namespace dos
