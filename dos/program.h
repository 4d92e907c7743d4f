#pragma once
// How a program of the system runs: its logic is int run(Machine&); a run-time error that
// reaches the top ends it with the run-time error report.
#include "dos/error.h"
#include "dos/machine.h"

namespace dos {

using Program = int (*)(Machine &);

// The error's text, "Hit any key to return to system", keys typed ahead dropped, one key.
// Gives the exit status: the error number.
int run_time_error_report(Machine &machine, const RuntimeError &error);

// Runs a program on a machine, turning a run-time error into the report.
int run_program(Machine &machine, Program program);

// main() of an executable: the real machine in the user's terminal, then run_program.
// A working directory inside no mapped drive: one line on stderr, exit status 2.
int main_program(Program program);

} // namespace dos
