/*
 * Maps DOS drive letters to host folders and translates names in both directions. A DOS path is
 * parsed into components and walked down from the drive's root, with the cache telling what each
 * folder holds; dos_form goes the other way and builds 8.3 names. Links are followed only while
 * they lead to a place inside their drive. Methods that use the cache call catch_up first, because
 * listings and kept resolutions count only while nothing has changed. Refused names and missing
 * folders surface as RuntimeError, a bad mapping as SetupError.
 */
#include "dos/drives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "dos/error.h"
#include "dos/folder_cache.h"
#include "dos/host_files.h"
#include "dos/names.h"

namespace dos {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view drive_variable = "DOS_DRIVE_";

struct ParsedPath {
  std::optional<char> drive;
  bool from_root = false;
  std::vector<std::string> components;
};

ParsedPath parse(std::string_view dos_path) {
  ParsedPath parsed;
  if (dos_path.size() >= 2 && dos_path[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(dos_path[0]))) {
    parsed.drive = upper(dos_path[0]);
    dos_path.remove_prefix(2);
  }
  parsed.from_root = !dos_path.empty() && is_separator(dos_path.front());
  std::string component;
  for (char c : dos_path) {
    if (is_separator(c)) {
      if (!component.empty())
        parsed.components.push_back(component);
      component.clear();
    } else {
      component += c;
    }
  }
  if (!component.empty())
    parsed.components.push_back(component);
  for (std::string &name : parsed.components) {
    // A copy's temporary file is no file of the drive, whatever a path names.
    if (std::any_of(name.begin(), name.end(), refused_in_name) || only_dots(name) ||
        is_temporary_copy_name(name))
      throw RuntimeError(bad_file_name);
    name = without_trailing_dots(name);
  }
  return parsed;
}

// Where an entry finally leads, following its links whether their targets exist or not;
// nothing for a loop of links.
std::optional<fs::path> real_location(fs::path path) {
  // A relative target counts from the folder that holds the link. read_symlink fails on anything
  // that is no link, which ends the chase; 40 hops without an end count as a loop.
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) {
      fs::path real = fs::weakly_canonical(path, ec);
      return ec ? std::nullopt : std::optional(real);
    }
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::nullopt;
}

// Compared component by component, so /srv/dos2 is not inside /srv/dos, while a folder lies inside
// itself. Only the text is compared, so a check on where a link leads needs resolved paths.
bool lies_inside(const fs::path &path, const fs::path &folder) {
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first ==
         folder.end();
}

EntryKind kind_followed(const fs::path &path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return EntryKind::other;
  return S_ISREG(st.st_mode)   ? EntryKind::file
         : S_ISDIR(st.st_mode) ? EntryKind::folder
                               : EntryKind::other;
}

std::optional<fs::path> entry_path(const fs::path &folder, const FolderEntry *entry) {
  if (entry == nullptr)
    return std::nullopt;
  return folder / entry->name;
}

} // namespace

std::map<std::string, std::string> short_names(const fs::path &folder) {
  std::map<std::string, std::string> names;
  const FolderListing listing(folder);
  for (const FolderEntry &entry : listing.entries())
    names.emplace(entry.name, entry.short_name);
  return names;
}

std::optional<fs::path> match_entry(const fs::path &folder, std::string_view name) {
  const FolderListing listing(folder);
  return entry_path(folder, listing.find(name));
}

Drives::Drives(Mounts mounts, char current_drive, std::string current_folder)
    : mounts_(std::move(mounts)), current_drive_(current_drive),
      current_folder_(std::move(current_folder)), cache_(std::make_shared<FolderCache>()),
      resolved_(std::make_shared<Resolved>()) {
  // Links are checked against these resolved roots: compared with a root that itself runs through
  // a link, a target's real place would seem to lie outside the drive.
  for (const auto &[letter, folder] : mounts_) {
    std::error_code ec;
    real_roots_[letter] = fs::weakly_canonical(folder, ec);
  }
  current_components_ = parse(current_folder_).components;
}

Drives Drives::from_environment() {
  Mounts mounts;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string variable = std::string(drive_variable) + letter;
    const char *value = std::getenv(variable.c_str());
    if (value == nullptr || *value == '\0')
      continue;
    std::error_code ec;
    const fs::path folder = fs::canonical(value, ec);
    if (ec || !is_folder(folder))
      throw SetupError(variable + " names no existing folder: " + value);
    mounts[letter] = folder;
  }
  std::error_code ec;
  const fs::path working = fs::canonical(fs::current_path(ec), ec);
  // The object has to exist before its current folder is known, because dos_form needs the mounts
  // and the cache to turn the working directory into a DOS path. The drive and folder given here
  // are replaced below.
  Drives drives(mounts, 'C', "");
  const std::optional<std::string> here = ec ? std::nullopt : drives.dos_form(working);
  if (!here)
    throw SetupError("The working directory lies on no DOS drive: set DOS_DRIVE_C to the "
                     "folder that holds it (or to a folder above it)");
  // The folders listed on the way are kept: a cache given up costs the kernel a pause.
  drives.current_drive_ = here->front();
  drives.current_folder_ = here->substr(3).empty() ? "" : here->substr(2);
  drives.current_components_ = parse(drives.current_folder_).components;
  return drives;
}

