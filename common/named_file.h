#pragma once
// A file of the system named once, by the DOS name the program gives it. Its operations are
// the byte idioms; each opens and closes the file as the idiom does, so the bytes on disk,
// spill included, are exactly what the idiom gives.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "dos/machine.h"

namespace common {

class NamedFile {
public:
  // value_table: the byte-value table the writes take their windows from, as the program
  // spells it ("TPN.FIL", "TPN.fil", "Tpn.fil"), in the current folder.
  NamedFile(dos::Machine &m, std::string name, std::string_view value_table = byte_value_table);

  const std::string &name() const { return name_; }

  // Reads; bytes at or past the end read as 0.
  std::string four_byte_read(std::int64_t p) const;
  int byte_read(std::int64_t p) const;
  int sixteen_bit_value(std::int64_t p) const; // low byte at p, high byte at p + 1
  // Up to the first 0 byte or width bytes.
  std::string text_read(std::int64_t p, int width) const;

  // The four bytes at q of the source written at p..p + 3.
  void window_copy(std::int64_t p, const NamedFile &source, std::int64_t q);
  // v at p, the table's next three bytes at p + 1..p + 3 (the spill).
  void byte_window_write(std::int64_t p, int v);
  // v at p alone: the four bytes after p are saved first and put back.
  void single_byte_write(std::int64_t p, int v);
  // The source byte at q to p alone: a window copy, then the four bytes after p put back.
  void single_byte_copy(std::int64_t p, const NamedFile &source, std::int64_t q);
  // The first width bytes (1..3) of the source window at q to p: a window copy, then the four
  // bytes from p + width put back.
  void narrow_window_copy(std::int64_t p, const NamedFile &source, std::int64_t q, int width);
  // Four 0 bytes at p..p + 3, from the table's zero window.
  void zero_window(std::int64_t p);
  // Exactly the bytes of the text at p, no spill.
  void character_write(std::int64_t p, std::string_view text);

  // Runs. count window copies, step positions apart: the source at q, q + step, ... to p,
  // p + step, ...; only the last window's spill lies past the run.
  void window_copies(std::int64_t p, const NamedFile &source, std::int64_t q, int count,
                     int step = 1);
  // Zero windows at first, first + step, ... up to last (the last window's start).
  void zero_windows(std::int64_t first, std::int64_t last, int step);

private:
  bool same_file_as(const NamedFile &other) const;

  dos::Machine *m_;
  std::string name_;
  std::string value_table_;
};

} // namespace common
