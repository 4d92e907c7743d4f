#include "dos/shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "dos/error.h"
#include "dos/folder_listing.h"
#include "dos/host_files.h"
#include "dos/names.h"

namespace dos {

namespace fs = std::filesystem;

namespace {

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
constexpr std::string_view invalid_drive = "Invalid drive specification";
constexpr std::string_view parameter_missing = "Required parameter missing";
constexpr std::string_view too_many_parameters = "Too many parameters";
constexpr std::string_view invalid_switch = "Invalid switch - ";
} // namespace message

bool has_wildcard(std::string_view name) { return name.find_first_of("*?") != name.npos; }

// Name and extension of a file name, split at its last dot.
std::pair<std::string_view, std::string_view> name_parts(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == name.npos)
    return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// Greedy, backing up only to the last '*': time linear in the part times the pattern.
bool part_match(std::string_view pattern, std::string_view part) {
  constexpr std::size_t none = std::string_view::npos;
  std::size_t p = 0, s = 0, star = none, star_at = 0;
  while (s < part.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_at = s;
    } else if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(part[s]))) {
      ++p;
      ++s;
    } else if (star != none) {
      p = star + 1;
      s = ++star_at;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

std::string part_target(std::string_view templ, std::string_view source) {
  std::string target;
  for (std::size_t i = 0; i < templ.size(); ++i) {
    if (templ[i] == '*')
      return target + std::string(source.substr(std::min(i, source.size())));
    if (templ[i] != '?')
      target += templ[i];
    else if (i < source.size())
      target += source[i];
  }
  return target;
}

// One command line: the command word, its paths and its switches ("/W").
struct CommandLine {
  std::string word;
  std::vector<std::string> paths;
  std::vector<std::string> switches;
};

CommandLine split_line(std::string_view line) {
  CommandLine command;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    std::size_t end = line.find_first_of(" \t", at);
    if (end == line.npos)
      end = line.size();
    std::string argument(line.substr(at, end - at));
    if (command.word.empty())
      command.word = upper_case(argument);
    else if (argument.front() == '/')
      command.switches.push_back(argument);
    else
      command.paths.push_back(argument);
    at = end;
  }
  return command;
}

// A DOS path as its folder part (as written, up to the last backslash or the drive's colon)
// and its last component.
struct PathParts {
  std::string folder;
  std::string last;
};

PathParts split_path(std::string_view dos_path) {
  std::size_t cut = 0;
  for (std::size_t i = 0; i < dos_path.size(); ++i)
    if (is_separator(dos_path[i]) || (i == 1 && dos_path[i] == ':'))
      cut = i + 1;
  return {std::string(dos_path.substr(0, cut)),
          std::string(without_trailing_dots(dos_path.substr(cut)))};
}

// The last component may hold wildcards; anything else DOS refuses makes it a bad name.
bool bad_last_component(std::string_view name) {
  return only_dots(name) || std::any_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127 ||
           std::string_view("<>|\"+=;,[]:").find(c) != std::string_view::npos;
  });
}

// "*.*" and its like: a pattern that would take every file of the folder.
bool every_file(std::string_view pattern) {
  const auto [name, extension] = name_parts(pattern);
  const auto stars = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of('*') == part.npos;
  };
  return pattern.find('.') != pattern.npos && stars(name) && stars(extension);
}

// Regular files of a folder whose long names match the pattern, in bytewise order.
std::vector<FolderEntry> matching_files(const Drives &drives, const fs::path &folder,
                                        std::string_view pattern) {
  std::vector<FolderEntry> files;
  for (FolderEntry &entry : drives.entries(folder))
    if (entry.kind == EntryKind::file && wildcard_match(pattern, entry.name))
      files.push_back(std::move(entry));
  return files;
}

std::string copied_count(int files) {
  char line[40];
  std::snprintf(line, sizeof line, "%9d file(s) copied", files);
  return line;
}

std::string with_thousands(unsigned long long value) {
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::string_view errno_message(int err) {
  switch (err) {
  case EACCES:
  case EPERM:
  case EROFS:
    return message::access_denied;
  case ENOSPC:
  case EDQUOT:
    return message::disk_space;
  default:
    return message::creation_error;
  }
}

class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

private:
  int fd_;
};

