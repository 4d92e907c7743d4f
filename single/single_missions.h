#pragma once
// K2: sets up the host folder for single missions on one day from 10 May to 22 June 1940,
// for one side, with the Dunkirk variant and default or random skins.
#include "dos/machine.h"

namespace single {

int run(dos::Machine &m);

} // namespace single

#include "dos/screen.h"

namespace single {

// Opens each of K2's screens: the star banner with the framed title row under the product
// line.
void k2_banner(dos::Screen &s);

} // namespace single
