#pragma once
// A small installation for K3: slot folders, an index as K3 writes it, saved careers and a
// current career made of career files with texts at the positions the list reads.
#include <filesystem>
#include <string>
#include <vector>

#include "careers/career_saves.h"
#include "common/career_file.h"
#include "common/listor.h"
#include "common/savcar.h"
#include "tests/support/program_test.h"

namespace careers_test {

namespace cf = common::career_file;
using testing_support::write_host_file;

// The texts of a career file as the list reads them.
struct Career {
  std::string pilot = "Hans Test";
  std::string squadron = "I./JG 27";
  int day = 12;                      // the current day index
  int month_byte = 4, day_byte = 20; // May 21th 1940
  std::string location = "Saint-Trond";
  std::string aircraft = "Bf109E-3";
};

struct CareerSaves : testing_support::ProgramTest {
  std::filesystem::path index = inst.addon / "Savcar.fil";

  CareerSaves();

  testing_support::Outcome run() { return ProgramTest::run(careers::run); }

  std::filesystem::path slot_folder(int k) const;
  void make_slot_folders();
  // The index as the first run, the saves and the deletes leave it: the flag, the count and
  // the slot bytes of the taken records, each with its spill.
  void write_index(int count, const std::vector<int> &taken);
  // The four files of a saved career in slot folder k; each but the career file names its
  // slot, so a test can tell where a copy came from.
  void save_career_in(int k, const Career &c);
  // A current career: the add-on career files and a savedata host save whose byte 1 is 1.
  void make_current(const Career &c);

  std::string savedata_copy() const { return (inst.savedata / "CareerXX.sve").string(); }
  // A file by its DOS name, whatever the letter case it was created in; "" when missing.
  std::string dos_file(std::string_view dos_name) const {
    const auto path = m.drives().find(dos_name);
    return path ? testing_support::read_host_file(*path) : std::string();
  }
};

namespace detail {
inline void put(std::string &file, std::int64_t p, std::string_view text) {
  if (file.size() < p - 1 + text.size())
    file.resize(p - 1 + text.size(), '\0');
  file.replace(p - 1, text.size(), text);
}
} // namespace detail

inline std::string career_file(const Career &c) {
  std::string f(cf::file_size, '\0');
  detail::put(f, cf::pilot_name, c.pilot);
  detail::put(f, cf::squadron_text, c.squadron);
  detail::put(f, cf::current_day_index, std::string(1, static_cast<char>(c.day)));
  if (c.day >= 1 && c.day <= cf::day_record_count) {
    detail::put(f, cf::day_record_byte(c.day, cf::month_byte),
                std::string{static_cast<char>(c.month_byte), static_cast<char>(c.day_byte)});
    detail::put(f, cf::day_record_byte(c.day, cf::location_name), c.location);
    detail::put(f, cf::day_record_byte(c.day, cf::aircraft_name), c.aircraft);
  }
  return f;
}

inline CareerSaves::CareerSaves() {
  inst.install_program("QUAVMAIN.EXE");
  inst.install_program("K1.X$X");
}

inline std::filesystem::path CareerSaves::slot_folder(int k) const {
  return inst.savedata / ("SAVCAR0" + std::to_string(k));
}

inline void CareerSaves::make_slot_folders() {
  for (int k = 1; k <= 7; ++k)
    std::filesystem::create_directories(slot_folder(k));
}

inline void CareerSaves::write_index(int count, const std::vector<int> &taken) {
  std::string f;
  auto window = [&](std::int64_t p, int v) {
    detail::put(f, p,
                std::string{static_cast<char>(v), static_cast<char>(v + 1),
                            static_cast<char>(v + 2), static_cast<char>(v + 3)});
  };
  window(common::savcar::initialised_flag, 1);
  window(common::savcar::saved_career_count, count);
  for (int k : taken)
    window(common::savcar::slot_byte(k), k);
  write_host_file(index, f);
}

inline void CareerSaves::save_career_in(int k, const Career &c) {
  const auto folder = slot_folder(k);
  std::filesystem::create_directories(folder);
  const std::string slot = "SAVCAR0" + std::to_string(k);
  write_host_file(folder / "careerxx.fil", career_file(c));
  write_host_file(folder / "careerxx.tgt", "TGT " + slot);
  write_host_file(folder / "careerxx.sve", "\x01SVE " + slot);
  // The state file as saved with the career: the paths, and the slot's name where the
  // campaign slot name goes.
  std::string state = testing_support::state_file_with_paths("C:\\HOST\\", "C:\\HOST\\SAVEDATA\\",
                                                             "C:\\HOST\\ADDON\\");
  state.replace(common::listor::campaign_slot_name - 1, slot.size(), slot);
  write_host_file(folder / "listor.fil", state);
}

inline void CareerSaves::make_current(const Career &c) {
  write_host_file(inst.addon / "CareerXX.fil", career_file(c));
  write_host_file(inst.addon / "CareerXX.tgt", "TGT CURRENT");
  write_host_file(inst.savedata / "CareerXX.sve", "\x01SVE CURRENT");
}

} // namespace careers_test
