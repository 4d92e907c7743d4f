#pragma once
// Small questions and writes on host files that several parts of the stand-in ask.
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace dos {

bool entry_exists(const std::filesystem::path &path); // the entry itself, links not followed
bool is_folder(const std::filesystem::path &path);
bool is_file(const std::filesystem::path &path);
// Read-only as DOS has it: without the owner's write permission, or not writable by us at
// all (immutable, another owner's). The super-user obeys it too.
bool is_read_only(const std::filesystem::path &path);
bool is_read_only_mode(unsigned mode);

// Every byte written, retrying when interrupted; false with errno set when it fails (a
// write of nothing counts as a full disk).
bool write_all(int fd, std::string_view bytes);

} // namespace dos
