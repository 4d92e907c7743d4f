/*
 * Reads a host folder once, gives each entry an 8.3 short name and indexes the entries by exact,
 * upper-case and short name. The constructor does this in a fixed order: read and sort, reserve
 * the names that are valid already, number the others by creation, then build the maps that find()
 * consults. Names of temporary copies never become entries; those whose process has ended are
 * collected apart. A folder that cannot be opened gives an empty listing, not an error.
 */
#include "dos/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>

#include "dos/names.h"

namespace dos {

namespace {

constexpr std::string_view temporary_prefix = ".copy-";

// A character that may stand in an 8.3 name: printable ASCII, no blank, no dot.
bool short_name_character(char c) {
  // The bytes of a UTF-8 letter outside ASCII are all above 127, so such letters drop out of a
  // short name.
  const auto byte = static_cast<unsigned char>(c);
  return byte > 32 && byte < 127 && c != '.' && !refused_in_name(c) && !is_separator(c);
}

std::string kept_characters(std::string_view part) {
  std::string kept;
  for (char c : part)
    if (short_name_character(c))
      kept += upper(c);
  return kept;
}

// The stem and extension a long name's short name is made of, before its "~n".
std::pair<std::string, std::string> short_name_basis(std::string_view long_name) {
  // Leading dots do not count, so ".profile" has the stem PROFILE and no extension. The last dot
  // left divides the name: "my.notes.text" gives MYNOTES and TEX.
  const std::size_t first = long_name.find_first_not_of('.');
  const std::string_view name =
      first == std::string_view::npos ? std::string_view() : long_name.substr(first);
  const std::size_t dot = name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  return {kept_characters(stem), kept_characters(extension).substr(0, 3)};
}

std::string numbered(const std::string &stem, const std::string &extension, int number) {
  const std::string tail = "~" + std::to_string(number);
  // The stem gives way so that stem and tail fit in 8 characters: LONGFILENAME becomes LONGFI~1
  // with number 1 and LONGF~10 with number 10.
  std::string name = stem.substr(0, 8 - std::min<std::size_t>(tail.size(), 8)) + tail;
  return extension.empty() ? name : name + "." + extension;
}

// The process of a temporary copy name (".copy-PID-N"), or nothing for any other name.
std::optional<int> temporary_of(std::string_view name) {
  if (!name.starts_with(temporary_prefix))
    return std::nullopt;
  name.remove_prefix(temporary_prefix.size());
  const std::size_t dash = name.find('-');
  // Both numbers must be there: ".copy--3" and ".copy-12-" are ordinary names.
  if (dash == 0 || dash == name.npos || dash + 1 == name.size())
    return std::nullopt;
  int process = 0;
  unsigned attempt = 0;
  const auto pid_end = std::from_chars(name.data(), name.data() + dash, process);
  const auto rest = name.substr(dash + 1);
  const auto attempt_end = std::from_chars(rest.data(), rest.data() + rest.size(), attempt);
  // from_chars stops at the first character that is no digit, so each end is compared:
  // ".copy-12x-3" is refused.
  if (pid_end.ptr != name.data() + dash || attempt_end.ptr != rest.data() + rest.size())
    return std::nullopt;
  return process;
}

// Signal 0 is not delivered and only tests for the process; EPERM means that it exists but may not
// be signalled.
bool process_runs(int process) { return ::kill(process, 0) == 0 || errno == EPERM; }

EntryKind kind_of(int folder_fd, const char *name, unsigned char type) {
  switch (type) {
  case DT_REG:
    return EntryKind::file;
  case DT_DIR:
    return EntryKind::folder;
  case DT_LNK:
    return EntryKind::link;
  // Some file systems give no type with the name, so the entry itself is asked, without following
  // a link, which must still be reported as one.
  case DT_UNKNOWN: {
    struct stat st {};
    if (::fstatat(folder_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
      return EntryKind::other;
    return entry_kind(st.st_mode);
  }
  default:
    return EntryKind::other;
  }
}

// When an entry was made: the file system's birth time where it records one, else the
// inode number; then the name, for entries made within one tick of the file system's clock.
struct CreationOrder {
  std::int64_t seconds = 0;
  std::uint32_t nanoseconds = 0;
  std::uint64_t inode = 0;
  std::string_view name;
  // The place in entries_, used to write the short name back. Names within a folder differ, so the
  // comparison is settled before it gets here.
  std::size_t index = 0;
  auto operator<=>(const CreationOrder &) const = default;
};

CreationOrder creation_order(int folder_fd, const std::string &name, std::size_t index) {
  CreationOrder order;
  order.name = name;
  order.index = index;
  struct statx st {};
  if (::statx(folder_fd, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_INO, &st) == 0) {
    // With a birth time the inode stays 0 and is no tie-breaker. If statx fails, both stay 0 and
    // the name alone places the entry among others like it.
    if (st.stx_mask & STATX_BTIME) {
      order.seconds = st.stx_btime.tv_sec;
      order.nanoseconds = st.stx_btime.tv_nsec;
    } else {
      order.inode = st.stx_ino;
    }
  }
  return order;
}

} // namespace

// Either letter case passes. The first dot divides, and a second one lands in the extension, where
// it is refused: "A.B.C" is not valid.
bool valid_short_name(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string_view stem = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (stem.empty() || stem.size() > 8 || extension.size() > 3)
    return false;
  if (dot != std::string_view::npos && extension.empty())
    return false; // "NAME." is no name DOS can give back
  return std::all_of(stem.begin(), stem.end(), short_name_character) &&
         std::all_of(extension.begin(), extension.end(), short_name_character);
}

EntryKind entry_kind(unsigned mode) {
  return S_ISREG(mode)   ? EntryKind::file
         : S_ISDIR(mode) ? EntryKind::folder
         : S_ISLNK(mode) ? EntryKind::link
                         : EntryKind::other;
}

std::string temporary_copy_name(int process, unsigned attempt) {
  return std::string(temporary_prefix) + std::to_string(process) + "-" + std::to_string(attempt);
}

bool is_temporary_copy_name(std::string_view name) { return temporary_of(name).has_value(); }

FolderListing::FolderListing(const std::filesystem::path &folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // fdopendir takes the descriptor over, so it is closed by hand only when that fails. It stays
  // usable for kind_of() and creation_order() until closedir.
  DIR *dir = fd < 0 ? nullptr : ::fdopendir(fd);
  if (dir == nullptr) {
    if (fd >= 0)
      ::close(fd);
    return;
  }
  while (const dirent *d = ::readdir(dir)) {
    const std::string_view name = d->d_name;
    if (is_dot_folder(name))
      continue;
    if (const std::optional<int> process = temporary_of(name)) {
      if (!process_runs(*process))
        stale_temporaries_.emplace_back(name);
      continue; // never a file of the system's
    }
    entries_.push_back({std::string(name), {}, kind_of(fd, d->d_name, d->d_type)});
  }
  // Sorting comes before any index is taken: to_number and the three maps hold places in entries_,
  // and the names in to_number are views into its strings, so entries_ must not be reordered or
  // grown afterwards.
  std::sort(entries_.begin(), entries_.end(),
            [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });

  // Valid 8.3 names are their own short names; the others are numbered per basis, in the
  // order they were made, each number after the last one its basis gave.
  std::unordered_set<std::string> taken;
  std::vector<CreationOrder> to_number;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (valid_short_name(entries_[i].name)) {
      entries_[i].short_name = upper_case(entries_[i].name);
      // All valid names are reserved before any number is given, so a file really called
      // LONGFI~1.TXT keeps that name and a long name of the same basis gets ~2.
      taken.insert(entries_[i].short_name);
    } else {
      to_number.push_back(creation_order(fd, entries_[i].name, i));
    }
  }
  ::closedir(dir);
  std::sort(to_number.begin(), to_number.end());
  std::map<std::pair<std::string, std::string>, int> last_number; // by 6-character stem
  for (const CreationOrder &order : to_number) {
    const auto [stem, extension] = short_name_basis(order.name);
    // LONGFILENAME.TXT and LONGFILE2.TXT share the key LONGFI and TXT, so they get ~1 and ~2 in
    // creation order.
    int &number = last_number[{stem.substr(0, 6), extension}];
    std::string candidate;
    // The counter alone does not make names unique: from 10 on only 5 characters of the stem
    // remain, so ABCDEF and ABCDEG both lead to ABCDE~10, and the later one moves on.
    do
      candidate = numbered(stem, extension, ++number);
    while (!taken.insert(candidate).second);
    entries_[order.index].short_name = std::move(candidate);
  }

  // emplace keeps the first entry for a key, so when README and readme both exist, the upper-case
  // key leads to README, the first in byte order.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    by_name_.emplace(entries_[i].name, i);
    by_upper_name_.emplace(upper_case(entries_[i].name), i);
    by_short_name_.emplace(entries_[i].short_name, i);
  }
}

// The exact spelling goes first, so each of two names that differ only in case can still be
// reached. The pointer leads into entries_ and is good only while the listing lives.
const FolderEntry *FolderListing::find(std::string_view name) const {
  const std::string written(name);
  if (auto it = by_name_.find(written); it != by_name_.end())
    return &entries_[it->second];
  const std::string wanted = upper_case(name);
  if (auto it = by_upper_name_.find(wanted); it != by_upper_name_.end())
    return &entries_[it->second];
  if (auto it = by_short_name_.find(wanted); it != by_short_name_.end())
    return &entries_[it->second];
  return nullptr;
}

} // namespace dos
