// A whole campaign of the built programs on the sample installation, as a player runs it but
// with no one watching: each program on a pseudo-terminal of 80 x 25 with its keys typed
// ahead, the pauses at 0, and the host stand-in flying every prepared mission. Beside one
// preparation, cp -r of the files it reads and writes; and the CPU time that a program spends
// while it waits at a menu.
#include <poll.h>
#include <pty.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/career_file.h"
#include "sample/sample.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int missions = 46; // CareerGA: day 1, May 10th, to day 46
const fs::path main_menu = "QUAVMAIN.EXE";

double ms_of(const timeval &t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void fail(const std::string &what) { throw std::runtime_error(what); }

// A folder of its own below the system's temporary folder, removed at the end.
class TempFolder {
public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "campaign-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      fail("no temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;
  const fs::path &path() const { return path_; }

private:
  fs::path path_;
};

// The sample installation with the built programs in its add-on folder.
struct Installation {
  TempFolder folder;
  sample::SampleLayout layout{folder.path()};

  explicit Installation(const fs::path &programs) {
    sample::SampleParameters parameters;
    parameters.programs = programs;
    sample::make_sample(folder.path(), parameters);
  }

  // A byte of the career file, 1-based.
  int byte_at(std::int64_t position) const {
    std::ifstream career(layout.addon / "CareerXX.fil", std::ios::binary);
    career.seekg(position - 1);
    return career.get();
  }
  int current_day() const { return byte_at(common::career_file::current_day_index); }
};

// Opens of files below a folder tree, as the kernel reports them while a program runs.
class FileWatch {
public:
  explicit FileWatch(const fs::path &root) : fd_(inotify_init1(IN_NONBLOCK)) {
    if (fd_ < 0)
      fail("no inotify");
    add(root);
    for (const auto &entry : fs::recursive_directory_iterator(root))
      if (entry.is_directory() && !entry.is_symlink())
        add(entry.path());
  }
  ~FileWatch() { close(fd_); }
  FileWatch(const FileWatch &) = delete;
  FileWatch &operator=(const FileWatch &) = delete;

  int fd() const { return fd_; }

  void read_events() {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got <= 0)
        return;
      for (ssize_t at = 0; at < got;) {
        const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->mask & IN_Q_OVERFLOW)
          overflowed = true;
        if (event->len == 0 || (event->mask & IN_ISDIR))
          continue;
        const fs::path file = folders_.at(event->wd) / event->name;
        touched.insert(file);
        if (event->mask & IN_OPEN)
          ++opens;
      }
    }
  }

  std::set<fs::path> touched;
  long opens = 0;
  bool overflowed = false;

private:
  void add(const fs::path &folder) {
    const int wd =
        inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
    if (wd < 0)
      fail("cannot watch " + folder.string());
    folders_[wd] = folder;
  }

  int fd_;
  std::map<int, fs::path> folders_;
};

