/*
 * Opens host files and reads or writes them at 1-based positions with pread and pwrite, so Files
 * that share one descriptor have no common file offset to disturb. Failures to open or write leave
 * here as RuntimeError numbers. OpenFiles first compares the drives' change count with its own,
 * then reuses a kept descriptor, and otherwise resolves the name and opens it. Only regular files
 * reached by a lasting resolution are kept.
 */
#include "dos/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/drives.h"
#include "dos/error.h"
#include "dos/host_files.h"

namespace dos {

namespace {
// The open creates a missing file, so ENOENT means that a folder on the way is missing; hence
// path_not_found and not file_not_found.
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

// Closes the handle when the last shared_ptr to it goes, so a File still in use outlives
// close_all(). Copying is barred because two owners would close the same number twice.
struct File::Descriptor {
  int fd = -1;
  bool read_only = false;
  bool regular = false;
  Descriptor() = default;
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  ~Descriptor() {
    if (fd >= 0)
      ::close(fd);
  }
};

namespace {

// A folder fails the open with EISDIR, which is an access error like any refusal.
std::shared_ptr<const File::Descriptor> open_descriptor(const std::filesystem::path &host_path) {
  auto d = std::make_shared<File::Descriptor>();
  d->fd = ::open(host_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (d->fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A read-only file can still be read.
    d->fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
    d->read_only = d->fd >= 0;
    // The second open can fail with ENOENT where a missing file could not be created; the refusal
    // is reported instead.
    if (d->fd < 0)
      fail_open(EACCES);
  }
  if (d->fd < 0)
    fail_open(errno);
  struct stat st {};
  if (::fstat(d->fd, &st) == 0) {
    d->regular = S_ISREG(st.st_mode);
    if (is_read_only_mode(st.st_mode))
      d->read_only = true; // the super-user could write it; a program may not
  }
  return d;
}

} // namespace

File::File(const std::filesystem::path &host_path) : descriptor_(open_descriptor(host_path)) {}

File::File(std::shared_ptr<const Descriptor> descriptor) : descriptor_(std::move(descriptor)) {}

std::string File::read(std::int64_t position, std::size_t count) const {
  if (position <= 0)
    throw RuntimeError(bad_record_number);
  std::string bytes(count, '\0');
  std::size_t done = 0;
  // One call may return fewer bytes than asked, so the loop goes on behind what it has: position
  // 11 with 4 bytes done continues at host offset 14.
  while (done < count) {
    const ssize_t n = ::pread(descriptor_->fd, bytes.data() + done, count - done,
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
  if (descriptor_->read_only)
    throw RuntimeError(path_file_access_error);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(descriptor_->fd, bytes.data() + done, bytes.size() - done,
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
  if (::fstat(descriptor_->fd, &st) != 0)
    return 0;
  return st.st_size;
}

File OpenFiles::open(const Drives &drives, std::string_view dos_name) {
  // Checked before the lookup, so a kept descriptor is never given out across a change already
  // reported.
  if (const std::uint64_t changes = drives.changes(); changes != changes_) {
    close_all();
    changes_ = changes;
  }
  if (auto it = open_.find(dos_name); it != open_.end())
    return File(it->second);
  const Drives::Resolution found = drives.resolution(dos_name);
  if (!found.lasting)
    return File(found.path);
  std::shared_ptr<const File::Descriptor> descriptor;
  try {
    descriptor = open_descriptor(found.path);
  } catch (const RuntimeError &e) {
    // Opened afresh each time, the files kept here would have left a handle free.
    if (e.number() != too_many_files || open_.empty())
      throw;
    close_all();
    descriptor = open_descriptor(found.path);
  }
  if (descriptor->regular) {
    constexpr std::size_t most_open = 16;
    // The 17th file empties the whole map before it is added, which bounds the handles held here.
    if (open_.size() >= most_open)
      close_all();
    open_.emplace(dos_name, descriptor);
  }
  return File(std::move(descriptor));
}

void OpenFiles::close_all() { open_.clear(); }

} // namespace dos
