// The state and data files as players leave them: any bytes in ListOR.fil, TPN.FIL,
// TALVORIN.fil, Savcar.fil, the career file or a target patch file, read by their readers and
// then by the program that reads the file on its main path, with any keys. A run ends as a
// program ends: it waits, starts another program, ends, or shows a run-time error report.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "campaign/target_patches.h"
#include "careers/career_saves.h"
#include "common/career_file.h"
#include "common/named_file.h"
#include "common/savcar.h"
#include "common/skin_tables.h"
#include "common/startup.h"
#include "common/tpn.h"
#include "dos/error.h"
#include "fuzz/fuzz_input.h"
#include "menu/main_menu.h"
#include "noenemy/no_enemy_setting.h"
#include "skins/skin_editor.h"
#include "tests/support/installation.h"
#include "tests/support/session.h"

namespace {

struct Target {
  const char *file; // in the add-on folder
  void (*read)(dos::Machine &m);
  dos::Program program; // none for a file only a long preparation reads
};

void read_state_file(dos::Machine &m) { common::folder_path_loader(m); }

void read_value_table(dos::Machine &m) {
  const common::NamedFile table(m, std::string(common::tpn::file_name));
  for (std::int64_t p : {std::int64_t{1}, common::tpn::after_255, common::tpn::last_location_marker,
                         common::tpn::zero_window, common::tpn::no_enemy_divisor})
    table.four_byte_read(p);
}

void read_skin_settings(dos::Machine &m) {
  const common::NamedFile settings(m, std::string(common::skin_tables::file_name));
  for (int k = 1; k <= common::skin_tables::record_count; ++k)
    settings.byte_read(common::skin_tables::count_position(k));
}

void read_saved_career_index(dos::Machine &m) {
  const common::NamedFile index(m, std::string(common::savcar::file_name));
  index.byte_read(common::savcar::initialised_flag);
  index.byte_read(common::savcar::saved_career_count);
  for (int k = 1; k <= common::savcar::record_count; ++k)
    index.byte_read(common::savcar::slot_byte(k));
}

void read_career_file(dos::Machine &m) {
  namespace cf = common::career_file;
  cf::read_pilot_name(m, "CareerXX.fil");
  cf::read_squadron_text(m, "CareerXX.fil");
  for (int k = 1; k <= cf::day_record_count; ++k) {
    cf::read_location_name(m, "CareerXX.fil", k);
    cf::read_aircraft_name(m, "CareerXX.fil", k);
  }
}

void read_target_patches(dos::Machine &m) {
  const common::NamedFile patches(m, "CareerXX.tgt");
  common::NamedFile working_copy(m, "CareerXX.sve");
  for (int d = 1; d <= common::career_file::day_record_count; ++d)
    campaign::apply_target_patches(working_copy, patches, campaign::day_target_patches(patches, d));
}

const Target targets[] = {
    {"ListOR.fil", read_state_file, menu::run},
    {"TPN.FIL", read_value_table, noenemy::run},
    {"TALVORIN.fil", read_skin_settings, skins::run},
    {"Savcar.fil", read_saved_career_index, careers::run},
    {"CareerXX.fil", read_career_file, careers::run},
    {"CareerXX.tgt", read_target_patches, nullptr},
};

// One installation for every input, put back as it was before each: the files it starts
// with rewritten, everything a run made removed.
class Installation {
public:
  Installation() {
    for (const char *program : {"QUAVMAIN.EXE", "K1.X$X", "K4.X$X", "K5.X$X"})
      inst_.install_program(program);
    for (const auto &entry : std::filesystem::recursive_directory_iterator(inst_.drives.base()))
      if (entry.is_regular_file())
        pristine_.emplace(entry.path(), testing_support::read_host_file(entry.path()));
      else
        folders_.insert(entry.path());
  }

  testing_support::Installation &reset() {
    std::vector<std::filesystem::path> made;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(inst_.drives.base()))
      if (!pristine_.count(entry.path()) && !folders_.count(entry.path()))
        made.push_back(entry.path());
    for (const auto &path : made)
      std::filesystem::remove_all(path);
    for (const auto &[path, bytes] : pristine_)
      if (testing_support::read_host_file(path) != bytes) // a rewrite costs a truncation
        testing_support::write_host_file(path, bytes);
    // A new machine on the same drives: their folder cache stays, as a new one per input
    // would cost more than the run.
    inst_.machine = std::make_unique<testing_support::TestMachine>(
        drives_, new testing_support::ScriptedKeyboard, new testing_support::ScriptedClock,
        new testing_support::RecordingLauncher);
    return inst_;
  }

private:
  testing_support::Installation inst_;
  dos::Drives drives_ = inst_.machine->drives();
  std::map<std::filesystem::path, std::string> pristine_;
  std::set<std::filesystem::path> folders_;
};

} // namespace

// Input: a byte choosing the file, two bytes of its length (low first), the file, the keys.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 3)
    return 0;
  const Target &target = targets[data[0] % std::size(targets)];
  const std::size_t length = std::min<std::size_t>(data[1] | data[2] << 8, size - 3);
  const std::string_view file = fuzz::text_of(data + 3, length);
  const std::string_view keys = fuzz::text_of(data + 3 + length, size - 3 - length);

  static Installation installation;
  testing_support::Installation &inst = installation.reset();
  // A current career for the save manager: the savedata copy says one is in use.
  testing_support::write_host_file(inst.savedata / "CareerXX.sve", std::string(1, '\1'));
  testing_support::write_host_file(inst.addon / target.file, file);

  try {
    target.read(*inst.machine);
  } catch (const dos::RuntimeError &) {
  }
  if (target.program) {
    for (std::string &key : fuzz::keys_of(keys.substr(0, 256)))
      inst.machine->press(std::move(key));
    const auto outcome = testing_support::run_one(*inst.machine, target.program);
    if (outcome.kind == testing_support::Outcome::run_time_error &&
        outcome.exit_status == dos::internal_error)
      std::abort();
  }
  return 0;
}
