#pragma once
// TALVORIN: after the campaign manager has prepared a mission, installs one skin subfolder
// per aircraft type in the host folder and shows the pilot's status and how to fly it.
#include "dos/machine.h"

namespace prepare {

int run(dos::Machine &m);

} // namespace prepare
