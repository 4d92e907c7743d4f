/*
 * Reads the career file's four texts through text_read, so an empty field gives an empty text.
 * Pilot and squadron sit at fixed header positions; location and aircraft depend on the day
 * record.
 */
#include "common/career_file.h"

#include "common/bytes.h"

namespace common::career_file {

std::string read_pilot_name(dos::Machine &m, std::string_view file, int width) {
  return text_read(m, file, pilot_name, width);
}

std::string read_squadron_text(dos::Machine &m, std::string_view file, int width) {
  return text_read(m, file, squadron_text, width);
}

std::string read_location_name(dos::Machine &m, std::string_view file, int k, int width) {
  // For k = 1 the name starts at 64 + 65 + 16 = 145; k itself is not checked.
  return text_read(m, file, day_record_byte(k, location_name), width);
}

std::string read_aircraft_name(dos::Machine &m, std::string_view file, int k, int width) {
  return text_read(m, file, day_record_byte(k, aircraft_name), width);
}

} // namespace common::career_file
