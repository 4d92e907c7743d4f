// dos-command driven from outside, as a maintainer or a script would start it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing_support::read_host_file;
using testing_support::TempDrives;
using testing_support::write_host_file;

// BIN_DIR wins when set; otherwise the program is expected beside the running test binary, which
// Linux gives as the target of /proc/self/exe.
fs::path command_binary() {
  if (const char *bin = std::getenv("BIN_DIR"))
    return fs::path(bin) / "dos-command";
  return fs::read_symlink("/proc/self/exe").parent_path() / "dos-command";
}

struct Finished {
  // Stays -1 for a child that did not exit by itself, for example one ended by a signal.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs dos-command with drive C mapped onto drive_c, in working_folder, stdin from input.
Finished run_command(const fs::path &drive_c, const fs::path &working_folder,
                     const std::vector<std::string> &arguments, const std::string &input = "") {
  // The three stream files go beside the mapped folder, not into it, so they do not turn up in a
  // listing of the drive.
  const fs::path scratch = drive_c.parent_path();
  write_host_file(scratch / "stdin", input);
  std::vector<std::string> texts = {command_binary().string()};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  // argv points into the strings of texts, so texts must not grow or change from here until
  // execve. The null pointer ends the list.
  std::vector<char *> argv;
  for (std::string &text : texts)
    argv.push_back(text.data());
  argv.push_back(nullptr);
  std::string drive_variable = "DOS_DRIVE_C=" + drive_c.string();
  // The child gets this one variable and nothing of the test's own environment, so other drive
  // mappings cannot leak in.
  char *envp[] = {drive_variable.data(), nullptr};

  const pid_t child = ::fork();
  if (child == 0) {
    const auto redirect = [](const fs::path &file, int flags, int to) {
      const int fd = ::open(file.c_str(), flags, 0644);
      ::dup2(fd, to);
      ::close(fd);
    };
    redirect(scratch / "stdin", O_RDONLY, 0);
    redirect(scratch / "stdout", O_WRONLY | O_CREAT | O_TRUNC, 1);
    redirect(scratch / "stderr", O_WRONLY | O_CREAT | O_TRUNC, 2);
    // If the folder change or the start fails, the child leaves at once with 127. Without _exit it
    // would return into the test code and run the remaining tests a second time.
    if (::chdir(working_folder.c_str()) == 0)
      ::execve(argv[0], argv.data(), envp);
    ::_exit(127);
  }
  // The output files are complete only once the child has ended, so the wait comes before they are
  // read.
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_host_file(scratch / "stdout"),
          read_host_file(scratch / "stderr")};
}

class CommandTest : public ::testing::Test {
protected:
  CommandTest() {
    write_host_file(c() / "ADDON" / "Dnames.str", "names");
    fs::create_directories(c() / "Program Files" / "HOST");
  }
  fs::path c() { return temp.drive('C'); }
  TempDrives temp;
};

TEST_F(CommandTest, OneLine_RunsAndExitsWithZero) {
  const Finished done =
      run_command(c(), c() / "ADDON", {"/C", "COPY Dnames.str C:\\Progra~1\\HOST\\Dnames.str"});
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.out, "        1 file(s) copied\n");
  EXPECT_EQ(read_host_file(c() / "Program Files" / "HOST" / "Dnames.str"), "names");
}

TEST_F(CommandTest, OneLine_TooLongExitsWithTheErrorNumberAndRunsNothing) {
  std::string line = "MD C:\\NEW";
  // Padding with spaces brings the line to 125 characters without changing what it would do, so
  // only its length can be the reason for the refusal.
  line.resize(125, ' ');
  const Finished done = run_command(c(), c(), {"/c", line});
  EXPECT_EQ(done.status, 5);
  EXPECT_THAT(done.err, HasSubstr("Illegal function call"));
  EXPECT_FALSE(fs::exists(c() / "NEW"));
}

TEST_F(CommandTest, Prompt_ReadsLinesUntilExit) {
  const Finished done =
      run_command(c(), c() / "Program Files", {}, "DIR /W\nMD NEW\nexit\nMD AFTER\n");
  // The prompt shows the working folder by its short name. DIR runs before MD NEW, so HOST is the
  // only named folder in its listing, and the line after exit must not run.
  EXPECT_EQ(done.status, 0);
  EXPECT_THAT(done.out, testing::StartsWith("C:\\PROGRA~1>"));
  EXPECT_THAT(done.out, HasSubstr("\n[.]             [..]            [HOST]\n"));
  EXPECT_TRUE(fs::is_directory(c() / "Program Files" / "NEW"));
  EXPECT_FALSE(fs::exists(c() / "Program Files" / "AFTER"));
}

TEST_F(CommandTest, OutsideEveryDrive_ExitsWithTwoNamingTheVariable) {
  // Drive C is mapped onto ADDON while the program starts in the folder above it, so no drive
  // contains the working folder.
  const Finished done = run_command(c() / "ADDON", c(), {"/C", "DIR"});
  EXPECT_EQ(done.status, 2);
  EXPECT_THAT(done.err, HasSubstr("DOS_DRIVE_C"));
  EXPECT_EQ(done.out, "");
}

} // namespace