std::optional<fs::path> Drives::root(char drive) const {
  auto it = mounts_.find(upper(drive));
  if (it == mounts_.end())
    return std::nullopt;
  return it->second;
}

fs::path Drives::resolve(std::string_view dos_path) const { return resolution(dos_path).path; }

std::uint64_t Drives::changes() const {
  cache_->catch_up();
  return cache_->changes();
}

// Programs name the same few files again and again; while nothing changes on the drives,
// a name resolves where it did before.
Drives::Resolution Drives::resolution(std::string_view dos_path) const {
  // Catching up comes before the comparison, or a change not yet counted would let an old
  // resolution through.
  cache_->catch_up();
  if (resolved_->changes != cache_->changes()) {
    resolved_->paths.clear();
    resolved_->changes = cache_->changes();
  }
  // The key is the text as written, so a kept relative name holds only for the current drive and
  // folder it was resolved under.
  if (auto it = resolved_->paths.find(dos_path); it != resolved_->paths.end())
    return {it->second, true};
  Resolution found = resolve_afresh(dos_path);
  found.lasting = found.lasting && cache_->sees_every_change();
  if (found.lasting) {
    constexpr std::size_t most_kept = 4096;
    if (resolved_->paths.size() >= most_kept)
      resolved_->paths.clear();
    resolved_->paths.emplace(dos_path, found.path);
  }
  return found;
}

// With C:\GAME current, ..\A.DAT becomes GAME, .. and A.DAT: GAME is pushed, then popped, and the
// result is A.DAT in the drive's root. A last component that does not exist still yields a path,
// so a new file can be named; a missing folder before it throws.
Drives::Resolution Drives::resolve_afresh(std::string_view dos_path) const {
  const ParsedPath parsed = parse(dos_path);
  const char drive = parsed.drive.value_or(current_drive_);
  const std::optional<fs::path> drive_root = root(drive);
  if (!drive_root)
    throw RuntimeError(path_not_found);

  std::vector<std::string> components;
  // A relative path on another drive starts at that drive's root, since a current folder is kept
  // for the current drive alone.
  if (!parsed.from_root && drive == current_drive_)
    components = current_components_;
  components.insert(components.end(), parsed.components.begin(), parsed.components.end());

  // Host folders from the root down; ".." pops one, never the root itself.
  std::vector<fs::path> folders{*drive_root};
  bool through_link = false;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string &name = components[i];
    const bool last = i + 1 == components.size();
    if (name == ".")
      continue;
    // This goes back along the names walked, so after a link it returns to the folder that holds
    // the link, not to the target's parent.
    if (name == "..") {
      if (folders.size() > 1)
        folders.pop_back();
      continue;
    }
    // The spelling on disk needs no listing; another letter case or a short name does.
    FolderEntry exact{name, {}, EntryKind::other};
    // Declared outside the branch because entry may point into the listing, which has to live
    // until the end of this step.
    std::shared_ptr<const FolderListing> listing;
    const FolderEntry *entry = &exact;
    if (const std::optional<EntryKind> kind = cache_->exact_entry(folders.back(), name)) {
      exact.kind = *kind;
    } else {
      listing = cache_->listing(folders.back());
      entry = listing->find(name);
    }
    EntryKind kind = entry ? entry->kind : EntryKind::other;
    if (entry && kind == EntryKind::link) {
      // A link is followed only while it stays inside its drive.
      const fs::path link = folders.back() / entry->name;
      const std::optional<fs::path> real = real_location(link);
      if (!real || !lies_inside(*real, real_roots_.at(drive)))
        throw RuntimeError(path_not_found);
      kind = kind_followed(link);
      // A path through a link is marked as not lasting, so resolution works it out anew on each
      // call.
      through_link = true;
    }
    if (last && !ends_with_separator(dos_path))
      return {entry ? folders.back() / entry->name : folders.back() / name, !through_link};
    if (!entry || kind != EntryKind::folder)
      throw RuntimeError(path_not_found);
    folders.push_back(folders.back() / entry->name);
  }
  return {folders.back(), !through_link};
}

