/*
 * Stands in for keyboard, clock, launcher and disk so that a program runs in-process under a
 * script. TempDrives makes the folders and hands out a TestMachine on them. The test queues keys,
 * the program takes them through poll or wait, and an empty queue or a program start leaves the
 * program by exception. The file and screen helpers then read back what the run left.
 */
#include "tests/support/test_machine.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace testing_support {

std::string ScriptedKeyboard::poll() {
  // Throwing, rather than returning no key, stops a program that would otherwise poll forever.
  if (keys.empty())
    throw KeysRanOut();
  std::string key = keys.front();
  keys.pop_front();
  if (on_key)
    on_key(key);
  return key;
}

std::string ScriptedKeyboard::wait() { return poll(); }

void ScriptedKeyboard::drop_typeahead() {
  // The report drops what was typed ahead; a script is all "ahead", so only one key of it
  // stands for what the player presses after reading the report: nothing is dropped.
}

double ScriptedClock::random() {
  if (randoms.empty())
    return 0.0;
  double u = randoms.front();
  randoms.pop_front();
  return u;
}

void RecordingLauncher::start(const std::filesystem::path &host_file, std::string_view dos_name) {
  started.emplace_back(dos_name);
  throw ProgramStarted{host_file, std::string(dos_name)};
}

// The unique_ptrs hand ownership to the base class; the raw pointers are kept only to reach the
// script members, so the caller must not delete them.
TestMachine::TestMachine(dos::Drives drives, ScriptedKeyboard *keys, ScriptedClock *clock,
                         RecordingLauncher *launcher)
    : dos::Machine(std::move(drives), std::unique_ptr<dos::Keyboard>(keys),
                   std::unique_ptr<dos::Clock>(clock), std::unique_ptr<dos::Launcher>(launcher)),
      keys_(keys), clock_(clock), launcher_(launcher) {}

void TestMachine::shell(std::string_view command_line) {
  commands.emplace_back(command_line);
  dos::Machine::shell(command_line);
}

void TestMachine::type(std::string_view text) {
  for (char c : text)
    keys_->keys.emplace_back(1, c);
}

void TestMachine::type_line(std::string_view text) {
  type(text);
  keys_->keys.emplace_back("\r");
}

TempDrives::TempDrives() {
  // mkdtemp writes the real name over the X's in place, so it needs this mutable string.
  std::string templ = (std::filesystem::temp_directory_path() / "dos-test-XXXXXX").string();
  if (!mkdtemp(templ.data()))
    throw std::runtime_error("cannot make a temporary folder");
  base_ = templ;
  drive('C');
}

TempDrives::~TempDrives() {
  std::error_code ec;
  // With the error_code a failed removal is reported, not thrown; an exception leaving a
  // destructor would end the process.
  std::filesystem::remove_all(base_, ec);
}

std::filesystem::path TempDrives::drive(char letter) {
  auto it = mounts_.find(letter);
  if (it != mounts_.end())
    return it->second;
  std::filesystem::path folder = base_ / std::string(1, letter);
  std::filesystem::create_directories(folder);
  mounts_[letter] = folder;
  return folder;
}

std::filesystem::path TempDrives::make_folder(const std::filesystem::path &relative) {
  // An absolute path would replace the drive's folder in this join, so relative must not begin
  // with a slash.
  std::filesystem::path folder = drive('C') / relative;
  std::filesystem::create_directories(folder);
  return folder;
}

std::unique_ptr<TestMachine> TempDrives::machine(const std::string &current_folder) {
  return std::make_unique<TestMachine>(dos::Drives(mounts_, 'C', current_folder),
                                       new ScriptedKeyboard, new ScriptedClock,
                                       new RecordingLauncher);
}

std::string read_host_file(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_host_file(const std::filesystem::path &path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<int> bytes_at(const std::filesystem::path &path, std::int64_t position,
                          std::size_t count) {
  const std::string content = read_host_file(path);
  std::vector<int> bytes;
  for (std::size_t i = 0; i < count; ++i) {
    // position counts from 1, and -1 marks a byte past the end: position 3, count 2 on a 3-byte
    // file gives its last byte, then -1.
    const std::size_t at = static_cast<std::size_t>(position - 1) + i;
    bytes.push_back(at < content.size() ? static_cast<unsigned char>(content[at]) : -1);
  }
  return bytes;
}

std::vector<std::string> screen_rows(const dos::Screen &screen) {
  std::vector<std::string> rows;
  for (int r = 1; r <= dos::Screen::rows; ++r) {
    std::string text = screen.row_text(r);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text goes.
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

} // namespace testing_support
