#pragma once
// The flag scan after a flown mission: which flagged day comes next, worked out from the
// career campaign file before anything is written, and the writes that take that day.
#include <optional>

#include "common/named_file.h"

namespace campaign {

struct FlagScan {
  int first_record_flag = 0; // record 1's flag as found; it is lowered first
  std::optional<int> day;    // the record taken, 1..46; none: no mission is left
  int day_flag = 0;          // its flag when taken (after record 1's lowering): 1 or 2
};

// Reads the flags of records 1 to 46; record 47 is never examined.
FlagScan scan_flags(const common::NamedFile &career);

// Lowers record 1's flag, then the flag of the day taken; a day whose flag was 1 also
// becomes the current day index (a flag 2 leaves the index at the earlier day).
void write_flag_scan(common::NamedFile &career, const FlagScan &scan);

} // namespace campaign
