// Command lines (COPY, ERASE, MD, DIR with wildcards, templates, quotes, "..", long lines)
// on a fresh small tree per input: no crash, and nothing outside the drive changes or is
// copied into it, even through a link that points out of it.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dos/error.h"
#include "dos/shell.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace {

struct Discard : dos::ShellOutput {
  void write_line(std::string_view) override {}
};

// Whether a file of the drive holds what only the file outside it holds.
bool copied_from_outside(const fs::path &drive) {
  for (const auto &entry : fs::recursive_directory_iterator(drive))
    if (entry.is_regular_file() && !entry.is_symlink() &&
        testing_support::read_host_file(entry.path()) == "keep")
      return true;
  return false;
}

std::set<std::string> listing(const fs::path &folder) {
  std::set<std::string> names;
  for (const auto &entry : fs::recursive_directory_iterator(folder))
    names.insert(entry.path().lexically_relative(folder).string() + ":" +
                 (entry.is_regular_file() ? std::to_string(entry.file_size()) : "dir"));
  return names;
}

// The small tree, put back before every input in the same drive folder: what a run made is
// removed, what it changed is rewritten. The drives and their folder cache stay, and so do
// the folders they watch, so that a run costs the commands, not a new machine.
struct Tree {
  testing_support::TempDrives drives;
  fs::path c = drives.drive('C');
  fs::path outside = drives.base() / "outside";
  dos::Drives dos_drives = drives.machine()->drives();

  const std::set<fs::path> folders{c / "Program Files", c / "Program Files" / "QUAV40", c / "SKINS",
                                   c / "SKINS" / "HURR", c / "SKINS" / "HURR" / "1"};
  const std::map<fs::path, std::string> files{{c / "a.txt", "aaaa"},
                                              {c / "b.txt", "bb"},
                                              {c / "Long Name Of A File.dat", "long"},
                                              {c / "SKINS" / "HURR" / "1" / "skin.bmp", "skin"},
                                              {outside / "keep.txt", "keep"}};
  const std::map<fs::path, fs::path> links{{c / "out", outside}, {c / "skinlink", c / "SKINS"}};

  void lay_out() {
    std::vector<fs::path> made;
    for (const fs::path &root : {c, outside}) {
      fs::create_directories(root);
      for (const auto &entry : fs::recursive_directory_iterator(root))
        if (!folders.count(entry.path()) && !files.count(entry.path()) &&
            !links.count(entry.path()))
          made.push_back(entry.path());
    }
    for (const fs::path &path : made)
      fs::remove_all(path);
    // A copy onto a link's name replaces the link itself, an MD may take a file's name.
    const auto put_back = [](const fs::path &path, fs::file_type type) {
      if (fs::symlink_status(path).type() != type)
        fs::remove_all(path);
    };
    for (const fs::path &folder : folders) {
      put_back(folder, fs::file_type::directory);
      fs::create_directories(folder);
    }
    for (const auto &[path, bytes] : files) {
      put_back(path, fs::file_type::regular);
      if (testing_support::read_host_file(path) != bytes)
        testing_support::write_host_file(path, bytes);
    }
    for (const auto &[link, target] : links) {
      put_back(link, fs::file_type::symlink);
      if (!fs::is_symlink(link))
        fs::create_directory_symlink(target, link);
    }
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static Tree tree;
  tree.lay_out();
  const auto before = listing(tree.outside);

  Discard discard;
  dos::CommandInterpreter shell(tree.dos_drives, discard);
  for (const std::string &line : fuzz::lines_of(fuzz::text_of(data, size), 8)) {
    try {
      shell.run(line);
    } catch (const dos::RuntimeError &) {
    }
  }
  if (listing(tree.outside) != before ||
      testing_support::read_host_file(tree.outside / "keep.txt") != "keep" ||
      copied_from_outside(tree.c))
    std::abort();
  return 0;
}
