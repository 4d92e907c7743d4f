// Placeholder until the terminal lands.
#include "dos/program.h"

namespace dos {

int run_time_error_report(Machine &machine, const RuntimeError &error) {
  machine.screen().write_line(error.what());
  machine.screen().write_line("Hit any key to return to system");
  machine.keyboard().drop_typeahead();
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

int main_program(Program) { return 2; }

} // namespace dos
