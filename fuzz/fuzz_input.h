#pragma once
// How the fuzz targets read their input: text lines, and keys as a program receives them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view text_of(const std::uint8_t *data, std::size_t size) {
  return {reinterpret_cast<const char *>(data), size};
}

// The lines of the input, split at '\n', at most `most` of them.
inline std::vector<std::string> lines_of(std::string_view text, std::size_t most) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < most) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// Keys: each byte a key, except that a 0 byte and the byte after it form an extended key.
inline std::vector<std::string> keys_of(std::string_view text) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\0' && i + 1 < text.size()) {
      keys.emplace_back(text.substr(i, 2));
      ++i;
    } else {
      keys.emplace_back(1, text[i]);
    }
  }
  return keys;
}

} // namespace fuzz
