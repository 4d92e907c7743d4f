// The campaign manager killed (SIGKILL) at a sweep of moments while it prepares the next
// mission, and the mission preparation killed while it copies the skins; then the system is
// run again from the main menu. After every kill no file that a COPY writes is cut short
// (each is its old or its new file), no temporary file shows through DIR or a name, and the
// run from the main menu continues the career and leaves a valid host save.
//
// The moments are counted in changes to the file system (every write, rename, erase), the
// same on any machine: each kill lands right before the k-th change of a run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "campaign/campaign_manager.h"
#include "common/campaign_data.h"
#include "common/career_file.h"
#include "common/host_save.h"
#include "common/tpn.h"
#include "dos/error.h"
#include "dos/folder_listing.h"
#include "dos/names.h"
#include "dos/shell.h"
#include "menu/main_menu.h"
#include "prepare/mission_preparation.h"
#include "sample/sample.h"
#include "tests/interrupted/file_change_tracer.h"
#include "tests/support/session.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
namespace cd = common::campaign_data;
namespace cf = common::career_file;
namespace hs = common::host_save;
using interrupted::ChangeKind;
using interrupted::FileChange;
using testing_support::read_host_file;
using Problems = std::vector<std::string>;

constexpr std::string_view addon_dos_folder = "\\PROGRA~1\\MICROP~1\\QUAV40\\K40";

// An installation where the career CareerGA has had its first mission prepared and flown,
// every file as the programs and the host left it.
struct Installation {
  testing_support::TempDrives drives;
  sample::SampleLayout layout{drives.base()};
  fs::path drive_c = layout.drive_c;
  std::string relative(const fs::path &p) const { return p.lexically_relative(drive_c).string(); }

  Installation() {
    sample::SampleParameters parameters;
    parameters.campaigns = {sample::shipped_campaign("CareerGA")}; // the others only cost time
    sample::make_sample(drives.base(), parameters);
    install_programs();
    auto m = machine();
    m->press("a");
    m->type("g 1\r");
    m->type("Hans\r");
    m->type("34y q");
    if (run_from_main_menu(*m) != 0)
      throw std::runtime_error("no career to start from");
    sample::fly_mission(drives.base());
  }

  // The three programs of a campaign mission under their DOS names: linked where the file
  // system allows, as a sweep installs them hundreds of times.
  void install_programs() const {
    const fs::path bin = std::getenv("BIN_DIR") ? std::getenv("BIN_DIR") : "bin";
    for (const auto &[built, dos_name] :
         {std::pair{"quavmain", "QUAVMAIN.EXE"}, std::pair{"k1", "K1.X$X"},
          std::pair{"talvorin", "TALVORIN.XEX"}}) {
      std::error_code linked;
      fs::create_hard_link(bin / built, layout.addon / dos_name, linked);
      if (linked)
        fs::copy_file(bin / built, layout.addon / dos_name);
    }
  }

  std::unique_ptr<testing_support::TestMachine> machine() {
    return drives.machine(std::string(addon_dos_folder));
  }

  static int run_from_main_menu(testing_support::TestMachine &m) {
    const testing_support::ProgramTable programs{
        {"QUAVMAIN.EXE", menu::run}, {"K1.X$X", campaign::run}, {"TALVORIN.XEX", prepare::run}};
    return testing_support::run_session(m, programs, menu::run);
  }

  // The campaign manager as a real process, with the keys that continue the career and go
  // on through the mission preparation to the main menu's Q.
  interrupted::ChildRun continue_career(std::optional<std::size_t> kill_before) const {
    return interrupted::run_traced(
        {.file = layout.addon / "K1.X$X",
         .working_folder = layout.addon,
         .argv0 = "K1.X$X",
         .environment = {"DOS_DRIVE_C=" + drive_c.string(), "DOS_TURN_NS=0",
                         // the leak checker stops the process with ptrace, which a traced
                         // process cannot
                         "ASAN_OPTIONS=detect_leaks=0"},
         .keys = "cy q"},
        kill_before);
  }
};

