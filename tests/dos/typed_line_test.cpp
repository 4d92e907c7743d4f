/*
 * Checks how typed lines become numbers and texts, first by calling the parsers number_item and
 * text_item directly, then by running the prompting functions on a test machine. The keys are
 * queued before the prompting call, which then consumes them. A line that a parser refuses with an
 * empty optional appears on the screen as "Redo from start" and a second prompt, so those tests
 * queue a bad line and then a good one.
 */
#include "dos/typed_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/test_machine.h"

namespace {

using testing_support::screen_rows;
using testing_support::TempDrives;

struct NumberCase {
  std::string line;
  std::optional<double> item; // nothing: "Redo from start"
};

TEST(TypedLine, NumberItems) {
  // A blank line counts as 0 and is not refused, and D works as an exponent letter like E. Size
  // matters only upwards: 3.5E39 is too large for single precision and refused, while 1e-60 is
  // accepted and becomes 0.
  const NumberCase cases[] = {
      {"3.0", 3},          {"3", 3},         {"", 0},       {"   ", 0},  {"  -2.5E1 ", -25},
      {"+7", 7},           {"1D2", 100},     {"1d-1", 0.1}, {".5", 0.5}, {"5.", 5},
      {"3.4E38", 3.4e38},  {"1e-60", 1e-60}, {"3x", {}},    {"3 4", {}}, {"a", {}},
      {"1,2", {}},         {",", {}},        {"-", {}},     {".", {}},   {"1e", {}},
      {"3.5E39", {}},      {"-1e39", {}},    {"1e999", {}}, {"12#", {}}, {"- 5", {}},
      {"255.000001", 255}, {"0.99", 0.99},
  };
  for (const auto &c : cases) {
    const auto item = dos::number_item(c.line);
    // Stops here on a mismatch, so *c.item below is read only when both sides hold a value.
    ASSERT_EQ(item.has_value(), c.item.has_value()) << '"' << c.line << '"';
    if (item) {
      // The item is what a single-precision variable holds.
      EXPECT_EQ(*item, static_cast<double>(static_cast<float>(*c.item))) << '"' << c.line << '"';
    }
  }
}

TEST(TypedLine, TextItemsAreTrimmedKeepTheirQuotesAndRefuseCommas) {
  EXPECT_EQ(dos::text_item("  Ysa Varnier  "), "Ysa Varnier");
  EXPECT_EQ(dos::text_item("\"quoted\""), "\"quoted\"");
  EXPECT_EQ(dos::text_item(""), "");
  EXPECT_EQ(dos::text_item("a,b"), std::nullopt);
  EXPECT_EQ(dos::text_item("name,"), std::nullopt);
}

TEST(TypedLine, NumberFollowedByALetterIsAskedForAgain) {
  TempDrives drives;
  auto machine = drives.machine();
  machine->type_line("3x");
  machine->type_line("3");
  EXPECT_EQ(dos::input_number(*machine, "Squadron"), 3);
  const auto rows = screen_rows(machine->screen());
  EXPECT_EQ(rows[0], "Squadron? 3x");
  EXPECT_EQ(rows[1], "Redo from start");
  EXPECT_EQ(rows[2], "Squadron? 3");
  // Cursor rows count from 1, while the rows vector counts from 0.
  EXPECT_EQ(machine->screen().cursor_row(), 4);
}

TEST(TypedLine, TextWithACommaIsAskedForAgain) {
  TempDrives drives;
  auto machine = drives.machine();
  machine->type_line("Smith, J");
  machine->type_line(" Smith ");
  EXPECT_EQ(dos::input_text(*machine, "Name"), "Smith");
  const auto rows = screen_rows(machine->screen());
  EXPECT_EQ(rows[0], "Name? Smith, J");
  EXPECT_EQ(rows[1], "Redo from start");
  // One space belongs to the prompt and one was typed: the echo keeps what the returned text loses
  // by trimming.
  EXPECT_EQ(rows[2], "Name?  Smith");
}

TEST(TypedLine, BackspaceEditsTheLineAndItsEcho) {
  TempDrives drives;
  auto machine = drives.machine();
  machine->type("12");
  machine->press("\b");
  // The explicit length is needed because the key text starts with a zero byte, at which a plain
  // literal would end.
  machine->press(std::string("\0H", 2)); // an arrow does nothing
  machine->press("\x1b");                // nor does a control key
  machine->type_line("5");
  EXPECT_EQ(dos::input_number(*machine, "N"), 15);
  EXPECT_EQ(screen_rows(machine->screen())[0], "N? 15");
}

TEST(TypedLine, BackspaceStopsAtTheStartOfTheLine) {
  TempDrives drives;
  auto machine = drives.machine();
  machine->press("\b");
  machine->press("\b");
  machine->type_line("x");
  EXPECT_EQ(dos::read_line(*machine), "x");
  EXPECT_EQ(screen_rows(machine->screen())[0], "x");
}

TEST(TypedLine, EchoFollowsTheWrapRulesAndTheLineStopsAt255Bytes) {
  TempDrives drives;
  auto machine = drives.machine();
  machine->type_line(std::string(300, 'a'));
  // The prompt and "? " take 72 columns, leaving 8 for the echo. Of the 255 bytes kept, 240 fill
  // the next three rows and 7 go on the fifth, so Enter leaves the cursor on row 6. The other 45
  // typed bytes are dropped.
  EXPECT_EQ(dos::input_text(*machine, std::string(70, '-')), std::string(255, 'a'));
  const auto rows = screen_rows(machine->screen());
  EXPECT_EQ(rows[0], std::string(70, '-') + "? " + std::string(8, 'a'));
  EXPECT_EQ(rows[1], std::string(80, 'a'));
  EXPECT_EQ(rows[3], std::string(80, 'a'));
  EXPECT_EQ(rows[4], std::string(255 - 8 - 3 * 80, 'a'));
  EXPECT_EQ(machine->screen().cursor_row(), 6);
}

} // namespace
