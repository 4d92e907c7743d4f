// The real display and keyboard in a real terminal: the banner probe in an 80 x 25 tmux pane.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::eventually;
using e2e::file_text;
using e2e::lines_of;
using e2e::output_of;

// The probe is run directly by the fixture and the set-up test, and through small shell scripts by
// the signal and clearing tests.
fs::path probe_program() { return e2e::built_program("banner_probe"); }

// utime + stime of a process, in clock ticks.
long cpu_ticks(int pid) {
  const std::string stat = file_text("/proc/" + std::to_string(pid) + "/stat");
  // The command name, field 2, stands in parentheses and may itself hold blanks or a closing
  // parenthesis. Cutting after the last ')' and the blank behind it makes the first word read
  // field 3: of "7 (a b) S 1" there remains "S 1".
  std::stringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  // Numbering starts at 3 to match the cut above, so 14 is utime and 15 is stime, as proc counts
  // them.
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14)
      utime = std::stol(field);
    if (n == 15)
      stime = std::stol(field);
  }
  return utime + stime;
}

// Starts the probe in a folder of its own on a mapped drive C and hands each test a screen that
// already waits for a key.
class TerminalProbe : public ::testing::Test {
protected:
  void SetUp() override {
    if (!e2e::tmux_installed())
      GTEST_SKIP() << "tmux is not installed";
    std::string templ = (fs::temp_directory_path() / "terminal-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    base_ = templ;
    // The start folder has to lie inside the folder mapped as drive C.
    fs::create_directories(base_ / "C" / "GAME");
    pane_ =
        std::make_unique<e2e::TmuxPane>(probe_program(), base_ / "C" / "GAME",
                                        e2e::Environment{{"DOS_DRIVE_C", (base_ / "C").string()}});
    ASSERT_TRUE(eventually([&] { return row(6) == "Hit a key"; })) << screen_text();
  }

  // Also runs after a skipped SetUp, when base_ is still empty and there is nothing to delete. The
  // pane is dropped first, so that the program does not lose its folder while it runs.
  void TearDown() override {
    pane_.reset();
    std::error_code ec;
    if (!base_.empty())
      fs::remove_all(base_, ec);
  }

  std::string screen_text(bool colours = false) { return pane_->screen_text(colours); }
  std::string row(int n, bool colours = false) { return pane_->row(n, colours); }
  void send(const std::string &keys) { pane_->send(keys); }
  // Looks the process up by its program name inside the pane.
  int probe_pid() { return pane_->process_id("banner_probe"); }
  std::string exit_status() { return pane_->exit_status(); }
  void expect_sane_terminal() { pane_->expect_sane_terminal(); }

  fs::path base_;
  std::unique_ptr<e2e::TmuxPane> pane_;
};

TEST_F(TerminalProbe, ShowsTheRowsInTheirColoursAsCodePageGlyphs) {
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2),
            "  *****************************************************************************");
  EXPECT_EQ(row(3),
            "  *****    P R O B E   B A N N E R                                        *****");
  EXPECT_EQ(row(4), "   Blinking entry");
  EXPECT_EQ(row(5), "   Glyphs: ☺•♪←°↓ |");

  // rfind with position 0 tests for a prefix: the row has to begin with green, code 32, with
  // nothing before it.
  EXPECT_EQ(row(2, true).rfind("\x1b[32m  ***", 0), 0u) << row(2, true);
  // The colour changes to white, code 37, right after the five stars, so the border and the text
  // are checked together.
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
  // A fifth of a second of processor time is the limit: 20 ticks where the system counts 100 a
  // second. A loop that kept asking for keys without sleeping would use nearly all 100.
  EXPECT_LE(used, sysconf(_SC_CLK_TCK) / 5) << "ticks used in one second of waiting";
}

TEST_F(TerminalProbe, DecodesEscapeSequencesWhole) {
  // Five keys that the terminal sends as several bytes, then a plain letter. Each key fills one
  // row from row 7 on, so once a, code 97, is on row 12 the five before it can be read without
  // polling.
  send("Up F1 End F12 Delete a");
  ASSERT_TRUE(eventually([&] { return row(12) == "Key 97"; })) << screen_text();
  // Special keys are reported in the DOS way, a zero followed by a scan code: 72 is Up, 59 F1, 79
  // End, 134 F12 and 83 Delete.
  EXPECT_EQ(row(7), "Key 0 72");
  EXPECT_EQ(row(8), "Key 0 59");
  EXPECT_EQ(row(9), "Key 0 79");
  EXPECT_EQ(row(10), "Key 0 134");
  EXPECT_EQ(row(11), "Key 0 83");
  // Escape alone is the same byte that opens the sequences above, so it has to be reported as key
  // 27 even though nothing follows it.
  send("Escape");
  EXPECT_TRUE(eventually([&] { return row(13) == "Key 27"; })) << screen_text();
  send("Enter BSpace");
  EXPECT_TRUE(eventually([&] { return row(15) == "Key 8"; })) << screen_text();
  EXPECT_EQ(row(14), "Key 13");
}

