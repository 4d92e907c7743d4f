// Typed lines under any keys: the item rules never fail on a line, the prompts never leave
// the screen, and a typed line never grows past its 255 bytes.
#include <cstdlib>

#include "dos/error.h"
#include "dos/typed_line.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/test_machine.h"

namespace {

void check(bool holds) {
  if (!holds)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static testing_support::TempDrives drives;
  static std::unique_ptr<testing_support::TestMachine> m = drives.machine();
  const std::string_view input = fuzz::text_of(data, size);

  for (const std::string &line : fuzz::lines_of(input, 64)) {
    if (const auto item = dos::text_item(line))
      check(item->empty() || (item->front() != ' ' && item->back() != ' '));
    dos::number_item(line);
  }

  m->keys().keys.clear();
  for (std::string &key : fuzz::keys_of(input))
    m->press(std::move(key));
  try {
    for (int turn = 0;; ++turn) {
      if (turn % 3 == 0)
        check(dos::read_line(*m).size() <= 255);
      else if (turn % 3 == 1)
        dos::input_text(*m, "Name");
      else
        dos::input_number(*m, " Type the number");
      const dos::Screen &s = m->screen();
      check(s.cursor_row() >= 1 && s.cursor_row() <= dos::Screen::rows);
      check(s.cursor_column() >= 1 && s.cursor_column() <= dos::Screen::columns + 1);
    }
  } catch (const testing_support::KeysRanOut &) {
  } catch (const dos::RuntimeError &) {
  }
  return 0;
}
