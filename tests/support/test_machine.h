#pragma once
// The test machine: temporary folders as drives, a scripted keyboard that throws when its
// keys run out, a scripted random source, pauses of no length, program starts recorded.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dos/machine.h"

namespace testing_support {

// Thrown by the test launcher: the program asked to start another one.
struct ProgramStarted {
  std::filesystem::path host_file;
  std::string dos_name;
};

// Thrown when a program waits for a key that the script does not have.
struct KeysRanOut : std::runtime_error {
  KeysRanOut() : std::runtime_error("the program waited for a key the test did not give") {}
};

// Key texts: "A", "\r", or extended keys as std::string("\0H", 2).
class ScriptedKeyboard : public dos::Keyboard {
public:
  std::string poll() override;
  std::string wait() override;
  void drop_typeahead() override;
  std::deque<std::string> keys;
  // Called as each key is taken, before the program sees it: a test can keep the screen
  // the key was pressed on when later screens paint over it.
  std::function<void(const std::string &key)> on_key;
};

class ScriptedClock : public dos::Clock {
public:
  double timer() override { return 43200.0; }
  double random() override;
  void busy_loop(std::int64_t turns) override { pauses.push_back(turns); }
  std::deque<double> randoms; // empty: 0.0
  std::vector<std::int64_t> pauses;
};

class RecordingLauncher : public dos::Launcher {
public:
  [[noreturn]] void start(const std::filesystem::path &host_file,
                          std::string_view dos_name) override;
  std::vector<std::string> started;
};

// Records every command line before running it.
class TestMachine : public dos::Machine {
public:
  void shell(std::string_view command_line) override;
  std::vector<std::string> commands;

  ScriptedKeyboard &keys() { return *keys_; }
  ScriptedClock &clock_script() { return *clock_; }
  RecordingLauncher &launcher() { return *launcher_; }

  // Queues keys: each character a key; "\r" is Enter.
  void type(std::string_view text);
  // Queues a typed line and its Enter.
  void type_line(std::string_view text);
  void press(std::string key) { keys_->keys.push_back(std::move(key)); }

  TestMachine(dos::Drives drives, ScriptedKeyboard *keys, ScriptedClock *clock,
              RecordingLauncher *launcher);

private:
  ScriptedKeyboard *keys_;
  ScriptedClock *clock_;
  RecordingLauncher *launcher_;
};

// A temporary folder, removed again at the end of the test, mapped as drive C (and more).
class TempDrives {
public:
  TempDrives();
  ~TempDrives();
  TempDrives(const TempDrives &) = delete;
  TempDrives &operator=(const TempDrives &) = delete;

  // The host folder of a drive letter (made on first use).
  std::filesystem::path drive(char letter);
  // Creates a host folder below drive C (long names allowed).
  std::filesystem::path make_folder(const std::filesystem::path &relative);
  // A machine whose current folder is the given DOS folder below drive C ("" the root).
  std::unique_ptr<TestMachine> machine(const std::string &current_folder = "");

  const std::filesystem::path &base() const { return base_; }

private:
  std::filesystem::path base_;
  dos::Drives::Mounts mounts_;
};

// Host file helpers for assertions on bytes.
std::string read_host_file(const std::filesystem::path &path);
void write_host_file(const std::filesystem::path &path, std::string_view bytes);

// The 4 bytes as numbers, for EXPECT_THAT comparisons.
std::vector<int> bytes_at(const std::filesystem::path &path, std::int64_t position,
                          std::size_t count);

// Every row of the screen, trailing blanks dropped, rows 1..25.
std::vector<std::string> screen_rows(const dos::Screen &screen);

} // namespace testing_support
