/*
 * Turns one day's patch entries into a list that serves two uses: predicting a byte before
 * anything is written, and writing the patches into the working copy. Both uses walk the list in
 * the same order, so the prediction matches the later write where entries overlap.
 */
#include "campaign/target_patches.h"

#include <algorithm>

#include "common/campaign_data.h"

namespace campaign {

namespace tp = common::campaign_data::target_patch;

std::vector<TargetPatch> day_target_patches(const common::NamedFile &patch_file, int d) {
  std::vector<TargetPatch> patches;
  const int count = std::min(patch_file.byte_read(tp::entry_count(d)), tp::max_entries);
  for (int j = 1; j <= count; ++j) {
    const std::int64_t e = tp::entry(d, j);
    const std::int64_t p = tp::patch_position(patch_file.byte_read(e), patch_file.byte_read(e + 1),
                                              patch_file.byte_read(e + 2));
    if (p == 0)
      continue;
    // The entry position is kept beside the values because applying copies from the patch file
    // again, while the prediction reads these strings.
    patches.push_back({p, e, patch_file.four_byte_read(e + tp::first_value),
                       patch_file.four_byte_read(e + tp::second_value)});
  }
  return patches;
}

void apply_target_patches(common::NamedFile &working_copy, const common::NamedFile &patch_file,
                          const std::vector<TargetPatch> &patches) {
  for (const TargetPatch &patch : patches) {
    working_copy.window_copy(patch.position, patch_file, patch.entry + tp::first_value);
    working_copy.window_copy(patch.position + 4, patch_file, patch.entry + tp::second_value);
  }
}

int patched_byte(int before, std::int64_t at, const std::vector<TargetPatch> &patches) {
  int value = before;
  // No early exit: a later entry covering the same byte wins. With a patch at 100, byte 105 has
  // offset 5 and takes second[1]; byte 99 gives -1 and stays unchanged.
  for (const TargetPatch &patch : patches) {
    const std::int64_t offset = at - patch.position;
    if (offset >= 0 && offset < 4)
      value = static_cast<unsigned char>(patch.first[static_cast<std::size_t>(offset)]);
    else if (offset >= 4 && offset < 8)
      value = static_cast<unsigned char>(patch.second[static_cast<std::size_t>(offset - 4)]);
  }
  return value;
}

} // namespace campaign
