// One mission prepared in continue mode after a flown mission, on the sample installation,
// from the continue key to the start of the mission preparation program, with the pauses
// at 0; beside it, cp -r of the files that the preparation reads and writes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "campaign/step.h"
#include "common/startup.h"
#include "sample/sample.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// A sample installation with a career prepared on day 15 and flown, made once: each run
// starts from a copy of it.
class FlownCareer {
public:
  FlownCareer() : drives_(), layout_(drives_.base()) {
    sample::make_sample(drives_.base());
    const auto files = sample::consistent_career(sample::shipped_campaign("CareerGA"), 15,
                                                 "Hans Test", 2, sample::shipped_campaigns());
    sample::install_career(layout_, files);
    write_host_file(layout_.addon / "TALVORIN.XEX", "#!/bin/sh\n");
    fs::permissions(layout_.addon / "TALVORIN.XEX", fs::perms::owner_all);
    sample::fly_mission(drives_.base());
  }
  std::unique_ptr<TestMachine> machine() const {
    return const_cast<TempDrives &>(drives_).machine("\\Progra~1\\Microp~1\\QUAV40\\K40");
  }
  const sample::SampleLayout &layout() const { return layout_; }

private:
  TempDrives drives_;
  sample::SampleLayout layout_;
};

const FlownCareer &flown_career() {
  static const FlownCareer career;
  return career;
}

// The files a preparation changes, put back before each run. (A copy of the whole tree
// would make its folders anew, in another order, and so give them other short names.)
struct ChangedFiles {
  explicit ChangedFiles(const sample::SampleLayout &l)
      : paths{l.addon / "CareerXX.fil", l.addon / "CareerXX.sve", l.savedata / "CareerXX.sve",
              l.addon / "ListOR.fil", l.addon / "TPN.FIL"},
        plane(l.addon / "Plane.fil") {
    for (const fs::path &p : paths)
      bytes.push_back(read_host_file(p));
  }
  void put_back() const {
    for (std::size_t i = 0; i < paths.size(); ++i)
      write_host_file(paths[i], bytes[i]);
    fs::remove(plane);
  }
  std::vector<fs::path> paths;
  std::vector<std::string> bytes;
  fs::path plane;
};

void preparation(benchmark::State &state) {
  const FlownCareer &source = flown_career();
  const ChangedFiles changed(source.layout());
  for (auto _ : state) {
    state.PauseTiming();
    changed.put_back();
    auto machine = source.machine();
    machine->type("y "); // the continue key and the notice's key
    state.ResumeTiming();
    try {
      const common::Startup startup = common::k1_startup(*machine);
      campaign::continue_entry(*machine, startup, "TARNAMGA.fil");
    } catch (const ProgramStarted &) {
    }
  }
}

// The files one preparation opens or copies, as paths below the installation's host folder.
std::vector<fs::path> files_read_and_written(const sample::SampleLayout &l) {
  std::vector<fs::path> files;
  for (const char *name :
       {"CareerXX.fil", "CareerXX.sve", "CareerXX.tgt", "ListOR.fil", "TPN.FIL", "PLANESGA.fil",
        "Tarbase.fil", "TARNA2GA.fil", "Frntli10.dat", "BRIEFXXB.STR", "Dnames.str", "common"})
    files.push_back(l.addon / name);
  for (const auto &entry : fs::directory_iterator(l.addon))
    if (entry.path().extension() == ".G$$")
      files.push_back(entry.path());
  return files;
}

void cp_r(benchmark::State &state) {
  const FlownCareer &source = flown_career();
  TempDrives drives;
  const fs::path target = drives.drive('C') / "copy";
  std::string command = "cp -r";
  for (const fs::path &file : files_read_and_written(source.layout()))
    command += " '" + file.string() + "'";
  command += " '" + target.string() + "' && cp -r '" +
             (source.layout().savedata / "CareerXX.sve").string() + "' '" +
             (target / "savedata").string() + "'";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(target);
    fs::create_directories(target / "savedata");
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0)
      state.SkipWithError("cp -r failed");
  }
}

// By the wall clock: cp runs in a child, whose time this process's CPU clock never sees.
BENCHMARK(preparation)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(cp_r)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
