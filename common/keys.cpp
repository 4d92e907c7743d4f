/*
 * Waits on the machine's keyboard for a key, or on its clock for the exit pause.
 */
#include "common/keys.h"

namespace common {

char key_poll_loop(dos::Machine &m, std::string_view keys) {
  for (;;) {
    const std::string key = m.keyboard().wait();
    // An empty key list would never match and the loop would not end.
    if (key.size() == 1 && keys.find(key[0]) != std::string_view::npos)
      return key[0];
  }
}

bool yes_no_key(dos::Machine &m) {
  const char key = key_poll_loop(m, "YyNn");
  return key == 'Y' || key == 'y';
}

void any_key_prompt(dos::Machine &m) { m.keyboard().wait(); }

void exit_pause(dos::Machine &m) { m.clock().busy_loop(exit_pause_turns); }

} // namespace common
