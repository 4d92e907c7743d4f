#pragma once
// K4: shows and changes how often the campaign manager prepares missions without enemy
// aircraft, the no-enemy divisor kept in the byte-value table.
#include "dos/machine.h"

namespace noenemy {

int run(dos::Machine &m);

} // namespace noenemy
