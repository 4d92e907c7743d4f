/*
 * Looks a name up on the drives first and opens it only when found; the minimum-length test builds
 * on that lookup.
 */
#include "campaign/existing_file.h"

namespace campaign {

std::optional<std::int64_t> existing_file_length(dos::Machine &m, std::string_view dos_name) {
  if (!m.drives().find(dos_name))
    return std::nullopt;
  return m.open(dos_name).size(); // it exists: the open creates nothing
}

bool holds_at_least(dos::Machine &m, std::string_view dos_name, std::int64_t length) {
  const auto found = existing_file_length(m, dos_name);
  // A missing file fails for every length, 0 included.
  return found && *found >= length;
}

} // namespace campaign