// A fresh file beside the target, so the target is only ever replaced whole.
std::pair<int, fs::path> temporary_file(const fs::path &folder, mode_t mode) {
  for (unsigned attempt = 0;; ++attempt) {
    fs::path path = folder / temporary_copy_name(::getpid(), attempt);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST)
      return {fd, path};
  }
}

// Copies the bytes of source into a temporary file of the target folder, with the source's
// date and time, and renames it onto target. Gives the message of a failure, or nothing.
std::optional<std::string_view> copy_bytes(const fs::path &source, const fs::path &target) {
  Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (in.get() < 0 || ::fstat(in.get(), &st) != 0)
    return message::access_denied;
  // The copy is writable whatever the source was: the programs patch the files they copy.
  auto [fd, temporary] = temporary_file(target.parent_path(), 0666 | (st.st_mode & 0111));
  if (fd < 0)
    return errno_message(errno);
  Descriptor out(fd);
  const auto fail = [&temporary = temporary](int err) {
    ::unlink(temporary.c_str());
    return errno_message(err);
  };
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return fail(EIO);
    if (n == 0)
      break;
    if (!write_all(out.get(), std::string_view(buffer.data(), static_cast<std::size_t>(n))))
      return fail(errno);
  }
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(out.get(), times);
  if (::close(out.release()) != 0)
    return fail(errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0)
    return fail(errno == EISDIR ? EEXIST : errno);
  return std::nullopt;
}

using FileIdentity = std::pair<dev_t, ino_t>;

std::optional<FileIdentity> file_identity(const fs::path &path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return std::nullopt;
  return std::pair{st.st_dev, st.st_ino};
}

