#pragma once
// The byte access idioms every program shares. Each operation opens its file by DOS name,
// reads or writes at 1-based positions, and closes it again, as the programs always have.
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/machine.h"

namespace common {

// The byte-value table: byte v + 1 holds v; every value the system writes comes from it.
inline constexpr std::string_view byte_value_table = "TPN.FIL";
inline constexpr std::int64_t zero_window_position = 1569; // four 0 bytes

// The four bytes at p..p+3; bytes past the end read as 0.
std::string four_byte_read(dos::Machine &m, std::string_view file, std::int64_t p);

// "0".."FF" (upper case, no leading zero) to 0..255.
int hex_byte_decoder(std::string_view text);

// The first byte of the four-byte read, passed through the hex byte decoder.
int byte_read(dos::Machine &m, std::string_view file, std::int64_t p);

// Low byte at p, high byte at p + 1.
int sixteen_bit_value(dos::Machine &m, std::string_view file, std::int64_t p);

// The four bytes at q of the source, written at p of the target.
void window_copy(dos::Machine &m, std::string_view source, std::int64_t q, std::string_view target,
                 std::int64_t p);

// v at p and the table's next three bytes at p + 1..p + 3 (the spill).
void byte_window_write(dos::Machine &m, std::string_view target, std::int64_t p, int v);

// v at p alone: the four bytes after p are saved and put back.
void single_byte_write(dos::Machine &m, std::string_view target, std::int64_t p, int v);

// The table's four 0 bytes at p..p + 3.
void zero_window(dos::Machine &m, std::string_view target, std::int64_t p);

// Exactly the bytes of the text at p, no spill.
void character_write(dos::Machine &m, std::string_view target, std::int64_t p,
                     std::string_view text);

// A text field: the bytes from p up to the first 0 byte or width bytes, read one at a time.
std::string text_read(dos::Machine &m, std::string_view file, std::int64_t p, int width);

} // namespace common
