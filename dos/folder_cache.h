#pragma once
// The listings of the folders the stand-in has looked into, kept until the folder changes.
// The kernel reports every change to a watched folder (inotify), whoever makes it, so a
// listing is dropped before its next use after an entry is made, erased or renamed there,
// by this process or another, with no timestamps to compare. Without watches, every use
// lists the folder afresh. Every change reported, a file's attributes too, moves a count on,
// so what was worked out from the folders (a resolved path, an open file) holds until then.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dos/folder_listing.h"

namespace dos {

class FolderCache {
public:
  FolderCache();
  ~FolderCache();
  FolderCache(const FolderCache &) = delete;
  FolderCache &operator=(const FolderCache &) = delete;

  // Drops the listings of the folders that changed since the last call; once per operation.
  void catch_up();
  // The folder's listing as it was when catch_up last ran.
  std::shared_ptr<const FolderListing> listing(const std::filesystem::path &folder);

  // The entry of exactly that spelling, when there is one. A folder not listed yet is not
  // listed for it, only watched: a program's own names are mostly spelled as on disk.
  std::optional<EntryKind> exact_entry(const std::filesystem::path &folder,
                                       const std::string &name);

  // Moves on with every change reported; stays while nothing changes.
  std::uint64_t changes() const { return changes_; }
  // Every folder listed is watched, so a change anywhere moves the count on.
  bool sees_every_change() const { return notify_fd_ >= 0 && !missed_watch_; }

private:
  bool watch(const std::string &folder); // false when the kernel refuses
  void drop(const std::string &folder);
  void drop_below(const std::string &folder); // the folder and every folder inside it

  struct Watched {
    int watch = -1;
    std::shared_ptr<const FolderListing> listing; // null once the folder changed
  };
  int notify_fd_ = -1;
  std::uint64_t changes_ = 0;
  bool missed_watch_ = false; // a folder could not be watched (the kernel's limit)
  std::unordered_map<std::string, Watched> folders_;
  // One watch for all the paths of one folder (a folder mapped twice, a link inside a drive).
  std::unordered_map<int, std::vector<std::string>> folders_of_watch_;
};

} // namespace dos
