#pragma once
// Career creation: side, squadron, pilot name, rank and mission frequency; then the career
// is recorded, its templates installed, its missions scheduled and its first mission
// prepared.
#include "common/startup.h"
#include "dos/machine.h"

namespace campaign {

// From the no-career screen, painted below the K1 banner, to the first mission. Ends by
// starting another program or by restarting K1 (an abort, or a choice that is not offered).
[[noreturn]] void create_career(dos::Machine &m, const common::Startup &startup);

} // namespace campaign
