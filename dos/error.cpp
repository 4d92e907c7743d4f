/*
 * Turns an error number into its fixed text and into an exception that carries both. The text is
 * looked up once, at construction, and becomes what(); a number outside the listed cases still
 * gets a general text.
 */
#include "dos/error.h"

namespace dos {

std::string error_text(int number) {
  switch (number) {
  case illegal_function_call:
    return "Illegal function call";
  case out_of_memory:
    return "Out of memory";
  case internal_error:
    return "Internal error";
  case file_not_found:
    return "File not found";
  case disk_full:
    return "Disk full";
  case bad_record_number:
    return "Bad record number";
  case bad_file_name:
    return "Bad file name";
  case too_many_files:
    return "Too many files";
  case path_file_access_error:
    return "Path/File access error";
  case path_not_found:
    return "Path not found";
  default:
    return "Unprintable error";
  }
}

RuntimeError::RuntimeError(int number) : std::runtime_error(error_text(number)), number_(number) {}

} // namespace dos
