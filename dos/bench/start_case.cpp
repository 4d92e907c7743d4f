// The start of QUAVMAIN.EXE in a terminal, until its first screen is whole (the key line is
// its last row), beside a program that prints one line. Both are processes started the same
// way on a pseudo-terminal of 80 x 25 and timed until their text has arrived.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "dos/bench/bench_support.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// Seconds from the start until each text of `awaited` has come out on the terminal, one
// after the other; the process is killed then, since the menu waits for a key. Started by
// posix_spawn, so the start costs what the program's own exec costs.
double until_shown(const fs::path &program, const std::string &argument, const fs::path &cwd,
                   const std::vector<std::string> &awaited) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int terminal = -1, side = -1;
  if (::openpty(&terminal, &side, nullptr, nullptr, &size) != 0)
    throw std::runtime_error("no pseudo-terminal");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_adddup2(&actions, side, fd);
  posix_spawn_file_actions_addclose(&actions, terminal);
  posix_spawn_file_actions_addclose(&actions, side);
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  const std::string drive_c = "DOS_DRIVE_C=" + installation().layout.drive_c.string();
  char *const environment[] = {const_cast<char *>(drive_c.c_str()),
                               const_cast<char *>("TERM=xterm"), nullptr};
  std::vector<char *> argv{const_cast<char *>(program.c_str())};
  if (!argument.empty())
    argv.push_back(const_cast<char *>(argument.c_str()));
  argv.push_back(nullptr);

  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int failed =
      ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environment);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(side);
  if (failed != 0) {
    ::close(terminal);
    throw std::runtime_error("cannot start " + program.string());
  }
  std::string shown;
  std::size_t next = 0, from = 0;
  while (next < awaited.size()) {
    pollfd ready{terminal, POLLIN, 0};
    if (::poll(&ready, 1, 5000) <= 0)
      break;
    char buffer[4096];
    const ssize_t n = ::read(terminal, buffer, sizeof buffer);
    if (n <= 0)
      break;
    shown.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t at;
         next < awaited.size() && (at = shown.find(awaited[next], from)) != shown.npos;)
      from = at + awaited[next++].size();
  }
  const double seconds = seconds_since(start);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(terminal);
  if (next < awaited.size())
    throw std::runtime_error(program.string() + " never showed " + awaited[next]);
  return seconds;
}

// The last word of the key line, then the cursor put under it: the screen is whole.
const std::vector<std::string> first_screen_end = {"program", "\x1b[24;1H"};

} // namespace

void register_start_case() {
  register_pair(
      {"start of QUAVMAIN.EXE to its first screen vs echo", {.ratio = 2}},
      [](benchmark::State &state) {
        const fs::path addon = installation().layout.addon;
        side_by_side(
            state, [&] { return until_shown(addon / "QUAVMAIN.EXE", "", addon, first_screen_end); },
            [&] { return until_shown("/bin/echo", "one line", addon, {"one line"}); });
      },
      21);
}

} // namespace bench
