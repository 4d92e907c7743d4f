#pragma once
// The single mission installation: the fixed list of erase and copy commands that puts the
// chosen day, side and skins into the host folder, and K2's last screen.
#include <string>

#include "common/command_list.h"
#include "dos/machine.h"

namespace single {

enum class SkinMode { default_skins, random_skins };

// The Spitfire replacement flag: 5 when the Belgian Gladiator 1 gives way to the Spitfire
// mk1 on a Dunkirk date, 0 otherwise.
inline constexpr int spitfire_replacement = 5;

// What the dialogue hands on; it lives only for this run.
struct SingleMission {
  std::string host;  // host folder, ending with a backslash
  std::string addon; // add-on folder, ending with a backslash
  int side_code = 0; // 1 German, 2 French, 3 British, Belgian or Dutch
  std::string date_text;
  std::string front_line_code; // "01" .. "2C"
  int spitfire_flag = 0;
  SkinMode skin_mode = SkinMode::default_skins;
};

// The command list in its order; the random skin pass reads TALVORIN.fil and draws its
// subfolders here. Nothing runs.
common::CommandList installation_commands(dos::Machine &m, const SingleMission &mission);

// The wait, the commands, the final screen, the exit pause and the main menu.
[[noreturn]] void install(dos::Machine &m, const SingleMission &mission);

} // namespace single
