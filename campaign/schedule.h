#pragma once
// The mission schedule: once per career, the mission flags of the day records from the
// frequency the player chose.
#include "common/startup.h"
#include "dos/machine.h"

namespace campaign {

// Writes the flags of the career campaign file from the frequency byte and the current day
// index; a frequency outside 1..9 schedules nothing.
void mission_schedule(dos::Machine &m, const common::Startup &startup);

} // namespace campaign