// The files of the folders that the programs write (host, savedata and add-on folder, not
// their subfolders) by their paths below drive C, and the copies' temporary files anywhere.
struct Tree {
  std::map<std::string, std::string> files;
  std::vector<fs::path> temporaries;
};

std::string content_of(const fs::path &file) {
  std::string bytes;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  char buffer[65536];
  for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(n));
  if (fd >= 0)
    ::close(fd);
  return bytes;
}

Tree tree_of(const Installation &inst) {
  Tree t;
  for (const auto &e : fs::recursive_directory_iterator(inst.drive_c))
    if (dos::is_temporary_copy_name(e.path().filename().string()))
      t.temporaries.push_back(e.path());
  for (const fs::path &folder : {inst.layout.host, inst.layout.savedata, inst.layout.addon})
    for (const auto &e : fs::directory_iterator(folder))
      if (e.is_regular_file() && !dos::is_temporary_copy_name(e.path().filename().string()))
        t.files[inst.relative(e.path())] = content_of(e.path());
  return t;
}

const std::vector<std::string> byte_files = {"CareerXX.fil", "CareerXX.sve", "Plane.fil", "TPN.FIL",
                                             "ListOR.fil"};

// What a complete run did, to judge the files of a killed one by.
struct Census {
  std::vector<FileChange> changes;
  std::set<std::string> copy_targets, removed; // paths below drive C
  Tree before, after;
  // The add-on's files by upper-case name: what a copy that keeps a file's name brings.
  std::multimap<std::string, std::string> addon_files;
};

Census take_census(Installation &inst) {
  Census c;
  c.before = tree_of(inst);
  const interrupted::ChildRun run = inst.continue_career(std::nullopt);
  if (run.exit_status != 0)
    throw std::runtime_error("the uninterrupted run ended with " + std::to_string(run.exit_status));
  c.changes = run.changes;
  for (const FileChange &change : c.changes) {
    if (change.kind == ChangeKind::rename)
      c.copy_targets.insert(inst.relative(change.path));
    if (change.kind == ChangeKind::remove)
      c.removed.insert(inst.relative(change.path));
  }
  c.after = tree_of(inst);
  // A file the run changed is a copy's target too, however the copy was written.
  for (const auto &[path, content] : c.after.files)
    if (!c.before.files.count(path) || c.before.files.at(path) != content)
      c.copy_targets.insert(path);
  for (const auto &e : fs::recursive_directory_iterator(inst.layout.addon))
    if (e.is_regular_file())
      c.addon_files.emplace(dos::upper_case(e.path().filename().string()), content_of(e.path()));
  return c;
}