bool same_file(const fs::path &a, const fs::path &b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// What COPY copies: the files and how their names are shown while copying.
struct CopySources {
  fs::path folder;
  std::vector<FolderEntry> files;
  std::string shown_prefix; // the folder as written; names are shown only for a wildcard
  bool show_names = false;
};

// Where COPY puts each file: a folder (names kept), a template, or one plain file name.
struct CopyTarget {
  fs::path folder;
  std::string name = "*.*";
  bool plain_name = false;
};

// One run of a command line against the drives, its messages to the output.
class Commands {
public:
  Commands(const Drives &drives, ShellOutput &out) : drives_(drives), out_(out) {}

  void run(const CommandLine &command) {
    if (command.word == "COPY")
      copy(command);
    else if (command.word == "ERASE" || command.word == "DEL")
      erase(command);
    else if (command.word == "MD" || command.word == "MKDIR")
      make_folder(command);
    else if (command.word == "DIR")
      directory(command);
    else
      say(message::bad_command);
  }

private:
  void say(std::string_view text) { out_.write_line(text); }

  // Checks the count of paths and refuses switches other than the allowed one.
  bool parameters_fit(const CommandLine &command, std::size_t fewest, std::size_t most,
                      std::string_view allowed_switch = {}) {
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

  // The host folder of the folder part of a path, when it exists.
  std::optional<fs::path> folder_of(const std::string &folder_part) {
    try {
      fs::path folder = drives_.resolve(folder_part);
      if (is_folder(folder))
        return folder;
    } catch (const RuntimeError &) {
    }
    return std::nullopt;
  }

  std::optional<fs::path> existing_folder(std::string_view dos_path) {
    std::optional<fs::path> found = drives_.find(dos_path);
    if (found && is_folder(*found))
      return found;
    return std::nullopt;
  }

  void copy(const CommandLine &command) {
    if (!parameters_fit(command, 1, 2))
      return;
    const std::string target_text = command.paths.size() > 1 ? command.paths[1] : "";
    int copied = 0;
    if (std::optional<CopySources> sources = copy_sources(command.paths[0]))
      if (std::optional<CopyTarget> target = copy_target(target_text))
        copied = copy_each(*sources, *target);
    say(copied_count(copied));
  }

  std::optional<CopySources> copy_sources(const std::string &text) {
    const PathParts parts = split_path(text);
    CopySources sources;
    if (std::optional<fs::path> folder = existing_folder(text)) {
      // A folder stands for all of its files, as DOS has it.
      sources.folder = *folder;
      sources.files = matching_files(drives_, *folder, "*.*");
      sources.shown_prefix = ends_with_separator(text) || parts.last.empty() ? text : text + "\\";
      sources.show_names = true;
    } else if (bad_last_component(parts.last)) {
      say(std::string(message::file_not_found) + " - " + text);
      return std::nullopt;
    } else if (std::optional<fs::path> folder = folder_of(parts.folder)) {
      sources.folder = *folder;
      sources.shown_prefix = parts.folder;
      sources.show_names = has_wildcard(parts.last);
      if (sources.show_names) {
        sources.files = matching_files(drives_, *folder, parts.last);
      } else if (std::optional<fs::path> entry = drives_.entry(*folder, parts.last);
                 entry && is_file(*entry)) {
        sources.files.push_back({entry->filename().string(), {}, EntryKind::file});
      }
    } else {
      say(message::path_not_found);
      return std::nullopt;
    }
    if (sources.files.empty()) {
      say(std::string(message::file_not_found) + " - " + text);
      return std::nullopt;
    }
    return sources;
  }

  std::optional<CopyTarget> copy_target(const std::string &text) {
    CopyTarget target;
    if (std::optional<fs::path> folder = existing_folder(text)) {
      target.folder = *folder;
      return target;
    }
    if (ends_with_separator(text)) {
      say(message::invalid_directory);
      return std::nullopt;
    }
    const PathParts parts = split_path(text);
    if (bad_last_component(parts.last)) {
      say(message::creation_error);
      return std::nullopt;
    }
    std::optional<fs::path> folder = folder_of(parts.folder);
    if (!folder) {
      say(message::path_not_found);
      return std::nullopt;
    }
    target.folder = *folder;
    target.name = parts.last;
    target.plain_name = !has_wildcard(parts.last);
    return target;
  }

  int copy_each(const CopySources &sources, const CopyTarget &target) {
    // Joining several files into one would corrupt it; the system never asks for it.
    if (target.plain_name && sources.files.size() > 1) {
      say(message::several_onto_one);
      return 0;
    }
    const std::vector<fs::path> destinations = copy_destinations(sources, target);
    if (!each_onto_its_own_file(sources, destinations)) {
      say(message::several_onto_one);
      return 0;
    }
    drives_.remove_stale_temporaries(target.folder);
    int copied = 0;
    for (std::size_t i = 0; i < sources.files.size(); ++i) {
      const FolderEntry &file = sources.files[i];
      const fs::path source = sources.folder / file.name;
      const fs::path &destination = destinations[i];
      if (same_file(source, destination)) {
        say(message::onto_itself);
        return copied;
      }
      if (is_read_only(destination)) {
        say(message::access_denied);
        return copied;
      }
      if (sources.show_names)
        say(sources.shown_prefix + file.short_name);
      if (std::optional<std::string_view> failure = copy_bytes(source, destination)) {
        say(*failure);
        return copied;
      }
      ++copied;
    }
    return copied;
  }

  // Where each source goes, all worked out before the first copy, from one listing of the
  // target folder. A file there under another letter case is replaced in place, never
  // doubled.
  std::vector<fs::path> copy_destinations(const CopySources &sources, const CopyTarget &target) {
    std::vector<fs::path> destinations;
    for (const FolderEntry &file : sources.files) {
      const std::string target_name =
          target.plain_name ? target.name : template_target(target.name, file.name);
      destinations.push_back(
          drives_.entry(target.folder, target_name).value_or(target.folder / target_name));
    }
    return destinations;
  }

  // No two sources reach one file, and no copy overwrites a source still to be copied.
  static bool each_onto_its_own_file(const CopySources &sources,
                                     const std::vector<fs::path> &destinations) {
    std::map<FileIdentity, std::size_t> source_at;
    for (std::size_t i = 0; i < sources.files.size(); ++i)
      if (const std::optional<FileIdentity> id = file_identity(sources.folder / sources.files[i].name))
        source_at.emplace(*id, i);
    std::set<std::string> names_reached;
    std::set<FileIdentity> files_reached;
    for (std::size_t i = 0; i < destinations.size(); ++i) {
      if (!names_reached.insert(upper_case(destinations[i].string())).second)
        return false;
      if (const std::optional<FileIdentity> id = file_identity(destinations[i])) {
        const auto source = source_at.find(*id);
        if ((source != source_at.end() && source->second > i) || !files_reached.insert(*id).second)
          return false;
      }
    }
    return true;
  }

  void erase(const CommandLine &command) {
    if (!parameters_fit(command, 1, 1))
      return;
    const std::string &text = command.paths[0];
    const PathParts parts = split_path(text);
    // No command of the system erases a whole folder; a damaged path must not either.
    if (parts.last.empty() || every_file(parts.last) || existing_folder(text)) {
      say(message::invalid_parameter);
      return;
    }
    std::optional<fs::path> folder = folder_of(parts.folder);
    if (!folder) {
      say(message::path_not_found);
      return;
    }
    std::vector<std::string> names;
    if (bad_last_component(parts.last)) {
      // nothing can be named so
    } else if (has_wildcard(parts.last)) {
      for (const FolderEntry &file : matching_files(drives_, *folder, parts.last))
        names.push_back(file.name);
    } else if (std::optional<fs::path> entry = drives_.entry(*folder, parts.last);
               entry && is_file(*entry)) {
      names.push_back(entry->filename().string());
    }
    if (names.empty()) {
      say(message::file_not_found);
      return;
    }
    drives_.remove_stale_temporaries(*folder);
    for (const std::string &name : names)
      if (is_read_only(*folder / name) || ::unlink((*folder / name).c_str()) != 0)
        say(message::access_denied);
  }

  void make_folder(const CommandLine &command) {
    if (!parameters_fit(command, 1, 1))
      return;
    std::string text = command.paths[0];
    while (text.size() > 1 && ends_with_separator(text))
      text.pop_back();
    try {
      const fs::path folder = drives_.resolve(text);
      drives_.remove_stale_temporaries(folder.parent_path());
      if (entry_exists(folder) || ::mkdir(folder.c_str(), 0777) != 0)
        say(message::unable_to_create);
    } catch (const RuntimeError &) {
      say(message::unable_to_create);
    }
  }

  void directory(const CommandLine &command);

  const Drives &drives_;
  ShellOutput &out_;
};

// One entry of a listing, under its 8.3 name.
struct ListedEntry {
  std::string name;
  std::string extension;
  bool folder = false;
  unsigned long long size = 0;
  std::time_t modified = 0;
};

ListedEntry listed_entry(const fs::path &path, std::string_view short_name) {
  ListedEntry entry;
  const bool dot_folder = short_name == "." || short_name == "..";
  const auto [name, extension] = dot_folder
                                     ? std::pair<std::string_view, std::string_view>{short_name, {}}
                                     : name_parts(short_name);
  entry.name = name;
  entry.extension = extension;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 || ::lstat(path.c_str(), &st) == 0) {
    entry.folder = S_ISDIR(st.st_mode);
    entry.size = entry.folder ? 0 : static_cast<unsigned long long>(st.st_size);
    entry.modified = st.st_mtime;
  }
  return entry;
}

// The entries of a folder that a DIR pattern names, "." and ".." first below the root.
std::vector<ListedEntry> listed_entries(const Drives &drives, const fs::path &folder,
                                        std::string_view pattern, bool below_root) {
  std::vector<ListedEntry> entries;
  if (below_root && every_file(pattern)) {
    entries.push_back(listed_entry(folder, "."));
    entries.push_back(listed_entry(folder.parent_path(), ".."));
  }
  std::vector<std::pair<std::string, std::string>> found; // short name, long name
  const std::optional<fs::path> exact =
      has_wildcard(pattern) ? std::nullopt : drives.entry(folder, pattern);
  for (const FolderEntry &entry : drives.entries(folder))
    if (exact ? fs::path(entry.name) == exact->filename()
              : wildcard_match(pattern, entry.name) || wildcard_match(pattern, entry.short_name))
      found.emplace_back(entry.short_name, entry.name);
  std::sort(found.begin(), found.end());
  for (const auto &[short_name, long_name] : found)
    entries.push_back(listed_entry(folder / long_name, short_name));
  return entries;
}

std::string plain_row(const ListedEntry &entry) {
  std::tm when{};
  ::localtime_r(&entry.modified, &when);
  const int hour = when.tm_hour % 12 == 0 ? 12 : when.tm_hour % 12;
  char row[100];
  std::snprintf(row, sizeof row, "%-8s %-3s%14s %02d-%02d-%02d  %2d:%02d%c", entry.name.c_str(),
                entry.extension.c_str(),
                entry.folder ? " <DIR>        " : with_thousands(entry.size).c_str(),
                when.tm_mon + 1, when.tm_mday, when.tm_year % 100, hour, when.tm_min,
                when.tm_hour < 12 ? 'a' : 'p');
  return row;
}

// Five entries a row, sixteen columns each, folders in brackets.
std::vector<std::string> wide_rows(const std::vector<ListedEntry> &entries) {
  constexpr std::size_t per_row = 5, width = 16;
  std::vector<std::string> rows;
  std::string row;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ListedEntry &entry = entries[i];
    std::string shown = entry.name + (entry.extension.empty() ? "" : "." + entry.extension);
    if (entry.folder)
      shown = "[" + shown + "]";
    shown.resize(std::max(shown.size(), width), ' ');
    row += shown;
    if ((i + 1) % per_row == 0 || i + 1 == entries.size()) {
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(row);
      row.clear();
    }
  }
  return rows;
}

