#pragma once
// The campaign step: takes the career to its next mission, prepares the host for it and
// starts the mission preparation program.
#include <string_view>

#include "common/startup.h"
#include "dos/machine.h"

namespace campaign {
// Both entries end by starting another program (TALVORIN.XEX, or QUAVMAIN.EXE at the
// campaign end) or by throwing common::Restart (answer N at the continue screen).

// The first mission of a career just created and scheduled.
[[noreturn]] void new_career_entry(dos::Machine &m, const common::Startup &startup,
                                   std::string_view pilot_name, int rank_index);

// The next mission of the career in use, from the status screen.
[[noreturn]] void continue_entry(dos::Machine &m, const common::Startup &startup,
                                 std::string_view target_names_file);
} // namespace campaign
