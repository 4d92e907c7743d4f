#pragma once
// K3: keeps up to seven saved careers beside the one being played, in the slot folders of
// the savedata folder; saves the current career, lists, loads and deletes saved ones.
#include "dos/machine.h"

namespace careers {

int run(dos::Machine &m);

} // namespace careers
