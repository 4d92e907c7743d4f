#pragma once
// What every screen of K3 shares: the start's folders and count, the index, the current
// career test and the saved career list.
#include <string>
#include <vector>

#include "common/named_file.h"
#include "common/startup.h"
#include "dos/machine.h"

namespace careers {

// What one start read; a restart reads it all again.
struct Start {
  common::FolderPaths paths;
  common::StartupFileTable files;
  int count = 0; // the saved career count read for the choice of screen

  common::NamedFile index(dos::Machine &m) const { return {m, files.saved_career_index}; }
};

// A record holds a saved career only when its slot byte is its own number; any other value
// names no folder of ours.
bool slot_taken(const common::NamedFile &index, int k);

// Byte 1 of the savedata copy of the host career save is not 0. A missing copy is no
// current career and is not created; a missing savedata folder is "Path not found".
bool current_career(dos::Machine &m, const Start &s);

// " 1 ": numbers are shown with a blank before and after.
std::string shown_number(int n);

// Entry n - 1 holds the slot of list number n, for the numbers one display has shown.
using ListNumbers = std::vector<int>;

// Clears the screen, lists the saved careers in slot order numbered from 1, then the
// current career block; leaves the colour white.
ListNumbers show_saved_career_list(dos::Machine &m, const Start &s);

} // namespace careers
