#pragma once
// The career status screen: where the career in use stands, with the pilot's rank, name,
// score, decorations, squadron, aircraft, location and date, and the ways on.
#include "common/startup.h"
#include "dos/machine.h"

namespace campaign {

// Shown when K1 starts with a career in use. Ends by starting another program, by
// restarting K1 (an ended career), or in the campaign step (continue).
[[noreturn]] void career_status_screen(dos::Machine &m, const common::Startup &startup);

} // namespace campaign
