#pragma once
// The bytes a terminal sends for the keys typed, turned into DOS key texts: one character,
// or a 0 byte and the DOS scan code of an extended key. Nothing here touches a terminal.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

// One key from the start of the bytes typed: the key text ("" when the bytes make no key
// and are dropped) and how many bytes it took; 0 bytes taken when the key is not complete
// yet and rest_may_follow. A complete escape sequence is always taken whole.
struct KeyDecoding {
  std::string key;
  std::size_t used = 0;
};
KeyDecoding decode_key(std::string_view bytes, bool rest_may_follow);

// The keys of bytes as they come, one at a time. The start of a key whose rest has not come
// waits for it up to escape_wait after its first byte, and is then taken as it stands: a
// lone Esc is the Esc key.
class KeyDecoder {
public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds escape_wait{100};

  // A byte, at the time it was read.
  void add(char byte, Clock::time_point at);
  // The next key of the bytes added, "" when there is none yet. While more_to_read, only
  // whole keys are taken; otherwise also a start that has waited escape_wait.
  std::string take(Clock::time_point now, bool more_to_read);
  // How long a start still waits for its rest; nothing when no byte is held.
  std::optional<Clock::duration> wait_left(Clock::time_point now) const;
  void clear() { pending_.clear(); }

private:
  std::string pending_; // the start of a key whose rest has not come yet
  Clock::time_point pending_since_{};
};

} // namespace dos
