/*
 * Builds byte, word and text access on four-byte reads and plain writes at 1-based positions.
 * Single values are not written directly: byte_window_write and zero_window copy a window out of
 * the byte-value table, so that table must be present before a value can be written.
 */
#include "common/bytes.h"

#include <algorithm>

namespace common {

std::string four_byte_read(dos::Machine &m, std::string_view file, std::int64_t p) {
  return m.open(file).read(p, 4);
}

int hex_byte_decoder(std::string_view text) {
  int value = 0;
  for (char c : text) {
    int digit = 0;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    // "1F" gives 1 * 16 + 15 = 31. A character outside 0-9 and A-F counts as digit 0 but still
    // shifts the value.
    value = value * 16 + digit;
  }
  return value & 0xFF;
}

namespace {
std::string hex_text(int value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  if (value >= 16)
    text += digits[value / 16];
  text += digits[value % 16];
  return text;
}
} // namespace

int byte_read(dos::Machine &m, std::string_view file, std::int64_t p) {
  const std::string field = four_byte_read(m, file, p);
  // The unsigned cast keeps bytes above 127 from turning negative and indexing before the digit
  // table: 200 becomes "C8" and decodes back to 200.
  return hex_byte_decoder(hex_text(static_cast<unsigned char>(field[0])));
}

int sixteen_bit_value(dos::Machine &m, std::string_view file, std::int64_t p) {
  const int low = byte_read(m, file, p);
  const int high = byte_read(m, file, p + 1);
  return low + 256 * high;
}

void window_copy(dos::Machine &m, std::string_view source, std::int64_t q, std::string_view target,
                 std::int64_t p) {
  const std::string window = four_byte_read(m, source, q);
  m.open(target).write(p, window);
}

void byte_window_write(dos::Machine &m, std::string_view target, std::int64_t p, int v) {
  window_copy(m, byte_value_table, v + 1, target, p);
}

void single_byte_write(dos::Machine &m, std::string_view target, std::int64_t p, int v) {
  // This must be read before the window write, which overwrites p + 1 to p + 3 with table bytes.
  const std::string after = four_byte_read(m, target, p + 1);
  byte_window_write(m, target, p, v);
  m.open(target).write(p + 1, after);
}

void zero_window(dos::Machine &m, std::string_view target, std::int64_t p) {
  window_copy(m, byte_value_table, zero_window_position, target, p);
}

void character_write(dos::Machine &m, std::string_view target, std::int64_t p,
                     std::string_view text) {
  m.open(target).write(p, text);
}

// The bytes that byte reads one by one would give, in one read of the whole field.
std::string text_read(dos::Machine &m, std::string_view file, std::int64_t p, int width) {
  std::string text = m.open(file).read(p, static_cast<std::size_t>(std::max(width, 0)));
  // With no 0 byte, find returns npos, and min then keeps the whole text.
  text.resize(std::min(text.find('\0'), text.size()));
  return text;
}

} // namespace common
