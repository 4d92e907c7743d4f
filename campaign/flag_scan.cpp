/*
 * Finds the next flagged day by reading alone, then writes the outcome in a second step from the
 * same FlagScan. The scan has to foresee the lowering of record 1, because the file still holds
 * the old flag.
 */
#include "campaign/flag_scan.h"

#include "common/career_file.h"

namespace campaign {

namespace cf = common::career_file;

namespace {

constexpr int last_scanned_record = cf::day_record_count - 1;

// A flag 1 becomes 0 (zero window), a flag 2 becomes 1 (window of 1, spill 2, 3, 4).
int lowered(int flag) { return flag == 1 ? 0 : flag == 2 ? 1 : flag; }

void lower_flag(common::NamedFile &career, int k, int flag) {
  if (flag == 1)
    career.zero_window(cf::mission_flag_position(k));
  else if (flag == 2)
    career.byte_window_write(cf::mission_flag_position(k), 1);
}

} // namespace

FlagScan scan_flags(const common::NamedFile &career) {
  FlagScan scan;
  scan.first_record_flag = career.byte_read(cf::mission_flag_position(1));
  for (int k = 1; k <= last_scanned_record; ++k) {
    // A 2 in record 1 counts as 1, so day 1 is taken; a 1 counts as 0 and is passed over.
    const int flag =
        k == 1 ? lowered(scan.first_record_flag) : career.byte_read(cf::mission_flag_position(k));
    if (flag == 1 || flag == 2) {
      scan.day = k;
      scan.day_flag = flag;
      break;
    }
  }
  return scan;
}

void write_flag_scan(common::NamedFile &career, const FlagScan &scan) {
  lower_flag(career, 1, scan.first_record_flag);
  if (!scan.day)
    return;
  // If day 1 was taken, this is its second lowering: 2 became 1 above and becomes 0 here.
  lower_flag(career, *scan.day, scan.day_flag);
  if (scan.day_flag == 1)
    career.byte_window_write(cf::current_day_index, *scan.day);
}

} // namespace campaign