// Each file is as it was, erased by the run, or whole: a copy's target holds the file that
// the run leaves there, or a file of the add-on folder of its name (a skin of any subfolder,
// a picture that a later command erases), or, for the savedata copy of the host save, the
// working copy it is copied from. Files patched byte by byte are the rerun's to judge, but
// never lose their length.
Problems whole_files(const Census &c, const Installation &inst, const Tree &now) {
  Problems problems;
  const std::string working_copy = inst.relative(inst.layout.addon / "CareerXX.sve");
  const std::string savedata_copy = inst.relative(inst.layout.savedata / "CareerXX.sve");
  std::set<std::string> paths;
  for (const Tree *t : {&c.before, &now})
    for (const auto &[path, content] : t->files)
      paths.insert(path);
  for (const std::string &path : paths) {
    const auto old = c.before.files.find(path), current = now.files.find(path);
    const bool was = old != c.before.files.end(), is = current != now.files.end();
    if (was == is && (!is || old->second == current->second))
      continue;
    if (fs::path(path).parent_path() == fs::path(working_copy).parent_path() &&
        std::find(byte_files.begin(), byte_files.end(), fs::path(path).filename()) !=
            byte_files.end()) {
      if (path == working_copy && (!is || current->second.size() != old->second.size()))
        problems.push_back(path + ": the working copy lost its length");
      continue;
    }
    if (!is) {
      if (!c.removed.count(path) && c.after.files.count(path))
        problems.push_back(path + ": gone, though the run erases it nowhere");
      continue;
    }
    if (!c.copy_targets.count(path)) {
      problems.push_back(path + ": changed, though nothing is copied onto it");
      continue;
    }
    std::vector<const std::string *> whole;
    if (auto done = c.after.files.find(path); done != c.after.files.end())
      whole.push_back(&done->second);
    if (path == savedata_copy && now.files.count(working_copy))
      whole.push_back(&now.files.at(working_copy));
    // A copy that keeps the file's name: a skin, a medal file, a file of the common folder.
    const auto [first, last] =
        c.addon_files.equal_range(dos::upper_case(fs::path(path).filename().string()));
    for (auto source = first; source != last; ++source)
      whole.push_back(&source->second);
    if (std::none_of(whole.begin(), whole.end(),
                     [&](const std::string *w) { return *w == current->second; }))
      problems.push_back(path + ": half-written, " + std::to_string(current->second.size()) +
                         " bytes, neither its old file nor its new one");
  }
  return problems;
}

// What DIR /W shows of a folder (names and totals; no dates, which moving a file out of the
// folder would change), its free space apart.
std::vector<std::string> dir_lines(const Installation &inst, const std::string &dos_folder) {
  struct Capture : dos::ShellOutput {
    std::vector<std::string> lines;
    void write_line(std::string_view text) override {
      if (text.find("bytes free") == text.npos)
        lines.emplace_back(text);
    }
  } capture;
  const dos::Drives drives({{'C', inst.drive_c}}, 'C', "");
  dos::CommandInterpreter(drives, capture).run("DIR " + dos_folder + " /W");
  return capture.lines;
}

// A temporary file that a killed copy left shows neither in DIR nor under its name.
Problems hidden_temporaries(const Installation &inst, const Tree &now) {
  Problems problems;
  const std::map<fs::path, std::string> dos_folders = {
      {inst.layout.host, std::string(sample::host_folder_path)},
      {inst.layout.savedata, std::string(sample::savedata_folder_path)},
      {inst.layout.addon, std::string(sample::addon_folder_path)}};
  for (const fs::path &temporary : now.temporaries) {
    const auto folder = dos_folders.find(temporary.parent_path());
    if (folder == dos_folders.end()) {
      problems.push_back(temporary.filename().string() + ": left where no copy goes");
      continue;
    }
    const std::vector<std::string> with = dir_lines(inst, folder->second);
    const fs::path aside = inst.drives.base() / "aside";
    fs::rename(temporary, aside);
    const std::vector<std::string> without = dir_lines(inst, folder->second);
    fs::rename(aside, temporary);
    if (with != without)
      problems.push_back(inst.relative(temporary) + ": DIR shows it");
    const dos::Drives drives({{'C', inst.drive_c}}, 'C', "");
    const std::string name = folder->second + temporary.filename().string();
    if (testing_support::run_time_error_of([&] { drives.resolve(name); }) != dos::bad_file_name)
      problems.push_back(inst.relative(temporary) + ": a name names it");
  }
  return problems;
}

int byte_of(const std::string &file, std::int64_t p) {
  return p <= static_cast<std::int64_t>(file.size()) ? static_cast<unsigned char>(file[p - 1]) : -1;
}

