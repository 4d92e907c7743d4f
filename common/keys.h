#pragma once
// Waiting for the player: the key poll loop, the any-key prompt and the exit pause.
#include <string_view>

#include "dos/machine.h"

namespace common {

// Polls until one of the listed keys (each character a key; list letters in both cases)
// is pressed and gives it; every other key, extended keys included, is ignored.
char key_poll_loop(dos::Machine &m, std::string_view keys);

// The yes/no key: waits for Y or N in either case; true for Y.
bool yes_no_key(dos::Machine &m);

// Waits for any key at all, after the caller has written its prompt; the key is not looked
// at.
void any_key_prompt(dos::Machine &m);

// The busy loop of 500000 turns before a program ends or starts the next.
inline constexpr long exit_pause_turns = 500000;
void exit_pause(dos::Machine &m);

} // namespace common
