// Placeholder until path resolution lands: plain names in the current folder only.
#include "dos/drives.h"

#include "dos/error.h"

namespace dos {

Drives::Drives(Mounts mounts, char current_drive, std::string current_folder)
    : mounts_(std::move(mounts)), current_drive_(current_drive),
      current_folder_(std::move(current_folder)) {}

Drives Drives::from_environment() { throw SetupError("not yet"); }

std::optional<std::filesystem::path> Drives::root(char drive) const {
  auto it = mounts_.find(drive);
  if (it == mounts_.end())
    return std::nullopt;
  return it->second;
}

std::filesystem::path Drives::resolve(std::string_view dos_path) const {
  return mounts_.at(current_drive_) / std::string(dos_path);
}

std::optional<std::filesystem::path> Drives::find(std::string_view dos_path) const {
  return resolve(dos_path);
}

std::optional<std::string> Drives::dos_form(const std::filesystem::path &) const {
  return std::nullopt;
}

std::map<std::string, std::string> short_names(const std::filesystem::path &) { return {}; }

} // namespace dos
