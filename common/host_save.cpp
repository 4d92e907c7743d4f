/*
 * Forms the paths of the two save copies and reads the pilot name; the folders must end in a
 * backslash, since none is added.
 */
#include "common/host_save.h"

#include "common/bytes.h"

namespace common::host_save {

std::string savedata_copy(std::string_view savedata_folder) {
  return std::string(savedata_folder) + std::string(file_name);
}

std::string addon_working_copy(std::string_view addon_folder) {
  return std::string(addon_folder) + std::string(file_name);
}

std::string read_pilot_name(dos::Machine &m, std::string_view file) {
  return text_read(m, file, pilot_name, pilot_name_width);
}

} // namespace common::host_save