TEST_F(TerminalProbe, CtrlCEndsAtOnceWithStatus130AndASaneTerminal) {
  send("C-c");
  // 130 is 128 plus 2, the number of the interrupt signal.
  EXPECT_EQ(exit_status(), "130");
  expect_sane_terminal();
}

TEST_F(TerminalProbe, EndingLeavesTheScreenOnTheTerminal) {
  send("q");
  EXPECT_EQ(exit_status(), "0");
  // Read after the program has ended: its last screen must still be there.
  EXPECT_EQ(row(3),
            "  *****    P R O B E   B A N N E R                                        *****");
  EXPECT_EQ(row(6), "Hit a key");
  expect_sane_terminal();
}

TEST_F(TerminalProbe, AsksForALargerTerminalAndRedrawsWhenItGrows) {
  // Too small both ways; the request to enlarge takes the place of the screen, and at 80 x 25 the
  // earlier rows must return without a key being pressed.
  pane_->resize(60, 20);
  ASSERT_TRUE(eventually([&] { return row(1) == "Please enlarge the terminal to 80 x 25"; }))
      << screen_text();
  pane_->resize(80, 25);
  EXPECT_TRUE(eventually([&] { return row(6) == "Hit a key"; })) << screen_text();
  EXPECT_EQ(row(2),
            "  *****************************************************************************");
}

// Each signal that ends a program, sent while it waits for a key, with core files allowed:
// the terminal comes back sane and no core file lies in the drive folder.
TEST(TerminalSignals, EveryEndingSignalRestoresTheTerminalAndLeavesNoCoreFile) {
  if (!e2e::tmux_installed())
    GTEST_SKIP() << "tmux is not installed";
  std::string templ = (fs::temp_directory_path() / "terminal-signals-XXXXXX").string();
  ASSERT_NE(mkdtemp(templ.data()), nullptr);
  const fs::path base = templ;
  const fs::path game = base / "C" / "GAME";
  fs::create_directories(game);
  const fs::path with_cores = base / "with-cores.sh";
  // The script lifts the core size limit, then exec replaces the shell with the probe, so the
  // pane's exit status is the probe's own. The temporary stream closes at the end of the
  // statement, so the script is complete before it is run.
  std::ofstream(with_cores) << "ulimit -c unlimited 2>/dev/null\nexec "
                            << e2e::shell_quoted(probe_program().string()) << "\n";
  fs::permissions(with_cores, fs::perms::owner_all);
  struct Ending {
    const char *signal;
    const char *status;
  };
  // An ending by signal n is expected as status 128 + n: QUIT is 3 and gives 131, TERM is 15 and
  // gives 143.
  const std::vector<Ending> cases = {{"QUIT", "131"}, {"ABRT", "134"}, {"SEGV", "139"},
                                     {"BUS", "135"},  {"FPE", "136"},  {"ILL", "132"},
                                     {"TERM", "143"}, {"HUP", "129"},  {"INT", "130"},
                                     {"PIPE", "141"}};
  for (const Ending &ending : cases) {
    SCOPED_TRACE(ending.signal);
    // A new pane for each signal, because the one before has ended with its program.
    e2e::TmuxPane pane(with_cores, game, e2e::Environment{{"DOS_DRIVE_C", (base / "C").string()}});
    // The signal may go out only once the probe waits for a key, for by then it has taken over the
    // terminal.
    ASSERT_TRUE(eventually([&] { return pane.row(6) == "Hit a key"; })) << pane.screen_text();
    const int pid = pane.process_id("banner_probe");
    ASSERT_GT(pid, 0);
    output_of("kill -" + std::string(ending.signal) + " " + std::to_string(pid));
    EXPECT_EQ(pane.exit_status(), ending.status);
    pane.expect_sane_terminal();
    // The probe runs in this folder, where a core file goes under the kernel's plain default
    // pattern; it must hold no entry at all.
    EXPECT_EQ(std::distance(fs::directory_iterator(game), fs::directory_iterator()), 0);
  }
  fs::remove_all(base);
}

