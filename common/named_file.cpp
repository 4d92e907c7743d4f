#include "common/named_file.h"

#include "dos/error.h"

namespace common {

NamedFile::NamedFile(dos::Machine &m, std::string name, std::string_view value_table)
    : m_(&m), name_(std::move(name)), value_table_(value_table) {}

std::string NamedFile::four_byte_read(std::int64_t p) const {
  return common::four_byte_read(*m_, name_, p);
}

int NamedFile::byte_read(std::int64_t p) const { return common::byte_read(*m_, name_, p); }

int NamedFile::sixteen_bit_value(std::int64_t p) const {
  return common::sixteen_bit_value(*m_, name_, p);
}

std::string NamedFile::text_read(std::int64_t p, int width) const {
  return common::text_read(*m_, name_, p, width);
}

void NamedFile::window_copy(std::int64_t p, const NamedFile &source, std::int64_t q) {
  common::window_copy(*m_, source.name_, q, name_, p);
}

void NamedFile::byte_window_write(std::int64_t p, int v) {
  common::window_copy(*m_, value_table_, v + 1, name_, p);
}

void NamedFile::single_byte_write(std::int64_t p, int v) {
  const std::string after = four_byte_read(p + 1);
  byte_window_write(p, v);
  character_write(p + 1, after);
}

void NamedFile::single_byte_copy(std::int64_t p, const NamedFile &source, std::int64_t q) {
  narrow_window_copy(p, source, q, 1);
}

void NamedFile::narrow_window_copy(std::int64_t p, const NamedFile &source, std::int64_t q,
                                   int width) {
  const std::string after = four_byte_read(p + width);
  window_copy(p, source, q);
  character_write(p + width, after);
}

void NamedFile::zero_window(std::int64_t p) {
  common::window_copy(*m_, value_table_, zero_window_position, name_, p);
}

void NamedFile::character_write(std::int64_t p, std::string_view text) {
  common::character_write(*m_, name_, p, text);
}

bool NamedFile::same_file_as(const NamedFile &other) const {
  return m_->drives().resolve(name_) == other.m_->drives().resolve(other.name_);
}

void NamedFile::window_copies(std::int64_t p, const NamedFile &source, std::int64_t q, int count,
                              int step) {
  if (count <= 0)
    return;
  // Windows at most 4 apart copy every byte at its own offset, and each later window agrees
  // with the earlier ones where they overlap: the run is one read and one write. Within one
  // file a window may read what an earlier one wrote, so that case goes window by window.
  if (step < 1 || step > 4 || same_file_as(source)) {
    for (int i = 0; i < count; ++i)
      window_copy(p + std::int64_t{step} * i, source, q + std::int64_t{step} * i);
    return;
  }
  if (p < 1 || q < 1)
    throw dos::RuntimeError(dos::bad_record_number);
  const std::size_t length = static_cast<std::size_t>(step) * (count - 1) + 4;
  const std::string bytes = m_->open(source.name_).read(q, length);
  m_->open(name_).write(p, bytes);
}

void NamedFile::zero_windows(std::int64_t first, std::int64_t last, int step) {
  if (step < 1 || last < first)
    return;
  if (step > 4) {
    for (std::int64_t p = first; p <= last; p += step)
      zero_window(p);
    return;
  }
  if (first < 1)
    throw dos::RuntimeError(dos::bad_record_number);
  // Every window is the table's zero window, so a run of them is that window repeated, a
  // later window over an earlier one where they overlap.
  const std::string zeros = NamedFile(*m_, value_table_).four_byte_read(zero_window_position);
  const std::int64_t count = (last - first) / step + 1;
  std::string bytes(static_cast<std::size_t>(step * (count - 1) + 4), '\0');
  for (std::int64_t i = 0; i < count; ++i)
    bytes.replace(static_cast<std::size_t>(step * i), 4, zeros);
  m_->open(name_).write(first, bytes);
}

} // namespace common
