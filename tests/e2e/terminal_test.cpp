// The real display and keyboard in a real terminal: the banner probe in an 80 x 25 tmux pane.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string output_of(const std::string &command) {
  std::string out;
  if (FILE *pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
      out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

std::string file_text(const fs::path &path) {
  std::ifstream in(path);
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

fs::path probe_program() {
  const char *bin = std::getenv("BIN_DIR");
  return fs::path(bin ? bin : "bin") / "banner_probe";
}

// Polls until the condition holds; a real terminal needs a moment, a slow machine more.
bool eventually(const std::function<bool()> &condition) {
  for (auto deadline = std::chrono::steady_clock::now() + 20s;
       std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(50ms))
    if (condition())
      return true;
  return condition();
}

// utime + stime of a process, in clock ticks.
long cpu_ticks(int pid) {
  const std::string stat = file_text("/proc/" + std::to_string(pid) + "/stat");
  std::stringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14)
      utime = std::stol(field);
    if (n == 15)
      stime = std::stol(field);
  }
  return utime + stime;
}

class TerminalProbe : public ::testing::Test {
protected:
  void SetUp() override {
    if (output_of("command -v tmux").empty())
      GTEST_SKIP() << "tmux is not installed";
    std::string templ = (fs::temp_directory_path() / "terminal-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    base_ = templ;
    fs::create_directories(base_ / "C" / "GAME");
    std::ofstream(base_ / "tmux.conf") << "set -g status off\n";
    socket_ = "probe-" + std::to_string(getpid()) + "-" + base_.filename().string();

    // The shell stays after the probe to note its exit status and the terminal's modes.
    std::ofstream(base_ / "run.sh")
        << "trap : INT\n"
        << "cd '" << (base_ / "C" / "GAME").string() << "' || exit\n"
        << "DOS_DRIVE_C='" << (base_ / "C").string() << "' '" << probe_program().string() << "'\n"
        << "echo $? > '" << (base_ / "status").string() << "'\n"
        << "stty -a > '" << (base_ / "stty").string() << "'\n"
        << "exec sleep 600\n";
    tmux("new-session -d -s probe -x 80 -y 25 'sh " + (base_ / "run.sh").string() + "'");
    ASSERT_TRUE(eventually([&] { return row(6) == "Hit a key"; })) << screen_text();
  }

  void TearDown() override {
    if (!socket_.empty())
      tmux("kill-server");
    std::error_code ec;
    if (!base_.empty())
      fs::remove_all(base_, ec);
  }

  std::string tmux(const std::string &arguments) {
    return output_of("tmux -u -L '" + socket_ + "' -f '" + (base_ / "tmux.conf").string() + "' " +
                     arguments + " 2>&1");
  }

  std::string screen_text(bool colours = false) {
    return tmux(std::string("capture-pane -p ") + (colours ? "-e " : "") + "-t probe");
  }

  // Row n (1-based) of the pane, trailing blanks dropped.
  std::string row(int n, bool colours = false) {
    const auto rows = lines_of(screen_text(colours));
    if (n > static_cast<int>(rows.size()))
      return {};
    std::string text = rows[n - 1];
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  void send(const std::string &keys) { tmux("send-keys -t probe " + keys); }

  // The probe among the pane's processes (the shells around it may or may not exec).
  int probe_pid() {
    std::vector<int> processes = {std::stoi(tmux("display -p -t probe '#{pane_pid}'"))};
    while (!processes.empty()) {
      const int pid = processes.back();
      processes.pop_back();
      const std::string process = "/proc/" + std::to_string(pid);
      if (file_text(process + "/comm") == "banner_probe\n")
        return pid;
      std::stringstream children(file_text(process + "/task/" + std::to_string(pid) + "/children"));
      for (int child; children >> child;)
        processes.push_back(child);
    }
    return 0;
  }

  std::string exit_status() {
    eventually([&] { return !file_text(base_ / "status").empty(); });
    std::string status = file_text(base_ / "status");
    status.erase(status.find_last_not_of('\n') + 1);
    return status;
  }

  // The line discipline as a shell wants it: echo and canonical input back on.
  void expect_sane_terminal() {
    eventually([&] { return !file_text(base_ / "stty").empty(); });
    const std::string modes = " " + file_text(base_ / "stty");
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
    EXPECT_NE(modes.find(" icanon "), std::string::npos) << modes;
    EXPECT_NE(modes.find(" icrnl "), std::string::npos) << modes;
  }

  fs::path base_;
  std::string socket_;
};

TEST_F(TerminalProbe, ShowsTheRowsInTheirColoursAsCodePageGlyphs) {
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2),
            "  *****************************************************************************");
  EXPECT_EQ(row(3),
            "  *****    P R O B E   B A N N E R                                        *****");
  EXPECT_EQ(row(4), "   Blinking entry");
  EXPECT_EQ(row(5), "   Glyphs: ☺•♪←°↓ |");

