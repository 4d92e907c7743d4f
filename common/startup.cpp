/*
 * Clears the screen, reads the add-on's folder paths and builds from them the file names a program
 * works with. The paths come first, since the names in the table are formed by appending to a
 * folder string. How much is done depends on the program: some fill the table up to a chosen
 * point, some stop after the paths, and one only clears the screen. Whatever a program skips stays
 * an empty string in the returned Startup.
 */
#include "common/startup.h"

#include "common/bytes.h"
#include "common/campaign_data.h"
#include "common/career_file.h"
#include "common/host_save.h"
#include "common/listor.h"
#include "common/savcar.h"
#include "dos/error.h"

namespace common {

namespace {

// A path slot: its bytes after `base`, up to the 0 byte that ends the path.
std::string load_path(dos::Machine &m, std::string_view state_file, std::int64_t base) {
  // The base is the position just before the slot: with a base of 100 the first byte read is at
  // 101.
  return text_read(m, state_file, base + 1, listor::path_width);
}

// Selects where file_table stops. The sets are not nested: saved_career_index is filled for
// without_common_folder but not for whole.
enum class Entries { whole, without_common_folder, mission_preparation };

StartupFileTable file_table(const FolderPaths &p, Entries entries) {
  namespace data = campaign_data;
  StartupFileTable t;
  // Selectors count from 1 and the array from 0, so selector 5 fills element 4.
  for (int selector = 1; selector <= 5; ++selector)
    t.briefing_sources[selector - 1] = p.addon + data::briefing_file(selector);
  t.host_briefing = p.host + std::string(data::host_briefing);
  t.addon_state_file = p.addon + "LISTOR.fil";
  t.career_campaign_file = p.addon + std::string(career_file::file_name);
  t.addon_working_copy = p.addon + std::string(host_save::file_name);
  t.savedata_copy = p.savedata + std::string(host_save::file_name);
  // Built from the two fields set just above, so it must follow them.
  t.career_save_copy_command = "COPY " + t.savedata_copy + " " + t.addon_working_copy;
  if (entries == Entries::mission_preparation)
    return t;
  t.target_patch_file = p.addon + std::string(data::target_patch::file_name);
  t.aircraft_choice_file = p.addon + std::string(data::plane_choice::file_name);
  if (entries == Entries::without_common_folder) {
    t.saved_career_index = p.addon + std::string(savcar::file_name);
    return t;
  }
  // Must stay ahead of the airfield path: it throws on an empty add-on folder, where size() - 1
  // below would wrap round and silently give "\Common\..." with no folder in front.
  t.common_folder = common_folder(p.addon);
  t.airfield_source =
      p.addon.substr(0, p.addon.size() - 1) + "\\Common\\" + std::string(data::airfield::file_name);
  return t;
}

} // namespace

FolderPaths folder_path_loader(dos::Machine &m, std::string_view state_file) {
  FolderPaths p;
  p.host = load_path(m, state_file, listor::host_folder_base);
  p.savedata = load_path(m, state_file, listor::savedata_folder_base);
  p.addon = load_path(m, state_file, listor::addon_folder_base);
  return p;
}

std::string common_folder(const std::string &addon) {
  if (addon.empty()) // the language refuses a substring of length -1
    throw dos::RuntimeError(dos::illegal_function_call);
  // Drops the last character whatever it is, so the folder must end in its backslash: "C:\ADDON\"
  // gives "C:\ADDON\common\".
  return addon.substr(0, addon.size() - 1) + "\\common\\";
}

namespace {
// Clear screen, the folder path loader, then the file table's entries of the program.
Startup cleared_screen_then_table(dos::Machine &m, Entries entries) {
  m.screen().clear();
  Startup s;
  s.paths = folder_path_loader(m);
  s.files = file_table(s.paths, entries);
  return s;
}
} // namespace

Startup quavmain_startup(dos::Machine &m) { return cleared_screen_then_table(m, Entries::whole); }

Startup k1_startup(dos::Machine &m) { return quavmain_startup(m); }

Startup k2_startup(dos::Machine &m) {
  m.screen().clear();
  // The paths are available to the caller, but every file name is empty.
  return Startup{folder_path_loader(m), {}};
}

Startup k3_startup(dos::Machine &m) {
  return cleared_screen_then_table(m, Entries::without_common_folder);
}

Startup k4_startup(dos::Machine &m) {
  // No state file is read here, so the folder paths are empty too.
  m.screen().clear();
  return Startup{};
}

Startup k6_startup(dos::Machine &m) {
  m.screen().clear();
  return Startup{folder_path_loader(m, "Listor.fil"), {}};
}

Startup talvorin_startup(dos::Machine &m) {
  return cleared_screen_then_table(m, Entries::mission_preparation);
}

void start_in_addon_folder(dos::Machine &m, const FolderPaths &paths, std::string_view program) {
  // The name is appended directly, so paths.addon must be loaded and end in a backslash.
  m.start_program(paths.addon + std::string(program));
}

} // namespace common
