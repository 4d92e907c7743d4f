#pragma once
// One program run on a small installation: how it ended, and the screen it left.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/installation.h"
#include "tests/support/session.h"

namespace testing_support {

struct ProgramTest : ::testing::Test {
  Installation inst;
  TestMachine &m = *inst.machine;

  Outcome run(dos::Program program) { return run_one(m, program); }
  std::vector<std::string> rows() const { return screen_rows(m.screen()); }
  std::string row(int r) const { return rows()[r - 1]; }
  // The first row that begins with the text, 1-based; 0 when none does.
  int row_of(std::string_view text) const {
    const auto r = rows();
    for (std::size_t i = 0; i < r.size(); ++i)
      if (r[i].starts_with(text))
        return static_cast<int>(i) + 1;
    return 0;
  }
};

// Runs the body on each case, naming the case's place in the table when an expectation
// fails.
template <typename Cases, typename Body> void each_case(const Cases &cases, Body body) {
  int n = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << ++n);
    body(c);
  }
}

} // namespace testing_support
