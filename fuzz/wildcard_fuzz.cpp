// The wildcard match and the rename template on any pattern and name: no crash, and time
// that stays linear (the run's per-input timeout catches a backtracking blow-up).
#include "dos/wildcard.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  // pattern '\n' name
  const std::string_view input = fuzz::text_of(data, size);
  const std::size_t split = input.find('\n');
  const std::string_view pattern = input.substr(0, split);
  const std::string_view name =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  dos::wildcard_match(pattern, name);
  dos::template_target(pattern, name);
  return 0;
}
