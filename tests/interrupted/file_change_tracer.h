#pragma once
// Runs a program as a child that stops before each change it makes to the file system, so a
// test can list those changes, or kill the program (SIGKILL) right before the k-th of them:
// a sweep of kill moments counted in changes, the same on a slow machine as on a fast one.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace interrupted {

enum class ChangeKind {
  byte_write, // a write at a position: the byte files
  stream,     // a write at the file's offset: the bytes of a copy
  rename,     // a copy's temporary file put in place
  remove,     // an erased file (or folder)
  make_folder,
  truncate,
};

struct FileChange {
  int program = 0; // 0 the program started, 1 the one it started in its place, ...
  ChangeKind kind = ChangeKind::byte_write;
  std::filesystem::path path; // what a rename makes, a removal removes or an MD makes
};

struct ChildProgram {
  std::filesystem::path file;
  std::filesystem::path working_folder;
  std::string argv0;
  std::vector<std::string> environment; // NAME=value, the whole environment
  std::string keys;                     // its standard input, which stays open
  unsigned time_limit_seconds = 60;     // a program that hangs is ended by SIGALRM
};

struct ChildRun {
  std::vector<FileChange> changes; // made before the program ended or was killed
  bool killed = false;             // killed by the kill moment
  int exit_status = -1;            // when it ended by itself; 128 + signal when a signal ended it
};

// Whether this machine lets a process trace its child through seccomp.
bool tracing_available();

// Runs the program to its end, or kills it at the stop before change number kill_before
// (0-based): that change and all after it never happen.
ChildRun run_traced(const ChildProgram &program, std::optional<std::size_t> kill_before);

} // namespace interrupted
