/*
 * Checks how the system clock takes the DOS_TURN_NS variable when it is constructed: accepted
 * values build a clock, others raise a set-up error with a one-line text that names the variable.
 * The fixture saves the variable before a test and restores it afterwards, because the environment
 * belongs to the whole process.
 */
#include "dos/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "dos/error.h"

namespace {

// DOS_TURN_NS as the process had it, put back after each test.
class TurnLength : public ::testing::Test {
protected:
  TurnLength() {
    if (const char *value = std::getenv("DOS_TURN_NS"))
      saved = value;
  }
  ~TurnLength() override {
    if (saved)
      ::setenv("DOS_TURN_NS", saved->c_str(), 1);
    else
      ::unsetenv("DOS_TURN_NS");
  }
  // Empty optional means the variable was not set, which differs from set to an empty text.
  std::optional<std::string> saved;
};

TEST_F(TurnLength, AWholeNumberFromZeroToASecondIsTaken) {
  for (const char *value : {"0", "2000", "1000000000", "0001", ""}) {
    ::setenv("DOS_TURN_NS", value, 1);
    EXPECT_NO_THROW(dos::SystemClock()) << value;
  }
}

TEST_F(TurnLength, AnythingElseIsASetUpErrorOfOneLine) {
  // The first value above the limit is 1000000001. The last is ten times 2 to the 64th, so a
  // conversion that wraps round must not let it through as a small number.
  for (const char *value : {"99999999999999", "18446744073709", "1000000001", "-1", "1.5", "2k",
                            " 20", "184467440737095516160"}) {
    SCOPED_TRACE(value);
    ::setenv("DOS_TURN_NS", value, 1);
    try {
      dos::SystemClock clock;
      ADD_FAILURE() << "no set-up error";
    } catch (const dos::SetupError &e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("DOS_TURN_NS"), std::string::npos) << text;
      EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
  }
}

} // namespace
