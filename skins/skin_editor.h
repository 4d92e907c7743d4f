#pragma once
// K5: shows and changes the number of skin subfolders of 25 aircraft folders, kept in the
// skin subfolder settings file.
#include "dos/machine.h"

namespace skins {

int run(dos::Machine &m);

} // namespace skins
