// Every data file of the sample installation, damaged in turn (missing, empty, cut to half,
// one byte short, random bytes), under each program that reads it on its main path: each
// run ends as a program of the system ends (it waits, starts another program, ends, or
// shows a run-time error report), never with a crash, a hang, an internal error, or a
// write outside the drive's folder. The table of outcomes is printed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "campaign/campaign_manager.h"
#include "careers/career_saves.h"
#include "dos/error.h"
#include "menu/main_menu.h"
#include "noenemy/no_enemy_setting.h"
#include "pathfix/path_fix.h"
#include "prepare/mission_preparation.h"
#include "sample/sample.h"
#include "single/single_missions.h"
#include "skins/skin_editor.h"
#include "tests/support/session.h"
#include "tests/support/test_machine.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// A program on its main path: the keys that take it there from its start, on the sample
// with or without a career in use (one whose last prepared mission has been flown).
struct ProgramPath {
  std::string name;
  dos::Program run;
  std::vector<std::string> keys;
  bool career_in_use = true;
};

const std::vector<ProgramPath> &programs() {
  static const std::vector<ProgramPath> table = {
      {"QUAVMAIN", menu::run, {"c", "b", "q", "x"}},
      {"K1 new", campaign::run, {"g", " ", "1", "\r", "Hans", "\r", "3", "4", "y", "x"}, false},
      {"K1 on", campaign::run, {"c", "y", "x", "x"}},
      {"TALVORIN", prepare::run, {"x", "x"}},
      {"K2", single::run, {"2", "8", "/", "0", "5", "/", "4", "0", "\r", "b", "c", "y", "r", "x"}},
      {"K3", careers::run, {" ", "s", " ", "l", "1", "y", "x", "x"}},
      {"K4", noenemy::run, {"y", "6", "x"}},
      {"K5", skins::run, {"a", "\r", "y", "4", "\r", "z", "\r", "x"}},
      {"K6", pathfix::run, {"y", "y", "y", "y", "y", "x", "x"}},
  };
  return table;
}

// A file or folder of the installation, below the host folder, and the programs that read
// it on their main paths.
struct DataFile {
  std::string path;
  std::vector<std::string> readers;
};

const std::vector<std::string> every_program = {"QUAVMAIN", "K1 new", "K1 on", "TALVORIN", "K2",
                                                "K3",       "K4",     "K5",    "K6"};
const std::vector<std::string> career_readers = {"K1 on", "TALVORIN", "K3"};

const std::vector<DataFile> data_files = {
    {"K40/ListOR.fil", every_program},
    {"K40/TPN.FIL", {"K1 new", "K1 on", "K2", "K3", "K4", "K5", "K6"}},
    {"K40/TALVORIN.fil", {"TALVORIN", "K2", "K5"}},
    {"K40/Savcar.fil", {"K3"}},
    {"K40/CareerGA.fil", {"K1 new"}},
    {"K40/CareerGA.sve", {"K1 new"}},
    {"K40/CareerGA.tgt", {"K1 new", "K1 on"}},
    {"K40/PLANESGA.fil", {"K1 new", "K1 on"}},
    {"K40/Tarbase.fil", {"K1 new", "K1 on"}},
    {"K40/common/airfield.dat", {"K1 new", "K1 on"}},
    {"K40/CareerXX.fil", career_readers},
    {"K40/CareerXX.sve", career_readers},
    {"K40/CareerXX.tgt", {"K1 on"}},
    {"K40/Plane.fil", {"TALVORIN"}},
    {"savedata/CareerXX.sve", career_readers},
    {"K40/HURR/1", {"TALVORIN", "K2"}},
    {"K40/common/German~1", {"K1 new", "K1 on"}},
};

struct Fault {
  const char *name;
  std::function<void(const fs::path &)> apply;
};

void resize_to(const fs::path &file, std::uintmax_t size) {
  if (fs::is_regular_file(file))
    fs::resize_file(file, size);
}

const std::vector<Fault> faults = {
    {"missing", [](const fs::path &p) { fs::remove_all(p); }},
    {"empty",
     [](const fs::path &p) {
       if (fs::is_directory(p))
         for (const auto &e : fs::directory_iterator(p))
           fs::remove_all(e.path());
       else
         resize_to(p, 0);
     }},
    {"half",
     [](const fs::path &p) { resize_to(p, fs::is_regular_file(p) ? fs::file_size(p) / 2 : 0); }},
    {"short 1",
     [](const fs::path &p) {
       if (fs::is_regular_file(p) && fs::file_size(p) > 0)
         resize_to(p, fs::file_size(p) - 1);
     }},
    {"random",
     [](const fs::path &p) {
       if (!fs::is_regular_file(p))
         return;
       std::mt19937 random(12345);
       std::string bytes(fs::file_size(p), '\0');
       for (char &b : bytes)
         b = static_cast<char>(random());
       write_host_file(p, bytes);
     }},
};

std::set<std::string> listing(const fs::path &folder) {
  std::set<std::string> names;
  for (const auto &entry : fs::recursive_directory_iterator(folder))
    names.insert(entry.path().lexically_relative(folder).string());
  return names;
}

// CareerGA prepared on day 3 and flown, as K1 leaves it and the host then.
void career_in_use(const fs::path &dir, const sample::SampleLayout &l) {
  const auto files = sample::consistent_career(sample::shipped_campaign("CareerGA"), 3,
                                               "Hans Muster", 2, sample::shipped_campaigns());
  sample::install_career(l, files);
  write_host_file(l.addon / "Plane.fil", std::string(64, '\x05'));
  sample::fly_mission(dir);
}

