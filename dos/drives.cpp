#include "dos/drives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <vector>

#include "dos/error.h"
#include "dos/host_files.h"
#include "dos/names.h"

namespace dos {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view drive_variable = "DOS_DRIVE_";

// A character that may stand in an 8.3 name: printable ASCII, no blank, no dot.
bool short_name_character(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > 32 && byte < 127 && c != '.' && !refused_in_name(c) && c != '/' && c != '\\';
}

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

std::string kept_characters(std::string_view part) {
  std::string kept;
  for (char c : part)
    if (short_name_character(c))
      kept += upper(c);
  return kept;
}

// The stem and extension a long name's short name is made of, before its "~n".
std::pair<std::string, std::string> short_name_basis(std::string_view long_name) {
  const std::size_t first = long_name.find_first_not_of('.');
  const std::string_view name =
      first == std::string_view::npos ? std::string_view() : long_name.substr(first);
  const std::size_t dot = name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  return {kept_characters(stem), kept_characters(extension).substr(0, 3)};
}

// When an entry was made: the file system's birth time where it records one, else 0 so
// that the inode number decides.
struct CreationOrder {
  std::int64_t seconds = 0;
  std::uint32_t nanoseconds = 0;
  std::uint64_t inode = 0;
  std::string name;
  auto operator<=>(const CreationOrder &) const = default;
};

CreationOrder creation_order(const fs::path &folder, const std::string &name) {
  CreationOrder order;
  order.name = name;
  struct statx st {};
  if (::statx(AT_FDCWD, (folder / name).c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_INO,
              &st) == 0) {
    order.inode = st.stx_ino;
    if (st.stx_mask & STATX_BTIME) {
      order.seconds = st.stx_btime.tv_sec;
      order.nanoseconds = st.stx_btime.tv_nsec;
    }
  }
  return order;
}

// A folder's entry names in the order they were made, so that an entry made later never
// takes the short name of an earlier one.
std::vector<std::string> entry_names(const fs::path &folder) {
  std::vector<CreationOrder> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(creation_order(folder, it->path().filename().string()));
  std::sort(entries.begin(), entries.end());
  std::vector<std::string> names;
  for (CreationOrder &entry : entries)
    names.push_back(std::move(entry.name));
  return names;
}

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
    if (std::any_of(name.begin(), name.end(), refused_in_name) || only_dots(name))
      throw RuntimeError(bad_file_name);
    name = without_trailing_dots(name);
  }
  return parsed;
}

// Short names of a folder's entries, given all its long names in the order they were made.
std::map<std::string, std::string> short_names_of(const std::vector<std::string> &names) {
  std::map<std::string, std::string> result;
  std::set<std::string> taken;
  for (const std::string &name : names)
    if (valid_short_name(name)) {
      result[name] = upper_case(name);
      taken.insert(upper_case(name));
    }
  for (const std::string &name : names) {
    if (result.count(name))
      continue;
    const auto [stem, extension] = short_name_basis(name);
    for (int number = 1;; ++number) {
      const std::string tail = "~" + std::to_string(number);
      std::string candidate = stem.substr(0, 8 - std::min<std::size_t>(tail.size(), 8)) + tail;
      if (!extension.empty())
        candidate += "." + extension;
      if (taken.insert(candidate).second) {
        result[name] = candidate;
        break;
      }
    }
  }
  return result;
}

} // namespace

std::map<std::string, std::string> short_names(const fs::path &folder) {
  return short_names_of(entry_names(folder));
}

std::optional<fs::path> match_entry(const fs::path &folder, std::string_view name) {
  if (name.empty() || is_dot_folder(name))
    return std::nullopt;
  if (entry_exists(folder / std::string(name)))
    return folder / std::string(name);
  const std::vector<std::string> names = entry_names(folder);
  for (const std::string &entry : names)
    if (same_without_case(entry, name))
      return folder / entry;
  const std::string wanted = upper_case(name);
  for (const auto &[entry, short_name] : short_names_of(names))
    if (short_name == wanted)
      return folder / entry;
  return std::nullopt;
}

Drives::Drives(Mounts mounts, char current_drive, std::string current_folder)
    : mounts_(std::move(mounts)), current_drive_(current_drive),
      current_folder_(std::move(current_folder)) {}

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
  Drives drives(mounts, 'C', "");
  const std::optional<std::string> here = ec ? std::nullopt : drives.dos_form(working);
  if (!here)
    throw SetupError("The working directory lies on no DOS drive: set DOS_DRIVE_C to the "
                     "folder that holds it (or to a folder above it)");
  drives.current_drive_ = here->front();
  drives.current_folder_ = here->substr(3).empty() ? "" : here->substr(2);
  return drives;
}

std::optional<fs::path> Drives::root(char drive) const {
  auto it = mounts_.find(upper(drive));
  if (it == mounts_.end())
    return std::nullopt;
  return it->second;
}

fs::path Drives::resolve(std::string_view dos_path) const {
  const ParsedPath parsed = parse(dos_path);
  const char drive = parsed.drive.value_or(current_drive_);
  const std::optional<fs::path> drive_root = root(drive);
  if (!drive_root)
    throw RuntimeError(path_not_found);

  std::vector<std::string> components;
  if (!parsed.from_root && drive == current_drive_)
    components = parse(current_folder_).components;
  components.insert(components.end(), parsed.components.begin(), parsed.components.end());

  // Host folders from the root down; ".." pops one, never the root itself.
  std::vector<fs::path> folders{*drive_root};
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string &name = components[i];
    const bool last = i + 1 == components.size();
    if (name == ".")
      continue;
    if (name == "..") {
      if (folders.size() > 1)
        folders.pop_back();
      continue;
    }
    const std::optional<fs::path> entry = match_entry(folders.back(), name);
    if (last && !ends_with_separator(dos_path))
      return entry ? *entry : folders.back() / name;
    if (!entry || !is_folder(*entry))
      throw RuntimeError(path_not_found);
    folders.push_back(*entry);
  }
  return folders.back();
}

std::optional<fs::path> Drives::find(std::string_view dos_path) const {
  try {
    fs::path path = resolve(dos_path);
    if (entry_exists(path))
      return path;
  } catch (const RuntimeError &) {
  }
  return std::nullopt;
}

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
  for (const fs::path &part : wanted.lexically_relative(drive_root)) {
    const std::string name = part.string();
    if (name.empty() || name == ".")
      continue;
    const std::map<std::string, std::string> names = short_names(folder);
    auto it = names.find(name);
    form += "\\" + (it != names.end() ? it->second : upper_case(name));
    folder /= name;
  }
  if (form.size() == 2)
    form += "\\";
  return form;
}

} // namespace dos
