#pragma once
// The first step of a new career writes the pilot, the squadron text and the rank into the
// working copy and the career campaign file, and clears the host's career counters.
#include <string_view>

#include "campaign/step_files.h"

namespace campaign {

void new_career_save(StepFiles &files, std::string_view pilot_name, int rank_index);

} // namespace campaign
