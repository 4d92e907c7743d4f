// Command lines (COPY, ERASE, MD, DIR with wildcards, templates, quotes, "..", long lines)
// on a fresh small tree per input: no crash, and nothing outside the drive changes, even
// through a link that points out of it.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "dos/error.h"
#include "dos/shell.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace {

struct Discard : dos::ShellOutput {
  void write_line(std::string_view) override {}
};

std::set<std::string> listing(const fs::path &folder) {
  std::set<std::string> names;
  for (const auto &entry : fs::recursive_directory_iterator(folder))
    names.insert(entry.path().lexically_relative(folder).string() + ":" +
                 (entry.is_regular_file() ? std::to_string(entry.file_size()) : "dir"));
  return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  testing_support::TempDrives drives;
  const fs::path c = drives.drive('C');
  drives.make_folder("Program Files/QUAV40");
  drives.make_folder("SKINS/HURR/1");
  testing_support::write_host_file(c / "a.txt", "aaaa");
  testing_support::write_host_file(c / "b.txt", "bb");
  testing_support::write_host_file(c / "Long Name Of A File.dat", "long");
  testing_support::write_host_file(c / "SKINS" / "HURR" / "1" / "skin.bmp", "skin");
  const fs::path outside = drives.base() / "outside";
  fs::create_directories(outside);
  testing_support::write_host_file(outside / "keep.txt", "keep");
  fs::create_directory_symlink(outside, c / "out");
  const auto before = listing(outside);

  auto machine = drives.machine();
  Discard discard;
  dos::CommandInterpreter shell(machine->drives(), discard);
  for (const std::string &line : fuzz::lines_of(fuzz::text_of(data, size), 8)) {
    try {
      shell.run(line);
    } catch (const dos::RuntimeError &) {
    }
  }
  if (listing(outside) != before || testing_support::read_host_file(outside / "keep.txt") != "keep")
    std::abort();
  return 0;
}
