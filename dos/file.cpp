#include "dos/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/error.h"
#include "dos/host_files.h"

namespace dos {

namespace {
[[noreturn]] void fail_open(int err) {
  switch (err) {
  case ENOENT:
  case ENOTDIR:
    throw RuntimeError(path_not_found);
  case EMFILE:
  case ENFILE:
    throw RuntimeError(too_many_files);
  case ENOSPC:
  case EDQUOT:
    throw RuntimeError(disk_full);
  default:
    throw RuntimeError(path_file_access_error);
  }
}
} // namespace

// A folder fails the open with EISDIR, which is an access error like any refusal.
File::File(const std::filesystem::path &host_path) {
  fd_ = ::open(host_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A read-only file can still be read.
    fd_ = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
    read_only_ = fd_ >= 0;
    if (fd_ < 0)
      fail_open(EACCES);
  }
  if (fd_ < 0)
    fail_open(errno);
  struct stat st {};
  if (!read_only_ && ::fstat(fd_, &st) == 0 && is_read_only_mode(st.st_mode))
    read_only_ = true; // the super-user could write it; a program may not
}

File::File(File &&other) noexcept : fd_(other.fd_), read_only_(other.read_only_) { other.fd_ = -1; }

File &File::operator=(File &&other) noexcept {
  if (this != &other) {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = other.fd_;
    read_only_ = other.read_only_;
    other.fd_ = -1;
  }
  return *this;
}

File::~File() {
  if (fd_ >= 0)
    ::close(fd_);
}

std::string File::read(std::int64_t position, std::size_t count) const {
  if (position <= 0)
    throw RuntimeError(bad_record_number);
  std::string bytes(count, '\0');
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, bytes.data() + done, count - done,
                              static_cast<off_t>(position - 1 + static_cast<std::int64_t>(done)));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break; // past the end: the rest stays 0
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

void File::write(std::int64_t position, std::string_view bytes) {
  if (position <= 0)
    throw RuntimeError(bad_record_number);
  if (read_only_)
    throw RuntimeError(path_file_access_error);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                               static_cast<off_t>(position - 1 + static_cast<std::int64_t>(done)));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throw RuntimeError(errno == ENOSPC || errno == EDQUOT ? disk_full : path_file_access_error);
    if (n == 0)
      throw RuntimeError(disk_full); // nothing more fits
    done += static_cast<std::size_t>(n);
  }
}

std::int64_t File::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0)
    return 0;
  return st.st_size;
}

} // namespace dos
