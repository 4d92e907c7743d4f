// The folder listings the drives keep: what a program, the shell or anyone else changes on
// a drive is seen by the very next operation.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/error.h"
#include "dos/file.h"
#include "dos/shell.h"
#include "tests/support/program_test.h"
#include "tests/support/session.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::each_case;
using testing_support::read_host_file;
using testing_support::run_time_error_of;
using testing_support::TempDrives;
using testing_support::write_host_file;

// Collects what the interpreter prints. The view passed in is copied into a string owned by this
// object, so the lines stay readable after the command has finished.
class Lines : public dos::ShellOutput {
public:
  void write_line(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

// Each test starts with drive C holding a folder SAVE with three files, whose long names get the
// short forms CAREER~1.SVE, GONESO~1.TXT and OLDNAM~1.TXT. The constructor body runs after the
// members are built, so `c()` can already use `temp`.
class FolderCacheTest : public ::testing::Test {
protected:
  FolderCacheTest() {
    write_host_file(c() / "SAVE" / "Career Save.sve", "s");
    write_host_file(c() / "SAVE" / "Gone Soon.txt", "g");
    write_host_file(c() / "SAVE" / "Old Name.txt", "o");
  }
  fs::path c() { return temp.drive('C'); }

  // The entry a DOS name finds, below drive C, as the machine's drives see it now.
  std::optional<std::string> found(const std::string &dos_name) {
    // The lookup goes through the shared `drives`, so it both reads and refreshes whatever they
    // keep about the folder.
    const std::optional<fs::path> path = drives.find(dos_name);
    if (!path)
      return std::nullopt;
    // The result carries the spelling on disk, not the one asked for: C:\SAVE\NEWFIL~1.DAT gives
    // "SAVE/New File.dat". The relative path is worked out from the text alone, so this step adds
    // no look at the disk.
    return path->lexically_relative(c()).string();
  }
  // The interpreter is new for each command but works on the fixture's `drives`, so what one
  // command leaves in them meets the next one.
  std::vector<std::string> run(const std::string &line) {
    Lines out;
    dos::CommandInterpreter(drives, out).run(line);
    return out.lines;
  }

  TempDrives temp;
  // One object serves the whole test, which is what lets an outdated listing show up at all. It
  // must stay declared after `temp`, because its initializer asks `temp` for the folder of drive
  // C.
  const dos::Drives drives{{{'C', temp.drive('C')}}, 'C', ""};
};

// One step of a test: `dos_name` must find `before`, then `make` runs, then the same name must
// find `after`. An empty optional means that the name finds nothing.
struct Change {
  const char *what;
  std::function<void()> make;
  std::string dos_name;
  std::optional<std::string> before, after;
};

TEST_F(FolderCacheTest, ChangesOfTheStandInAreSeenByTheNextOperation) {
  // The rows share one folder and build on each other, so their order counts: the second writes to
  // the file that the first created, and the fourth copies over the Copied.sve that the third
  // made.
  const std::vector<Change> changes = {
      {"a file created by opening it", [&] { dos::File(drives.resolve("C:\\SAVE\\New File.dat")); },
       "C:\\SAVE\\NEWFIL~1.DAT", std::nullopt, "SAVE/New File.dat"},
      {"a file written past its end",
       [&] { dos::File(drives.resolve("C:\\SAVE\\NEWFIL~1.DAT")).write(5000, "x"); },
       "C:\\SAVE\\New File.dat", "SAVE/New File.dat", "SAVE/New File.dat"},
      {"COPY", [&] { run("COPY C:\\SAVE\\CAREER~1.SVE C:\\SAVE\\Copied.sve"); },
       "C:\\SAVE\\COPIED.SVE", std::nullopt, "SAVE/Copied.sve"},
      {"COPY over a file", [&] { run("COPY C:\\SAVE\\OLDNAM~1.TXT C:\\SAVE\\Copied.sve"); },
       "C:\\SAVE\\copied.sve", "SAVE/Copied.sve", "SAVE/Copied.sve"},
      {"ERASE", [&] { run("ERASE C:\\SAVE\\GONESO~1.TXT"); }, "C:\\SAVE\\Gone Soon.txt",
       "SAVE/Gone Soon.txt", std::nullopt},
      {"MD", [&] { run("MD C:\\SAVE\\Savcar01"); }, "C:\\SAVE\\SAVCAR01\\", std::nullopt,
       "SAVE/Savcar01"},
  };
  each_case(changes, [&](const Change &change) {
    SCOPED_TRACE(change.what);
    // Besides checking the start, this lookup makes the drives look at the folder just before the
    // change. Without it there might be no earlier listing that could be out of date afterwards.
    EXPECT_EQ(found(change.dos_name), change.before);
    change.make();
    EXPECT_EQ(found(change.dos_name), change.after);
  });
  // Byte positions count from 1, so one byte written at position 5000 into an empty file makes it
  // exactly 5000 bytes long.
  EXPECT_EQ(fs::file_size(c() / "SAVE" / "New File.dat"), 5000u);
  const std::vector<std::string> listing = run("DIR C:\\SAVE\\*.* /W");
  // Four heading lines come before the entries, so index 4 is the first row; the size is asserted
  // first because the index would otherwise run past the end of a short error answer.
  ASSERT_GE(listing.size(), 5u);
  // A wide row holds five entries of 16 columns in the order of their short names. The erased
  // GONESO~1.TXT is gone, the two new files are in, and OLDNAM~1.TXT and SAVCAR01 fall to the next
  // row.
  EXPECT_EQ(listing[4], "[.]             [..]            CAREER~1.SVE    COPIED.SVE      "
                        "NEWFIL~1.DAT");
}

TEST_F(FolderCacheTest, ChangesMadeFromOutsideBetweenTwoOperationsAreSeenAtOnce) {
  // These changes go straight to the host's file system, past `drives`, which therefore get no
  // notice of them. The rows depend on their order here too: the fourth renames the file that the
  // third left as New Name.txt, and the last renames the SAVE.OLD of the fifth.
  const std::vector<Change> changes = {
      {"a file created", [&] { write_host_file(c() / "SAVE" / "Made Outside.txt", "m"); },
       "C:\\SAVE\\MADEOU~1.TXT", std::nullopt, "SAVE/Made Outside.txt"},
      {"a file erased", [&] { fs::remove(c() / "SAVE" / "Gone Soon.txt"); },
       "C:\\SAVE\\GONESO~1.TXT", "SAVE/Gone Soon.txt", std::nullopt},
      {"a file renamed away",
       [&] { fs::rename(c() / "SAVE" / "Old Name.txt", c() / "SAVE" / "New Name.txt"); },
       "C:\\SAVE\\OLDNAM~1.TXT", "SAVE/Old Name.txt", std::nullopt},
      {"a file renamed in",
       [&] { fs::rename(c() / "SAVE" / "New Name.txt", c() / "SAVE" / "Oldest.txt"); },
       "C:\\SAVE\\oldest.txt", std::nullopt, "SAVE/Oldest.txt"},
      {"a folder renamed and another made under its name",
       [&] {
         // Afterwards the path SAVE exists again but is a different folder. A listing kept under
         // the path alone would still show Oldest.txt, which has moved away with the old folder.
         fs::rename(c() / "SAVE", c() / "SAVE.OLD");
         write_host_file(c() / "SAVE" / "Career Save.sve", "n");
       },
       "C:\\SAVE\\OLDEST.TXT", "SAVE/Oldest.txt", std::nullopt},
      {"a folder below a renamed one", [&] { fs::rename(c() / "SAVE.OLD", c() / "ARCHIVE"); },
       "C:\\ARCHIVE\\OLDEST.TXT", std::nullopt, "ARCHIVE/Oldest.txt"},
  };
  each_case(changes, [&](const Change &change) {
    SCOPED_TRACE(change.what);
    EXPECT_EQ(found(change.dos_name), change.before);
    change.make();
    EXPECT_EQ(found(change.dos_name), change.after);
  });
  // The short name must lead to the file in the new SAVE, which holds "n"; the one in the folder
  // renamed away holds "s".
  EXPECT_EQ(testing_support::read_host_file(drives.resolve("C:\\SAVE\\CAREER~1.SVE")), "n");
}

// The files below a folder that this process has open.
std::vector<fs::path> open_below(const fs::path &folder) {
  // The links in /proc/self/fd show resolved paths. If the temporary folder is reached through a
  // symbolic link, its unresolved path would match none of them and the result would be wrongly
  // empty.
  const fs::path real = fs::canonical(folder);
  std::vector<fs::path> open;
  for (const auto &fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    // The error code keeps a descriptor that cannot be read as a link from ending the test with an
    // exception; such an entry is passed over.
    const fs::path target = fs::read_symlink(fd.path(), ec);
    // The added slash limits the match to what lies below the folder: with /tmp/C as the folder, a
    // file in /tmp/C2 does not count.
    if (!ec && target.string().starts_with(real.string() + "/"))
      open.push_back(target);
  }
  return open;
}

// The order is whatever the host gives, so a comparison with a whole list holds only where a
// single name is expected.
std::vector<std::string> names_in(const fs::path &folder) {
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// `change` acts on the host's files behind the machine's back; `second_operation` then uses the
// same name through the machine and holds the checks of the case.
struct KeptOpenCase {
  const char *what;
  std::function<void()> change;
  std::function<void(dos::Machine &)> second_operation;
};

// A machine keeps the files it names open between byte operations; what happens to one
// from outside in between is seen by the next operation as if it opened the name afresh.
// By its short name the file's folder is listed; spelled as on disk it is only watched.
TEST_F(FolderCacheTest, AFileChangedFromOutsideBetweenTwoByteOperationsIsOpenedAfresh) {
  const fs::path save = c() / "SAVE" / "Career Save.sve";
  // The cases capture these two by reference, so the one list built here serves both spellings;
  // they are set in the loop below before a case runs.
  std::string name, written; // the DOS name, and its last component
  const std::vector<KeptOpenCase> cases = {
      {"erased: the next write makes a new file under the name written", [&] { fs::remove(save); },
       [&](dos::Machine &m) {
         // Writing at position 2 of a new file leaves byte 1 as zero. The length 2 is given with
         // the expected text because a plain literal would end at that zero.
         m.open(name).write(2, "b");
         EXPECT_EQ(names_in(c() / "SAVE"), std::vector<std::string>{written});
         EXPECT_EQ(read_host_file(c() / "SAVE" / written), std::string("\0b", 2));
       }},
      {"another file renamed onto it: the next read gives that file",
       [&] {
         write_host_file(c() / "SAVE" / "Other.sve", "O");
         fs::rename(c() / "SAVE" / "Other.sve", save);
       },
       [&](dos::Machine &m) { EXPECT_EQ(m.open(name).read(1, 2), std::string("O\0", 2)); }},
      {"written in place: the next read gives the new bytes", [&] { write_host_file(save, "W"); },
       [&](dos::Machine &m) { EXPECT_EQ(m.open(name).read(1, 1), "W"); }},
      {"made read-only: the next write is refused",
       [&] { fs::permissions(save, fs::perms::owner_read); },
       [&](dos::Machine &m) {
         // The host checks permissions when a file is opened, so a descriptor opened earlier for
         // writing would still accept the byte. The refusal therefore shows that the kept file was
         // not simply used again.
         EXPECT_EQ(run_time_error_of([&] { m.open(name).write(1, "x"); }),
                   dos::path_file_access_error);
         EXPECT_EQ(read_host_file(save), "a");
       }},
      {"its folder renamed: the next read finds no path",
       [&] { fs::rename(c() / "SAVE", c() / "SAVED"); },
       [&](dos::Machine &m) {
         EXPECT_EQ(run_time_error_of([&] { m.open(name).read(1, 1); }), dos::path_not_found);
       }},
  };
  for (const char *spelling : {"CAREER~1.SVE", "Career Save.sve"}) {
    SCOPED_TRACE(spelling);
    written = spelling;
    name = "C:\\SAVE\\" + written;
    // The machine lives through all the cases of one spelling, so a file it still holds from one
    // case is carried into the next, where its folder has been removed and made again.
    const auto m = temp.machine();
    each_case(cases, [&](const KeptOpenCase &kept) {
      SCOPED_TRACE(kept.what);
      // Both names are cleared because the last case moves SAVE to SAVED. This also removes the
      // fixture's other files, which lets the first case expect exactly one name in the folder.
      fs::remove_all(c() / "SAVE");
      fs::remove_all(c() / "SAVED");
      write_host_file(save, "s");
      m->open(name).write(1, "a");
      // The case means something only if a file is really open at this point; otherwise the next
      // operation would open the name afresh in any event.
      ASSERT_FALSE(open_below(c()).empty()) << "the file is kept open";
      kept.change();
      kept.second_operation(*m);
    });
  }
}

// Nobody else looks at a file while the program works on it; at these moments anyone may.
TEST_F(FolderCacheTest, FilesKeptOpenAreClosedBeforeAShellCommandAKeyWaitAndAProgramStart) {
  write_host_file(c() / "RUN.EXE", "#!/bin/sh\n");
  // The program must be executable, or the start would end in an access error before the moment
  // under test.
  fs::permissions(c() / "RUN.EXE", fs::perms::owner_all);
  const auto m = temp.machine();
  // Empty means that nobody has looked yet, which is different from having looked and found no
  // open file.
  std::optional<std::vector<fs::path>> open_then;
  // For the key wait the look happens inside this callback, while the keyboard is being served,
  // and not after the wait has returned.
  m->keys().on_key = [&](const std::string &) { open_then = open_below(c()); };
  const std::vector<std::pair<const char *, std::function<void()>>> moments = {
      {"a shell command",
       [&] {
         m->shell("MD C:\\NEW");
         open_then = open_below(c());
       }},
      {"a key wait",
       [&] {
         m->press("x");
         m->keyboard().wait();
       }},
      {"a program start",
       [&] {
         // The test machine reports a start by throwing ProgramStarted, so the look is taken in
         // the handler. Without the exception `open_then` stays empty and the comparison at the
         // end fails.
         try {
           m->start_program("C:\\RUN.EXE");
         } catch (const testing_support::ProgramStarted &) {
           open_then = open_below(c());
         }
       }},
  };
  each_case(moments, [&](const auto &moment) {
    SCOPED_TRACE(moment.first);
    m->open("C:\\SAVE\\CAREER~1.SVE").write(1, "a");
    ASSERT_FALSE(open_below(c()).empty()) << "the file is kept open";
    // Forgets the look of the previous moment and any made during the write above, so an old
    // result cannot pass for this one.
    open_then.reset();
    moment.second();
    EXPECT_EQ(open_then, std::vector<fs::path>{});
  });
}

struct ShortNameRow {
  const char *long_name;
  const char *short_name;
};

// Forty long names of one basis, made in order; the later twenty after the first twenty
// were listed.
TEST_F(FolderCacheTest, ShortNamesOfOneBasisAreTheSameWithTheCacheAsWithout) {
  // The number is padded to two digits, so the order by name is also the order by number: 1 gives
  // "Mission Log 01.txt".
  const auto name = [](int n) {
    return "Mission Log " + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".txt";
  };
  for (int n = 1; n <= 20; ++n)
    write_host_file(c() / "LOGS" / name(n), "l");
  // This lookup makes the drives list the folder while it holds twenty files; the twenty made next
  // must be added without disturbing the names already given.
  ASSERT_TRUE(found("C:\\LOGS\\MISSIO~1.TXT"));
  for (int n = 21; n <= 40; ++n)
    write_host_file(c() / "LOGS" / name(n), "l");
  // A short name keeps at most eight characters before the dot. Up to ~9 six letters fit, as in
  // MISSIO~9; from ~10 on the number takes one more place and leaves five, as in MISSI~10.
  const std::vector<ShortNameRow> rows = {
      {"Mission Log 01.txt", "MISSIO~1.TXT"}, {"Mission Log 09.txt", "MISSIO~9.TXT"},
      {"Mission Log 10.txt", "MISSI~10.TXT"}, {"Mission Log 20.txt", "MISSI~20.TXT"},
      {"Mission Log 21.txt", "MISSI~21.TXT"}, {"Mission Log 40.txt", "MISSI~40.TXT"},
  };
  // `short_names` works from the folder itself and so gives the reference; both maps go from the
  // long name to the short one and must agree in all forty entries.
  const std::map<std::string, std::string> without_cache = dos::short_names(c() / "LOGS");
  ASSERT_EQ(without_cache.size(), 40u);
  std::map<std::string, std::string> with_cache;
  for (const dos::FolderEntry &entry : drives.entries(c() / "LOGS"))
    with_cache[entry.name] = entry.short_name;
  EXPECT_EQ(with_cache, without_cache);
  each_case(rows, [&](const ShortNameRow &row) {
    EXPECT_EQ(without_cache.at(row.long_name), row.short_name);
    EXPECT_EQ(found(std::string("C:\\LOGS\\") + row.short_name),
              std::string("LOGS/") + row.long_name);
  });
}

} // namespace
