// The start of QUAVMAIN.EXE in a terminal, until its first screen is whole (the key line is
// its last row), beside a program that prints one line. Both are processes started the same
// way on a pseudo-terminal of 80 x 25 and timed until their text has arrived.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "dos/bench/bench_support.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// Seconds from the fork until each text of `awaited` has come out on the terminal, one
// after the other; the process is killed then, since the menu waits for a key.
double until_shown(const fs::path &program, const std::string &argument, const fs::path &cwd,
                   const std::vector<std::string> &awaited) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const std::string drive_c = installation().layout.drive_c.string();
  int terminal = -1;
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, &size);
  if (pid < 0)
    throw std::runtime_error("no pseudo-terminal");
  if (pid == 0) {
    if (::chdir(cwd.c_str()) != 0)
      std::_Exit(127);
    ::setenv("DOS_DRIVE_C", drive_c.c_str(), 1);
    ::setenv("TERM", "xterm", 1);
    ::execl(program.c_str(), program.c_str(), argument.empty() ? nullptr : argument.c_str(),
            nullptr);
    std::_Exit(127);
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
