#pragma once
// Code page 437, the DOS screen's and keyboard's bytes, as Unicode glyphs in UTF-8.
#include <optional>
#include <string_view>

namespace dos {

// The UTF-8 glyph of a code page 437 byte; 0 is a blank.
std::string_view cp437_glyph(unsigned char byte);

// The byte whose glyph this is, when the page has it.
std::optional<unsigned char> cp437_byte(std::string_view glyph);

} // namespace dos
