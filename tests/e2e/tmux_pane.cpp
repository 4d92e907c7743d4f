/*
 * Drives a program through a tmux server of its own and reads back what it drew. The constructor
 * puts a script, a configuration and a recording of the pane's output into a temporary folder, and
 * the script starts the program only once the recording is attached. Screen reads and key presses
 * are then separate tmux commands run through popen, while the exit status and terminal modes come
 * from files that the script writes after the program ends, which are polled for. Past screens are
 * found by replaying the recorded bytes into a grid of cells.
 */
#include "tests/e2e/tmux_pane.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int pane_columns = 80, pane_rows = 25;
constexpr const char *pane_name = "e2e";

std::string trailing_blanks_dropped(std::string text) {
  // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The terminal's picture, rebuilt from the bytes written to it: cursor moves, clears and
// glyphs, which is all the display sends (auto-wrap off, so the cursor stops at column 80).
class PictureReplay {
public:
  // Calls seen(row) after every glyph drawn, with the row's text.
  void replay(std::string_view bytes, const std::function<bool(int, const std::string &)> &seen) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1b) {
        i = control_sequence(bytes, i);
        continue;
      }
      if (byte < 0x20) {
        if (byte == '\r')
          column_ = 1;
        if (byte == '\n')
          row_ = std::min(row_ + 1, pane_rows);
        ++i;
        continue;
      }
      // The lead byte of a UTF-8 glyph tells its length, so that a glyph of several bytes fills
      // one cell; the next line keeps a glyph cut off at the end of the recording within bounds.
      std::size_t length = byte < 0x80 ? 1 : byte < 0xe0 ? 2 : byte < 0xf0 ? 3 : 4;
      length = std::min(length, bytes.size() - i);
      cells_[row_ - 1][column_ - 1] = std::string(bytes.substr(i, length));
      i += length;
      if (seen(row_, row_text(row_)))
        return;
      column_ = std::min(column_ + 1, pane_columns);
    }
  }

private:
  std::size_t control_sequence(std::string_view bytes, std::size_t i) {
    // An escape without '[' is skipped with the byte after it. The result may lie past the end,
    // which the loop in replay takes as finished.
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[')
      return i + 2;
    std::size_t end = i + 2;
    // Parameters run up to the first byte in 0x40..0x7e, which names the command: ESC [ 5 ; 1 0 H
    // gives "5;10" and 'H'.
    while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e))
      ++end;
    if (end >= bytes.size())
      return end;
    const std::string parameters(bytes.substr(i + 2, end - i - 2));
    if (bytes[end] == 'H')
      cursor_to(parameters);
    if (bytes[end] == 'J' && parameters == "2")
      clear();
    return end + 1;
  }

  void cursor_to(const std::string &parameters) {
    int row = 1, column = 1;
    // Missing numbers keep their default of 1: an empty text goes to 1,1 and "5" to row 5, column
    // 1.
    if (std::sscanf(parameters.c_str(), "%d;%d", &row, &column) < 1)
      row = 1;
    row_ = std::clamp(row, 1, pane_rows);
    column_ = std::clamp(column, 1, pane_columns);
  }

  void clear() {
    for (auto &row : cells_)
      row.fill(" ");
  }

  std::string row_text(int row) const {
    std::string text;
    for (const std::string &cell : cells_[row - 1])
      text += cell;
    return trailing_blanks_dropped(text);
  }

  // One string per cell, as a glyph may take several bytes; cells start as blanks so that text
  // drawn further right keeps its column in row_text.
  std::array<std::array<std::string, pane_columns>, pane_rows> cells_ = [] {
    std::array<std::array<std::string, pane_columns>, pane_rows> blank;
    for (auto &row : blank)
      row.fill(" ");
    return blank;
  }();
  int row_ = 1, column_ = 1;
};

} // namespace

bool tmux_installed() { return !output_of("command -v tmux").empty(); }

