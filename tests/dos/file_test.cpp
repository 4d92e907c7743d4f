/*
 * Checks byte access to host files through dos::File, opened directly by host path or by DOS name
 * through a machine. Positions count from 1, reads past the end give zeros, and writes past the
 * end lengthen the file. Host failures are provoked for real, with permissions, a lowered handle
 * limit and a full device, and compared by DOS error number. Several of these need Linux
 * facilities and are skipped where the system does not offer them.
 */
#include "dos/file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "dos/error.h"
#include "tests/support/session.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing_support::bytes_at;
using testing_support::read_host_file;
using testing_support::TempDrives;
using testing_support::run_time_error_of;
using testing_support::write_host_file;

class FileTest : public ::testing::Test {
protected:
  fs::path c() { return temp.drive('C'); }
  TempDrives temp;
};

TEST_F(FileTest, Open_CreatesAMissingFileEmptyEvenForAReadOnly) {
  auto machine = temp.machine();
  EXPECT_EQ(machine->open("TALVORIN.fil").read(1, 4), std::string(4, '\0'));
  ASSERT_TRUE(fs::exists(c() / "TALVORIN.fil"));
  EXPECT_EQ(fs::file_size(c() / "TALVORIN.fil"), 0u);
}

TEST_F(FileTest, Read_GivesZeroBytesAtAndPastTheEnd) {
  write_host_file(c() / "TPN.FIL", "abc");
  const dos::File file(c() / "TPN.FIL");
  EXPECT_EQ(file.read(3, 1), "c");
  EXPECT_EQ(file.read(4, 1), std::string(1, '\0'));
  EXPECT_EQ(file.read(2, 4), std::string("bc\0\0", 4));
  EXPECT_EQ(file.read(1000000, 4), std::string(4, '\0'));
  EXPECT_EQ(read_host_file(c() / "TPN.FIL"), "abc"); // reading never changes the file
}

TEST_F(FileTest, Write_PastTheEndFillsTheGapWithZeros) {
  dos::File file(c() / "Plane.fil");
  file.write(10, "\x07\x08\x09\x0a");
  EXPECT_EQ(file.size(), 13);
  // The last value, -1, is how bytes_at marks a position beyond the end. It shows that the file
  // stops at 13, which is 10 + 4 - 1.
  EXPECT_THAT(bytes_at(c() / "Plane.fil", 1, 14),
              ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9, 10, -1));
  file.write(1, "AB");
  EXPECT_THAT(bytes_at(c() / "Plane.fil", 1, 3), ElementsAre('A', 'B', 0));
}

TEST_F(FileTest, Write_AtAPositionNear16Million) {
  constexpr std::int64_t far = 16'600'000;
  dos::File file(c() / "CareerGA.sve");
  file.write(far, "Z");
  // With positions counted from 1, one byte written at far makes the size equal to far.
  EXPECT_EQ(file.size(), far);
  EXPECT_EQ(file.read(far, 2), std::string("Z\0", 2));
}

TEST_F(FileTest, Write_IsSeenAtOnceByAnotherOpenOfTheSameFile) {
  dos::File writer(c() / "ListOR.fil");
  const dos::File reader(c() / "ListOR.fil");
  // Neither file is closed or flushed before the reads, so a write must not wait in a buffer
  // inside the writer.
  writer.write(3009, "C");
  EXPECT_EQ(reader.read(3009, 1), "C");
  EXPECT_EQ(bytes_at(c() / "ListOR.fil", 3009, 1), std::vector<int>{'C'});
}

TEST_F(FileTest, Positions_OfZeroOrLessAreBadRecordNumbers) {
  dos::File file(c() / "TPN.FIL");
  for (std::int64_t position : {0, -1, -4096}) {
    SCOPED_TRACE(position);
    EXPECT_EQ(run_time_error_of([&] { file.read(position, 4); }), dos::bad_record_number);
    EXPECT_EQ(run_time_error_of([&] { file.write(position, "x"); }), dos::bad_record_number);
  }
  // The refused writes must leave the file as empty as opening it made it.
  EXPECT_EQ(file.size(), 0);
}