// The host save of a prepared mission: both copies equal and of the template's length, the
// prepared day's date, squadron and day bytes, the airfield image, the host save block with
// the AI aircraft of Plane.fil, and the host files of that day.
Problems valid_host_save(const Installation &inst, int flown_day) {
  Problems problems;
  const auto &l = inst.layout;
  const std::string save = read_host_file(l.addon / "CareerXX.sve");
  const std::string career = read_host_file(l.addon / "CareerXX.fil");
  const std::string tpn = read_host_file(l.addon / "TPN.FIL");
  const std::string plane = read_host_file(l.addon / "Plane.fil");
  auto expect = [&](bool ok, const std::string &what) {
    if (!ok)
      problems.push_back("host save: " + what);
  };
  expect(static_cast<std::int64_t>(save.size()) == sample::host_save_template_size,
         std::to_string(save.size()) + " bytes");
  expect(read_host_file(l.savedata / "CareerXX.sve") == save, "the two copies differ");
  const int d = byte_of(career, cf::current_day_index);
  expect(d > flown_day && d <= cf::day_record_count, "day " + std::to_string(d) + " prepared");
  if (!problems.empty())
    return problems;
  auto record = [&](int b, std::size_t n) {
    return career.substr(static_cast<std::size_t>(cf::day_record_byte(d, b) - 1), n);
  };
  auto at = [&](std::int64_t p, std::size_t n) {
    return save.substr(static_cast<std::size_t>(p - 1), n);
  };
  expect(byte_of(career, cf::mission_flag_position(d)) == 0, "the day's flag is not consumed");
  expect(at(hs::mission_date, 4) == record(cf::day_date, 4), "mission date");
  expect(at(hs::squadron_block, 7) == record(cf::squadron_block, 7), "squadron block");
  expect(at(hs::prepared_day_bytes, 3) == record(cf::host_bytes, 3), "positions 46..48");
  expect(byte_of(save, hs::rank_index_copy) == byte_of(save, hs::rank_index), "position 38");
  expect(at(hs::pilot_name, 8) == std::string("Hans\0\0\0\0", 8), "pilot name");
  expect(at(hs::mission_cleared, 72) == std::string(72, '\0'), "149162..149233");
  expect(at(hs::airfield_image, 7131) ==
             read_host_file(l.common / "airfield.dat") + std::string(3, '\0'),
         "airfield image");
  std::string block = tpn.substr(common::tpn::host_save_block - 1, 1056);
  for (int j = 1; j <= hs::ai_aircraft_slot_count; ++j) {
    const int type = byte_of(plane, cd::plane_choice::ai_slot(j));
    expect(byte_of(save, hs::ai_aircraft_slot(j)) == type, "AI slot " + std::to_string(j));
    block[static_cast<std::size_t>(hs::ai_aircraft_slot(j) - hs::host_save_block)] =
        static_cast<char>(type);
  }
  expect(at(hs::host_save_block, 1056) == block, "host save block");
  expect(read_host_file(l.host / "Frntline.dat") ==
             read_host_file(l.addon / cd::front_line_file(d)),
         "Frntline.dat of another day");
  expect(read_host_file(l.host / "P109E.TPC") == "SKIN 109E 2\r\n", "the player's skin");
  return problems;
}

// What one kill moment gave: the temporary files the kill left, the day the rerun prepared,
// and every problem found.
struct MomentResult {
  std::size_t k = 0, temporaries = 0;
  int prepared_day = 0;
  Problems problems;
};

// A moment's result as a worker sends it: a line of numbers, a line per problem, a blank line.
std::string to_text(const MomentResult &r) {
  std::string t = std::to_string(r.k) + " " + std::to_string(r.temporaries) + " " +
                  std::to_string(r.prepared_day) + "\n";
  for (const std::string &p : r.problems)
    t += p + "\n";
  return t + "\n";
}

std::vector<MomentResult> from_text(const std::string &text) {
  std::vector<MomentResult> results;
  std::istringstream in(text);
  for (MomentResult r; in >> r.k >> r.temporaries >> r.prepared_day; r = {}) {
    in.ignore(1);
    for (std::string line; std::getline(in, line) && !line.empty();)
      r.problems.push_back(line);
    results.push_back(std::move(r));
  }
  return results;
}

