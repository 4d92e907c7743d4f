// DIR: a folder's entries under their 8.3 names, one to a row or five to a row (/W).
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

#include "dos/folder_listing.h"
#include "dos/names.h"
#include "dos/shell_commands.h"
#include "dos/wildcard.h"

namespace dos {

namespace fs = std::filesystem;

namespace {

// Commas go in from the right, so the places still to come do not shift: 1234567 takes one at 4,
// then one at 1, and gives 1,234,567.
std::string with_thousands(unsigned long long value) {
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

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
  // The dot folders bypass name_parts, so . and .. stay whole in the name column with no
  // extension.
  const auto [name, extension] = is_dot_folder(short_name)
                                     ? std::pair<std::string_view, std::string_view>{short_name, {}}
                                     : name_parts(short_name);
  entry.name = name;
  entry.extension = extension;
  struct stat st {};
  // stat follows a link to what it names; where that fails, lstat describes the link itself. If
  // both fail, the entry is still listed, with size 0 and the epoch as its date.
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
  // Only a listing of everything shows the dot folders, and a drive's root has none, since its
  // parent on the host is no DOS folder of that drive.
  if (below_root && every_file(pattern)) {
    entries.push_back(listed_entry(folder, "."));
    entries.push_back(listed_entry(folder.parent_path(), ".."));
  }
  std::vector<std::pair<std::string, std::string>> found; // short name, long name
  // A name without wildcards is looked up as one entry first and then lists just that entry; when
  // the lookup gives nothing, the name is matched like a pattern against both names.
  const std::optional<fs::path> exact =
      has_wildcard(pattern) ? std::nullopt : drives.entry(folder, pattern);
  for (const FolderEntry &entry : drives.entries(folder))
    if (exact ? fs::path(entry.name) == exact->filename()
              : wildcard_match(pattern, entry.name) || wildcard_match(pattern, entry.short_name))
      found.emplace_back(entry.short_name, entry.name);
  // The order is by short name, the one shown; the dot folders are already in entries and stay on
  // top.
  std::sort(found.begin(), found.end());
  for (const auto &[short_name, long_name] : found)
    entries.push_back(listed_entry(folder / long_name, short_name));
  return entries;
}

std::string plain_row(const ListedEntry &entry) {
  std::tm when{};
  ::localtime_r(&entry.modified, &when);
  // Hour 0 shows as 12 with an a, hour 13 as 1 with a p.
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
    // Padding never cuts: a longer name keeps its whole length. A full 8.3 name in brackets has 14
    // characters, which leaves two blanks before the next column.
    shown.resize(std::max(shown.size(), width), ' ');
    row += shown;
    // A row closes at five entries or at the last one: 7 entries give rows of 5 and 2, and no
    // entries give no row.
    if ((i + 1) % per_row == 0 || i + 1 == entries.size()) {
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(row);
      row.clear();
    }
  }
  return rows;
}

// The count takes in folders and the two dot entries, which add 0 to the bytes.
std::vector<std::string> totals(const std::vector<ListedEntry> &entries, const fs::path &folder) {
  unsigned long long bytes = 0;
  for (const ListedEntry &entry : entries)
    bytes += entry.size;
  struct statvfs disk {};
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize; a failed query shows
  // as 0 bytes free.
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

} // namespace

void dir_command(CommandRun &run, const CommandLine &command) {
  if (!run.parameters_fit(command, 0, 1, "/W"))
    return;
  const Drives &drives = run.drives();
  const bool wide = !command.switches.empty();
  const std::string text = command.paths.empty() ? "" : command.paths[0];
  if (!run.drive_known(text))
    return;
  // A text that names a folder lists its files; otherwise the last component becomes the pattern
  // within the folder part, so GAME\*.DAT looks in GAME for *.DAT. A text ending in a separator
  // can only mean a folder and gets no second try.
  std::optional<fs::path> folder = run.existing_folder(text);
  std::string pattern = "*.*";
  if (!folder && !ends_with_separator(text)) {
    const PathParts parts = split_path(text);
    folder = run.existing_folder(parts.folder);
    pattern = parts.last;
  }
  if (!folder || bad_last_component(pattern)) {
    run.say(message::file_not_found);
    return;
  }
  const std::string shown_folder = drives.dos_form(*folder).value_or(text);
  const bool below_root = shown_folder.size() > 3;
  const std::vector<ListedEntry> entries = listed_entries(drives, *folder, pattern, below_root);
  // An empty folder still gets its heading, as DOS shows it; a name that matches nothing
  // gets the message alone.
  if (entries.empty() && !every_file(pattern)) {
    run.say(message::file_not_found);
    return;
  }
  const char drive = shown_folder.empty() ? drives.current_drive() : shown_folder[0];
  run.say("");
  run.say(std::string(" Volume in drive ") + drive + " has no label");
  run.say(" Directory of " + shown_folder);
  run.say("");
  if (entries.empty()) {
    run.say(message::file_not_found);
    return;
  }
  if (wide) {
    for (const std::string &row : wide_rows(entries))
      run.say(row);
  } else {
    for (const ListedEntry &entry : entries)
      run.say(plain_row(entry));
  }
  for (const std::string &line : totals(entries, *folder))
    run.say(line);
}

} // namespace dos
