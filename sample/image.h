#pragma once
// A file built in memory at the 1-based positions the programs use.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sample {

// The bytes as the whole of a host file; throws std::runtime_error when it cannot be written.
void write_file(const std::filesystem::path &path, std::string_view bytes);

class Image {
public:
  explicit Image(std::int64_t size) : bytes_(static_cast<std::size_t>(size), '\0') {}
  explicit Image(std::string bytes) : bytes_(std::move(bytes)) {}

  void put(std::int64_t p, std::string_view text) {
    grow(p + text.size() - 1).replace(p - 1, text.size(), text);
  }
  void put(std::int64_t p, int v) { grow(p)[p - 1] = static_cast<char>(v); }
  void fill(std::int64_t from, std::int64_t to, int v) {
    for (std::int64_t p = from; p <= to; ++p)
      put(p, v);
  }
  int at(std::int64_t p) const {
    return p <= static_cast<std::int64_t>(bytes_.size()) ? static_cast<unsigned char>(bytes_[p - 1])
                                                         : 0;
  }
  std::string_view window(std::int64_t p, std::size_t count) const {
    return std::string_view(bytes_).substr(p - 1, count);
  }
  const std::string &bytes() const { return bytes_; }

private:
  std::string &grow(std::int64_t last) {
    if (last > static_cast<std::int64_t>(bytes_.size()))
      bytes_.resize(static_cast<std::size_t>(last), '\0');
    return bytes_;
  }
  std::string bytes_;
};

} // namespace sample
