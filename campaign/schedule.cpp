#include "campaign/schedule.h"

#include <algorithm>

#include "common/career_file.h"
#include "common/listor.h"
#include "common/named_file.h"

namespace campaign {

namespace {

namespace cf = common::career_file;
using common::NamedFile;

constexpr int last_record = cf::day_record_count; // 47
constexpr int last_scanned_record = last_record - 1;

struct FixedRate {
  int step;
  int flag;
};
// Frequencies 1 to 5.
constexpr FixedRate fixed_rates[] = {{4, 1}, {3, 1}, {2, 1}, {1, 1}, {1, 2}};

// Every flag goes in as a byte window write, so record bytes 61..63 carry its spill.
void write_flag(NamedFile &career, int k, int flag) {
  career.byte_window_write(cf::mission_flag_position(k), flag);
}

void fixed_rate_schedule(NamedFile &career, int start, const FixedRate &rate) {
  career.zero_windows(cf::mission_flag_position(1), cf::mission_flag_position(last_record),
                      cf::day_record_size);
  for (int k = start + rate.step; k <= last_record; k += rate.step)
    write_flag(career, k, rate.flag);
}

// The generator is re-seeded from the timer before every draw (the clock's random does so).
void random_interval_schedule(dos::Machine &m, NamedFile &career, int start, int lo, int hi) {
  write_flag(career, 1, 1);
  for (int p = start; p <= last_scanned_record;) {
    p = std::min(p + dos::draw(m.clock(), lo, hi), last_record);
    write_flag(career, p, 1);
  }
}

// A draw of 0 gives the same day a second mission.
void half_day_schedule(dos::Machine &m, NamedFile &career, int start, int hi) {
  write_flag(career, 1, 1);
  for (int p = start; p <= last_scanned_record;) {
    const int r = dos::draw(m.clock(), 0, hi);
    if (r == 0) {
      write_flag(career, p, 2);
    } else {
      p = std::min(p + r, last_record);
      write_flag(career, p, 1);
    }
  }
}

} // namespace

void mission_schedule(dos::Machine &m, const common::Startup &startup) {
  const NamedFile state(m, startup.files.addon_state_file);
  NamedFile career(m, startup.files.career_campaign_file);
  const int frequency = state.byte_read(common::listor::frequency);
  const int start = career.byte_read(cf::current_day_index);
  if (frequency >= 1 && frequency <= 5)
    fixed_rate_schedule(career, start, fixed_rates[frequency - 1]);
  else if (frequency == 6)
    random_interval_schedule(m, career, start, 2, 4);
  else if (frequency == 7)
    random_interval_schedule(m, career, start, 1, 3);
  else if (frequency == 8)
    half_day_schedule(m, career, start, 2);
  else if (frequency == 9)
    half_day_schedule(m, career, start, 1);
  // Any other frequency byte (0 only without the byte-value table) schedules nothing: a
  // fixed rate of step 0 would never end.
}

} // namespace campaign
