#pragma once
// What the cases share: one sample installation for the whole run, machines on it, plain
// descriptors for the raw side, processes, and the timing of both sides of a case in turns.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sample/sample.h"
#include "tests/support/test_machine.h"

namespace bench {

// What a case must reach: the stand-in within `ratio` times the raw side, or under
// `milliseconds` whatever the raw side takes.
struct Target {
  double ratio = 0;
  double milliseconds = 0;
};

// One case: the stand-in and the raw calls doing the same work. items: how many units
// (files, windows) one run of a side handles, for the per-unit figures.
struct Pair {
  std::string name;
  Target target;
  int items = 1;
};
// Slow cases give a fixed count of turns; the others take as many as a fifth of a second
// of each side allows.
void register_pair(const Pair &pair, const std::function<void(benchmark::State &)> &run,
                   int turns = 0);
const std::vector<Pair> &pairs();

// The body of a case: the two sides in turns, each turn one batch of the stand-in and one
// of the raw side, so both meet the same load; the median batch of each side is reported
// (divided by `per_batch`, the operations a batch makes). A side gives the seconds it took,
// or nothing when a batch times itself.
using Batch = std::function<double()>;
void side_by_side(benchmark::State &state, const Batch &stand_in, const Batch &raw,
                  int per_batch = 1);
// Runs f and gives the seconds it took.
double timed(const std::function<void()> &f);
// A batch of `count` calls of op(i), i counting on from batch to batch.
Batch batch_of(int count, std::function<void(int)> op);

void register_byte_cases();
void register_folder_cases();
void register_start_case();

// The sample installation as drive C, a scratch drive D beside it; made on first use.
struct Installation {
  testing_support::TempDrives drives;
  sample::SampleLayout layout{drives.base()};
  std::filesystem::path drive_d;
  Installation();
};
Installation &installation();

// The add-on folder as every program reaches it, with its final backslash.
inline const std::string addon_folder = std::string(sample::addon_folder_path);

// A machine whose current folder is the add-on folder, as the programs run.
std::unique_ptr<testing_support::TestMachine> addon_machine();

// The folder this executable lies in, where the other programs are built.
std::filesystem::path bin_folder();

// A plain descriptor, read and write, closed at the end.
class Descriptor {
public:
  explicit Descriptor(const std::filesystem::path &path);
  ~Descriptor();
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

// Starts argv in cwd, its output thrown away, and waits; the seconds from the start to its
// end. Throws when it fails.
double timed_process(const std::vector<std::string> &argv, const std::filesystem::path &cwd);

using Clock = std::chrono::steady_clock;
inline double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace bench
