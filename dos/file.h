#pragma once
// Byte-addressed files, 1-based, as the programs' language gives them: created empty when
// missing, reads past the end give 0 bytes, writes go to disk at once.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "dos/text_map.h"

namespace dos {

class Drives;

class File {
public:
  // Opens (creating when missing) a host file. Throws RuntimeError.
  explicit File(const std::filesystem::path &host_path);

  // count bytes from 1-based position; positions at or past the end read as 0 bytes.
  std::string read(std::int64_t position, std::size_t count) const;
  // Writes at a 1-based position; a gap past the old end is filled with 0 bytes.
  void write(std::int64_t position, std::string_view bytes);
  std::int64_t size() const;

  // The open host file, shared by the Files made from it.
  struct Descriptor;
  explicit File(std::shared_ptr<const Descriptor> descriptor);

private:
  std::shared_ptr<const Descriptor> descriptor_;
};

// The files a program opens by DOS name, kept open between its byte operations while
// nothing changes on the drives: a change seen there, by anyone, closes them all, so every
// open gives what opening the name afresh would. The machine closes them before anything
// else could look at the files: a shell command, a program start, a wait for a key.
class OpenFiles {
public:
  // The file a DOS name names, created when missing. Throws RuntimeError.
  File open(const Drives &drives, std::string_view dos_name);
  void close_all();

private:
  std::uint64_t changes_ = 0;
  TextMap<std::shared_ptr<const File::Descriptor>> open_; // by DOS name as written
};

} // namespace dos
