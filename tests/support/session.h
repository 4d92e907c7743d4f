#pragma once
// Follows a run from program to program in-process: when a program starts another, the
// other runs on the same machine (same screen, same drives), until one ends.
#include <functional>
#include <map>
#include <string>

#include "dos/program.h"
#include "tests/support/test_machine.h"

namespace testing_support {

// DOS file name (upper case, no folder) -> the program's run function.
using ProgramTable = std::map<std::string, dos::Program>;

// What ended the session: a program's exit status, or waiting_for_keys when the script of
// keys ran out (the program was still waiting), or not_in_table when a program was started
// whose run function the table lacks (the name is the last of launcher().started).
constexpr int waiting_for_keys = -1;
constexpr int not_in_table = -2;

int run_session(TestMachine &machine, const ProgramTable &programs, dos::Program first);

// How one program's run ended: it started another program, it ended with an exit status,
// it ended with a run-time error (its report shown, and its key taken if the script had
// one), or it was still waiting for keys when the script ran out.
struct Outcome {
  enum Kind { started, ended, run_time_error, waiting_for_keys } kind;
  std::string started_name; // the DOS name, when it started one
  int exit_status = 0;      // when it ended; the error number after a run-time error

  bool waiting() const { return kind == waiting_for_keys; }
};

// Runs one program without following a start.
Outcome run_one(TestMachine &machine, dos::Program program);

// The number of the run-time error the operation ended with; 0 when it ended without one.
int run_time_error_of(const std::function<void()> &operation);

} // namespace testing_support
