#pragma once
// Byte-addressed files, 1-based, as the programs' language gives them: created empty when
// missing, reads past the end give 0 bytes, writes go to disk at once.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace dos {

class File {
public:
  // Opens (creating when missing) a host file. Throws RuntimeError.
  explicit File(const std::filesystem::path &host_path);
  File(File &&other) noexcept;
  File &operator=(File &&other) noexcept;
  File(const File &) = delete;
  File &operator=(const File &) = delete;
  ~File();

  // count bytes from 1-based position; positions at or past the end read as 0 bytes.
  std::string read(std::int64_t position, std::size_t count) const;
  // Writes at a 1-based position; a gap past the old end is filled with 0 bytes.
  void write(std::int64_t position, std::string_view bytes);
  std::int64_t size() const;

private:
  int fd_ = -1;
  bool read_only_ = false;
};

} // namespace dos
