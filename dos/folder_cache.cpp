/*
 * Keeps folder listings in memory and learns through one inotify descriptor when they no longer
 * hold. The lookups register a watch and use or fill folders_; catch_up() drains the kernel's
 * queue, moves the count on and drops what the events touch. The lookups read no events
 * themselves, so catch_up() has to run before them for a kept listing to be current. folders_ and
 * folders_of_watch_ mirror each other, path to watch and watch to paths, and must be changed
 * together.
 */
#include "dos/folder_cache.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace dos {

namespace {

// Attributes change no listing, but an open file made read-only must be opened again.
constexpr std::uint32_t watched_changes = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                          IN_DELETE_SELF | IN_MOVE_SELF | IN_ATTRIB | IN_ONLYDIR;

} // namespace

FolderCache::FolderCache() : notify_fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderCache::~FolderCache() {
  if (notify_fd_ >= 0)
    ::close(notify_fd_);
}

std::shared_ptr<const FolderListing> FolderCache::listing(const std::filesystem::path &folder) {
  if (notify_fd_ < 0)
    return std::make_shared<FolderListing>(folder);
  const std::string key = folder.string();
  if (auto it = folders_.find(key); it != folders_.end() && it->second.listing)
    return it->second.listing;
  // Watched before it is read, so a change made while it is read drops it again.
  if (!watch(key))
    return std::make_shared<const FolderListing>(folder);
  auto listing = std::make_shared<const FolderListing>(folder);
  folders_[key].listing = listing;
  return listing;
}

std::optional<EntryKind> FolderCache::exact_entry(const std::filesystem::path &folder,
                                                  const std::string &name) {
  const std::string key = folder.string();
  const auto it = folders_.find(key);
  if (it != folders_.end() && it->second.listing) {
    const FolderEntry *entry = it->second.listing->find(name);
    // find() also accepts another letter case or a short name, so the spelling is compared again:
    // README.TXT gives nothing here when the entry is readme.txt.
    return entry && entry->name == name ? std::optional(entry->kind) : std::nullopt;
  }
  // A folder whose listing was dropped is still in folders_ with its watch, so only an unknown one
  // needs watching.
  if (notify_fd_ >= 0 && it == folders_.end())
    watch(key);
  struct stat st {};
  if (::lstat((folder / name).c_str(), &st) != 0)
    return std::nullopt;
  return entry_kind(st.st_mode);
}

bool FolderCache::watch(const std::string &folder) {
  const int watch = ::inotify_add_watch(notify_fd_, folder.c_str(), watched_changes);
  if (watch < 0) {
    missed_watch_ = true;
    return false;
  }
  // The kernel returns the same number for a folder it already watches, also when asked by another
  // path, so one watch can gather several paths.
  std::vector<std::string> &paths = folders_of_watch_[watch];
  if (std::find(paths.begin(), paths.end(), folder) == paths.end())
    paths.push_back(folder);
  folders_[folder].watch = watch;
  return true;
}

void FolderCache::catch_up() {
  if (notify_fd_ < 0)
    return;
  alignas(inotify_event) char buffer[16 * 1024];
  for (;;) {
    const ssize_t n = ::read(notify_fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    // Counts once per read, not per event; users of the count only compare it for equality.
    ++changes_;
    for (ssize_t at = 0; at < n;) {
      const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      // Events were lost and nothing tells which folders they concerned, so every listing goes;
      // the watches stay.
      if (event->mask & IN_Q_OVERFLOW) {
        for (auto &[path, watched] : folders_)
          watched.listing.reset();
        continue;
      }
      const auto paths = folders_of_watch_.find(event->wd);
      if (paths == folders_of_watch_.end() || (event->mask & ~IN_ISDIR) == IN_ATTRIB)
        continue;
      // Walks a copy, because drop_below() takes paths out of this vector and may erase the vector
      // itself.
      for (const std::string &path : std::vector<std::string>(paths->second)) {
        if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
          drop_below(path);
          continue;
        }
        drop(path);
        // A folder inside it that went away takes the listings below it along.
        if ((event->mask & IN_ISDIR) && (event->mask & (IN_DELETE | IN_MOVED_FROM)) && event->len)
          drop_below(path + "/" + event->name);
      }
    }
  }
}

void FolderCache::drop(const std::string &folder) {
  if (auto it = folders_.find(folder); it != folders_.end())
    it->second.listing.reset();
}

// The slash test keeps neighbours apart: dropping /d/AB takes /d/AB/C along but leaves /d/ABC.
// Paths are gathered first because erasing while walking the map would invalidate the iterator.
void FolderCache::drop_below(const std::string &folder) {
  std::vector<std::string> gone;
  for (const auto &[path, watched] : folders_)
    if (path == folder ||
        (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/'))
      gone.push_back(path);
  for (const std::string &path : gone) {
    const int watch = folders_[path].watch;
    folders_.erase(path);
    std::vector<std::string> &paths = folders_of_watch_[watch];
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    // Another path may still rely on the watch, so it is removed only with its last one.
    if (paths.empty()) {
      folders_of_watch_.erase(watch);
      ::inotify_rm_watch(notify_fd_, watch);
    }
  }
}

} // namespace dos
