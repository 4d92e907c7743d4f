/*
 * Supplies what the benchmark cases share: a sample installation built once, a list of registered
 * cases, and timing that runs both sides of a case alternately. The installation and the list live
 * in function-local statics and last for the whole run. Cases must be registered before the
 * benchmarks are run, and the list is read again afterwards to print the results.
 */
#include "dos/bench/bench_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

extern char **environ;

namespace bench {

namespace fs = std::filesystem;

// The members are ready before this body runs, in declaration order, which matters because layout
// is built from drives.
Installation::Installation() {
  sample::SampleParameters parameters;
  parameters.programs = bin_folder();
  sample::make_sample(drives.base(), parameters);
  drive_d = drives.drive('D');
  // The add-on working copy of a career's host save, as K1 patches it.
  testing_support::write_host_file(layout.addon / "CareerXX.sve", std::string(150635, '\0'));
}

Installation &installation() {
  static Installation made;
  return made;
}

// Cuts the two characters of the drive and the final backslash: "C:\ADDON\" has 9 characters, so
// substr(2, 6) gives "\ADDON".
std::unique_ptr<testing_support::TestMachine> addon_machine() {
  return installation().drives.machine(addon_folder.substr(2, addon_folder.size() - 3));
}

fs::path bin_folder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A missing file is created empty and an existing one keeps its bytes. O_CLOEXEC keeps the
// descriptor out of the processes that timed_process starts.
Descriptor::Descriptor(const fs::path &path)
    : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
  if (fd_ < 0)
    throw std::runtime_error("cannot open " + path.string());
}

Descriptor::~Descriptor() { ::close(fd_); }

double timed_process(const std::vector<std::string> &argv, const fs::path &cwd) {
  // Holds pointers into argv's strings, which outlive the spawn; posix_spawn needs the list to end
  // in a null pointer.
  std::vector<char *> args;
  for (const std::string &a : argv)
    args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Changes the folder of the child only. posix_spawn does not search PATH, so argv[0] has to be a
  // path to the program.
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int failed = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno.
  if (failed != 0)
    throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Taken after waitpid, so the figure covers starting the process, its work and its exit.
  const double seconds = seconds_since(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(argv[0] + " failed");
  return seconds;
}

} // namespace bench

namespace bench {

namespace {
std::vector<Pair> &registered() {
  static std::vector<Pair> all;
  return all;
}

// Sorts its own copy. An even count gives the upper middle value: 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}
} // namespace

void register_pair(const Pair &pair, const std::function<void(benchmark::State &)> &run,
                   int turns) {
  registered().push_back(pair);
  benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(pair.name.c_str(), run);
  b->UseManualTime()->Unit(benchmark::kMillisecond);
  if (turns > 0)
    b->Iterations(turns);
  else
    b->MinTime(0.4);
}

const std::vector<Pair> &pairs() { return registered(); }

double timed(const std::function<void()> &f) {
  const Clock::time_point start = Clock::now();
  f();
  return seconds_since(start);
}

// The counter lives in the closure: with a count of 1000 the first batch passes 0 to 999 and the
// second 1000 to 1999. Each side has its own counter, so both see the same sequence.
Batch batch_of(int count, std::function<void(int)> op) {
  return [count, op = std::move(op), next = 0]() mutable {
    return timed([&] {
      for (int k = 0; k < count; ++k)
        op(next++);
    });
  };
}

void side_by_side(benchmark::State &state, const Batch &stand_in, const Batch &raw, int per_batch) {
  std::vector<double> stand_in_seconds, raw_seconds;
  for (auto _ : state) {
    stand_in_seconds.push_back(stand_in());
    raw_seconds.push_back(raw());
    // The cases use manual time, so the sum of both sides decides how many turns run.
    state.SetIterationTime(stand_in_seconds.back() + raw_seconds.back());
  }
  // PairReporter looks the results up by these two counter names, so they must match there.
  state.counters["stand-in"] = median(stand_in_seconds) / per_batch;
  state.counters["raw"] = median(raw_seconds) / per_batch;
}

} // namespace bench
