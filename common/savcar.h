#pragma once
// The saved career index Savcar.fil and the seven slot folders in the savedata folder. Every
// field is written with the byte window write, so the three bytes after it are spill.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace common::savcar {

// In the add-on folder; only the career save manager opens it.
inline constexpr std::string_view file_name = "Savcar.fil";

inline constexpr std::int64_t initialised_flag = 1;   // 1 once the slot folders are made
inline constexpr std::int64_t saved_career_count = 9; // 0..7

// Records 1..7 belong to the slot folders; 8..15 have none.
inline constexpr int slot_count = 7;
inline constexpr int record_count = 15;

// Slot byte of record k: k when slot k holds a saved career, 0 when it is free.
constexpr std::int64_t slot_byte(int k) { return 65 + 32 * static_cast<std::int64_t>(k - 1); }

// savedata folder + "SAVCAR" + k in two digits, no trailing backslash.
std::string slot_folder(std::string_view savedata_folder, int k);

// The four files of a saved career, as the save and load commands spell them.
inline constexpr std::string_view career_file = "careerxx.fil";    // CareerXX.fil
inline constexpr std::string_view target_patches = "careerxx.tgt"; // CareerXX.tgt
inline constexpr std::string_view host_save = "careerxx.sve";      // the savedata CareerXX.sve
inline constexpr std::string_view state_file = "listor.fil";       // ListOR.fil, whole
inline constexpr std::array<std::string_view, 4> saved_files{career_file, target_patches, host_save,
                                                             state_file};

// A file of slot k's folder: slot folder + "\" + name.
std::string slot_file(std::string_view savedata_folder, int k, std::string_view name);

} // namespace common::savcar
