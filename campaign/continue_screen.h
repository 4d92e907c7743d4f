#pragma once
// The continue screen of the campaign step and the squadron notices after it.
#include <string>

#include "dos/machine.h"

namespace campaign {

enum class StepMode { new_career, continue_career };

struct ContinueScreen {
  StepMode mode = StepMode::continue_career;
  bool mission_flown = false;
  bool last_mission = false;
  std::string date_text; // of the day to prepare
};

// Paints the screen and gives true on Y, false on N.
bool continue_screen(dos::Machine &m, const ContinueScreen &screen);

struct SquadronChanges {
  bool location = false; // the day's location marker is not the last one prepared
  bool base = false;
  bool type = false;
  std::string location_name; // up to 32 characters
  std::string aircraft_name; // its first 8 characters
};

// Nothing when nothing changed; otherwise the notices and a wait for any key.
void squadron_notices(dos::Machine &m, const SquadronChanges &changes);

} // namespace campaign
