/*
 * Builds slot paths by plain concatenation, so the savedata folder must bring its own final
 * backslash: slot 3 gives that folder plus "SAVCAR03".
 */
#include "common/savcar.h"

#include "common/command_list.h"

namespace common::savcar {

std::string slot_folder(std::string_view savedata_folder, int k) {
  const std::string digits = k < 10 ? "0" + std::to_string(k) : std::to_string(k);
  return join_path(savedata_folder, "SAVCAR", digits);
}

std::string slot_file(std::string_view savedata_folder, int k, std::string_view name) {
  return join_path(slot_folder(savedata_folder, k), "\\", name);
}

} // namespace common::savcar