// Runs in a child process: lays out the sample, damages the file, runs the program, and
// writes how it ended to the pipe.
[[noreturn]] void run_cell(const ProgramPath &program, const DataFile &file, const Fault &fault,
                           int out) {
  std::string outcome;
  try {
    TempDrives drives;
    sample::SampleParameters parameters;
    parameters.saved_careers = sample::SavedCareers::two;
    sample::make_sample(drives.base(), parameters);
    const sample::SampleLayout layout(drives.base());
    if (program.career_in_use)
      career_in_use(drives.base(), layout);
    for (const char *name : {"QUAVMAIN.EXE", "K1.X$X", "K2.X$X", "K3.X$X", "K4.X$X", "K5.X$X",
                             "K6.X$X", "TALVORIN.XEX"}) {
      write_host_file(layout.addon / name, "#!/bin/sh\n");
      fs::permissions(layout.addon / name, fs::perms::owner_all);
    }
    const fs::path outside = drives.base() / "outside";
    fs::create_directories(outside);
    write_host_file(outside / "keep.txt", "keep");
    fault.apply(layout.host / file.path);
    auto m = drives.machine("\\PROGRA~1\\MICROP~1\\QUAV40\\K40");
    for (const std::string &key : program.keys)
      m->press(key);
    const Outcome o = run_one(*m, program.run);
    switch (o.kind) {
    case Outcome::started:
      outcome = "to " + o.started_name.substr(o.started_name.rfind('\\') + 1);
      outcome = outcome.substr(0, outcome.find('.'));
      break;
    case Outcome::ended:
      outcome = "ends " + std::to_string(o.exit_status);
      break;
    case Outcome::run_time_error:
      outcome = o.exit_status == dos::internal_error ? "INTERNAL"
                                                     : "error " + std::to_string(o.exit_status);
      break;
    case Outcome::waiting_for_keys:
      outcome = "waits";
      if (std::getenv("SWEEP_SCREEN"))
        for (const std::string &row : screen_rows(m->screen()))
          if (!row.empty())
            outcome += "\n" + row;
      break;
    }
    if (listing(drives.base()).count("keep.txt") ||
        listing(outside) != std::set<std::string>{"keep.txt"} ||
        read_host_file(outside / "keep.txt") != "keep")
      outcome = "OUTSIDE WRITE";
    for (const auto &e : fs::directory_iterator(drives.base()))
      if (e.path().filename() != "C" && e.path().filename() != "outside")
        outcome = "OUTSIDE WRITE";
  } catch (const std::exception &e) {
    outcome = std::string("EXCEPTION ") + e.what();
  } catch (...) {
    outcome = "EXCEPTION";
  }
  const ssize_t written = write(out, outcome.data(), outcome.size());
  _exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
}

// A cell under way: the child that runs it and the pipe it reports on.
struct RunningCell {
  pid_t child;
  int report;
};

RunningCell start_cell(const ProgramPath &program, const DataFile &file, const Fault &fault) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0)
    std::abort();
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    alarm(20); // a hang ends the child by SIGALRM
    run_cell(program, file, fault, pipe_ends[1]);
  }
  close(pipe_ends[1]);
  return {child, pipe_ends[0]};
}

// How the cell ended, from the child's report, its signal or its time limit.
std::string finish_cell(const RunningCell &cell) {
  std::string report;
  char buffer[256];
  for (ssize_t n; (n = read(cell.report, buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(n));
  close(cell.report);
  int status = 0;
  waitpid(cell.child, &status, 0);
  if (WIFSIGNALED(status))
    return WTERMSIG(status) == SIGALRM ? "HANG"
                                       : std::string("CRASH ") + strsignal(WTERMSIG(status));
  return report.empty() ? "NO REPORT" : report;
}

bool is_failure(const std::string &outcome) {
  return outcome.empty() || std::isupper(static_cast<unsigned char>(outcome[0]));
}

TEST(FaultSweep, EveryDamagedFileEndsEveryProgramAsAProgramEnds) {
  // Every cell, as many at a time as the machine has cores.
  struct Cell {
    const DataFile *file;
    const Fault *fault;
    const ProgramPath *program;
    std::string outcome = "-";
  };
  std::vector<Cell> cells;
  for (const DataFile &file : data_files)
    for (const Fault &fault : faults)
      for (const ProgramPath &p : programs())
        cells.push_back({&file, &fault, &p});
  std::vector<std::pair<Cell *, RunningCell>> running;
  const auto finish_oldest = [&] {
    running.front().first->outcome = finish_cell(running.front().second);
    running.erase(running.begin());
  };
  for (Cell &c : cells) {
    if (std::find(c.file->readers.begin(), c.file->readers.end(), c.program->name) ==
        c.file->readers.end())
      continue;
    if (running.size() >= std::max(2u, std::thread::hardware_concurrency()))
      finish_oldest();
    running.emplace_back(&c, start_cell(*c.program, *c.file, *c.fault));
  }
  while (!running.empty())
    finish_oldest();

  std::ostringstream table;
  table << std::left << std::setw(24) << "file" << std::setw(9) << "fault";
  for (const ProgramPath &p : programs())
    table << std::setw(12) << p.name;
  for (const Cell &c : cells) {
    if (c.program == &programs().front())
      table << "\n"
            << std::setw(24) << c.file->path.substr(c.file->path.starts_with("K40/") ? 4 : 0)
            << std::setw(9) << c.fault->name;
    table << std::setw(12) << c.outcome;
    EXPECT_FALSE(is_failure(c.outcome))
        << c.program->name << " on " << c.file->path << " " << c.fault->name << ": " << c.outcome;
  }
  std::cout << table.str() << "\n";
}

} // namespace
