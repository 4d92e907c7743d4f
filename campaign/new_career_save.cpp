#include "campaign/new_career_save.h"

#include "common/career_file.h"
#include "common/host_save.h"

namespace campaign {

namespace cf = common::career_file;
namespace hs = common::host_save;

namespace {

// Each character as its own byte window, in the save twice and in the career file, then a
// zero window right after the name in each.
void pilot_name(StepFiles &files, std::string_view name) {
  const std::int64_t length = static_cast<std::int64_t>(name.size());
  for (std::int64_t i = 1; i <= length; ++i) {
    const int code = static_cast<unsigned char>(name[static_cast<std::size_t>(i - 1)]);
    files.working_copy.byte_window_write(hs::pilot_name - 1 + i, code);
    files.working_copy.byte_window_write(hs::second_pilot_name - 1 + i, code);
    files.career.byte_window_write(cf::pilot_name - 1 + i, code);
  }
  files.working_copy.zero_window(hs::pilot_name + length);
  files.working_copy.zero_window(hs::second_pilot_name + length);
  files.career.zero_window(cf::pilot_name + length);
}

} // namespace

void new_career_save(StepFiles &files, std::string_view name, int rank_index) {
  // Career creation takes at most 27 characters; more would run into the next fields.
  pilot_name(files, name.substr(0, cf::pilot_name_width));
  // 34..86: 50 windows one position apart, the last one's spill included.
  files.working_copy.window_copies(hs::squadron_text, files.career, cf::squadron_text, 50);
  files.working_copy.zero_windows(hs::start_cleared, hs::start_cleared + 39, 1);

  files.working_copy.single_byte_write(hs::rank_index, rank_index);
  files.career.byte_window_write(cf::rank_index_copy, rank_index);
  files.working_copy.single_byte_copy(hs::rank_index_copy, files.working_copy, hs::rank_index);

  // The rank's window, then 280 zero windows from the event index on: only 149266 keeps it.
  files.working_copy.byte_window_write(hs::start_rank, rank_index);
  files.working_copy.zero_windows(hs::event_index, hs::event_index + 4 * 279, 4);

  for (std::int64_t window :
       {hs::missions_window, hs::victories_window, hs::points_window, hs::start_cleared_four})
    files.working_copy.zero_window(window);
  files.career.window_copy(cf::previous_type, files.working_copy, hs::player_type);
}

} // namespace campaign
