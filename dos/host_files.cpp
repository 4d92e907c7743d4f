/*
 * Answers questions about host paths from their stat data and writes buffers out whole. A failed
 * stat gives false, so a missing path is not read-only either.
 */
#include "dos/host_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace dos {

bool entry_exists(const std::filesystem::path &path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool is_folder(const std::filesystem::path &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const std::filesystem::path &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_read_only_mode(unsigned mode) { return (mode & S_IWUSR) == 0; }

bool is_read_only(const std::filesystem::path &path) {
  struct stat st {};
  // The mode bit is tested on its own because access() lets the super-user write even without it.
  return ::stat(path.c_str(), &st) == 0 &&
         (is_read_only_mode(st.st_mode) || ::access(path.c_str(), W_OK) != 0);
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      if (n == 0)
        errno = ENOSPC;
      return false;
    }
    // A short write is no error: after 300 of 1000 bytes the loop goes on with the other 700.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

} // namespace dos
