#pragma once
// The start-up block: the folder path loader, the start-up file table, and each program's
// variant of them. A restart runs the block again and so re-reads the folder paths.
#include <array>
#include <string>
#include <string_view>

#include "dos/machine.h"

namespace common {

struct FolderPaths {
  std::string host;     // host simulator folder
  std::string savedata; // its save folder
  std::string addon;    // the add-on's own folder
};

// Reads the three path slots of the state file in the current folder, one byte at a time,
// opening and closing the file around every byte; a missing file is created empty.
FolderPaths folder_path_loader(dos::Machine &m, std::string_view state_file = "ListOR.fil");

// The add-on folder without its last character + "\common\"; an empty add-on folder gives
// "Illegal function call".
std::string common_folder(const std::string &addon);

struct StartupFileTable {
  std::array<std::string, 5> briefing_sources; // BRIEFXXD, H, B, L, F
  std::string host_briefing;
  std::string addon_state_file;
  std::string career_campaign_file;
  std::string addon_working_copy;
  std::string savedata_copy;
  std::string target_patch_file;
  std::string aircraft_choice_file;
  std::string saved_career_index;
  std::string career_save_copy_command;
  std::string common_folder;
  std::string airfield_source;
};

struct Startup {
  FolderPaths paths;
  StartupFileTable files;
};

// The start-up block of each program, in its own order of steps.
Startup quavmain_startup(dos::Machine &m);
Startup k1_startup(dos::Machine &m);
Startup k2_startup(dos::Machine &m);
Startup k3_startup(dos::Machine &m);
Startup k4_startup(dos::Machine &m);
Startup k6_startup(dos::Machine &m);
Startup talvorin_startup(dos::Machine &m);

// Thrown to go back to the program's first step; run_with_restart catches it.
struct Restart {};

template <typename Body> int run_with_restart(dos::Machine &m, Body body) {
  for (;;) {
    try {
      return body(m);
    } catch (const Restart &) {
    }
  }
}

// The program files that the programs start one another by.
namespace program_file {
inline constexpr std::string_view main_menu = "QUAVMAIN.EXE";
inline constexpr std::string_view campaign_manager = "K1.X$X";
inline constexpr std::string_view single_missions = "K2.X$X";
inline constexpr std::string_view career_saves = "K3.X$X";
inline constexpr std::string_view no_enemy_setting = "K4.X$X";
inline constexpr std::string_view skin_editor = "K5.X$X";
inline constexpr std::string_view path_fix = "K6.X$X";
inline constexpr std::string_view mission_preparation = "TALVORIN.XEX";
} // namespace program_file

// Starts one of the add-on's programs by its name in the add-on folder.
[[noreturn]] void start_in_addon_folder(dos::Machine &m, const FolderPaths &paths,
                                        std::string_view program);

} // namespace common