// The main menu of an installation started on a pseudo-terminal; it goes on, from program
// to program, in the same process, until the menu's quit key ends it.
class TerminalRun {
public:
  TerminalRun(const Installation &inst, const std::string &keys) {
    termios raw{};
    cfmakeraw(&raw); // so that keys typed before the program takes the terminal stay as typed
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    const fs::path program = inst.layout.addon / main_menu;
    const std::string drive_c = inst.layout.drive_c.string();
    pid_ = forkpty(&master_, nullptr, &raw, &size);
    if (pid_ < 0)
      fail("forkpty failed");
    if (pid_ == 0) {
      setenv("DOS_DRIVE_C", drive_c.c_str(), 1);
      setenv("DOS_TURN_NS", "0", 1);
      if (chdir(inst.layout.addon.c_str()) == 0)
        execl(program.c_str(), main_menu.c_str(), static_cast<char *>(nullptr));
      _exit(127);
    }
    type(keys);
  }
  ~TerminalRun() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
  }
  TerminalRun(const TerminalRun &) = delete;
  TerminalRun &operator=(const TerminalRun &) = delete;

  void type(const std::string &keys) {
    if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
      fail("keys not typed");
  }

  // How the run ended, and the time its process spent on a CPU and waiting for one.
  struct End {
    int status = 0;
    double user_ms = 0, system_ms = 0;
    double runqueue_ms = -1; // ready to run but without a CPU; -1 where the kernel keeps none
  };

  // Takes what the program paints (the terminal would stop it once its buffer is full)
  // until the program ends.
  End wait_for_end(FileWatch *watch = nullptr, std::chrono::seconds limit = 60s) {
    const auto start = Clock::now();
    for (;;) {
      drain(watch, 20);
      siginfo_t info{};
      if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
          info.si_pid == pid_) {
        End end;
        long long run_ns = 0, wait_ns = -1;
        std::istringstream(proc_file("schedstat")) >> run_ns >> wait_ns; // before it is reaped
        if (wait_ns >= 0)
          end.runqueue_ms = static_cast<double>(wait_ns) / 1e6;
        int status = 0;
        rusage usage{};
        wait4(pid_, &status, 0, &usage);
        pid_ = -1;
        drain(watch, 0);
        end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        end.user_ms = ms_of(usage.ru_utime);
        end.system_ms = ms_of(usage.ru_stime);
        return end;
      }
      if (Clock::now() - start > limit)
        fail("the programs did not end (last screen:\n" + tail() + ")");
    }
  }

  // Until the program has painted nothing for a while and sleeps: it waits for a key.
  void wait_until_waiting() {
    const auto start = Clock::now();
    auto last_paint = Clock::now();
    for (;;) {
      if (drain(nullptr, 20))
        last_paint = Clock::now();
      else if (Clock::now() - last_paint > 500ms && process_state() == 'S')
        return;
      if (Clock::now() - start > 30s)
        fail("the program never came to wait for a key");
    }
  }

  // Keeps taking what it paints for the given time.
  void sit(std::chrono::milliseconds time) {
    const auto end = Clock::now() + time;
    while (Clock::now() < end)
      drain(nullptr, 50);
  }

  // CPU time in clock ticks (user + system) and, where the kernel keeps it, in nanoseconds.
  std::pair<long, long long> cpu_time() const {
    const std::string stat = proc_file("stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int n = 3; fields >> field; ++n) {
      if (n == 14)
        utime = std::stol(field);
      if (n == 15) {
        stime = std::stol(field);
        break;
      }
    }
    long long run_ns = -1;
    std::istringstream(proc_file("schedstat")) >> run_ns;
    return {utime + stime, run_ns};
  }

private:
  std::string proc_file(const char *name) const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  char process_state() const {
    const std::string stat = proc_file("stat");
    const auto at = stat.rfind(')');
    return at == std::string::npos || at + 2 >= stat.size() ? '?' : stat[at + 2];
  }

  // Reads the terminal (and the watch) for up to timeout_ms; true when the program painted.
  bool drain(FileWatch *watch, int timeout_ms) {
    std::array<pollfd, 2> fds{{{master_, POLLIN, 0}, {watch ? watch->fd() : -1, POLLIN, 0}}};
    bool painted = false;
    for (int wait = timeout_ms;; wait = 0) {
      const int n = ::poll(fds.data(), fds.size(), wait);
      if (n <= 0)
        return painted;
      if (fds[1].revents & POLLIN)
        watch->read_events();
      if (fds[0].revents & POLLIN) {
        char buffer[4096];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got > 0) {
          painted = true;
          last_output_.append(buffer, static_cast<std::size_t>(got));
          if (last_output_.size() > 8192)
            last_output_.erase(0, last_output_.size() - 4096);
        }
      } else if (fds[0].revents & (POLLHUP | POLLERR)) {
        // The program closed the terminal; only the watch may still have something.
        fds[0].fd = -1;
        if (!watch)
          return painted;
      }
    }
  }

  std::string tail() const {
    return last_output_.substr(last_output_.size() > 600 ? last_output_.size() - 600 : 0);
  }

  pid_t pid_ = -1;
  int master_ = -1;
  std::string last_output_;
};