  EXPECT_EQ(row(2, true).rfind("\x1b[32m  ***", 0), 0u) << row(2, true);
  EXPECT_NE(row(3, true).find("*****\x1b[37m    P R O B E"), std::string::npos) << row(3, true);
  const std::string blinking = row(4, true);
  EXPECT_NE(blinking.find("\x1b[5m"), std::string::npos) << blinking;
  EXPECT_NE(blinking.find("\x1b[96m"), std::string::npos) << blinking;
  EXPECT_NE(row(5, true).find("\x1b[93m   Glyphs"), std::string::npos) << row(5, true);
}

TEST_F(TerminalProbe, WaitsForAKeyWithoutUsingTheProcessor) {
  const int pid = probe_pid();
  ASSERT_GT(pid, 0);
  const long before = cpu_ticks(pid);
  std::this_thread::sleep_for(1s);
  const long used = cpu_ticks(pid) - before;
  EXPECT_LE(used, sysconf(_SC_CLK_TCK) / 5) << "ticks used in one second of waiting";
}

TEST_F(TerminalProbe, DecodesEscapeSequencesWhole) {
  send("Up F1 End F12 Delete a");
  ASSERT_TRUE(eventually([&] { return row(12) == "Key 97"; })) << screen_text();
  EXPECT_EQ(row(7), "Key 0 72");
  EXPECT_EQ(row(8), "Key 0 59");
  EXPECT_EQ(row(9), "Key 0 79");
  EXPECT_EQ(row(10), "Key 0 134");
  EXPECT_EQ(row(11), "Key 0 83");
  send("Escape");
  EXPECT_TRUE(eventually([&] { return row(13) == "Key 27"; })) << screen_text();
  send("Enter BSpace");
  EXPECT_TRUE(eventually([&] { return row(15) == "Key 8"; })) << screen_text();
  EXPECT_EQ(row(14), "Key 13");
}

TEST_F(TerminalProbe, CtrlCEndsAtOnceWithStatus130AndASaneTerminal) {
  send("C-c");
  EXPECT_EQ(exit_status(), "130");
  expect_sane_terminal();
}

TEST_F(TerminalProbe, EndingLeavesTheScreenOnTheTerminal) {
  send("q");
  EXPECT_EQ(exit_status(), "0");
  EXPECT_EQ(row(3),
            "  *****    P R O B E   B A N N E R                                        *****");
  EXPECT_EQ(row(6), "Hit a key");
  expect_sane_terminal();
}

TEST_F(TerminalProbe, AsksForALargerTerminalAndRedrawsWhenItGrows) {
  tmux("resize-window -t probe -x 60 -y 20");
  ASSERT_TRUE(eventually([&] { return row(1) == "Please enlarge the terminal to 80 x 25"; }))
      << screen_text();
  tmux("resize-window -t probe -x 80 -y 25");
  EXPECT_TRUE(eventually([&] { return row(6) == "Hit a key"; })) << screen_text();
  EXPECT_EQ(row(2),
            "  *****************************************************************************");
}

TEST(TerminalSetup, WorkingFolderOnNoDriveIsOneLineOnStderrAndStatus2) {
  const fs::path folder = fs::temp_directory_path();
  const std::string command = "cd '" + folder.string() + "' && env -i '" +
                              probe_program().string() + "' </dev/null 2>&1; echo \"status $?\"";
  const auto lines = lines_of(output_of(command));
  ASSERT_EQ(lines.size(), 2u) << output_of(command);
  EXPECT_NE(lines[0].find("DOS_DRIVE_"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find('\x1b'), std::string::npos) << "the screen was touched";
  EXPECT_EQ(lines[1], "status 2");
}

} // namespace