// Puts the folders that the programs write back as they were, rewriting files in place, so
// that every entry keeps the short name it had; the next moment starts from the same files.
Problems restore(const Installation &inst, const Tree &start) {
  for (const fs::path &folder : {inst.layout.host, inst.layout.savedata, inst.layout.addon})
    for (const auto &e : fs::directory_iterator(folder))
      if (!e.is_directory() && !start.files.count(inst.relative(e.path())))
        fs::remove(e.path());
  for (const auto &[path, content] : start.files)
    if (content_of(inst.drive_c / path) != content)
      testing_support::write_host_file(inst.drive_c / path, content);
  const Tree now = tree_of(inst);
  if (now.files != start.files || !now.temporaries.empty())
    return {"the installation could not be put back for the next moment"};
  return {};
}

// One kill moment: the run killed right before change k, then the run from the main menu.
MomentResult kill_and_rerun(Installation &inst, std::size_t k, const Census &census) {
  MomentResult result;
  result.k = k;
  Problems &problems = result.problems;
  const interrupted::ChildRun run = inst.continue_career(k);
  if (!run.killed || run.changes.size() != k)
    problems.push_back("not killed at its moment: " + std::to_string(run.changes.size()) +
                       " changes, exit " + std::to_string(run.exit_status));
  const Tree now = tree_of(inst);
  result.temporaries = now.temporaries.size();
  for (const Problems &more : {whole_files(census, inst, now), hidden_temporaries(inst, now)})
    problems.insert(problems.end(), more.begin(), more.end());

  auto m = inst.machine();
  const std::map<std::string, std::string> screen_of_key = {
      {"y", " Continue ? <Y/N>"},
      {" ", "  A new mission of the current campaign is now ready to be played"}};
  m->keys().on_key = [&](const std::string &key) {
    const std::vector<std::string> rows = testing_support::screen_rows(m->screen());
    const auto wanted = screen_of_key.find(key);
    if (wanted != screen_of_key.end() &&
        std::find(rows.begin(), rows.end(), wanted->second) == rows.end())
      problems.push_back("rerun: \"" + key + "\" pressed where \"" + wanted->second +
                         "\" was not shown");
  };
  m->type("acy q");
  const int status = Installation::run_from_main_menu(*m);
  if (status != 0 || !m->keys().keys.empty())
    problems.push_back("rerun from the main menu ended with " + std::to_string(status) + ", " +
                       std::to_string(m->keys().keys.size()) + " keys left");
  const Problems save = valid_host_save(inst, 1);
  problems.insert(problems.end(), save.begin(), save.end());
  result.prepared_day =
      byte_of(read_host_file(inst.layout.addon / "CareerXX.fil"), cf::current_day_index);
  if (const Tree after = tree_of(inst); !after.temporaries.empty())
    problems.push_back("rerun: " + inst.relative(after.temporaries.front()) + " still there");
  return result;
}

// A worker's moments on one installation of its own, put back after each.
std::string run_moments(const std::vector<std::size_t> &moments, const Census &census) {
  Installation inst;
  const Tree start = tree_of(inst);
  std::string text;
  for (std::size_t k : moments) {
    MomentResult result;
    try {
      result = kill_and_rerun(inst, k, census);
    } catch (const std::exception &e) {
      result.k = k;
      result.problems.push_back(std::string("exception: ") + e.what());
    }
    const Problems back = restore(inst, start);
    result.problems.insert(result.problems.end(), back.begin(), back.end());
    text += to_text(result);
    if (!back.empty())
      break;
  }
  return text;
}

std::string describe(const FileChange &change, std::size_t k) {
  static const char *const programs[] = {"K1", "TALVORIN", "QUAVMAIN"};
  static const char *const kinds[] = {"byte write", "copy write", "rename",
                                      "erase",      "MD",         "truncate"};
  std::ostringstream s;
  s << programs[std::min(change.program, 2)] << " killed before change " << k << " ("
    << kinds[static_cast<int>(change.kind)];
  if (!change.path.empty())
    s << " " << change.path.filename().string();
  s << ")";
  return s.str();
}