// A terminal larger than 80 x 25, full of earlier text: the program takes all of it, and a
// resize keeps what lies outside the 80 x 25 blank.
TEST(TerminalTaking, EarlierTextBesideAndBelowTheScreenIsCleared) {
  if (!e2e::tmux_installed())
    GTEST_SKIP() << "tmux is not installed";
  std::string templ = (fs::temp_directory_path() / "terminal-taking-XXXXXX").string();
  ASSERT_NE(mkdtemp(templ.data()), nullptr);
  const fs::path base = templ;
  const fs::path game = base / "C" / "GAME";
  fs::create_directories(game);
  const fs::path earlier_text = base / "earlier-text.sh";
  // The script waits for the file go, so that the pane can be enlarged before the text is printed.
  // Then 40 lines of 120 digits cover the full width and height of the 120 x 32 pane, and exec
  // starts the probe on top of them.
  std::ofstream(earlier_text) << "while [ ! -e " << e2e::shell_quoted((base / "go").string())
                              << " ]; do sleep 0.02; done\n"
                              << "for i in $(seq 40); do printf '%0120d\\n' $i; done\n"
                              << "exec " << e2e::shell_quoted(probe_program().string()) << "\n";
  fs::permissions(earlier_text, fs::perms::owner_all);
  e2e::TmuxPane pane(earlier_text, game, e2e::Environment{{"DOS_DRIVE_C", (base / "C").string()}});
  pane.resize(120, 32);
  // Creating the empty file is what lets the script go on.
  std::ofstream(base / "go");
  ASSERT_TRUE(eventually([&] { return pane.row(6) == "Hit a key"; })) << pane.screen_text();
  // Holds when no row is longer than 80 and rows 26 to 32 are empty. Trailing blanks do not count,
  // so a leftover line of 120 digits fails the check on whichever row it stands.
  const auto only_the_screen = [&] {
    for (int r = 1; r <= 32; ++r)
      if (pane.row(r).size() > 80 || (r > 25 && !pane.row(r).empty()))
        return false;
    return true;
  };
  EXPECT_TRUE(eventually(only_the_screen)) << pane.screen_text();
  // Growing the pane again must not bring the earlier text back beside or below the screen.
  pane.resize(130, 40);
  EXPECT_TRUE(eventually(only_the_screen)) << pane.screen_text();
  EXPECT_EQ(pane.row(6), "Hit a key");
  pane.send("q");
  EXPECT_EQ(pane.exit_status(), "0");
  fs::remove_all(base);
}

// Runs the probe without a terminal, once with no drive mapped and twice with a DOS_TURN_NS that
// it must refuse, one too large and one negative.
TEST(TerminalSetup, BadSettingIsOneLineOnStderrAndStatus2) {
  const fs::path folder = fs::temp_directory_path();
  struct Setting {
    std::string variables;
    std::string named;
  };
  const std::vector<Setting> cases = {
      {"", "DOS_DRIVE_"},
      {"DOS_DRIVE_C=/ DOS_TURN_NS=99999999999999", "DOS_TURN_NS"},
      {"DOS_DRIVE_C=/ DOS_TURN_NS=-1", "DOS_TURN_NS"},
  };
  for (const Setting &s : cases) {
    SCOPED_TRACE(s.variables);
    // env -i drops the inherited variables, so a drive mapped in the caller's environment cannot
    // hide the first case. Error output joins standard output, and the echo adds the exit status
    // as a last line.
    const std::string command = "cd '" + folder.string() + "' && env -i " + s.variables + " '" +
                                probe_program().string() + "' </dev/null 2>&1; echo \"status $?\"";
    const auto lines = lines_of(output_of(command));
    // Exactly two lines: the probe's message and the status printed by the shell.
    ASSERT_EQ(lines.size(), 2u) << output_of(command);
    EXPECT_NE(lines[0].find(s.named), std::string::npos) << lines[0];
    // Without an escape character in the message, no colour or cursor sequence was written before
    // the setting was refused.
    EXPECT_EQ(lines[0].find('\x1b'), std::string::npos) << "the screen was touched";
    EXPECT_EQ(lines[1], "status 2");
  }
}

} // namespace
