// Shell commands run by a program: their messages land on its screen at the cursor, and an
// empty command line hands the interpreter to the player until EXIT.
#include <gtest/gtest.h>

#include "dos/error.h"
#include "tests/support/session.h"
#include "tests/support/test_machine.h"

using namespace testing_support;

namespace {

TEST(MachineShell, MessagesLandOnTheScreenAtTheCursorInTheCurrentColour) {
  TempDrives drives;
  auto m = drives.machine();
  m->screen().write_line("before");
  m->screen().set_colour(4);
  m->shell("COPY NOFILE.TXT OTHER.TXT");
  const auto rows = screen_rows(m->screen());
  EXPECT_EQ(rows[0], "before");
  EXPECT_EQ(rows[1], "File not found - NOFILE.TXT");
  // `cell` counts rows and columns from 1 while `rows` counts from 0, so row 2 here is `rows[1]`.
  // The colour 4 set before the command must also be that of the message.
  EXPECT_EQ(m->screen().cell(2, 1).colour, 4);
}

TEST(MachineShell, EmptyLineOpensThePromptUntilExit) {
  TempDrives drives;
  drives.make_folder("GAME");
  auto m = drives.machine("\\GAME");
  // The lines are queued beforehand because `shell("")` returns only after it has read EXIT;
  // without them nobody would answer the prompt.
  m->type_line("md saves");
  m->type_line("exit");
  m->shell("");
  EXPECT_TRUE(std::filesystem::is_directory(drives.drive('C') / "GAME" / "saves"));
  const auto rows = screen_rows(m->screen());
  EXPECT_EQ(rows[0], "C:\\GAME>md saves");
  EXPECT_EQ(rows[1], "C:\\GAME>exit");
}

TEST(MachineShell, AtThePromptARunTimeErrorShowsItsMessageAndThePromptComesAgain) {
  TempDrives drives;
  auto m = drives.machine();
  // The prompt C:\> takes 4 columns, "ERASE " 6 and the X's 119, together 129, so the typed line
  // fills rows 0 and 1 and the message comes in row 2.
  m->type_line("ERASE " + std::string(119, 'X'));
  m->type_line("EXIT");
  m->shell("");
  const auto rows = screen_rows(m->screen());
  EXPECT_EQ(rows[2], "Illegal function call") << "after the typed line, two rows long";
  EXPECT_EQ(rows[3], "C:\\>EXIT");
}

TEST(MachineShell, OverLongLineIsAnIllegalFunctionCall) {
  TempDrives drives;
  auto m = drives.machine();
  // 6 + 119 makes 125 characters, one more than a command line may have. Without a prompt the
  // error reaches the caller.
  EXPECT_EQ(run_time_error_of([&] { m->shell("ERASE " + std::string(119, 'X')); }),
            dos::illegal_function_call);
}

} // namespace
