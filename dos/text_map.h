#pragma once
// A map keyed by text that a string_view finds without a copy of it.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace dos {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

} // namespace dos
