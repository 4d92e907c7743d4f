#pragma once
// K1: creates a career, shows its status, and moves it from one mission to the next.
#include "dos/machine.h"

namespace campaign {

int run(dos::Machine &m);

} // namespace campaign
