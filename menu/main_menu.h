#pragma once
#include "dos/machine.h"

namespace menu {

// QUAVMAIN: the main page, the tools page and the exit screen; starts the other programs.
int run(dos::Machine &m);

} // namespace menu
