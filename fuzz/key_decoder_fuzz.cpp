// The key decoder on any bytes typed with any pauses between them: only well-formed key texts,
// nothing held once a pause has outlasted the escape wait, and bytes read one at a time give
// the keys that the same bytes give decoded whole.
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/key_decoder.h"
#include "fuzz/fuzz_input.h"

namespace {

using Clock = dos::KeyDecoder::Clock;

void check(bool holds) {
  if (!holds)
    std::abort();
}

bool well_formed(const std::string &key) {
  const bool ordinary = key.size() == 1 && key[0] != '\0';
  const bool extended = key.size() == 2 && key[0] == '\0' && key[1] != '\0';
  return ordinary || extended;
}

void take_all(dos::KeyDecoder &decoder, Clock::time_point now, bool more_to_read,
              std::vector<std::string> &keys) {
  for (std::string key; !(key = decoder.take(now, more_to_read)).empty();)
    keys.push_back(key);
}

// The bytes typed in bursts: each '\n' of the input is a pause of 60 ms, so two in a row
// outlast the escape wait; the bytes of a burst come at once.
void typed_with_pauses(std::string_view input) {
  constexpr auto pause = std::chrono::milliseconds(60);
  dos::KeyDecoder decoder;
  Clock::time_point now{};
  Clock::duration silent{};
  std::vector<std::string> keys;
  for (char byte : input) {
    if (byte == '\n') {
      now += pause;
      silent += pause;
      take_all(decoder, now, false, keys);
      if (silent >= dos::KeyDecoder::escape_wait)
        check(!decoder.wait_left(now));
      continue;
    }
    silent = {};
    decoder.add(byte, now);
    take_all(decoder, now, true, keys);
  }
  for (const std::string &key : keys)
    check(well_formed(key));
}

void read_one_at_a_time_as_whole(std::string_view input) {
  dos::KeyDecoder decoder;
  const Clock::time_point now{};
  std::vector<std::string> keys;
  for (char byte : input) {
    decoder.add(byte, now);
    take_all(decoder, now, true, keys);
  }
  take_all(decoder, now + dos::KeyDecoder::escape_wait, false, keys);
  check(!decoder.wait_left(now));

  std::vector<std::string> whole;
  for (std::string_view rest = input; !rest.empty();) {
    const dos::KeyDecoding decoded = dos::decode_key(rest, false);
    check(decoded.used > 0 && decoded.used <= rest.size());
    if (!decoded.key.empty())
      whole.push_back(decoded.key);
    rest.remove_prefix(decoded.used);
  }
  check(keys == whole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view input = fuzz::text_of(data, size);
  typed_with_pauses(input);
  read_one_at_a_time_as_whole(input);
  return 0;
}
