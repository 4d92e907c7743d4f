#pragma once
// What the interpreter's commands share: their messages, and one run of a command line
// against the drives with the checks every command makes. Each command is a function.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/command_line.h"
#include "dos/drives.h"
#include "dos/shell_output.h"

namespace dos {

// The interpreter's messages, worded as DOS words them.
namespace message {
constexpr std::string_view bad_command = "Bad command or file name";
constexpr std::string_view file_not_found = "File not found";
constexpr std::string_view path_not_found = "Path not found";
constexpr std::string_view invalid_directory = "Invalid directory";
constexpr std::string_view onto_itself = "File cannot be copied onto itself";
constexpr std::string_view several_onto_one = "Cannot copy several files onto one file";
constexpr std::string_view access_denied = "Access denied";
constexpr std::string_view disk_space = "Insufficient disk space";
constexpr std::string_view creation_error = "File creation error";
constexpr std::string_view invalid_parameter = "Invalid parameter";
constexpr std::string_view unable_to_create = "Unable to create directory";
constexpr std::string_view parameter_missing = "Required parameter missing";
constexpr std::string_view too_many_parameters = "Too many parameters";
constexpr std::string_view invalid_switch = "Invalid switch - ";
} // namespace message

// One run of a command line against the drives, its messages to the output.
class CommandRun {
public:
  CommandRun(const Drives &drives, ShellOutput &out) : drives_(drives), out_(out) {}

  const Drives &drives() const { return drives_; }
  void say(std::string_view text) { out_.write_line(text); }

  // False, with DOS's message, when the path names a drive that is not there.
  bool drive_known(std::string_view dos_path);
  // Checks the count of paths and refuses switches other than the allowed one.
  bool parameters_fit(const CommandLine &command, std::size_t fewest, std::size_t most,
                      std::string_view allowed_switch = {});

  // The host folder a path (or the folder part of one) names, when it names one.
  std::optional<std::filesystem::path> existing_folder(std::string_view dos_path) const;
  // Regular files of a folder whose long names match the pattern, in bytewise order.
  std::vector<FolderEntry> matching_files(const std::filesystem::path &folder,
                                          std::string_view pattern) const;

private:
  const Drives &drives_;
  ShellOutput &out_;
};

void copy_command(CommandRun &run, const CommandLine &command);
void dir_command(CommandRun &run, const CommandLine &command);

} // namespace dos