// resolve accepts a last component that does not exist, so existence is checked here; refused
// names and missing folders give nothing instead of an exception.
std::optional<fs::path> Drives::find(std::string_view dos_path) const {
  try {
    fs::path path = resolve(dos_path);
    if (entry_exists(path))
      return path;
  } catch (const RuntimeError &) {
  }
  return std::nullopt;
}

// Links come out with the kind of their target; those that leave the drive, loop, or sit in a
// folder under no drive are left out.
std::vector<FolderEntry> Drives::entries(const fs::path &folder) const {
  cache_->catch_up();
  const std::shared_ptr<const FolderListing> listing = cache_->listing(folder);
  const std::optional<char> drive = drive_of(folder);
  std::vector<FolderEntry> entries;
  entries.reserve(listing->entries().size());
  for (const FolderEntry &entry : listing->entries()) {
    if (entry.kind != EntryKind::link) {
      entries.push_back(entry);
      continue;
    }
    const fs::path link = folder / entry.name;
    const std::optional<fs::path> real = real_location(link);
    if (drive && real && lies_inside(*real, real_roots_.at(*drive)))
      entries.push_back({entry.name, entry.short_name, kind_followed(link)});
  }
  return entries;
}

std::optional<fs::path> Drives::entry(const fs::path &folder, std::string_view name) const {
  cache_->catch_up();
  const std::shared_ptr<const FolderListing> listing = cache_->listing(folder);
  const FolderEntry *found = listing->find(name);
  // The same rule as in entries, so a link left out of a listing is not found by name either. One
  // that stays inside gives the link's own path, not its target's.
  if (found && found->kind == EntryKind::link) {
    const std::optional<char> drive = drive_of(folder);
    const std::optional<fs::path> real = real_location(folder / found->name);
    if (!drive || !real || !lies_inside(*real, real_roots_.at(*drive)))
      return std::nullopt;
  }
  return entry_path(folder, found);
}

void Drives::remove_stale_temporaries(const fs::path &folder) const {
  cache_->catch_up();
  for (const std::string &name : cache_->listing(folder)->stale_temporaries())
    ::unlink((folder / name).c_str());
}

// Mapped folders may nest, and the deepest wins: with C at /srv/dos and D at /srv/dos/cd,
// /srv/dos/cd/x belongs to D. The path is compared as given, without resolving links.
std::optional<char> Drives::drive_of(const fs::path &host_path) const {
  std::optional<char> drive;
  std::size_t depth = 0;
  for (const auto &[letter, folder] : mounts_) {
    const auto parts = static_cast<std::size_t>(std::distance(folder.begin(), folder.end()));
    if (lies_inside(host_path, folder) && (!drive || parts > depth)) {
      drive = letter;
      depth = parts;
    }
  }
  return drive;
}

// With C at /srv/dos, /srv/dos/game/a.dat gives C:\GAME\A.DAT. A path on no drive gives nothing.
std::optional<std::string> Drives::dos_form(const fs::path &host_path) const {
  std::error_code ec;
  const fs::path wanted = fs::weakly_canonical(host_path, ec);
  if (ec)
    return std::nullopt;
  // The deepest mapped folder that holds the path names its drive.
  std::optional<char> drive;
  fs::path drive_root;
  std::size_t depth = 0;
  for (const auto &[letter, folder] : mounts_) {
    const fs::path mount = fs::weakly_canonical(folder, ec);
    if (ec)
      continue;
    auto [m, w] = std::mismatch(mount.begin(), mount.end(), wanted.begin(), wanted.end());
    const std::size_t mount_depth =
        static_cast<std::size_t>(std::distance(mount.begin(), mount.end()));
    if (m == mount.end() && (!drive || mount_depth > depth)) {
      drive = letter;
      drive_root = mount;
      depth = mount_depth;
    }
  }
  if (!drive)
    return std::nullopt;
  std::string form = std::string(1, *drive) + ":";
  fs::path folder = drive_root;
  cache_->catch_up();
  for (const fs::path &part : wanted.lexically_relative(drive_root)) {
    const std::string name = part.string();
    if (name.empty() || name == ".")
      continue;
    // An 8.3 name is its own short name, whatever else the folder holds.
    if (valid_short_name(name)) {
      form += "\\" + upper_case(name);
    } else {
      const std::shared_ptr<const FolderListing> listing = cache_->listing(folder);
      // The short name is used only when the entry found has exactly this spelling; a part that is
      // missing, or that matched an entry spelled otherwise, goes in as it is, in upper case.
      const FolderEntry *entry = listing->find(name);
      form += "\\" + (entry && entry->name == name ? entry->short_name : upper_case(name));
    }
    folder /= name;
  }
  if (form.size() == 2)
    form += "\\";
  return form;
}

} // namespace dos
