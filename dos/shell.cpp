/*
 * Splits a typed command line, picks the command by its first word and runs it against the drives,
 * with a fresh CommandRun for each line. The erase and directory-making commands check switches
 * and parameter counts first, then turn DOS paths into host paths, and change the disk last. A
 * failure they foresee is said as a message and ends the command quietly. A RuntimeError thrown
 * out of run becomes a printed line only in prompt_loop, so a direct caller of run has to catch
 * it.
 */
#include "dos/shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include "dos/error.h"
#include "dos/folder_listing.h"
#include "dos/host_files.h"
#include "dos/names.h"
#include "dos/shell_commands.h"
#include "dos/wildcard.h"

namespace dos {

namespace fs = std::filesystem;

// Said only by the drive check below.
namespace message {
constexpr std::string_view invalid_drive = "Invalid drive specification";
} // namespace message

bool CommandRun::drive_known(std::string_view dos_path) {
  const bool names_drive = dos_path.size() >= 2 && dos_path[1] == ':';
  // A path without a drive passes. A colon with no letter before it is refused just like a letter
  // for which drives_ has no root.
  if ((!dos_path.empty() && dos_path[0] == ':') || (names_drive && !drives_.root(dos_path[0]))) {
    say(message::invalid_drive);
    return false;
  }
  return true;
}

bool CommandRun::parameters_fit(const CommandLine &command, std::size_t fewest, std::size_t most,
                                std::string_view allowed_switch) {
  // Switches come before the counts, so a line with both faults reports the switch. Only the typed
  // switch is put in upper case, so allowed_switch must be passed in upper case; left empty, it
  // refuses every switch.
  for (const std::string &s : command.switches)
    if (allowed_switch.empty() || upper_case(s) != allowed_switch) {
      say(std::string(message::invalid_switch) + s);
      return false;
    }
  if (command.paths.size() < fewest) {
    say(message::parameter_missing);
    return false;
  }
  if (command.paths.size() > most) {
    say(message::too_many_parameters);
    return false;
  }
  return true;
}

std::optional<fs::path> CommandRun::existing_folder(std::string_view dos_path) const {
  std::optional<fs::path> found = drives_.find(dos_path);
  // The path may also lead to a plain file, which counts as no folder here.
  if (found && is_folder(*found))
    return found;
  return std::nullopt;
}

std::vector<FolderEntry> CommandRun::matching_files(const fs::path &folder,
                                                    std::string_view pattern) const {
  std::vector<FolderEntry> files;
  // There is no sort here: the result keeps the order in which entries lists the folder.
  for (FolderEntry &entry : drives_.entries(folder))
    if (entry.kind == EntryKind::file && wildcard_match(pattern, entry.name))
      files.push_back(std::move(entry));
  return files;
}

namespace {

void erase_command(CommandRun &run, const CommandLine &command) {
  if (!run.parameters_fit(command, 1, 1))
    return;
  const std::string &text = command.paths[0];
  // Refused before any lookup of files: an empty last component as in "C:\GAME\", a pattern like
  // "*.*", and a path that names a folder. A lone "*" goes on, since it matches only names with an
  // empty extension.
  const PathParts parts = split_path(text);
  // No command of the system erases a whole folder; a damaged path must not either.
  if (parts.last.empty() || every_file(parts.last) || run.existing_folder(text)) {
    run.say(message::invalid_parameter);
    return;
  }
  std::optional<fs::path> folder = run.existing_folder(parts.folder);
  if (!folder) {
    run.say(message::path_not_found);
    return;
  }
  std::vector<std::string> names;
  if (bad_last_component(parts.last)) {
    // nothing can be named so
  } else if (has_wildcard(parts.last)) {
    for (const FolderEntry &file : run.matching_files(*folder, parts.last))
      names.push_back(file.name);
  } else if (std::optional<fs::path> entry = run.drives().entry(*folder, parts.last);
             entry && is_file(*entry)) {
    // Taken from the entry found rather than from the typed text, because unlink needs the name as
    // the host spells it.
    names.push_back(entry->filename().string());
  }
  // An impossible name, a pattern without matches and an absent file all end here, before anything
  // in the folder is changed.
  if (names.empty()) {
    run.say(message::file_not_found);
    return;
  }
  run.drives().remove_stale_temporaries(*folder);
  // One failure does not stop the rest; each file that stays gets its own message. The read-only
  // test is needed because unlink goes by the permissions of the folder, not those of the file.
  for (const std::string &name : names)
    if (is_read_only(*folder / name) || ::unlink((*folder / name).c_str()) != 0)
      run.say(message::access_denied);
}

void md_command(CommandRun &run, const CommandLine &command) {
  if (!run.parameters_fit(command, 1, 1))
    return;
  std::string text = command.paths[0];
  // "NEW\" and "NEW" make the same folder. The size test keeps a lone "\" from becoming an empty
  // path.
  while (text.size() > 1 && ends_with_separator(text))
    text.pop_back();
  try {
    const fs::path folder = run.drives().resolve(text);
    run.drives().remove_stale_temporaries(folder.parent_path());
    // mkdir makes one level only, so a missing parent ends in the same message as a name already
    // taken.
    if (entry_exists(folder) || ::mkdir(folder.c_str(), 0777) != 0)
      run.say(message::unable_to_create);
  } catch (const RuntimeError &) {
    run.say(message::unable_to_create);
  }
}

} // namespace

void CommandInterpreter::run(std::string_view line) {
  if (line.size() > longest_line)
    throw RuntimeError(illegal_function_call);
  const CommandLine command = split_line(line);
  // A blank line is no error and prints nothing.
  if (command.word.empty())
    return;
  CommandRun run(drives_, out_);
  if (command.word == "COPY")
    copy_command(run, command);
  else if (command.word == "ERASE" || command.word == "DEL")
    erase_command(run, command);
  else if (command.word == "MD" || command.word == "MKDIR")
    md_command(run, command);
  else if (command.word == "DIR")
    dir_command(run, command);
  else
    run.say(message::bad_command);
}

void CommandInterpreter::prompt_loop(const std::function<void(std::string_view)> &show_prompt,
                                     const std::function<std::optional<std::string>()> &next_line) {
  for (;;) {
    const std::string &folder = drives_.current_folder();
    // An empty folder stands for the root and gives "C:\>"; otherwise the folder brings its own
    // leading backslash, so "\GAME" gives "C:\GAME>".
    show_prompt(std::string(1, drives_.current_drive()) + ":" + (folder.empty() ? "\\" : folder) +
                ">");
    const std::optional<std::string> line = next_line();
    if (!line)
      return;
    // EXIT is known only here; run would answer it as a bad command. With a parameter, as in "EXIT
    // NOW", it does go to run and gets that answer.
    if (const CommandLine command = split_line(*line);
        command.word == "EXIT" && command.paths.empty() && command.switches.empty())
      return;
    try {
      run(*line);
    } catch (const RuntimeError &e) {
      out_.write_line(e.what());
    }
  }
}

} // namespace dos