TEST_F(FileTest, Open_ReportsMissingFoldersAndRefusals) {
  auto machine = temp.machine();
  fs::create_directories(c() / "SAVCAR01");
  write_host_file(c() / "Frntline.dat", "f");
  EXPECT_EQ(run_time_error_of([&] { machine->open("C:\\NOSUCH\\ListOR.fil"); }),
            dos::path_not_found);
  EXPECT_EQ(run_time_error_of([&] { dos::File(c() / "NOSUCH" / "x"); }), dos::path_not_found);
  EXPECT_EQ(run_time_error_of([&] { dos::File(c() / "Frntline.dat" / "x"); }), dos::path_not_found);
  // A folder that exists but is opened as a file is an access error, while a file used as a
  // folder, as in the line above, is a missing path.
  EXPECT_EQ(run_time_error_of([&] { machine->open("SAVCAR01"); }), dos::path_file_access_error);
  EXPECT_EQ(run_time_error_of([&] { machine->open("C:\\a>b.fil"); }), dos::bad_file_name);
  EXPECT_EQ(run_time_error_of([&] { machine->open(std::string(300, 'x')); }),
            dos::path_file_access_error)
      << "a name longer than the host allows";
}

// The super-user writes files whatever their permissions; an immutable file stops it too.
bool make_immutable(const fs::path &path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  int flags = 0;
  // The present flags are read first so that the others are kept. If that fails, as on a file
  // system without such flags, nothing is set and the caller gets false.
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

TEST_F(FileTest, ReadOnlyFile_CanBeReadButNotWritten) {
  const fs::path locked = c() / "Locked.fil";
  write_host_file(locked, "L");
  fs::permissions(locked, fs::perms::owner_read);
  // Other users are stopped by the permission bits alone. For the super-user the immutable flag
  // has to do it, and where it cannot be set the test has nothing to check.
  if (::geteuid() == 0 && !make_immutable(locked, true))
    GTEST_SKIP() << "the super-user writes read-only files, and this disk has no immutable ones";
  {
    dos::File file(locked);
    EXPECT_EQ(file.read(1, 1), "L");
    // Opening succeeded without write access, so the error comes only when a write is tried.
    EXPECT_EQ(run_time_error_of([&] { file.write(1, "x"); }), dos::path_file_access_error);
  }
  EXPECT_EQ(read_host_file(locked), "L");
  // The flag has to come off again, because not even the super-user can delete an immutable file.
  if (::geteuid() == 0)
    make_immutable(locked, false);
}

TEST_F(FileTest, Open_WithNoFreeHandleIsTooManyFiles) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer itself needs a free handle here";
#endif
  rlimit saved{};
  ::getrlimit(RLIMIT_NOFILE, &saved);
  rlimit low = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // back afterwards.
  low.rlim_cur = 32;
  ::setrlimit(RLIMIT_NOFILE, &low);
  std::vector<dos::File> open_files;
  int error = 0;
  // The files stay open in the vector, so handles run out well before 64 tries under a limit of
  // 32. An error of 0 means the open succeeded, and the first other value ends the loop.
  for (int i = 0; i < 64 && error == 0; ++i)
    error = run_time_error_of([&] { open_files.emplace_back(c() / "Many.fil"); });
  // Handles and limit are given back before the check, so a failure report does not run short of
  // handles itself.
  open_files.clear();
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(error, dos::too_many_files);
}

TEST(DiskFull, WriteOnAFullDeviceIsDiskFull) {
  if (!fs::exists("/dev/full"))
    GTEST_SKIP() << "no full device here";
  // Linux lets this device be opened but refuses writes for lack of space, so the error must come
  // from write itself and not from a later close.
  dos::File file("/dev/full");
  EXPECT_EQ(run_time_error_of([&] { file.write(1, "x"); }), dos::disk_full);
}

// A started program must not inherit the files of the program that started it.
TEST_F(FileTest, Descriptors_AreClosedOnExec) {
  const dos::File file(c() / "TPN.FIL");
  int marked = 0;
  for (const auto &fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    // Entries that cannot be read give an empty path through ec and are passed over. The link
    // holds the real path, hence canonical on the other side.
    if (fs::read_symlink(fd.path(), ec) != fs::canonical(c() / "TPN.FIL"))
      continue;
    const int flags = ::fcntl(std::stoi(fd.path().filename().string()), F_GETFD);
    EXPECT_TRUE(flags & FD_CLOEXEC);
    ++marked;
  }
  // Exactly one match shows that the loop did find the open file; with none, the flag check above
  // would not have run at all.
  EXPECT_EQ(marked, 1);
}

} // namespace
