#pragma once
// A small add-on installation for in-process tests: an add-on folder as the current folder,
// a ListOR.fil naming the three folders, a byte-value table.
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/test_machine.h"

namespace testing_support {

// The 259 bytes of a byte-value table: 0..255, then the three bytes after 255.
std::string byte_value_part(char b257 = 0, char b258 = 0, char b259 = 0);

// A ListOR.fil of 3200 bytes holding the three paths (each ended by a 0 byte).
std::string state_file_with_paths(const std::string &host, const std::string &savedata,
                                  const std::string &addon);

// Drive C with C:\HOST\ (host), C:\HOST\SAVEDATA\ and C:\HOST\ADDON\ (current folder),
// ListOR.fil and TPN.FIL (byte-value part, zero window) in the add-on folder.
struct Installation {
  TempDrives drives;
  std::filesystem::path host, savedata, addon;
  std::unique_ptr<TestMachine> machine;

  Installation();
  // An executable file in the add-on folder, to be started by its DOS name.
  void install_program(const std::string &name);
};

} // namespace testing_support
