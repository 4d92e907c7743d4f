#include "dos/key_decoder.h"

#include <algorithm>
#include <optional>

#include "dos/code_page.h"

namespace dos {

namespace {

std::string extended(int scan_code) { return std::string(1, '\0') + static_cast<char>(scan_code); }

constexpr int f1 = 59;

// Cursor keys and F1..F4 by the final letter of their sequence; 0 for none.
int scan_code_of_letter(char letter) {
  switch (letter) {
  case 'A':
    return 72;
  case 'B':
    return 80;
  case 'C':
    return 77;
  case 'D':
    return 75;
  case 'H':
    return 71;
  case 'F':
    return 79;
  case 'P':
    return f1;
  case 'Q':
    return f1 + 1;
  case 'R':
    return f1 + 2;
  case 'S':
    return f1 + 3;
  default:
    return 0;
  }
}

// The "ESC [ n ~" keys by n; 0 for none.
int scan_code_of_number(int n) {
  switch (n) {
  case 1:
  case 7:
    return 71; // Home
  case 2:
    return 82; // Ins
  case 3:
    return 83; // Del
  case 4:
  case 8:
    return 79; // End
  case 5:
    return 73; // PgUp
  case 6:
    return 81; // PgDn
  case 23:
    return 133; // F11
  case 24:
    return 134; // F12
  default:
    if (n >= 11 && n <= 15)
      return f1 + n - 11; // F1..F5
    if (n >= 17 && n <= 21)
      return f1 + 5 + n - 17; // F6..F10
    return 0;
  }
}

KeyDecoding key_or_drop(int scan_code, std::size_t used) {
  return {scan_code ? extended(scan_code) : std::string(), used};
}

KeyDecoding incomplete(std::string_view bytes, bool rest_may_follow) {
  return {std::string(), rest_may_follow ? 0 : bytes.size()};
}

KeyDecoding decode_csi(std::string_view bytes, bool rest_may_follow) {
  if (bytes.size() > 2 && bytes[2] == '[') { // the Linux console's F1..F5: ESC [ [ A..E
    if (bytes.size() < 4)
      return incomplete(bytes, rest_may_follow);
    const char c = bytes[3];
    return key_or_drop(c >= 'A' && c <= 'E' ? f1 + (c - 'A') : 0, 4);
  }
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3f)
    ++i;
  const std::size_t parameters_end = i;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2f)
    ++i;
  if (i == bytes.size())
    return incomplete(bytes, rest_may_follow);
  const char final_byte = bytes[i];
  if (final_byte < 0x40 || final_byte > 0x7e) // broken off: drop it, keep what follows
    return {std::string(), i};
  if (final_byte != '~')
    return key_or_drop(scan_code_of_letter(final_byte), i + 1);
  // No key has a number above two digits; a longer one is an unknown key, never a wrap.
  int n = 0;
  for (std::size_t k = 2; k < parameters_end && bytes[k] >= '0' && bytes[k] <= '9'; ++k)
    if (n <= 999)
      n = n * 10 + (bytes[k] - '0');
  return key_or_drop(scan_code_of_number(n), i + 1);
}

// The DOS scan code of Alt with a letter or digit (terminals send Esc and the character);
// 0 for other characters.
int alt_scan_code(char c) {
  constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int row_start[] = {16, 30, 44};
  const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (int r = 0; r < 3; ++r)
    if (const auto at = rows[r].find(lower); at != std::string_view::npos)
      return row_start[r] + static_cast<int>(at);
  if (c >= '1' && c <= '9')
    return 120 + (c - '1');
  if (c == '0')
    return 129;
  return 0;
}

KeyDecoding decode_escape(std::string_view bytes, bool rest_may_follow) {
  if (bytes.size() == 1)
    return rest_may_follow ? KeyDecoding{} : KeyDecoding{"\x1b", 1};
  if (bytes[1] == '[')
    return decode_csi(bytes, rest_may_follow);
  if (bytes[1] == 'O') {
    if (bytes.size() < 3)
      return incomplete(bytes, rest_may_follow);
    return key_or_drop(scan_code_of_letter(bytes[2]), 3);
  }
  if (const int scan_code = alt_scan_code(bytes[1]))
    return {extended(scan_code), 2}; // Alt+letter: an extended key, never the letter itself
  return {"\x1b", 1};                // Esc, and the next byte is a key of its own
}

// A character typed in UTF-8: its code page 437 byte, dropped when the page lacks it.
KeyDecoding decode_utf8(std::string_view bytes, bool rest_may_follow) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
  if (length == 1 || lead > 0xf4)
    return {std::string(), 1};
  if (bytes.size() < length) {
    for (std::size_t k = 1; k < bytes.size(); ++k)
      if ((static_cast<unsigned char>(bytes[k]) & 0xc0) != 0x80)
        return {std::string(), k};
    return incomplete(bytes, rest_may_follow);
  }
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(bytes[k]) & 0xc0) != 0x80)
      return {std::string(), k};
  // The upper half only: the glyphs of the control bytes are not characters one types.
  const std::optional<unsigned char> byte = cp437_byte(bytes.substr(0, length));
  if (byte && *byte >= 128)
    return {std::string(1, static_cast<char>(*byte)), length};
  return {std::string(), length};
}

} // namespace

KeyDecoding decode_key(std::string_view bytes, bool rest_may_follow) {
  if (bytes.empty())
    return {};
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == 0x1b)
    return decode_escape(bytes, rest_may_follow);
  if (first == 0x7f || first == 0x08)
    return {"\b", 1};
  if (first == 0)
    return {extended(3), 1}; // Ctrl+@, as DOS gives it
  if (first < 0x80)
    return {std::string(1, static_cast<char>(first)), 1};
  return decode_utf8(bytes, rest_may_follow);
}

std::string KeyDecoder::take(Clock::time_point now, bool more_to_read) {
  while (!pending_.empty()) {
    const bool rest_may_follow = more_to_read || now - pending_since_ < escape_wait;
    const KeyDecoding decoded = decode_key(pending_, rest_may_follow);
    if (decoded.used == 0)
      return {};
    pending_.erase(0, decoded.used);
    if (!decoded.key.empty())
      return decoded.key;
  }
  return {};
}

void KeyDecoder::add(char byte, Clock::time_point at) {
  if (pending_.empty())
    pending_since_ = at;
  pending_ += byte;
}

std::optional<KeyDecoder::Clock::duration> KeyDecoder::wait_left(Clock::time_point now) const {
  if (pending_.empty())
    return std::nullopt;
  return std::max(Clock::duration::zero(), escape_wait - (now - pending_since_));
}

} // namespace dos
