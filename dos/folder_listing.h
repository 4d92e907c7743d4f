#pragma once
// One host folder as the stand-in names its entries: every long name with its 8.3 short
// name and what the entry is. Short names are numbered once for the whole folder, long names
// that share a basis in the order they were made, so a short name never moves to an entry
// made later. The stand-in's own temporary files are left out.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dos {

enum class EntryKind { file, folder, link, other };

struct FolderEntry {
  std::string name;       // the long name on disk
  std::string short_name; // its 8.3 name, upper case
  EntryKind kind = EntryKind::other;
};

class FolderListing {
public:
  // Lists the folder now; a folder that cannot be read lists as empty.
  explicit FolderListing(const std::filesystem::path &folder);

  // In bytewise order of the long names.
  const std::vector<FolderEntry> &entries() const { return entries_; }

  // The entry that one DOS name names: the exact spelling, else the same name in another
  // letter case, else the entry of that short name; nullptr when none does.
  const FolderEntry *find(std::string_view name) const;

  // Temporary files of copies whose process no longer runs.
  const std::vector<std::string> &stale_temporaries() const { return stale_temporaries_; }

private:
  std::vector<FolderEntry> entries_;
  std::unordered_map<std::string, std::size_t> by_name_, by_upper_name_, by_short_name_;
  std::vector<std::string> stale_temporaries_;
};

// A name that is an 8.3 name already, its own short name once in upper case.
bool valid_short_name(std::string_view name);

// What an entry of that st_mode is, links not followed.
EntryKind entry_kind(unsigned mode);

// The name COPY gives the file it writes before renaming it onto its target.
std::string temporary_copy_name(int process, unsigned attempt);
bool is_temporary_copy_name(std::string_view name);

} // namespace dos