// The moments of one program: before each write and rename of its copies, before every
// erase_stride-th erase, and before byte_writes of its byte writes spread evenly.
std::vector<std::size_t> kill_moments(const Census &c, int program, std::size_t erase_stride,
                                      std::size_t byte_writes) {
  std::vector<std::size_t> moments, writes;
  std::size_t erases = 0;
  for (std::size_t k = 0; k < c.changes.size(); ++k) {
    if (c.changes[k].program != program)
      continue;
    if (c.changes[k].kind == ChangeKind::byte_write)
      writes.push_back(k);
    else if (c.changes[k].kind != ChangeKind::remove || erases++ % erase_stride == 0)
      moments.push_back(k);
  }
  for (std::size_t i = 0; i < byte_writes && i < writes.size(); ++i)
    moments.push_back(writes[i * writes.size() / std::min(byte_writes, writes.size())]);
  std::sort(moments.begin(), moments.end());
  moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
  return moments;
}

// Deals the moments out to one worker process per core, each on an installation of its
// own, and prints what the sweep covered.
void sweep(const Census &census, const std::vector<std::size_t> &moments) {
  const std::size_t workers =
      std::min<std::size_t>(moments.size(), std::max(2u, std::thread::hardware_concurrency()));
  struct Worker {
    pid_t child;
    int report;
  };
  std::vector<Worker> running;
  for (std::size_t w = 0; w < workers; ++w) {
    std::vector<std::size_t> share;
    for (std::size_t i = w; i < moments.size(); i += workers)
      share.push_back(moments[i]);
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe_ends[0]);
      ::alarm(240); // a hang ends the worker by SIGALRM
      std::string text;
      try {
        text = run_moments(share, census);
      } catch (const std::exception &e) {
        text = "0 0 0\nexception: " + std::string(e.what()) + "\n\n";
      }
      const bool sent =
          ::write(pipe_ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
      ::_exit(sent ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    running.push_back({child, pipe_ends[0]});
  }

  std::vector<MomentResult> results;
  for (const Worker &w : running) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(w.report, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(n));
    ::close(w.report);
    int status = 0;
    ::waitpid(w.child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "a worker ended without its report (status " << status << ")";
    for (MomentResult &r : from_text(text))
      results.push_back(std::move(r));
  }
  EXPECT_EQ(results.size(), moments.size()) << "moments without a result";

  std::size_t failed = 0, left_temporaries = 0;
  std::map<int, std::size_t> prepared_days;
  for (const MomentResult &r : results) {
    left_temporaries += r.temporaries > 0;
    ++prepared_days[r.prepared_day];
    if (r.problems.empty())
      continue;
    ++failed;
    std::string lines;
    for (const std::string &p : r.problems)
      lines += "\n  " + p;
    ADD_FAILURE() << describe(census.changes.at(r.k), r.k) << lines;
  }
  std::cout << moments.size() << " kill moments among " << census.changes.size()
            << " changes of the whole run; " << left_temporaries
            << " kills left a temporary file; the rerun prepared";
  for (const auto &[day, count] : prepared_days)
    std::cout << " day " << day << " " << count << "x";
  std::cout << "; " << failed << " moments failed\n";
}

class InterruptedRuns : public ::testing::Test {
protected:
  void SetUp() override {
    if (!interrupted::tracing_available())
      GTEST_SKIP() << "this machine lets no process trace its child's system calls";
    census_ = take_census(inst_);
    ASSERT_FALSE(census_.changes.empty());
  }
  Installation inst_;
  Census census_;
};

TEST_F(InterruptedRuns, CampaignManagerKilledWhilePreparingTheNextMission) {
  sweep(census_, kill_moments(census_, 0, 1, 40));
}

TEST_F(InterruptedRuns, MissionPreparationKilledWhileCopyingTheSkins) {
  sweep(census_, kill_moments(census_, 1, 5, 0));
}

} // namespace