std::vector<std::string> totals(const std::vector<ListedEntry> &entries, const fs::path &folder) {
  unsigned long long bytes = 0;
  for (const ListedEntry &entry : entries)
    bytes += entry.size;
  struct statvfs disk {};
  const unsigned long long free_bytes =
      ::statvfs(folder.c_str(), &disk) == 0
          ? static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize
          : 0;
  char files_line[80], free_line[80];
  std::snprintf(files_line, sizeof files_line, "%9zu file(s)%15s bytes", entries.size(),
                with_thousands(bytes).c_str());
  std::snprintf(free_line, sizeof free_line, "%32s bytes free", with_thousands(free_bytes).c_str());
  return {files_line, free_line};
}

void Commands::directory(const CommandLine &command) {
  if (!parameters_fit(command, 0, 1, "/W"))
    return;
  const bool wide = !command.switches.empty();
  const std::string text = command.paths.empty() ? "" : command.paths[0];
  const bool names_drive = text.size() >= 2 && text[1] == ':';
  if ((!text.empty() && text[0] == ':') || (names_drive && !drives_.root(text[0]))) {
    say(message::invalid_drive);
    return;
  }
  std::optional<fs::path> folder = existing_folder(text);
  std::string pattern = "*.*";
  if (!folder && !ends_with_separator(text)) {
    const PathParts parts = split_path(text);
    folder = folder_of(parts.folder);
    pattern = parts.last;
  }
  if (!folder || bad_last_component(pattern)) {
    say(message::file_not_found);
    return;
  }
  const std::string shown_folder = drives_.dos_form(*folder).value_or(text);
  const bool below_root = shown_folder.size() > 3;
  const std::vector<ListedEntry> entries = listed_entries(drives_, *folder, pattern, below_root);
  // An empty folder still gets its heading, as DOS shows it; a name that matches nothing
  // gets the message alone.
  if (entries.empty() && !every_file(pattern)) {
    say(message::file_not_found);
    return;
  }
  const char drive = shown_folder.empty() ? drives_.current_drive() : shown_folder[0];
  say("");
  say(std::string(" Volume in drive ") + drive + " has no label");
  say(" Directory of " + shown_folder);
  say("");
  if (entries.empty()) {
    say(message::file_not_found);
    return;
  }
  if (wide) {
    for (const std::string &row : wide_rows(entries))
      say(row);
  } else {
    for (const ListedEntry &entry : entries)
      say(plain_row(entry));
  }
  for (const std::string &line : totals(entries, *folder))
    say(line);
}

} // namespace

void CommandInterpreter::run(std::string_view line) {
  if (line.size() > longest_line)
    throw RuntimeError(illegal_function_call);
  const CommandLine command = split_line(line);
  if (command.word.empty())
    return;
  Commands(drives_, out_).run(command);
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
  const auto [pattern_name, pattern_extension] = name_parts(pattern);
  const auto [file_name, file_extension] = name_parts(name);
  return part_match(pattern_name, file_name) && part_match(pattern_extension, file_extension);
}

std::string template_target(std::string_view templ, std::string_view source_name) {
  const auto [templ_name, templ_extension] = name_parts(templ);
  const auto [source_stem, source_extension] = name_parts(source_name);
  const std::string name = part_target(templ_name, source_stem);
  const std::string extension = part_target(templ_extension, source_extension);
  return extension.empty() ? name : name + "." + extension;
}

} // namespace dos
