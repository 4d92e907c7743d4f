#pragma once
// K6: keeps or changes the drive letter of the three folder paths in ListOR.fil, leads the
// player through listings of that drive to the QUAV40 folder, writes the three paths anew and
// makes the savedata folder.
#include "dos/machine.h"

namespace pathfix {

int run(dos::Machine &m);

} // namespace pathfix
