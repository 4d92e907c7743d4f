// Folders of many entries on drive D: a path resolved through eight folders of 1,000 long
// names of one short-name basis beside stat of it; COPY of n files beside cp of the same
// glob; DIR of 10,000 such names beside ls -l. COPY and DIR run as the programs run them,
// through the machine's shell onto its screen, each on a machine of its own that has seen
// none of the folders yet; cp and ls run as processes, their output thrown away.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "dos/bench/bench_support.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

constexpr int folder_depth = 8;
constexpr int names_per_folder = 1000;
constexpr int dir_names = 10000;

void make_file(const fs::path &path, std::string_view bytes = "x") {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) < 0)
    throw std::runtime_error("cannot write " + path.string());
  ::close(fd);
}

std::string numbered(const char *stem, int n, const char *extension = "") {
  char name[64];
  std::snprintf(name, sizeof name, "%s %05d%s", stem, n, extension);
  return name;
}

// D:\DEEP\ and eight folders below it, each the last made of its folder's 1,000 entries
// "Long Folder Name 00001" ..., so each is LON~1000. The DOS path and the host path.
std::pair<std::string, fs::path> deep_path() {
  fs::path folder = installation().drive_d / "DEEP";
  fs::create_directories(folder);
  std::string dos_path = "D:\\DEEP";
  for (int level = 0; level < folder_depth; ++level) {
    for (int n = 1; n < names_per_folder; ++n)
      make_file(folder / numbered("Long Folder Name", n));
    folder /= numbered("Long Folder Name", names_per_folder);
    fs::create_directory(folder);
    dos_path += "\\LON~1000";
  }
  return {dos_path, folder};
}

void resolve_pair() {
  register_pair({"Drives::resolve 8 folders deep", {.ratio = 10}}, [](benchmark::State &state) {
    static const auto [dos_path, host_path] = deep_path();
    const auto m = addon_machine();
    if (m->drives().resolve(dos_path) != host_path)
      state.SkipWithError("the path resolves elsewhere");
    constexpr int resolves = 1000;
    struct stat st {};
    side_by_side(
        state,
        batch_of(resolves, [&](int) { benchmark::DoNotOptimize(m->drives().resolve(dos_path)); }),
        batch_of(resolves, [&](int) { benchmark::DoNotOptimize(::stat(host_path.c_str(), &st)); }),
        resolves);
  });
}

// D:\SRCn holds n files of 100 bytes; each run copies them into an empty D:\DST.
fs::path copy_source(int n) {
  const fs::path folder = installation().drive_d / ("SRC" + std::to_string(n));
  if (!fs::exists(folder)) {
    fs::create_directory(folder);
    for (int i = 1; i <= n; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "F%07d.DAT", i);
      make_file(folder / name, std::string(100, 'c'));
    }
  }
  return folder;
}

// The seconds a command line takes on a fresh machine.
double timed_shell(const std::string &line) {
  const auto m = addon_machine();
  return timed([&] { m->shell(line); });
}

void copy_pair(int n) {
  const std::string source = "SRC" + std::to_string(n);
  const int turns = n >= 10000 ? 3 : n >= 1000 ? 5 : 15;
  register_pair(
      {"COPY of " + std::to_string(n) + " files vs cp", {.ratio = 2}, n},
      [n, source](benchmark::State &state) {
        copy_source(n);
        const fs::path target = installation().drive_d / "DST";
        // Each copy into an empty target.
        const auto into_empty = [target](const std::function<double()> &copy) {
          return [target, copy] {
            fs::remove_all(target);
            fs::create_directory(target);
            return copy();
          };
        };
        side_by_side(
            state, into_empty([&] { return timed_shell("COPY D:\\" + source + "\\*.* D:\\DST"); }),
            into_empty([&] {
              return timed_process({"/bin/sh", "-c", "cp " + source + "/* DST/"},
                                   installation().drive_d);
            }));
        fs::remove_all(target);
      },
      turns);
}

// D:\NAMES holds 10,000 long names of one basis, "Mission Log 00001.txt" ...
void make_names() {
  const fs::path folder = installation().drive_d / "NAMES";
  if (fs::exists(folder))
    return;
  fs::create_directory(folder);
  for (int n = 1; n <= dir_names; ++n)
    make_file(folder / numbered("Mission Log", n, ".txt"));
}

void dir_pair() {
  register_pair(
      {"DIR of 10,000 long names vs ls -l", {.ratio = 3}, dir_names},
      [](benchmark::State &state) {
        make_names();
        side_by_side(
            state, [] { return timed_shell("DIR D:\\NAMES"); },
            [] {
              return timed_process({"/bin/ls", "-l", "NAMES"}, installation().drive_d);
            });
      },
      9);
}

} // namespace

void register_folder_cases() {
  resolve_pair();
  for (int n : {10, 100, 1000, 10000})
    copy_pair(n);
  dir_pair();
}

} // namespace bench
