#pragma once
// The sample installation: drive C with the host folder, its savedata folder and the
// add-on folder inside it, every file the add-on ships in its real layout, and a host
// folder seeded with the host's files that the programs replace or erase. The data are
// made up; values are chosen so that each rule of the programs shows on disk.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sample {

// The folders as the programs reach them: the short names of the long names on disk.
inline constexpr std::string_view host_folder_path = "C:\\Progra~1\\Microp~1\\QUAV40\\";
inline constexpr std::string_view savedata_folder_path =
    "C:\\Progra~1\\Microp~1\\QUAV40\\savedata\\";
inline constexpr std::string_view addon_folder_path = "C:\\Progra~1\\Microp~1\\QUAV40\\K40\\";

// Host folders of an installation laid out in dir.
struct SampleLayout {
  explicit SampleLayout(const std::filesystem::path &dir);
  std::filesystem::path drive_c;  // dir/C, mapped as drive C
  std::filesystem::path host;     // .../Program Files/Microprose Software/QUAV40
  std::filesystem::path savedata; // host/savedata
  std::filesystem::path addon;    // host/K40, the current folder of every program
  std::filesystem::path common;   // addon/common
};

// One campaign slot: what its templates and data files are made from.
struct CampaignProfile {
  std::string slot;                     // "CareerGA"
  int side_code;                        // 1..3
  int entry;                            // J within the side
  int slot_index;                       // 1..21, in the patch values
  int start_day;                        // S, template byte 97
  int last_day;                         // L, template byte 128
  int first_type;                       // the player type on days 1..29
  int second_type;                      // from day 30: a re-equipment where it differs
  std::string squadron;                 // at most 22 characters
  std::array<std::string, 3> airfields; // bases 1, 2, 3 of the move calendar
};

// The 21 full campaigns of the shipped sample, in ListOR.fil order.
std::vector<CampaignProfile> shipped_campaigns();
const CampaignProfile &shipped_campaign(std::string_view slot);

// The move calendar, the same for every campaign.
int day_player_type(const CampaignProfile &p, int k); // T1 before day 30, then T2
int day_base_code(int k);                             // 1 to day 15, 2 to 37, then 3
int day_location_marker(int k);                       // 0 to day 15, then 2
std::string day_location_name(const CampaignProfile &p, int k);
int day_briefing_selector(int k); // 1, 2, 3, 4, 5, 1, ... from day 1

// The name of an aircraft type as the day records hold it (at most 11 characters).
std::string aircraft_name(int type_code);
// The 74-character squadron list text of a campaign.
std::string list_text(const CampaignProfile &p);

// File images, for tests that build one file with other parameters.
std::string state_file(const std::vector<CampaignProfile> &campaigns); // ListOR.fil
std::string byte_value_table();                                        // TPN.FIL
std::string skin_settings_file();                                      // TALVORIN.fil
std::string career_template(const CampaignProfile &p);                 // <slot>.fil
std::string host_save_template();                                      // <slot>.sve
std::string target_patch_template(const CampaignProfile &p);           // <slot>.tgt
std::string aircraft_candidates();                                     // PLANES<xx>.fil
std::string base_key_table();                                          // Tarbase.fil
std::string airfield_data();                                           // airfield.dat

inline constexpr std::int64_t host_save_template_size = 150720;

// Saved careers of the career save manager laid out with the installation.
enum class SavedCareers {
  none,  // no index, no slot folders: the manager's first run is still to come
  two,   // slots 2 and 5, so that list numbers differ from slot numbers
  seven, // every slot taken: the maximum
};

// The saved career index as the manager leaves it with these records taken (1..7): the
// initialised flag, the count and the slot bytes, each with its spill.
std::string saved_career_index(const std::vector<int> &taken);

struct SampleParameters {
  std::vector<CampaignProfile> campaigns = shipped_campaigns();
  SavedCareers saved_careers = SavedCareers::none;
  // Folder of the built programs (quavmain, k1, ...); those found are installed under
  // their DOS names. Empty: none.
  std::filesystem::path programs;
};

// Lays out the installation in dir; dir/C must be missing or empty.
void make_sample(const std::filesystem::path &dir, const SampleParameters &parameters = {});

// A career at day n as the campaign manager would have left it after preparing that day
// (frequency 4), for fixtures that need one without running it.
struct CareerFiles {
  std::string career_file;    // CareerXX.fil
  std::string host_save;      // CareerXX.sve
  std::string target_patches; // CareerXX.tgt
  std::string state_file;     // ListOR.fil
};
CareerFiles consistent_career(const CampaignProfile &p, int n, std::string_view pilot, int rank,
                              const std::vector<CampaignProfile> &campaigns);
// The career's files where the campaign manager keeps them: CareerXX.fil, .sve, .tgt and
// ListOR.fil in the add-on folder, and the host's copy of CareerXX.sve in savedata.
void install_career(const SampleLayout &l, const CareerFiles &files);

// What the host does to the savedata copy when the player flies the prepared mission.
struct HostFlight {
  bool flown = true; // false: the date and the score stay, no mission files appear
  std::optional<int> rank, points, missions, victories, decorations, event_index, career_flag;
};

// Patches the savedata copy of the installation in dir; gives a line saying what the host
// did. Throws std::runtime_error when there is no mission to fly.
std::string fly_mission(const std::filesystem::path &dir, const HostFlight &flight = {});

} // namespace sample