struct ToolEnd {
  int status;
  double cpu_ms;
};

// Runs one program to its end in the folder, its output thrown away.
ToolEnd run_tool(const std::vector<std::string> &arguments, const fs::path &folder = {}) {
  const pid_t pid = fork();
  if (pid < 0)
    fail("fork failed");
  if (pid == 0) {
    std::vector<char *> argv;
    for (const std::string &a : arguments)
      argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    if (std::freopen("/dev/null", "w", stdout) == nullptr ||
        (!folder.empty() && chdir(folder.c_str()) != 0))
      _exit(127);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
          ms_of(usage.ru_utime) + ms_of(usage.ru_stime)};
}

// The keys of one preparation from the main menu back to it, and the menu's quit key. A
// squadron's move or re-equipment asks for one key more; where there is none, that key
// reaches the main menu, which ignores it.
const std::string career_creation_keys = "ag 1\rHans\r24y  q"; // German, 1st squadron, freq. 4
const std::string continue_keys = "acy  q";

struct Figures {
  double creation_ms = 0;
  std::vector<double> preparation_ms, user_ms, system_ms, runqueue_ms; // days 2..46
  double flights_ms = 0;
  double campaign_ms = 0;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double mean(const std::vector<double> &values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

struct Preparation {
  double wall_ms, user_ms, system_ms, runqueue_ms;
};

Preparation prepare(const Installation &inst, const std::string &keys, int day,
                    FileWatch *watch = nullptr) {
  const auto start = Clock::now();
  TerminalRun run(inst, keys);
  const TerminalRun::End end = run.wait_for_end(watch);
  const Preparation p{ms_since(start), end.user_ms, end.system_ms, end.runqueue_ms};
  if (end.status != 0)
    fail("day " + std::to_string(day) + ": the programs ended with " + std::to_string(end.status));
  if (inst.current_day() != day)
    fail("day " + std::to_string(day) + " was not prepared (the career is on day " +
         std::to_string(inst.current_day()) + ")");
  return p;
}

double fly(const fs::path &programs, const Installation &inst, int day) {
  const auto start = Clock::now();
  if (run_tool({(programs / "fly-mission").string(), inst.folder.path().string()}).status != 0)
    fail("the host stand-in could not fly day " + std::to_string(day));
  return ms_since(start);
}

Figures whole_campaign(const fs::path &programs) {
  Installation inst(programs);
  Figures f;
  const auto start = Clock::now();
  f.creation_ms = prepare(inst, career_creation_keys, 1).wall_ms;
  for (int day = 2; day <= missions; ++day) {
    f.flights_ms += fly(programs, inst, day - 1);
    const Preparation p = prepare(inst, continue_keys, day);
    f.preparation_ms.push_back(p.wall_ms);
    f.user_ms.push_back(p.user_ms);
    f.system_ms.push_back(p.system_ms);
    f.runqueue_ms.push_back(p.runqueue_ms);
  }
  f.flights_ms += fly(programs, inst, missions);
  f.campaign_ms = ms_since(start);
  if (inst.byte_at(common::career_file::career_over) != 1)
    fail("the career did not come to its last mission");
  return f;
}

bool is_program_file(const fs::path &file) {
  static const std::set<std::string> names = {"QUAVMAIN.EXE", "K1.X$X", "K2.X$X", "K3.X$X",
                                              "K4.X$X",       "K5.X$X", "K6.X$X", "TALVORIN.XEX"};
  return names.contains(file.filename().string());
}

struct Copy {
  std::size_t files = 0;
  std::uintmax_t bytes = 0;
  long opens = 0;
  double median_ms = 0, median_cpu_ms = 0;
};

// The files that the preparation of day 2 opens, changes or puts in place, but for the
// programs themselves and the temporary files of copies; cp -r of them, with their folders,
// into a folder beside the drive.
Copy copy_of_one_preparation(const Installation &inst) {
  FileWatch watch(inst.layout.drive_c);
  prepare(inst, continue_keys, 2, &watch);
  if (watch.overflowed)
    fail("the file watch lost events");

  Copy copy;
  copy.opens = watch.opens;
  const fs::path target = inst.folder.path() / "copy";
  std::vector<std::string> cp = {"cp", "-r", "--parents"};
  for (const fs::path &file : watch.touched) {
    if (!fs::is_regular_file(file) || is_program_file(file))
      continue;
    cp.push_back(file.lexically_relative(inst.layout.drive_c).string());
    ++copy.files;
    copy.bytes += fs::file_size(file);
  }
  cp.push_back(target.string());

  std::vector<double> times, cpu;
  for (int n = 0; n < 21; ++n) {
    fs::remove_all(target);
    fs::create_directory(target);
    const auto start = Clock::now();
    const ToolEnd end = run_tool(cp, inst.layout.drive_c);
    times.push_back(ms_since(start));
    cpu.push_back(end.cpu_ms);
    if (end.status != 0)
      fail("cp -r failed");
  }
  copy.median_ms = median(times);
  copy.median_cpu_ms = median(cpu);
  return copy;
}

struct MenuCpu {
  long ticks = 0;
  long long ns = -1;
};

// The program waits for a key for 5 s; the CPU time it takes meanwhile.
MenuCpu cpu_while_waiting(TerminalRun &run) {
  run.wait_until_waiting();
  const auto before = run.cpu_time();
  run.sit(5s);
  const auto after = run.cpu_time();
  MenuCpu cpu{after.first - before.first, -1};
  if (before.second >= 0 && after.second >= 0)
    cpu.ns = after.second - before.second;
  return cpu;
}

std::string load_average() {
  std::ifstream in("/proc/loadavg");
  double one = 0, five = 0, fifteen = 0;
  in >> one >> five >> fifteen;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
  return text;
}

// Where the installations lie: the same campaign takes about twice as long on a journalling
// disk as in memory.
std::string file_system(const fs::path &folder) {
  struct statfs info {};
  if (statfs(folder.c_str(), &info) != 0)
    return "an unknown file system";
  switch (static_cast<unsigned long>(info.f_type)) {
  case 0xEF53:
    return "ext4 (" + folder.string() + ")";
  case 0x01021994:
    return "tmpfs (" + folder.string() + ")";
  case 0x9123683E:
    return "btrfs (" + folder.string() + ")";
  case 0x58465342:
    return "xfs (" + folder.string() + ")";
  case 0x794C7630:
    return "overlayfs (" + folder.string() + ")";
  default:
    char text[32];
    std::snprintf(text, sizeof text, "file system 0x%lx", static_cast<unsigned long>(info.f_type));
    return text + (" (" + folder.string() + ")");
  }
}

std::string cpu_text(const MenuCpu &cpu) {
  const double tick_ms = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  char text[96];
  if (cpu.ns >= 0)
    std::snprintf(text, sizeof text, "%.0f ms (%.3f ms run time)",
                  static_cast<double>(cpu.ticks) * tick_ms, static_cast<double>(cpu.ns) / 1e6);
  else
    std::snprintf(text, sizeof text, "%.0f ms", static_cast<double>(cpu.ticks) * tick_ms);
  return text;
}

int run_benchmark() {
  const fs::path programs = fs::canonical("/proc/self/exe").parent_path();
  for (const char *built : {"quavmain", "k1", "talvorin", "fly-mission"})
    if (!fs::exists(programs / built))
      fail(std::string(built) + " is not built beside this benchmark");
  const std::string load_before = load_average();

  const Figures f = whole_campaign(programs);

  // A second installation, one mission flown, for the preparation of day 2 under a watch.
  Installation second(programs);
  prepare(second, career_creation_keys, 1);
  fly(programs, second, 1);
  const Copy copy = copy_of_one_preparation(second);

  // Waiting at the main menu, then at the campaign manager's status screen of the career
  // prepared just now; each left by its quit key.
  MenuCpu at_main_menu, at_status_screen;
  {
    TerminalRun run(second, "");
    at_main_menu = cpu_while_waiting(run);
    run.type("q");
    if (run.wait_for_end().status != 0)
      fail("the main menu did not end on its quit key");
  }
  {
    TerminalRun run(second, "a");
    at_status_screen = cpu_while_waiting(run);
    run.type("qq");
    if (run.wait_for_end().status != 0)
      fail("the status screen and the main menu did not end on their quit keys");
  }

  const double per_preparation = median(f.preparation_ms);
  std::vector<double> cpu_ms;
  for (std::size_t n = 0; n < f.preparation_ms.size(); ++n)
    cpu_ms.push_back(f.user_ms[n] + f.system_ms[n]);
  const double cpu_per_preparation = median(cpu_ms);
  std::printf("A whole campaign: CareerGA, frequency 4, %d missions (days 1 to %d), the built "
              "programs on a pseudo-terminal, pauses 0\n",
              missions, missions);
  std::printf("machine: %ld CPUs, load average %s before, %s after; installations on %s\n",
              sysconf(_SC_NPROCESSORS_ONLN), load_before.c_str(), load_average().c_str(),
              file_system(fs::temp_directory_path()).c_str());
  std::printf("whole campaign:                %8.1f ms  (target under 5000 ms: %s)\n",
              f.campaign_ms, f.campaign_ms < 5000 ? "met" : "NOT met");
  std::printf("  career creation and day 1:   %8.1f ms\n", f.creation_ms);
  std::printf("  %d preparations, days 2-%d: %8.1f ms\n", missions - 1, missions,
              std::accumulate(f.preparation_ms.begin(), f.preparation_ms.end(), 0.0));
  std::printf("  %d flights of the host:      %8.1f ms\n", missions, f.flights_ms);
  std::printf("time per preparation:          %8.2f ms median (mean %.2f, min %.2f, max %.2f)\n",
              per_preparation, mean(f.preparation_ms),
              *std::min_element(f.preparation_ms.begin(), f.preparation_ms.end()),
              *std::max_element(f.preparation_ms.begin(), f.preparation_ms.end()));
  std::printf("  of it on a CPU:              %8.2f ms median (user %.2f, system %.2f)\n",
              cpu_per_preparation, median(f.user_ms), median(f.system_ms));
  if (f.runqueue_ms.front() >= 0) {
    std::vector<double> asleep;
    for (std::size_t n = 0; n < f.preparation_ms.size(); ++n)
      asleep.push_back(f.preparation_ms[n] - cpu_ms[n] - f.runqueue_ms[n]);
    std::printf("  of it waiting for a CPU:     %8.2f ms median\n", median(f.runqueue_ms));
    std::printf("  of it asleep:                %8.2f ms median\n", median(asleep));
  }
  std::printf("  (main menu, K1, TALVORIN, main menu and its quit; %ld file opens)\n", copy.opens);
  std::printf("cp -r of its files:            %8.2f ms median of 21, %.2f ms on a CPU (%zu files, "
              "%ju bytes)\n",
              copy.median_ms, copy.median_cpu_ms, copy.files, copy.bytes);
  std::printf("ratio preparation / cp -r:     %8.2f (on a CPU: %.2f)\n",
              per_preparation / copy.median_ms, cpu_per_preparation / copy.median_cpu_ms);
  std::printf("CPU while waiting 5 s at the main menu:      %s (target 0)\n",
              cpu_text(at_main_menu).c_str());
  std::printf("CPU while waiting 5 s at K1's status screen: %s (target 0)\n",
              cpu_text(at_status_screen).c_str());
  return 0;
}

} // namespace

int main() {
  try {
    return run_benchmark();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "campaign-bench: %s\n", e.what());
    return 1;
  }
}
