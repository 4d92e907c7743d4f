// The folder path loader and the start-up file table, read from a real ListOR.fil.
#include "common/startup.h"

#include <gtest/gtest.h>

#include "dos/error.h"
#include "tests/support/installation.h"
#include "tests/support/session.h"

using namespace testing_support;

namespace {

// An empty path is a valid result: the third one comes back as an empty string and raises no
// error.
TEST(FolderPathLoader, ReadsThreePathsUpToTheirZeroByte) {
  Installation inst;
  std::string state = state_file_with_paths("C:\\HOST\\", "C:\\HOST\\SAVEDATA\\", "");
  state[3008 + 60] = 'Z'; // bytes after a path's 0 byte are ignored
  write_host_file(inst.addon / "ListOR.fil", state);
  const common::FolderPaths p = common::folder_path_loader(*inst.machine);
  EXPECT_EQ(p.host, "C:\\HOST\\");
  EXPECT_EQ(p.savedata, "C:\\HOST\\SAVEDATA\\");
  EXPECT_EQ(p.addon, "");
}

TEST(FolderPathLoader, SixtyBytesWithoutZeroGiveSixtyCharactersAndNoMore) {
  Installation inst;
  std::string state(3200, '\0');
  // The add-on path starts at offset 3136 and the 64 letters fill the file to its end at 3200.
  // Only 60 are returned, so the last four bytes are never part of a path, even with no zero byte
  // before them.
  state.replace(3136, 64, std::string(64, 'P'));
  write_host_file(inst.addon / "ListOR.fil", state);
  EXPECT_EQ(common::folder_path_loader(*inst.machine).addon, std::string(60, 'P'));
}

TEST(FolderPathLoader, MissingStateFileIsCreatedEmpty) {
  Installation inst;
  // Opening a missing file creates it, and reads past the end give zero bytes, so the three paths
  // come out empty. The size of 0 shows that reading added nothing to the file.
  std::filesystem::remove(inst.addon / "ListOR.fil");
  const common::FolderPaths p = common::folder_path_loader(*inst.machine);
  EXPECT_EQ(p.host + p.savedata + p.addon, "");
  EXPECT_TRUE(std::filesystem::exists(inst.addon / "ListOR.fil"));
  EXPECT_EQ(std::filesystem::file_size(inst.addon / "ListOR.fil"), 0u);
}

// The names are compared as exact text, so the mixed spellings common, Common and LISTOR.fil count
// here, although looking a path up on a drive ignores case.
TEST(StartupFileTable, FormsTheNamesFromTheThreeFolders) {
  Installation inst;
  const common::Startup s = common::k1_startup(*inst.machine);
  EXPECT_EQ(s.files.common_folder, "C:\\HOST\\ADDON\\common\\");
  EXPECT_EQ(s.files.airfield_source, "C:\\HOST\\ADDON\\Common\\airfield.dat");
  EXPECT_EQ(s.files.career_save_copy_command,
            "COPY C:\\HOST\\SAVEDATA\\CareerXX.sve C:\\HOST\\ADDON\\CareerXX.sve");
  EXPECT_EQ(s.files.briefing_sources[3], "C:\\HOST\\ADDON\\BRIEFXXL.STR");
  EXPECT_EQ(s.files.host_briefing, "C:\\HOST\\BRIEFING.STR");
  EXPECT_EQ(s.files.addon_state_file, "C:\\HOST\\ADDON\\LISTOR.fil");
}

TEST(StartupFileTable, EmptyAddonFolderStopsTheMainMenuAndK1Only) {
  Installation inst;
  write_host_file(inst.addon / "ListOR.fil", state_file_with_paths("C:\\HOST\\", "", ""));
  EXPECT_EQ(run_time_error_of([&] { common::quavmain_startup(*inst.machine); }),
            dos::illegal_function_call);
  // The same state file does not stop this program: with no folder to put in front, the index is a
  // bare file name.
  EXPECT_EQ(common::k3_startup(*inst.machine).files.saved_career_index, "Savcar.fil");
}

} // namespace
