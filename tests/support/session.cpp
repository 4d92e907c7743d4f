/*
 * Turns the exceptions that stop a program in-process into plain results. A program start arrives
 * as a ProgramStarted exception, so the old program's stack is unwound before the next one runs.
 * run_session loops on this with its table, while run_one reports the first stop.
 */
#include "tests/support/session.h"

#include <algorithm>
#include <cctype>

namespace testing_support {

int run_session(TestMachine &machine, const ProgramTable &programs, dos::Program first) {
  dos::Program program = first;
  for (;;) {
    try {
      return dos::run_program(machine, program);
    } catch (const KeysRanOut &) {
      return waiting_for_keys;
    } catch (const ProgramStarted &started) {
      std::string name = started.host_file.filename().string();
      // The table's keys are upper case, so a start of k1.x$x still finds K1.X$X.
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      auto it = programs.find(name);
      if (it == programs.end())
        return not_in_table;
      program = it->second;
    }
  }
}

Outcome run_one(TestMachine &machine, dos::Program program) {
  try {
    return Outcome{Outcome::ended, {}, program(machine)};
  } catch (const dos::RuntimeError &error) {
    // The report may ask for a key; running out of keys here still counts as the run-time error.
    try {
      dos::run_time_error_report(machine, error);
    } catch (const KeysRanOut &) {
    }
    return Outcome{Outcome::run_time_error, {}, error.number()};
  } catch (const KeysRanOut &) {
    return Outcome{Outcome::waiting_for_keys, {}, 0};
  } catch (const ProgramStarted &started) {
    return Outcome{Outcome::started, started.dos_name, 0};
  }
}

int run_time_error_of(const std::function<void()> &operation) {
  try {
    operation();
  } catch (const dos::RuntimeError &error) {
    return error.number();
  }
  return 0;
}

} // namespace testing_support
