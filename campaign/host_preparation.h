#pragma once
// Host preparation: the airfield image, the host save block, the base value and the AI
// aircraft into the add-on working copy and Plane.fil, then the host's files replaced by
// shell commands.
#include <string>

#include "campaign/step_files.h"
#include "common/command_list.h"
#include "common/startup.h"
#include "dos/machine.h"

namespace campaign {

struct PreparedDay {
  int day = 0;         // the day index d being prepared, 1..47
  int player_type = 0; // host career save 149047 after the day's squadron block
  int base_code = 0;   // host career save 149048
  std::string front_line_file;
  std::string briefing_source; // empty for a briefing selector outside 1..5
};

// The command lines of host preparation, in the order they run; nothing runs here. Lines
// whose side letter, medal folder, string set or briefing source is missing are left out.
common::CommandList host_file_commands(dos::Machine &m, const common::Startup &startup,
                                       const PreparedDay &day);

// Fills the working copy and Plane.fil for the day, then runs the commands.
void host_preparation(dos::Machine &m, const common::Startup &startup, StepFiles &files,
                      const PreparedDay &day, const common::CommandList &commands);

} // namespace campaign
