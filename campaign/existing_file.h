#pragma once
// Looking at a file without creating it: every open creates a missing file, and a check
// before a career is created or continued must leave the disk as it found it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "dos/machine.h"

namespace campaign {

// The length of the named file, or nothing when there is no such file.
std::optional<std::int64_t> existing_file_length(dos::Machine &m, std::string_view dos_name);

// True when the file exists and holds at least `length` bytes.
bool holds_at_least(dos::Machine &m, std::string_view dos_name, std::int64_t length);

} // namespace campaign
