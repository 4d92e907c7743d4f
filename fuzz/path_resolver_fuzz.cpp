// Any DOS path on a small drive tree with long names, short names and links inside and out
// of the drive: it resolves to a place inside the drive, or fails with a DOS error.
#include <cstdlib>
#include <filesystem>

#include "dos/error.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace {

struct Tree {
  testing_support::TempDrives drives;
  fs::path c = drives.drive('C'), d = drives.drive('D');
  fs::path outside = drives.base() / "outside";

  Tree() {
    drives.make_folder("Program Files/Microprose Software/QUAV40/K40");
    drives.make_folder("Program Archive");
    drives.make_folder("QUAV40/SAVEDATA");
    testing_support::write_host_file(c / "QUAV40" / "ListOR.fil", "x");
    testing_support::write_host_file(c / "Microprose Software Setup Log.txt", "x");
    fs::create_directories(outside);
    testing_support::write_host_file(outside / "secret.txt", "x");
    fs::create_directory_symlink(c / "QUAV40", c / "inside link");
    fs::create_directory_symlink(outside, c / "outlink");
    fs::create_symlink(outside / "secret.txt", c / "secret.lnk");
    fs::create_symlink(outside / "missing.txt", c / "dangling.lnk");
  }

  // Whether a host path lies inside one of the drive folders, links followed.
  bool inside_a_drive(const fs::path &host) const {
    // A missing last component may be longer than a host name can be: it is no link then.
    std::error_code too_long;
    fs::path real = fs::weakly_canonical(host, too_long);
    if (too_long)
      real = fs::weakly_canonical(host.parent_path()) / host.filename();
    for (const fs::path &root : {fs::canonical(c), fs::canonical(d)}) {
      const auto rel = real.lexically_relative(root);
      if (!rel.empty() && *rel.begin() != "..")
        return true;
    }
    return false;
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static Tree tree;
  static const dos::Drives drives(tree.drives.machine()->drives());
  for (const std::string &path : fuzz::lines_of(fuzz::text_of(data, size), 16)) {
    try {
      if (!tree.inside_a_drive(drives.resolve(path)))
        std::abort();
    } catch (const dos::RuntimeError &) {
    }
  }
  return 0;
}
