/*
 * Makes a throwaway drive C by running make-sample and starts the main menu on it in a tmux pane.
 * The constructor sets the paths that start_main_menu uses and throws unless the menu program is
 * there. The destructor deletes the whole folder, so a pane should not outlive its installation.
 */
#include "tests/e2e/sample_installation.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace e2e {

namespace fs = std::filesystem;

SampleInstallation::SampleInstallation(const std::string &options) {
  std::string templ = (fs::temp_directory_path() / "sample-e2e-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's, in place.
  if (!mkdtemp(templ.data()))
    throw std::runtime_error("no temporary folder for the sample installation");
  base_ = templ;
  drive_c = base_ / "C";
  addon = drive_c / "Program Files" / "Microprose Software" / "QUAV40" / "K40";
  // The options stay unquoted so that the shell splits them into separate arguments.
  const std::string command = shell_quoted(built_program("make-sample").string()) + " " + options +
                              " " + shell_quoted(base_.string()) + " >/dev/null";
  if (std::system(command.c_str()) != 0 || !fs::is_regular_file(addon / "QUAVMAIN.EXE"))
    throw std::runtime_error("make-sample made no installation in " + base_.string());
}

SampleInstallation::~SampleInstallation() {
  std::error_code ec;
  // The error_code form reports failure without throwing, which a destructor must not do.
  fs::remove_all(base_, ec);
}

std::unique_ptr<TmuxPane> SampleInstallation::start_main_menu() const {
  return std::make_unique<TmuxPane>(
      addon / "QUAVMAIN.EXE", addon,
      Environment{{"DOS_DRIVE_C", drive_c.string()}, {"DOS_TURN_NS", "0"}});
}

} // namespace e2e
