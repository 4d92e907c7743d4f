#pragma once
// K1 on the small installation, with the sample's campaigns in its state file: the
// campaign slot entries of the shipped add-on, and this installation's folders.
#include <filesystem>
#include <string>
#include <string_view>

#include "campaign/campaign_manager.h"
#include "common/listor.h"
#include "sample/sample.h"
#include "tests/support/program_test.h"

namespace k1_testing {

using namespace testing_support;
namespace fs = std::filesystem;

// A state file image of the sample's campaigns, its three path slots this installation's.
inline std::string with_installation_paths(std::string state) {
  namespace lo = common::listor;
  const std::string paths =
      state_file_with_paths("C:\\HOST\\", "C:\\HOST\\SAVEDATA\\", "C:\\HOST\\ADDON\\");
  state.resize(paths.size(), '\0');
  state.replace(lo::host_folder_base, paths.size() - lo::host_folder_base,
                paths.substr(lo::host_folder_base));
  return state;
}

struct K1Test : ProgramTest {
  fs::path state = inst.addon / "ListOR.fil";
  fs::path career = inst.addon / "CareerXX.fil";
  fs::path working_copy = inst.addon / "CareerXX.sve";
  fs::path savedata_copy = inst.savedata / "CareerXX.sve";

  K1Test() {
    for (const char *name : {"QUAVMAIN.EXE", "K3.X$X", "TALVORIN.XEX"})
      inst.install_program(name);
    write_host_file(state,
                    with_installation_paths(sample::state_file(sample::shipped_campaigns())));
  }

  // The three templates of a campaign slot, as the add-on ships them.
  void install_templates(std::string_view slot) {
    const sample::CampaignProfile &p = sample::shipped_campaign(slot);
    write_host_file(inst.addon / (std::string(slot) + ".fil"), sample::career_template(p));
    write_host_file(inst.addon / (std::string(slot) + ".sve"), sample::host_save_template());
    write_host_file(inst.addon / (std::string(slot) + ".tgt"), sample::target_patch_template(p));
  }

  // Byte p (1-based) of a file set to v.
  static void put_byte(const fs::path &file, std::int64_t p, int v) {
    std::string bytes = read_host_file(file);
    if (bytes.size() < static_cast<std::size_t>(p))
      bytes.resize(p, '\0');
    bytes[p - 1] = static_cast<char>(v);
    write_host_file(file, bytes);
  }
  static void put_text(const fs::path &file, std::int64_t p, std::string_view text) {
    std::string bytes = read_host_file(file);
    bytes.replace(p - 1, text.size(), text);
    write_host_file(file, bytes);
  }

  Outcome run() { return ProgramTest::run(campaign::run); }
  int colour(int r, int c) const { return m.screen().cell(r, c).colour; }
};

} // namespace k1_testing
