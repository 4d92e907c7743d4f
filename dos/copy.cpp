// COPY: each target written whole to a temporary file beside it and renamed into place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "dos/folder_listing.h"
#include "dos/host_files.h"
#include "dos/names.h"
#include "dos/shell_commands.h"
#include "dos/wildcard.h"

namespace dos {

namespace fs = std::filesystem;

namespace {

std::string copied_count(int files) {
  char line[40];
  std::snprintf(line, sizeof line, "%9d file(s) copied", files);
  return line;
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
  const std::optional<FileIdentity> ia = file_identity(a);
  return ia && ia == file_identity(b);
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

std::optional<CopySources> copy_sources(CommandRun &run, const std::string &text) {
  const PathParts parts = split_path(text);
  CopySources sources;
  if (std::optional<fs::path> folder = run.existing_folder(text)) {
    // A folder stands for all of its files, as DOS has it.
    sources.folder = *folder;
    sources.files = run.matching_files(*folder, "*.*");
    sources.shown_prefix = ends_with_separator(text) || parts.last.empty() ? text : text + "\\";
    sources.show_names = true;
  } else if (bad_last_component(parts.last)) {
    run.say(std::string(message::file_not_found) + " - " + text);
    return std::nullopt;
  } else if (std::optional<fs::path> folder = run.existing_folder(parts.folder)) {
    sources.folder = *folder;
    sources.shown_prefix = parts.folder;
    sources.show_names = has_wildcard(parts.last);
    if (sources.show_names) {
      sources.files = run.matching_files(*folder, parts.last);
    } else if (std::optional<fs::path> entry = run.drives().entry(*folder, parts.last);
               entry && is_file(*entry)) {
      sources.files.push_back({entry->filename().string(), {}, EntryKind::file});
    }
  } else {
    run.say(message::path_not_found);
    return std::nullopt;
  }
  if (sources.files.empty()) {
    run.say(std::string(message::file_not_found) + " - " + text);
    return std::nullopt;
  }
  return sources;
}

std::optional<CopyTarget> copy_target(CommandRun &run, const std::string &text) {
  CopyTarget target;
  if (std::optional<fs::path> folder = run.existing_folder(text)) {
    target.folder = *folder;
    return target;
  }
  if (ends_with_separator(text)) {
    run.say(message::invalid_directory);
    return std::nullopt;
  }
  const PathParts parts = split_path(text);
  if (bad_last_component(parts.last)) {
    run.say(message::creation_error);
    return std::nullopt;
  }
  std::optional<fs::path> folder = run.existing_folder(parts.folder);
  if (!folder) {
    run.say(message::path_not_found);
    return std::nullopt;
  }
  target.folder = *folder;
  target.name = parts.last;
  target.plain_name = !has_wildcard(parts.last);
  return target;
}

// Where each source goes, all worked out before the first copy, from one listing of the
// target folder. A file there under another letter case is replaced in place, never
// doubled.
std::vector<fs::path> copy_destinations(const Drives &drives, const CopySources &sources,
                                        const CopyTarget &target) {
  std::vector<fs::path> destinations;
  for (const FolderEntry &file : sources.files) {
    const std::string target_name =
        target.plain_name ? target.name : template_target(target.name, file.name);
    destinations.push_back(
        drives.entry(target.folder, target_name).value_or(target.folder / target_name));
  }
  return destinations;
}

// No two sources reach one file, and no copy overwrites a source still to be copied.
bool each_onto_its_own_file(const CopySources &sources, const std::vector<fs::path> &destinations) {
  std::map<FileIdentity, std::size_t> source_at;
  for (std::size_t i = 0; i < sources.files.size(); ++i)
    if (const std::optional<FileIdentity> id =
            file_identity(sources.folder / sources.files[i].name))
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

int copy_each(CommandRun &run, const CopySources &sources, const CopyTarget &target) {
  // Joining several files into one would corrupt it; the system never asks for it.
  if (target.plain_name && sources.files.size() > 1) {
    run.say(message::several_onto_one);
    return 0;
  }
  const std::vector<fs::path> destinations = copy_destinations(run.drives(), sources, target);
  if (!each_onto_its_own_file(sources, destinations)) {
    run.say(message::several_onto_one);
    return 0;
  }
  run.drives().remove_stale_temporaries(target.folder);
  int copied = 0;
  for (std::size_t i = 0; i < sources.files.size(); ++i) {
    const FolderEntry &file = sources.files[i];
    const fs::path source = sources.folder / file.name;
    const fs::path &destination = destinations[i];
    if (same_file(source, destination)) {
      run.say(message::onto_itself);
      return copied;
    }
    if (is_read_only(destination)) {
      run.say(message::access_denied);
      return copied;
    }
    if (sources.show_names)
      run.say(sources.shown_prefix + file.short_name);
    if (std::optional<std::string_view> failure = copy_bytes(source, destination)) {
      run.say(*failure);
      return copied;
    }
    ++copied;
  }
  return copied;
}

} // namespace

void copy_command(CommandRun &run, const CommandLine &command) {
  if (!run.parameters_fit(command, 1, 2))
    return;
  const std::string target_text = command.paths.size() > 1 ? command.paths[1] : "";
  int copied = 0;
  if (std::optional<CopySources> sources = copy_sources(run, command.paths[0]))
    if (std::optional<CopyTarget> target = copy_target(run, target_text))
      copied = copy_each(run, *sources, *target);
  run.say(copied_count(copied));
}

} // namespace dos
