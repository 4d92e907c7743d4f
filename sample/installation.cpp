// Lays out the sample installation: the tree, the add-on's files, the seeded host folder.
#include <chrono>
#include <fstream>
#include <span>
#include <stdexcept>
#include <thread>

#include "common/campaign_data.h"
#include "common/campaign_dates.h"
#include "common/career_file.h"
#include "common/listor.h"
#include "common/savcar.h"
#include "common/skin_tables.h"
#include "common/tpn.h"
#include "sample/image.h"
#include "sample/sample.h"

namespace sample {

namespace fs = std::filesystem;
namespace cd = common::campaign_data;

// The members initialise in the order sample.h declares them, and each path is built from an
// earlier one, so moving drive_c or host further down in the struct would read a path not yet
// constructed. This only works out names: for dir "x", common becomes x/C/Program Files/Microprose
// Software/QUAV40/K40/common, but drive_tree has to create it.
SampleLayout::SampleLayout(const fs::path &dir)
    : drive_c(dir / "C"), host(drive_c / "Program Files" / "Microprose Software" / "QUAV40"),
      savedata(host / "savedata"), addon(host / "K40"), common(addon / "common") {}

void write_file(const fs::path &path, std::string_view bytes) {
  // Binary mode keeps the bytes as given, with no line end conversion, and trunc drops any earlier
  // content. The parent folder must exist, because opening a file creates no folders.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open sets the stream's fail state and turns the write into a no-op, so this test
  // after the write catches a missing folder too.
  if (!out)
    throw std::runtime_error("cannot write " + path.string());
}

// Needs the add-on and savedata folders in place, as drive_tree leaves them. The host save goes
// out twice with the same bytes, so the two copies start equal and a later difference comes from
// whatever changed one of them.
void install_career(const SampleLayout &l, const CareerFiles &files) {
  write_file(l.addon / "CareerXX.fil", files.career_file);
  write_file(l.addon / "CareerXX.sve", files.host_save);
  write_file(l.addon / "CareerXX.tgt", files.target_patches);
  write_file(l.addon / "ListOR.fil", files.state_file);
  write_file(l.savedata / "CareerXX.sve", files.host_save);
}

namespace {

// Files only copied or erased hold one line naming where they come from.
void write_line(const fs::path &path, std::string_view line) {
  // The line end is spelled out as CR LF because write_file writes in binary mode and would not
  // turn a lone "\n" into the DOS form.
  write_file(path, std::string(line) + "\r\n");
}

// Makes missing parents as well and accepts a folder that is already there, so callers may repeat
// it for the same path. Returning the path lets a call sit inside a larger path expression.
fs::path folder(const fs::path &path) {
  fs::create_directories(path);
  return path;
}

// The add-on's folders first: short names go by the order entries were made, and ListOR.fil
// stores C:\Progra~1\Microp~1\QUAV40.
void drive_tree(const SampleLayout &l) {
  // This one call also creates Program Files, Microprose Software, QUAV40 and K40 as parents, so
  // those entries come before their neighbours below.
  folder(l.common);
  folder(l.savedata);
  // Entries made within one tick of the file system's clock share a birth time, and then
  // their names, not their order, would decide.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Neighbours that the path set-up fix's search lists and the player answers N to.
  folder(l.drive_c / "Program Files (x86)");
  // Each neighbour shares its first six letters with a folder on the add-on's path, "Progra" and
  // "Microp", and so competes for the same short name. Made earlier, it could take the ~1 that the
  // stored path relies on.
  folder(l.drive_c / "Program Files" / "Microprose Sports");
}

// Only the state file depends on the campaigns; the other two have the same content for any list.
void state_files(const SampleLayout &l, const std::vector<CampaignProfile> &campaigns) {
  write_file(l.addon / common::listor::file_name, state_file(campaigns));
  write_file(l.addon / common::tpn::file_name, byte_value_table());
  write_file(l.addon / common::skin_tables::file_name, skin_settings_file());
}

void campaign_files(const SampleLayout &l, const std::vector<CampaignProfile> &campaigns) {
  for (const CampaignProfile &p : campaigns) {
    const std::string xx = cd::xx_selector(p.slot);
    write_file(l.addon / cd::campaign_template(p.slot, "fil"), career_template(p));
    write_file(l.addon / cd::campaign_template(p.slot, "sve"), host_save_template());
    write_file(l.addon / cd::campaign_template(p.slot, "tgt"), target_patch_template(p));
    write_file(l.addon / cd::planes::file_name(xx), aircraft_candidates());
    // 0 and 2 are the values day_location_marker gives, up to day 15 and after it, so a campaign
    // has a names file for either part of the calendar.
    for (int marker : {0, 2}) {
      const std::string name = cd::target_names_file(xx, marker);
      // Cutting four characters drops a dot and a three-letter extension, which leaves the bare
      // name as the text.
      write_line(l.addon / name, "ADDON " + name.substr(0, name.size() - 4));
    }
  }
  // Written once, after the loop, because the table takes no campaign profile.
  write_file(l.addon / cd::tarbase::file_name, base_key_table());
}

void day_files(const SampleLayout &l) {
  // Days count from 1, and the last one is included. The lookup hands the date text back through
  // its second argument, and it goes into the file so that a copied front line shows its day.
  for (int k = 1; k <= common::career_file::day_record_count; ++k) {
    std::string date;
    common::campaign_dates::day_index_lookup(k, date);
    write_line(l.addon / cd::front_line_file(k),
               "ADDON FRONTLINE " + common::campaign_dates::front_line_code(k) + " " + date);
  }
  // The five selectors are the whole cycle of day_briefing_selector, so whichever day is prepared
  // finds its briefing file.
  for (int selector = 1; selector <= 5; ++selector)
    write_line(l.addon / cd::briefing_file(selector),
               "ADDON BRIEFING " + cd::briefing_letter(selector));
  write_line(l.addon / cd::names_file, "ADDON DNAMES");
  // The single missions' own target names, not the host's file of that name.
  write_line(l.addon / cd::host_target_names, "ADDON SINGLE TARNAMES");
  for (std::string_view set : {"G", "F", "E", "B", "H"})
    for (char n : {'1', '2'})
      write_line(l.addon / ("Sidetxt" + std::string(1, n) + "." + std::string(set) + "$$"),
                 "ADDON STRINGSET " + std::string(set) + " " + n);
  // The Dunkirk extras; no name ends in "Dunk", which the single missions erase.
  write_line(l.addon / "GSPIT1.TPC", "ADDON DUNKIRK GSPIT1");
  // GSPIT1.TPC and TMODSP1.3DZ fit the G*.tpc and Tmod*.3DZ patterns that the single missions copy
  // on a Dunkirk set-up, as DOS ignores case in names.
  write_line(l.addon / "TMODSP1.3DZ", "ADDON DUNKIRK TMODSP1");
}

void skin_folders(const SampleLayout &l) {
  // Subfolders 1..9 in every folder, beyond the counts: the fixed subfolders and the
  // Dunkirk copy reach above them.
  for (const auto &entry : common::skin_tables::distinct_skin_folders()) {
    const std::string f(entry.folder);
    // The Spitfire replacement copies from SP09\4, so a loop that stopped at a folder's skin count
    // could leave that copy without a source.
    for (int d = 1; d <= 9; ++d) {
      const std::string sub = common::skin_tables::subfolder_name(d);
      const fs::path at = folder(l.addon / f / sub);
      // The file name is the same in all nine subfolders and matches one seeded in the host
      // folder; only the text differs. After several skin copies over each other, the host's file
      // therefore tells which subfolder came last.
      write_line(at / ("P" + f + ".TPC"), "SKIN " + f + " " + sub);
      write_line(at / ("P" + f + ".3DZ"), "MODEL " + f + " " + sub);
    }
  }
}

// One file per decoration pattern; each name matches its pattern whether the characters
// after a "*" are ignored or read as a suffix.
constexpr std::array<std::string_view, 21> decoration_files{
    "Ukdfcx.wsp",  "Victcr.wsp", "Ss.wsp",      "Ss1.wsp",     "Servic.wsp", "Kcross.wsp",
    "Nationa.wsp", "Milcr.wsp",  "Crxgu.wsp",   "Gercrs.wsp",  "Honor.wsp",  "Dfc.wsp",
    "Dso.wsp",     "Bigcr.wsp",  "Adfc.wsp",    "Airmedl.wsp", "Am.wsp",     "Am1.wsp",
    "Mh.wsp",      "Medals.str", "Hallfame.str"};

// Host-only names, one per pattern, which the decoration erase must remove.
constexpr std::array<std::string_view, 21> host_decoration_files{
    "Ukhstx.wsp",  "Victhst.wsp",  "Ss.wsp",     "Sshst.wsp",    "Servihst.wsp", "Kcrhst.wsp",
    "Nationh.wsp", "Milchst.wsp",  "Crxhst.wsp", "Gercrhst.wsp", "Honor.wsp",    "Dfhst.wsp",
    "Dshst.wsp",   "Bighst.wsp",   "Adfhst.wsp", "Airmedh.wsp",  "Am.wsp",       "Amhst.wsp",
    "Mh.wsp",      "Medalhst.str", "Hallhst.str"};

void common_folder(const SampleLayout &l) {
  write_file(l.common / cd::airfield::file_name, airfield_data());
  // Each side gets a main picture and a medal folder with all 21 decoration names, 63 medal files
  // if the three folders differ. The side's medal folder is part of the text, so equal names from
  // different sides can be told apart.
  for (std::string_view side : {"G", "F", "B"}) {
    const std::string picture = cd::main_picture(side);
    write_line(l.common / picture, "ADDON MAIN" + std::string(side));
    const std::string medals = cd::side_medal_folder(side);
    for (std::string_view name : decoration_files)
      write_line(folder(l.common / medals) / name, "MEDAL " + medals + " " + std::string(name));
  }
  write_line(l.common / "TargDunk.dat", "ADDON TARGDUNK");
  write_line(l.common / "GridDunk.dat", "ADDON GRIDDUNK");
  write_line(l.common / "TarnDunk.str", "ADDON TARNDUNK");
  // The normal targets and grid, which every set-up without the Dunkirk files brings back.
  write_line(l.common / "Targets.dat", "ADDON TARGETS");
  write_line(l.common / "Griddata.dat", "ADDON GRIDDATA");
  // host_seed has no file of this name, so finding it in the host folder shows that the copy of
  // the whole common folder ran.
  write_line(l.common / "Shared01.pic", "ADDON SHARED01");
}

void host_seed(const SampleLayout &l) {
  // Each seeded file names itself as the host's own. A later look at the host folder can then tell
  // a file that was kept from one that was replaced, and a missing one was erased.
  auto seed = [&](std::string_view name) {
    write_line(l.host / name, "HOST-ORIGINAL " + std::string(name));
  };
  // Some names are here to meet an erase: OldDunk.dat falls under *Dunk.*, and the PEXTRA pair
  // under P*.TPC and P*.3DZ.
  for (std::string_view name :
       {cd::host_front_line, cd::host_target_names, std::string_view("Targets.dat"),
        std::string_view("Griddata.dat"), cd::host_briefing, cd::names_file, cd::host_main_picture,
        std::string_view("MainG.pic"), std::string_view("MainF.pic"), std::string_view("MainB.pic"),
        std::string_view("PEXTRA.TPC"), std::string_view("PEXTRA.3DZ"),
        std::string_view("OldDunk.dat"), std::string_view("Sidetxt1.str")})
    seed(name);
  // The host mission files of an earlier mission.
  for (std::string_view name : {"Hngr01.mpc", "Vcg_01.dat", "Miss01.flt", "Outsid01.mpc"})
    seed(name);
  for (const auto &entry : common::skin_tables::distinct_skin_folders()) {
    seed("P" + std::string(entry.folder) + ".TPC");
    seed("P" + std::string(entry.folder) + ".3DZ");
  }
  // Ss, Honor, Am and Mh.wsp also occur among the add-on's decorations, so for these four only the
  // text, HOST-ORIGINAL or MEDAL, shows whose file is there.
  for (std::string_view name : host_decoration_files)
    seed(name);
  write_line(l.savedata / common::career_file::file_name, "HOST-ORIGINAL savedata CareerXX.fil");
}

// The careers saved in the slot folders, and the index that names them.
void saved_careers(const SampleLayout &l, SavedCareers which,
                   const std::vector<CampaignProfile> &campaigns) {
  namespace sc = common::savcar;
  struct Saved {
    int slot;
    std::string_view campaign, pilot;
    int day, rank;
  };
  // Both rows recur unchanged in the set of seven, so slots 2 and 5 hold the same careers in
  // either case.
  constexpr std::array<Saved, 2> two{
      {{2, "CareerGA", "Saved Pilot Two", 12, 3}, {5, "CareerFC", "Saved Pilot Five", 30, 2}}};
  // The days lie around the changes of the move calendar: 29 and 30 on either side of the second
  // player type, 16 the first day at base 2, and 38 the first at base 3.
  constexpr std::array<Saved, 7> seven{{{1, "CareerGB", "Saved Pilot One", 29, 1},
                                        {2, "CareerGA", "Saved Pilot Two", 12, 3},
                                        {3, "CareerBA", "Saved Pilot Three", 16, 4},
                                        {4, "CareerFE", "Saved Pilot Four", 38, 5},
                                        {5, "CareerFC", "Saved Pilot Five", 30, 2},
                                        {6, "CareerBD", "Saved Pilot Six", 1, 0},
                                        {7, "CareerGE", "Saved Pilot Seven", 16, 6}}};
  // Leaves before any folder or index is made, which is the state SavedCareers::none stands for.
  if (which == SavedCareers::none)
    return;
  const std::span<const Saved> saved =
      which == SavedCareers::two ? std::span<const Saved>(two) : std::span<const Saved>(seven);
  // Free slots get their folder too: with two careers, only the folders of slots 2 and 5 receive
  // files and the others stay empty.
  for (int k = 1; k <= sc::slot_count; ++k)
    folder(l.savedata / sc::slot_folder("", k));
  std::vector<int> taken;
  for (const Saved &c : saved) {
    // The profile comes from the shipped campaigns, not from the list passed in; that list goes
    // along as the last argument. Each slot keeps a state file of its own.
    const CareerFiles files =
        consistent_career(shipped_campaign(c.campaign), c.day, c.pilot, c.rank, campaigns);
    const fs::path at = l.savedata / sc::slot_folder("", c.slot);
    write_file(at / sc::career_file, files.career_file);
    write_file(at / sc::target_patches, files.target_patches);
    write_file(at / sc::host_save, files.host_save);
    write_file(at / sc::state_file, files.state_file);
    // Collects slot numbers, not positions in the table: the set of two gives 2 and 5, not 1 and
    // 2.
    taken.push_back(c.slot);
  }
  write_file(l.addon / sc::file_name, saved_career_index(taken));
}

// The built programs under their DOS names, those that exist.
void programs(const SampleLayout &l, const fs::path &from) {
  // Without this, an empty folder joined with "k1" would be the relative path "k1", and programs
  // would be picked up from the current folder.
  if (from.empty())
    return;
  constexpr std::array<std::pair<std::string_view, std::string_view>, 8> names{{
      {"quavmain", "QUAVMAIN.EXE"},
      {"k1", "K1.X$X"},
      {"k2", "K2.X$X"},
      {"k3", "K3.X$X"},
      {"k4", "K4.X$X"},
      {"k5", "K5.X$X"},
      {"k6", "K6.X$X"},
      {"talvorin", "TALVORIN.XEX"},
  }};
  // A program that was not built is passed over without an error, so a partly built set still
  // installs.
  for (const auto &[built, dos_name] : names)
    if (fs::is_regular_file(from / built))
      fs::copy_file(from / built, l.addon / dos_name, fs::copy_options::overwrite_existing);
}

} // namespace

std::string saved_career_index(const std::vector<int> &taken) {
  namespace sc = common::savcar;
  std::string index;
  // Writes four bytes at the 1-based position p, counting up from v: a value of 2 leaves 2, 3, 4,
  // 5. The last of them has index p + 2, so the string must be at least p + 3 long; any gap it
  // grows over is zero.
  auto window = [&](std::int64_t p, int v) {
    if (index.size() < static_cast<std::size_t>(p + 3))
      index.resize(static_cast<std::size_t>(p + 3), '\0');
    for (int i = 0; i < 4; ++i)
      index[p - 1 + i] = static_cast<char>(v + i);
  };
  window(sc::initialised_flag, 1);
  window(sc::saved_career_count, static_cast<int>(taken.size()));
  // Where two windows overlap, the later one replaces the spill of the earlier, so the order of
  // the calls, and of the slots in taken, can change the bytes. An empty list still leaves the
  // flag and a count of 0.
  for (int k : taken)
    window(sc::slot_byte(k), k);
  return index;
}

void make_sample(const fs::path &dir, const SampleParameters &parameters) {
  const SampleLayout l(dir);
  // Existence is tested first because is_empty throws on a missing path. Refusing a filled drive
  // keeps leftovers out of the tree; a run that throws halfway removes nothing, so its folder must
  // be emptied before the next try.
  if (fs::exists(l.drive_c) && !fs::is_empty(l.drive_c))
    throw std::runtime_error(l.drive_c.string() + " exists already and is not empty");
  // Must come first: the later steps write into the host, savedata, add-on and common folders that
  // it makes.
  drive_tree(l);
  state_files(l, parameters.campaigns);
  campaign_files(l, parameters.campaigns);
  day_files(l);
  skin_folders(l);
  common_folder(l);
  host_seed(l);
  saved_careers(l, parameters.saved_careers, parameters.campaigns);
  programs(l, parameters.programs);
}

} // namespace sample
