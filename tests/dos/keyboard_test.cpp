/*
 * Checks how the bytes a terminal sends become DOS keys, at three levels. `decode_key` turns the
 * front of a byte string into one key and says how many bytes it used; `KeyDecoder` adds a clock,
 * so that a lone Esc can be told from the start of a sequence; `TerminalKeyboard` reads from a
 * file descriptor, here a pipe. A key is a string: one byte for an ordinary key, a zero byte and a
 * scan code for an extended one, and empty for no key.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dos/key_decoder.h"
#include "dos/terminal.h"

namespace {

// The zero byte is built by count because the literal "\0" would convert to an empty string. Codes
// above 127, such as 133, become the char with the same bits.
std::string extended(int scan_code) { return std::string(1, '\0') + static_cast<char>(scan_code); }

// Every key in the bytes, as the keyboard gives them once no more bytes come.
std::vector<std::string> keys_of(std::string_view bytes) {
  std::vector<std::string> keys;
  while (!bytes.empty()) {
    // The false says that no further bytes will come, so an unfinished sequence has to be settled
    // now instead of being waited for.
    const dos::KeyDecoding decoded = dos::decode_key(bytes, false);
    // Zero used bytes would leave the view unchanged and the loop would never end, so it becomes
    // an exception.
    if (decoded.used == 0)
      throw std::logic_error("no progress on complete bytes");
    // An empty key with bytes used is a sequence that was recognized as such and dropped.
    if (!decoded.key.empty())
      keys.push_back(decoded.key);
    bytes.remove_prefix(decoded.used);
  }
  return keys;
}

struct KeyCase {
  std::string bytes;
  std::vector<std::string> keys;
};

TEST(KeyDecoder, TerminalSequencesBecomeDosKeys) {
  // Terminals send different sequences for one key, so several rows share a result: ESC [ A, ESC O
  // A and ESC [ 1 ; 5 A all give scan code 72. Literals such as "\x1b" "A" are split because the
  // hexadecimal escape would otherwise take in the following A or digit.
  const KeyCase cases[] = {
      {"\x1b[A", {extended(72)}},
      {"\x1b[B", {extended(80)}},
      {"\x1b[D", {extended(75)}},
      {"\x1b[C", {extended(77)}},
      {"\x1bOA", {extended(72)}},
      {"\x1b[1;5A", {extended(72)}},
      {"\x1b[H", {extended(71)}},
      {"\x1b[F", {extended(79)}},
      {"\x1b[1~", {extended(71)}},
      {"\x1b[4~", {extended(79)}},
      {"\x1b[5~", {extended(73)}},
      {"\x1b[6~", {extended(81)}},
      {"\x1b[2~", {extended(82)}},
      {"\x1b[3~", {extended(83)}},
      {"\x1bOP", {extended(59)}},
      {"\x1bOS", {extended(62)}},
      {"\x1b[[A", {extended(59)}},
      {"\x1b[15~", {extended(63)}},
      {"\x1b[17~", {extended(64)}},
      {"\x1b[21~", {extended(68)}},
      {"\x1b[23~", {extended(133)}},
      {"\x1b[24~", {extended(134)}},
      {"\r", {"\r"}},
      {"\x7f", {"\b"}},
      {"\b", {"\b"}},
      {"\x1b", {"\x1b"}},
      {"\x1b\x1b[A", {"\x1b", extended(72)}},
      {"\x1bq", {extended(16)}}, // Alt+Q: an extended key, not Esc and "q"
      {"\x1b"
       "A",
       {extended(30)}},
      {"\x1bm", {extended(50)}},
      {"\x1b"
       "1",
       {extended(120)}},
      {"\x1b"
       "0",
       {extended(129)}},
      {"\x1b.", {"\x1b", "."}},
      {"aQ1", {"a", "Q", "1"}},
      {"\x1b[A\x1b[B", {extended(72), extended(80)}},
      {"\xc2\xb0", {"\xf8"}},
      {"\xc3\xa9", {"\x82"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(keys_of(c.bytes), c.keys) << testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWholeNeverAsTheirLetters) {
  // The long numbers test overflow: 4294967299 is 2^32 + 3 and 18446744073709551619 is 2^64 + 3.
  // Cut to 32 or 64 bits both would become 3, and the sequence would pass for ESC [ 3 ~, which is
  // scan code 83.
  for (std::string bytes : {"\x1b[200~", "\x1b[Z", "\x1b[1;2E", "\x1bOM", "\x1b[99~",
                            "\x1b[<0;3;4M", "\xe2\x82\xac", "\xff", "\x1b[", "\x1b[12",
                            "\x1b[4294967299~", "\x1b[18446744073709551619~", "\x1b[1000003~"})
    EXPECT_EQ(keys_of(bytes), std::vector<std::string>{}) << testing::PrintToString(bytes);
  EXPECT_EQ(keys_of("\x1b[1\rx"), (std::vector<std::string>{"\r", "x"}))
      << "a sequence broken off by a control byte keeps the bytes after it";
}

TEST(KeyDecoder, WaitsForTheRestOfAnUnfinishedKey) {
  // With more bytes possible, an unfinished key must use nothing, so that the caller can keep the
  // bytes and try again with the rest.
  for (std::string bytes : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xc2"})
    EXPECT_EQ(dos::decode_key(bytes, true).used, 0u) << testing::PrintToString(bytes);
  EXPECT_EQ(dos::decode_key("\x1b", false).key, "\x1b");
}

TEST(KeyDecoder, AnyBytesGiveOnlyWellFormedKeyTexts) {
  const std::string alphabet = "\x1b[O~;1259AHPz\r\x7f\xc2\xb0\x80";
  // The fixed seed gives the same 2000 inputs on every run, so a failure can be repeated. The
  // alphabet is made of bytes that begin, continue or end sequences, and a round takes 0 to 11 of
  // them.
  std::mt19937 generator(1940);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    for (int n = generator() % 12; n > 0; --n)
      bytes += alphabet[generator() % alphabet.size()];
    // `keys_of` throws when no byte is used, so this loop also proves that decoding comes to an
    // end on such input.
    for (const std::string &key : keys_of(bytes)) {
      const bool ordinary = key.size() == 1 && key[0] != '\0';
      const bool extended_key = key.size() == 2 && key[0] == '\0' && key[1] != '\0';
      EXPECT_TRUE(ordinary || extended_key) << testing::PrintToString(bytes);
    }
  }
}

// Bytes as they are read, with the time since the previous byte, then a look for keys
// after `then` more with no byte left to read.
struct TimedCase {
  // The number is the time in milliseconds since the previous group of bytes, not since the start.
  std::vector<std::pair<std::string, int>> bytes_after_ms;
  int then_ms;
  std::vector<std::string> keys;
};

TEST(KeyDecoder, AStartedKeyWaitsForItsRestOnlyUpToTheEscapeWait) {
  // The limit is 100 ms: after 99 a lone Esc is still held back, at 100 it is a key. A rest that
  // comes after 150 ms no longer joins it, so "[" and "A" become keys of their own. In the last
  // row both halves of a split two-byte character come to nothing.
  const TimedCase cases[] = {
      {{{"\x1b", 0}, {"[A", 50}}, 0, {extended(72)}},
      {{{"\x1b", 0}}, 99, {}},
      {{{"\x1b", 0}}, 100, {"\x1b"}},
      {{{"\x1b", 0}, {"[A", 150}}, 0, {"\x1b", "[", "A"}},
      {{{"\x1b[1", 0}, {"5~", 99}}, 0, {extended(63)}},
      {{{"\xc3", 0}, {"\xa9", 150}}, 100, {}},
  };
  for (const TimedCase &c : cases) {
    dos::KeyDecoder decoder;
    auto now = dos::KeyDecoder::Clock::time_point{};
    std::vector<std::string> keys;
    const auto take_all = [&](bool more_to_read) {
      // Takes keys until the decoder answers with the empty string, which means that none is
      // ready.
      for (std::string key; !(key = decoder.take(now, more_to_read)).empty();)
        keys.push_back(key);
    };
    for (const auto &[bytes, after_ms] : c.bytes_after_ms) {
      now += std::chrono::milliseconds(after_ms);
      // Asks once after the time has passed and before the new bytes go in. This is where an
      // overdue Esc comes out, ahead of the bytes that arrived too late for it.
      take_all(false);
      for (char byte : bytes) {
        decoder.add(byte, now);
        take_all(true);
      }
    }
    now += std::chrono::milliseconds(c.then_ms);
    take_all(false);
    EXPECT_EQ(keys, c.keys) << testing::PrintToString(c.bytes_after_ms);
  }
}

TEST(KeyDecoder, TellsHowLongAStartedKeyStillWaits) {
  dos::KeyDecoder decoder;
  const auto t = dos::KeyDecoder::Clock::time_point{};
  // No value means that no key has been started. After a start the time left counts down, 70 ms
  // after 30 of the 100, and it stops at zero instead of going negative.
  EXPECT_EQ(decoder.wait_left(t), std::nullopt);
  decoder.add('\x1b', t);
  EXPECT_EQ(decoder.wait_left(t + std::chrono::milliseconds(30)), std::chrono::milliseconds(70));
  EXPECT_EQ(decoder.wait_left(t + std::chrono::seconds(1)),
            dos::KeyDecoder::Clock::duration::zero());
  EXPECT_EQ(decoder.take(t + std::chrono::seconds(1), true), "") << "more bytes may still be read";
  EXPECT_EQ(decoder.take(t + std::chrono::seconds(1), false), "\x1b");
  EXPECT_EQ(decoder.wait_left(t), std::nullopt);
}

// The keyboard reading from a pipe in place of the terminal.
class KeyboardOnAPipe : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(pipe(fds_), 0);
    keyboard_ = std::make_unique<dos::TerminalKeyboard>(fds_[0]);
  }
  void TearDown() override {
    // The keyboard goes first because it was given the read end of the pipe, which is closed next.
    keyboard_.reset();
    close(fds_[0]);
    close(fds_[1]);
  }
  void type(std::string_view bytes) {
    ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What is still queued in the pipe, unread by the keyboard.
  std::string left_in_pipe() {
    // The write end is still open, so a read from the drained pipe would block for good; without
    // blocking it returns -1 and ends the loop. The setting stays on the descriptor, so a test
    // calls this last.
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    std::string left;
    char buffer[64];
    for (ssize_t n; (n = read(fds_[0], buffer, sizeof buffer)) > 0;)
      left.append(buffer, static_cast<std::size_t>(n));
    return left;
  }

  int fds_[2] = {-1, -1};
  std::unique_ptr<dos::TerminalKeyboard> keyboard_;
};

TEST_F(KeyboardOnAPipe, TakesOneKeyAndLeavesTheTypeaheadQueued) {
  type("x\x1b[Ay");
  EXPECT_EQ(keyboard_->poll(), "x");
  // To leave the rest for the next program, `poll` must stop reading at the end of the first key
  // and keep nothing in a buffer of its own.
  EXPECT_EQ(left_in_pipe(), "\x1b[Ay") << "keys typed ahead must survive a program start";
}

TEST_F(KeyboardOnAPipe, PollNeverWaitsAndWaitTakesTheNextKey) {
  EXPECT_EQ(keyboard_->poll(), "");
  type("\x1b[3~a");
  EXPECT_EQ(keyboard_->wait(), extended(83));
  EXPECT_EQ(keyboard_->wait(), "a");
}

TEST_F(KeyboardOnAPipe, LoneEscapeComesAfterTheShortWait) {
  type("\x1b");
  EXPECT_EQ(keyboard_->poll(), "") << "the rest of a sequence may still come";
  // No further bytes are typed, so `wait` returns only because the started key runs out of time.
  EXPECT_EQ(keyboard_->wait(), "\x1b");
}

TEST_F(KeyboardOnAPipe, DropTypeaheadDiscardsWhatWasTyped) {
  type("abc\x1b[A");
  keyboard_->drop_typeahead();
  EXPECT_EQ(keyboard_->poll(), "");
  // A key typed after the drop must still arrive, and no half-read sequence may be left to swallow
  // it.
  type("d");
  EXPECT_EQ(keyboard_->poll(), "d");
}

} // namespace
