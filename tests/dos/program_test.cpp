/*
 * Checks how a program's end is reported and how one program starts another. `run_program` calls
 * the program's function with the machine, passes on its status, and turns a run-time error into a
 * message, a key wait and the error's number as status. A successful start leaves through the
 * ProgramStarted exception of the test machine, which `run_program` lets through.
 */
#include "dos/program.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "tests/support/test_machine.h"

namespace {

using testing_support::ProgramStarted;
using testing_support::screen_rows;
using testing_support::TempDrives;
using testing_support::write_host_file;

// The text is written as a piece, without ending the row, so a following error message starts
// right behind it: "StartingFile not found".
int starts_k9(dos::Machine &machine) {
  machine.screen().write_piece("Starting");
  machine.start_program("K9.X$X");
}

TEST(RunTimeErrorReport, ShowsTheTextAtTheCursorWaitsForAKeyAndGivesTheNumber) {
  TempDrives drives;
  auto machine = drives.machine();
  // The key must be queued before the run, because the report waits for one before `run_program`
  // returns.
  machine->press("x");
  const int status = dos::run_program(*machine, [](dos::Machine &m) -> int {
    m.screen().write_line("A menu line");
    throw dos::RuntimeError(dos::bad_record_number);
  });
  EXPECT_EQ(status, 63);
  const auto rows = screen_rows(machine->screen());
  EXPECT_EQ(rows[0], "A menu line");
  EXPECT_EQ(rows[1], "Bad record number");
  EXPECT_EQ(rows[2], "Hit any key to return to system");
  EXPECT_TRUE(machine->keys().keys.empty()) << "the report waits for one key";
}

TEST(RunTimeErrorReport, ProgramThatEndsNormallyGivesItsOwnStatus) {
  TempDrives drives;
  auto machine = drives.machine();
  EXPECT_EQ(dos::run_program(*machine, [](dos::Machine &) { return 0; }), 0);
  EXPECT_EQ(screen_rows(machine->screen())[0], "");
}

TEST(ProgramStart, MissingProgramEndsWithFileNotFound) {
  TempDrives drives;
  auto machine = drives.machine();
  machine->press(" ");
  EXPECT_EQ(dos::run_program(*machine, starts_k9), 53);
  const auto rows = screen_rows(machine->screen());
  EXPECT_EQ(rows[0], "StartingFile not found");
  EXPECT_EQ(rows[1], "Hit any key to return to system");
  // The missing file is noticed before the launcher is asked to start anything.
  EXPECT_TRUE(machine->launcher().started.empty());
}

TEST(ProgramStart, FileThatMayNotBeRunEndsWithPathFileAccessError) {
  TempDrives drives;
  write_host_file(drives.drive('C') / "K9.X$X", "not a program");
  // The file exists but has no execute permission, which gives error 75 and not the 53 of a
  // missing file.
  chmod((drives.drive('C') / "K9.X$X").c_str(), 0644);
  auto machine = drives.machine();
  machine->press(" ");
  EXPECT_EQ(dos::run_program(*machine, starts_k9), 75);
}

TEST(ProgramStart, BareNameIsFoundInTheCurrentFolderOnly) {
  TempDrives drives;
  write_host_file(drives.drive('C') / "K9.X$X", "program");
  chmod((drives.drive('C') / "K9.X$X").c_str(), 0755);
  drives.make_folder("GAME");

  auto elsewhere = drives.machine("\\GAME");
  elsewhere->press(" ");
  // K9.X$X lies in the root while the current folder is \GAME, so the name without a path finds
  // nothing.
  EXPECT_EQ(dos::run_program(*elsewhere, starts_k9), 53);

  auto here = drives.machine();
  try {
    dos::run_program(*here, starts_k9);
    // Reached only if `run_program` returns, which would mean that the start did not happen.
    ADD_FAILURE() << "the program was not started";
  } catch (const ProgramStarted &started) {
    EXPECT_EQ(started.host_file, drives.drive('C') / "K9.X$X");
    EXPECT_EQ(started.dos_name, "K9.X$X");
  }
}

} // namespace
