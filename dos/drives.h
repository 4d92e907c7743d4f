#pragma once
// Drive letters mapped onto host folders, and DOS paths resolved onto them: without regard
// to letter case, by long or 8.3 short name, never above a drive's folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dos/error.h"
#include "dos/folder_listing.h"
#include "dos/text_map.h"

namespace dos {

class FolderCache;

class Drives {
public:
  using Mounts = std::map<char, std::filesystem::path>; // 'A'..'Z' -> existing host folder

  // current_folder is the DOS path below the drive's root, "" for the root itself or
  // "\PROGRA~1\QUAV40" (no trailing backslash).
  Drives(Mounts mounts, char current_drive, std::string current_folder);

  // DOS_DRIVE_<L> variables and the working directory; throws SetupError.
  static Drives from_environment();

  char current_drive() const { return current_drive_; }
  const std::string &current_folder() const { return current_folder_; }
  const Mounts &mounts() const { return mounts_; }
  std::optional<std::filesystem::path> root(char drive) const;

  // The host path of a DOS path. Every folder on the way must exist ("Path not found");
  // the last component may be missing and then keeps the spelling written. Characters
  // DOS refuses give "Bad file name". Throws RuntimeError.
  std::filesystem::path resolve(std::string_view dos_path) const;

  // resolve(), and whether the path holds for as long as changes() stays: every folder on
  // the way is watched and no link lies on it.
  struct Resolution {
    std::filesystem::path path;
    bool lasting = false;
  };
  Resolution resolution(std::string_view dos_path) const;
  // Moves on with every change seen on the drives, whoever made it; what the kernel
  // reported is read first.
  std::uint64_t changes() const;

  // The host path of an existing entry, or nothing; never throws for a missing entry.
  std::optional<std::filesystem::path> find(std::string_view dos_path) const;

  // "C:\PROGRA~1\MICROP~1" for a host path inside a mapped drive (short forms).
  std::optional<std::string> dos_form(const std::filesystem::path &host_path) const;

  // The entries of a host folder of a drive, links followed, links that lead out of the
  // drive left out; in bytewise order of their long names.
  std::vector<FolderEntry> entries(const std::filesystem::path &folder) const;
  // The entry of a host folder that one DOS name names, as match_entry finds it; nothing
  // for a link that leads out of the drive.
  std::optional<std::filesystem::path> entry(const std::filesystem::path &folder,
                                             std::string_view name) const;
  // Removes what copies that no longer run left behind in the folder.
  void remove_stale_temporaries(const std::filesystem::path &folder) const;

private:
  Resolution resolve_afresh(std::string_view dos_path) const;
  std::optional<char> drive_of(const std::filesystem::path &host_path) const;

  // The lasting resolutions of DOS paths as written, while the changes count stays.
  struct Resolved {
    std::uint64_t changes = 0;
    TextMap<std::filesystem::path> paths;
  };

  Mounts mounts_;
  std::map<char, std::filesystem::path> real_roots_; // links resolved
  char current_drive_;
  std::string current_folder_;
  std::vector<std::string> current_components_;
  // Shared by the copies of the drives, which all name the same folders.
  std::shared_ptr<FolderCache> cache_;
  std::shared_ptr<Resolved> resolved_;
};

// The 8.3 short names of the entries of a host folder, long name -> short name; a name
// that is a valid 8.3 name already maps onto its upper-case self. Long names that share a
// basis are numbered in the order they were made (the file system's birth time, else the
// inode number, then the name), so an entry keeps its short name when others are added, as
// on DOS, where a short name is given once.
std::map<std::string, std::string> short_names(const std::filesystem::path &folder);

// The entry of a host folder that one DOS name names: the exact spelling, else the same
// name in another letter case, else the entry of that short name; nothing when none does.
std::optional<std::filesystem::path> match_entry(const std::filesystem::path &folder,
                                                 std::string_view name);

} // namespace dos