fs::path built_program(const std::string &name) {
  const char *bin = std::getenv("BIN_DIR");
  return fs::path(bin ? bin : "bin") / name;
}

std::string output_of(const std::string &command) {
  std::string out;
  // Only standard output is collected, and the command's exit status is dropped; a pipe that
  // cannot be opened gives an empty text.
  if (FILE *pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
      out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

std::string file_text(const fs::path &path) {
  // A file that does not exist reads as empty, which the polling in exit_status and
  // expect_sane_terminal relies on.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);)
    lines.push_back(line);
  return lines;
}

std::string shell_quoted(std::string_view text) {
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'.
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool eventually(const std::function<bool()> &condition) {
  for (auto deadline = std::chrono::steady_clock::now() + 20s;
       std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(50ms))
    if (condition())
      return true;
  // One last look after the deadline, for a condition that came true during the final sleep.
  return condition();
}

TmuxPane::TmuxPane(const fs::path &program, const fs::path &working_folder,
                   const Environment &environment) {
  std::string templ = (fs::temp_directory_path() / "tmux-pane-XXXXXX").string();
  if (!mkdtemp(templ.data()))
    throw std::runtime_error("no temporary folder for the pane");
  base_ = templ;
  // Without the status line the program gets all 25 rows.
  std::ofstream(base_ / "tmux.conf") << "set -g status off\n";
  // A socket name of its own gives each pane a separate server, so the destructor's kill-server
  // ends no other session.
  socket_ = "e2e-" + std::to_string(getpid()) + "-" + base_.filename().string();

  // The shell waits until the pane's output is recorded, and stays after the program to note
  // its exit status and the terminal's modes.
  std::ofstream run(base_ / "run.sh");
  // The no-op trap lets the shell outlive a Ctrl-C, while the program it starts gets the default
  // action back; an ignored signal would stay ignored there too.
  run << "trap : INT\n"
      << "while [ ! -e " << shell_quoted((base_ / "go").string()) << " ]; do sleep 0.02; done\n"
      << "cd " << shell_quoted(working_folder.string()) << " || exit\n";
  for (const auto &[name, value] : environment)
    run << name << "=" << shell_quoted(value) << " ";
  // The status must be noted right after the program, before another command replaces $?. The
  // final sleep keeps the pane open, so its last screen can still be read.
  run << shell_quoted(program.string()) << "\n"
      << "echo $? > " << shell_quoted((base_ / "status").string()) << "\n"
      << "stty -a > " << shell_quoted((base_ / "stty").string()) << "\n"
      << "exec sleep 600\n";
  // Closing flushes the script to disk before tmux starts a shell on it.
  run.close();

  // Quoted twice because two shells read it: popen's takes off the outer quotes, the one tmux
  // starts the inner.
  tmux("new-session -d -s " + std::string(pane_name) + " -x " + std::to_string(pane_columns) +
       " -y " + std::to_string(pane_rows) + " " +
       shell_quoted("sh " + shell_quoted((base_ / "run.sh").string())));
  tmux("pipe-pane -t " + std::string(pane_name) + " " +
       shell_quoted("cat > " + shell_quoted((base_ / "output").string())));
  // Created last: a program released before pipe-pane is attached could write bytes that has_shown
  // would miss.
  std::ofstream(base_ / "go");
}

TmuxPane::~TmuxPane() {
  tmux("kill-server");
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(base_, ec);
}

std::string TmuxPane::tmux(const std::string &arguments) {
  // The arguments go to the shell as they are, so callers quote what needs it; tmux's error
  // messages come back in the result.
  return output_of("tmux -u -L " + shell_quoted(socket_) + " -f " +
                   shell_quoted((base_ / "tmux.conf").string()) + " " + arguments + " 2>&1");
}

std::string TmuxPane::screen_text(bool colours) {
  return tmux(std::string("capture-pane -p ") + (colours ? "-e " : "") + "-t " + pane_name);
}

std::string TmuxPane::row(int n, bool colours) {
  const auto rows = lines_of(screen_text(colours));
  // A row below the captured text reads as empty; n must be at least 1.
  if (n > static_cast<int>(rows.size()))
    return {};
  return trailing_blanks_dropped(rows[n - 1]);
}

bool TmuxPane::shows(std::string_view text) {
  return screen_text().find(text) != std::string::npos;
}

bool TmuxPane::has_shown(int n, std::string_view text) {
  const std::string wanted = trailing_blanks_dropped(std::string(text));
  bool found = false;
  PictureReplay().replay(file_text(base_ / "output"), [&](int row, const std::string &row_text) {
    // The row is compared after each glyph, so a text also counts while a longer one is being
    // drawn over it: "AB" is found on the way to "ABC". Returning true ends the replay with found
    // still set.
    return found = row == n && row_text == wanted;
  });
  return found;
}

void TmuxPane::resize(int columns, int rows) {
  tmux("resize-window -t " + std::string(pane_name) + " -x " + std::to_string(columns) + " -y " +
       std::to_string(rows));
}

void TmuxPane::send(const std::string &keys) {
  // Left unquoted so that the shell splits "Up F1 a" into three keys; a key that is special to the
  // shell must come quoted.
  tmux("send-keys -t " + std::string(pane_name) + " " + keys);
}

void TmuxPane::type(const std::string &text) {
  tmux("send-keys -t " + std::string(pane_name) + " -l " + shell_quoted(text));
}

void TmuxPane::paste(const std::string &text) {
  // The -- lets the text begin with a dash, and -d below deletes the buffer once it is pasted.
  tmux("set-buffer -b paste -- " + shell_quoted(text));
  tmux("paste-buffer -d -b paste -t " + std::string(pane_name));
}

int TmuxPane::process_id(const std::string &command_name) {
  // Walks the process tree down from the pane's shell. stoi throws when tmux answers with no
  // number.
  std::vector<int> processes = {
      std::stoi(tmux("display -p -t " + std::string(pane_name) + " '#{pane_pid}'"))};
  while (!processes.empty()) {
    const int pid = processes.back();
    processes.pop_back();
    const std::string process = "/proc/" + std::to_string(pid);
    // The kernel cuts comm to 15 characters, so a longer command_name matches nothing.
    if (file_text(process + "/comm") == command_name + "\n")
      return pid;
    std::stringstream children(file_text(process + "/task/" + std::to_string(pid) + "/children"));
    for (int child; children >> child;)
      processes.push_back(child);
  }
  return 0;
}

bool TmuxPane::is_sleeping(const std::string &command_name) {
  const int pid = process_id(command_name);
  const std::string stat = pid ? file_text("/proc/" + std::to_string(pid) + "/stat") : "";
  // The state follows the name, as in "12 (k1) S 1", and the name may itself hold a parenthesis,
  // hence the search from the end. Without a process stat is empty and the answer false.
  const std::size_t name_end = stat.rfind(')');
  return name_end != std::string::npos && stat.compare(name_end, 4, ") S ") == 0;
}

std::string TmuxPane::exit_status() {
  // Waits for content, not for the file: the shell creates it empty before echo writes. A program
  // still running after the wait gives an empty status.
  eventually([&] { return !file_text(base_ / "status").empty(); });
  std::string status = file_text(base_ / "status");
  status.erase(status.find_last_not_of('\n') + 1);
  return status;
}

void TmuxPane::expect_sane_terminal() {
  eventually([&] { return !file_text(base_ / "stty").empty(); });
  // The added blank lets the first word match too. Blanks on both sides keep " echo " from
  // matching "-echo", which is how stty prints a mode that is off, or "echoe".
  const std::string modes = " " + file_text(base_ / "stty");
  EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
  EXPECT_NE(modes.find(" icanon "), std::string::npos) << modes;
  EXPECT_NE(modes.find(" icrnl "), std::string::npos) << modes;
}

} // namespace e2e
