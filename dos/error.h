#pragma once
// Run-time errors of the programs' language: a number and its text. Every failure of a
// file, shell or program operation becomes one; the run-time error report shows it.
#include <stdexcept>
#include <string>

namespace dos {

enum ErrorNumber : int {
  illegal_function_call = 5,
  out_of_memory = 7,
  internal_error = 51, // a fault of ours, reported rather than shown as a crash
  file_not_found = 53,
  disk_full = 61,
  bad_record_number = 63,
  bad_file_name = 64,
  too_many_files = 67,
  path_file_access_error = 75,
  path_not_found = 76,
};

// The language's text for an error number ("Illegal function call", ...).
std::string error_text(int number);

class RuntimeError : public std::runtime_error {
public:
  explicit RuntimeError(int number);
  int number() const { return number_; }

private:
  int number_;
};

// A setting of the stand-in is wrong (a drive variable, the working directory, the turn
// length): said in one line before the program starts.
class SetupError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

} // namespace dos
