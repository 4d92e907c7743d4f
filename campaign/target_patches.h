#pragma once
// The target patches of a day: up to five entries of the target patch file, each two
// 4-byte values for a position of the host career save named in radix 255.
#include <cstdint>
#include <string>
#include <vector>

#include "common/named_file.h"

namespace campaign {

struct TargetPatch {
  std::int64_t position; // absolute position p of the host career save
  std::int64_t entry;    // where the entry begins in the target patch file
  std::string first;     // the four bytes for p..p + 3
  std::string second;    // the four bytes for p + 4..p + 7
};

// The entries of day d. A count above 5 would read the next day's record as entries, and a
// position 0 lies before the save's first byte: both are left out.
std::vector<TargetPatch> day_target_patches(const common::NamedFile &patch_file, int d);

// Each entry as two window copies from the patch file, in the order of the entries.
void apply_target_patches(common::NamedFile &working_copy, const common::NamedFile &patch_file,
                          const std::vector<TargetPatch> &patches);

// The byte that position at holds after the patches, given the byte it held before.
int patched_byte(int before, std::int64_t at, const std::vector<TargetPatch> &patches);

} // namespace campaign
