#pragma once
// A fresh sample installation in a temporary folder, made by make-sample, with the main menu
// ready to start in a tmux pane from the add-on folder.
#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/tmux_pane.h"

namespace e2e {

class SampleInstallation {
public:
  // options: make-sample's own, such as "--saved-careers=2".
  explicit SampleInstallation(const std::string &options = "");
  ~SampleInstallation();
  SampleInstallation(const SampleInstallation &) = delete;
  SampleInstallation &operator=(const SampleInstallation &) = delete;

  // QUAVMAIN.EXE started from the add-on folder, drive C mapped, exit pauses without wait.
  std::unique_ptr<TmuxPane> start_main_menu() const;

  std::filesystem::path drive_c, addon;

private:
  std::filesystem::path base_;
};

} // namespace e2e
