#include "dos/program_start.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "dos/error.h"
#include "dos/terminal.h"

namespace dos {

namespace {

// Nothing of this program is passed on: every file but the terminal is closed by execv.
void close_files_on_exec() {
  DIR *folder = opendir("/proc/self/fd");
  if (!folder) {
    for (int fd = 3; fd < 1024; ++fd)
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    return;
  }
  while (const dirent *entry = readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    if (fd > 2)
      fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  closedir(folder);
}

int error_of_exec(int err) {
  switch (err) {
  case ENOENT:
  case ENOTDIR:
    return file_not_found;
  case EMFILE:
  case ENFILE:
    return too_many_files;
  case E2BIG:
  case ENOMEM:
    return out_of_memory;
  default:
    return path_file_access_error;
  }
}

} // namespace

void ExecLauncher::start(const std::filesystem::path &host_file, std::string_view dos_name) {
  close_files_on_exec();
  restore_terminal();
  std::string program_name(dos_name);
  char *argv[] = {program_name.data(), nullptr};
  ::execv(host_file.c_str(), argv);
  const int err = errno;
  // Still here: this program goes on to its run-time error report.
  resume_terminal();
  throw RuntimeError(error_of_exec(err));
}

} // namespace dos
