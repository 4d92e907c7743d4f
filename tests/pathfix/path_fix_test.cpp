// The path set-up fix on a drive with the host's install folders and their neighbours: the
// screens, the listings it runs and the bytes it leaves in ListOR.fil.
#include "pathfix/path_fix.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/startup.h"
#include "sample/sample.h"
#include "tests/support/program_test.h"

using namespace testing_support;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::string set_up_title =
    "  ________________   S  E  T     U  P     S  C  R  E  E  N   __________________";
const std::string drive_set_up_title =
    "  ________________  D R I V E  S E T - U P  S C R E E N   ____________________";
const std::string drive_prompt = "   Type the right drive letter (A, B, C, D, E, F, ..., or Z)";
const std::string check_failure = " Check your install, something is not correct";
const std::string found_on_c = "C:\\Progra~1\\Microp~1\\QUAV40\\";

// The three path slots: host, savedata and add-on folder.
constexpr std::int64_t slot_starts[] = {3009, 3073, 3137};

const std::string extended_up = std::string("\0H", 2);

// Drive C also holds what the search walks: Progra~1 with the add-on's Microp~1 beside an
// unrelated Microp~2, and an empty Progra~2.
struct PathFix : ProgramTest {
  std::filesystem::path state = inst.addon / "ListOR.fil";
  std::filesystem::path table = inst.addon / "TPN.FIL";
  std::filesystem::path quav40 =
      inst.drives.make_folder("Program Files/Microprose Software/QUAV40");

  PathFix() {
    inst.drives.make_folder("Program Files/Microprose Software/QUAV40/K40");
    make_folder_later("Program Files (x86)");
    make_folder_later("Program Files/Microprose Sports");
    inst.install_program("QUAVMAIN.EXE");
  }

  // Short names follow the creation times, which the file system keeps to a clock tick of a
  // few milliseconds: a folder made within the same tick could take an earlier one's ~1.
  void make_folder_later(const std::filesystem::path &relative) {
    std::this_thread::sleep_for(std::chrono::milliseconds(11));
    inst.drives.make_folder(relative);
  }

  Outcome run(std::string_view keys) {
    m.type(keys);
    return ProgramTest::run(pathfix::run);
  }
  int colour_at(int row, int column) const { return m.screen().cell(row, column).colour; }

  // The state file with one byte of each path slot start replaced.
  static std::string with_slot_starts(const std::string &bytes, char letter) {
    std::string changed = bytes;
    for (std::int64_t p : slot_starts)
      changed[p - 1] = letter;
    return changed;
  }
  // The state file with the three paths of a found folder written over the old ones.
  static std::string with_paths(std::string bytes, const std::string &found) {
    const std::string paths[] = {found, found + "savedata\\", found + "K40\\"};
    for (int i = 0; i < 3; ++i)
      bytes.replace(slot_starts[i] - 1, paths[i].size() + 1, paths[i] + '\0');
    return bytes;
  }
};

TEST_F(PathFix, IntroScreen_WaitsForAnyKey) {
  EXPECT_TRUE(run("").waiting());
  const auto r = rows();
  EXPECT_EQ(r[0], "");
  EXPECT_EQ(r[1],
            "  *****************************************************************************");
  EXPECT_EQ(r[2],
            "  *****    Q U A V E R I A N O F F E N S I V E - 1 9 4 0   A D D O N      *****");
  EXPECT_EQ(r[4], "");
  EXPECT_EQ(r[5], set_up_title);
  EXPECT_EQ(r[9], " This program will fix your path to the QUAV40 addon, hit a key ...");
  EXPECT_EQ(r[10], "");
  EXPECT_EQ(colour_at(10, 2), 7);
}

TEST_F(PathFix, DriveCheck_ShowsTheHostFoldersDriveInRedAndTheKeys) {
  write_host_file(state, state_file_with_paths("D:\\HOST\\", "D:\\HOST\\SAVEDATA\\", ""));
  EXPECT_TRUE(run(std::string(1, '\r') + extended_up + "x").waiting());
  const auto r = rows();
  EXPECT_EQ(r[5], set_up_title);
  EXPECT_THAT(std::vector(r.begin() + 8, r.begin() + 22),
              ElementsAre("   The QUAV40 addon was primarily designed to work on your 'C' drive",
                          "   using the full path : "
                          "'C:\\Program Files\\Microprose Software\\QUAV40\\K40\\'.",
                          "", "", "   If you installed the addon on another drive (E, F, ...),",
                          "   it will not work properly without indicating the correct drive "
                          "location.",
                          "", "   Using this program, you may specify the drive",
                          "   where the addon is actually installed.", "",
                          "   At the moment, the addon is designed to work on drive 'D'.", "",
                          "   Type <Y> if this drive is OK, <N> if QUAV40 uses another drive.",
                          "   Type <Q> to quit the setup program"));
  EXPECT_EQ(colour_at(19, 59), 4);
  EXPECT_EQ(colour_at(19, 60), 7);
  EXPECT_EQ(colour_at(21, 10), 14);
  EXPECT_EQ(colour_at(21, 11), 7);
  EXPECT_EQ(colour_at(22, 10), 14);
  EXPECT_THAT(m.commands, IsEmpty());
}

TEST_F(PathFix, DriveCheck_QuitStartsTheMainMenuAtOnceAndWritesNothing) {
  const std::string before = read_host_file(state);
  const Outcome outcome = run(" q");
  EXPECT_EQ(outcome.started_name, "C:\\HOST\\ADDON\\QUAVMAIN.EXE");
  EXPECT_THAT(m.clock_script().pauses, IsEmpty());
  EXPECT_EQ(read_host_file(state), before);
}

// Y all the way on the sample's own paths writes every byte as it was.
TEST_F(PathFix, SampleInstallation_YesAllTheWayLeavesListORAsItWas) {
  const std::string shipped = sample::state_file(sample::shipped_campaigns());
  write_host_file(state, shipped);
  write_host_file(quav40 / "K40" / "QUAVMAIN.EXE", "#!/bin/sh\n");
  std::filesystem::permissions(quav40 / "K40" / "QUAVMAIN.EXE", std::filesystem::perms::owner_all);

  const Outcome outcome = run(" yyyyy");

  EXPECT_EQ(outcome.started_name, std::string(sample::addon_folder_path) + "QUAVMAIN.EXE")
      << "the main menu in the add-on folder read at the start";
  EXPECT_EQ(read_host_file(state), shipped);
  EXPECT_THAT(m.commands,
              ElementsAre("DIR C:\\ /w", "DIR C:\\Progra~1\\ /w", "DIR C:\\Progra~1\\Microp~1 /w",
                          "MD C:\\Progra~1\\Microp~1\\QUAV40\\\\savedata"));
  EXPECT_TRUE(std::filesystem::is_directory(quav40 / "savedata"));
  EXPECT_THAT(m.clock_script().pauses, ElementsAre(500000));
  const auto r = rows();
  EXPECT_EQ(r[5], set_up_title);
  EXPECT_EQ(r[9], " The path is now fixed and the addon should be ready to be run ...");
  EXPECT_EQ(r[11], " Enjoy !");
  EXPECT_EQ(r[16], "");
  EXPECT_EQ(r[17],
            " _____________________________________________________  Ysandrine 'YSA' VARNIER");
  EXPECT_EQ(colour_at(18, 2), 2);
}

TEST_F(PathFix, ResultScreen_ShowsTheFoundPathInGreenAndRunsNothingBeforeTheQuestion) {
  EXPECT_TRUE(run(" yyyy").waiting());
  const auto r = rows();
  EXPECT_EQ(r[5], set_up_title);
  EXPECT_THAT(std::vector(r.begin() + 6, r.begin() + 16),
              ElementsAre("", "", "", "", " OK, you got it ! The full DOS path to QUAV40 is :", "",
                          " " + found_on_c, "", " Do you want to update the path to QUAV40 ? <Y/N>",
                          ""));
  EXPECT_EQ(colour_at(13, 2), 2);
  EXPECT_EQ(colour_at(15, 46), 14);
  EXPECT_EQ(colour_at(15, 47), 7);
  EXPECT_EQ(colour_at(15, 48), 14);
  EXPECT_EQ(m.commands.size(), 3u) << "the three listings, nothing after them";
}

TEST_F(PathFix, SearchScreens_ShowTheListingAndTheQuestion) {
  EXPECT_TRUE(run(" y").waiting());
  EXPECT_EQ(row(2), " These are the folders and files present in the root C:\\'");
  EXPECT_EQ(colour_at(2, 2), 2);
  EXPECT_NE(row_of("[HOST]"), 0);
  EXPECT_NE(rows()[row_of("[HOST]") - 1].find("[PROGRA~1]      [PROGRA~2]"), std::string::npos);
  const int question = row_of(" Is there any folder named [Progra~1]");
  ASSERT_NE(question, 0);
  EXPECT_EQ(row(question),
            " Is there any folder named [Progra~1] or [Progra~2] or [Progra~3] ...  <Y/N> ?");
  EXPECT_EQ(row(question - 1), "");
  EXPECT_EQ(colour_at(question, 72), 7);
  EXPECT_EQ(colour_at(question, 73), 14);
  EXPECT_EQ(colour_at(question, 74), 7);
  EXPECT_EQ(colour_at(question, 75), 14);

  EXPECT_TRUE(run(" yy").waiting());
  EXPECT_EQ(row(1), "");
  EXPECT_NE(row_of("[.]"), 0);
  EXPECT_NE(rows()[row_of("[.]") - 1].find("[MICROP~1]      [MICROP~2]"), std::string::npos);
  EXPECT_NE(row_of(" Is there any folder named [Microp~1] or [Microp~2] or [Microp~3] ... <Y/N> ?"),
            0);

  EXPECT_TRUE(run(" yyy").waiting());
  EXPECT_NE(rows()[row_of("[.]") - 1].find("[QUAV40]"), std::string::npos);
  EXPECT_NE(row_of(" Is there any folder named [QUAV40] ? <Y/N> ?"), 0);
}

// Each way through the search: the listings it runs and where it ends.
TEST_F(PathFix, Search_FollowsTheAnswersFromTheRootDown) {
  const std::string root = "DIR C:\\ /w";
  auto progra = [](int n) { return "DIR C:\\Progra~" + std::to_string(n) + "\\ /w"; };
  auto microp = [](int n, int k) {
    return "DIR C:\\Progra~" + std::to_string(n) + "\\Microp~" + std::to_string(k) + " /w";
  };
  const struct {
    std::string keys; // after the intro key and Y at the drive check
    std::vector<std::string> commands;
    std::string found; // empty: the check failure, nothing written
  } cases[] = {
      {"n", {root}, ""},
      {"yyyy", {root, progra(1), microp(1, 1)}, found_on_c},
      {"ynnyyy",
       {root, progra(1), progra(2), progra(3), microp(3, 1)},
       "C:\\Progra~3\\Microp~1\\QUAV40\\"},
      {"ynnnnn", {root, progra(1), progra(2), progra(3), progra(4), progra(5)}, ""},
      {"yynnnnnn",
       {root, progra(1), microp(1, 1), microp(1, 2), microp(1, 3), microp(1, 4), microp(1, 5),
        microp(1, 6)},
       ""},
      // N on the result screen: the next Microp~ under the same Progra~.
      {"yyynyy", {root, progra(1), microp(1, 1), microp(1, 2)}, "C:\\Progra~1\\Microp~2\\QUAV40\\"},
      {"yynnnnnyn",
       {root, progra(1), microp(1, 1), microp(1, 2), microp(1, 3), microp(1, 4), microp(1, 5),
        microp(1, 6)},
       ""},
  };
  const std::string before = read_host_file(state);
  each_case(cases, [&](const auto &c) {
    write_host_file(state, before);
    m.commands.clear();
    m.clock_script().pauses.clear();
    const Outcome outcome = run(" y" + c.keys);
    EXPECT_EQ(outcome.started_name, "C:\\HOST\\ADDON\\QUAVMAIN.EXE");
    EXPECT_THAT(m.clock_script().pauses, ElementsAre(500000));
    std::vector<std::string> commands = c.commands;
    if (c.found.empty()) {
      EXPECT_EQ(read_host_file(state), before);
      ASSERT_GT(row_of(check_failure), 2);
      EXPECT_EQ(row(row_of(check_failure) - 1), "") << "under the last question";
    } else {
      EXPECT_EQ(read_host_file(state), with_paths(before, c.found));
      commands.push_back("MD " + c.found + "\\savedata");
    }
    EXPECT_EQ(m.commands, commands);
  });
}

// A folder made later whose long name sorts first takes the next short name, not Progra~1:
// the search still finds the add-on where the paths said.
TEST_F(PathFix, Search_AFolderMadeLaterLeavesTheShortNamesAsTheyWere) {
  make_folder_later("Program Archive/Microprose Software/QUAV40/K40");
  EXPECT_FALSE(run(" yyyyy").waiting());
  EXPECT_THAT(m.commands,
              ElementsAre("DIR C:\\ /w", "DIR C:\\Progra~1\\ /w", "DIR C:\\Progra~1\\Microp~1 /w",
                          "MD " + found_on_c + "\\savedata"));
  EXPECT_EQ(common::folder_path_loader(m).host, found_on_c);
  EXPECT_TRUE(std::filesystem::is_directory(quav40 / "savedata")) << "made in Program Files";
  EXPECT_FALSE(std::filesystem::exists(inst.drives.drive('C') / "Program Archive" /
                                       "Microprose Software" / "QUAV40" / "savedata"));
}

// An empty drive lists its heading and "File not found"; N there ends with the check failure.
TEST_F(PathFix, Search_AnEmptyDriveShowsItsHeadingAndFileNotFound) {
  inst.drives.drive('D');
  const std::unique_ptr<TestMachine> with_d = inst.drives.machine("\\HOST\\ADDON");
  with_d->type(" ndyn");
  EXPECT_EQ(run_one(*with_d, pathfix::run).started_name, "C:\\HOST\\ADDON\\QUAVMAIN.EXE");
  const auto r = screen_rows(with_d->screen());
  EXPECT_THAT(std::vector(r.begin(), r.begin() + 9),
              ElementsAre("", " These are the folders and files present in the root d:\\'", "",
                          " Volume in drive D has no label", " Directory of D:\\", "",
                          "File not found", "",
                          " Is there any folder named [Progra~1] or [Progra~2] or [Progra~3] ...  "
                          "<Y/N> ?"));
  EXPECT_EQ(r[9], "");
  EXPECT_EQ(r[10], check_failure);
}

// The 0 byte after each new path ends it; what the longer old paths left behind stays.
TEST_F(PathFix, PathRewrite_EndsEachPathWithAZeroByteOverLongerOldPaths) {
  const std::string old_host = "C:\\A VERY LONG FOLDER NAME OF THE OLD HOST\\";
  const std::string old_savedata = old_host + "SAVEDATA\\";
  write_host_file(state, state_file_with_paths(old_host, old_savedata, old_host + "ADDON\\"));
  const std::string before = read_host_file(state);
  EXPECT_FALSE(run(" yyyyy").waiting());
  EXPECT_EQ(read_host_file(state), with_paths(before, found_on_c));
  EXPECT_EQ(bytes_at(state, 3037, 1), std::vector<int>{0});
  EXPECT_EQ(bytes_at(state, 3110, 1), std::vector<int>{0});
  EXPECT_EQ(bytes_at(state, 3169, 1), std::vector<int>{0});
  const common::FolderPaths paths = common::folder_path_loader(m);
  EXPECT_EQ(paths.host, found_on_c);
  EXPECT_EQ(paths.savedata, found_on_c + "savedata\\");
  EXPECT_EQ(paths.addon, found_on_c + "K40\\");
}

TEST_F(PathFix, DriveSetUp_ShowsTheKeyAsTyped) {
  EXPECT_TRUE(run(" ne").waiting());
  const auto r = rows();
  EXPECT_EQ(r[5], drive_set_up_title);
  EXPECT_THAT(std::vector(r.begin() + 6, r.begin() + 16),
              ElementsAre("", "", "", "",
                          "   WARNING : you are about to change the drive letter as 'e'.", "",
                          "   The full path will be : "
                          "'e:\\Program Files\\Microprose Software\\QUAV40\\K40\\'.",
                          "", "   Do you confirm <Y/N> ?", ""));
  EXPECT_EQ(colour_at(11, 58), 7);
  EXPECT_EQ(colour_at(11, 59), 4);
  EXPECT_EQ(colour_at(11, 60), 7);
  EXPECT_EQ(colour_at(15, 20), 14);
  EXPECT_EQ(colour_at(15, 21), 7);
  EXPECT_EQ(colour_at(15, 22), 14);
}

TEST_F(PathFix, DriveEntry_IgnoresEverythingButLetters) {
  EXPECT_TRUE(run(" n").waiting());
  EXPECT_EQ(row(23), drive_prompt) << "the entry scrolls the screen by one row";
  EXPECT_EQ(row(21), "   Type <Q> to quit the setup program");
  m.type(" n19,:\r");
  m.press(extended_up);
  m.press(std::string("\0;", 2));
  EXPECT_TRUE(run("").waiting());
  EXPECT_EQ(row(23), drive_prompt);
  m.type(" n5");
  m.press(extended_up);
  EXPECT_TRUE(run("Z").waiting());
  EXPECT_EQ(row(11), "   WARNING : you are about to change the drive letter as 'Z'.");
}

// The upper-case code at each slot start alone, the search on the drive as typed, and the
// found path in that case.
TEST_F(PathFix, DriveLetterFix_WritesTheUpperCaseCodeAndSearchesTheDriveAsTyped) {
  const struct {
    char key;
    char code;
  } cases[] = {{'e', 'E'}, {'Z', 'Z'}, {'z', 'Z'}};
  const std::string before = read_host_file(state);
  each_case(cases, [&](const auto &c) {
    write_host_file(state, before);
    m.commands.clear();
    const std::string drive(1, c.key);
    const Outcome outcome = run(std::string(" n") + c.key + "yn");
    EXPECT_EQ(outcome.started_name, "C:\\HOST\\ADDON\\QUAVMAIN.EXE")
        << "the add-on folder as read at the start";
    EXPECT_EQ(read_host_file(state), with_slot_starts(before, c.code));
    EXPECT_THAT(m.commands, ElementsAre("DIR " + drive + ":\\ /w"));
    EXPECT_EQ(row(2), " These are the folders and files present in the root " + drive + ":\\'");
    EXPECT_NE(row_of("Invalid drive specification"), 0);
  });
  write_host_file(state, before);
  EXPECT_FALSE(run(" neyyyyy").waiting());
  EXPECT_EQ(read_host_file(state), with_paths(before, "e:\\Progra~1\\Microp~1\\QUAV40\\"));
}

TEST_F(PathFix, DriveSetUp_NoStartsOverWithNothingWritten) {
  const std::string before = read_host_file(state);
  EXPECT_TRUE(run(" ndn").waiting());
  EXPECT_EQ(row(10), " This program will fix your path to the QUAV40 addon, hit a key ...");
  EXPECT_TRUE(run(" ndn y").waiting());
  EXPECT_EQ(row(1), "") << "the search's root screen";
  EXPECT_EQ(row(2), " These are the folders and files present in the root C:\\'")
      << "the drive of the paths read again";
  EXPECT_EQ(read_host_file(state), before);
}

// Without a table that gives the code, the code itself goes to the slot start.
TEST_F(PathFix, DriveLetterFix_WritesTheLetterWithoutAUsableTable) {
  const std::string before = read_host_file(state);
  const struct {
    bool remove;
    std::string table;
  } cases[] = {{true, ""}, {false, std::string(40, '\x01')}, {false, ""}};
  each_case(cases, [&](const auto &c) {
    write_host_file(state, before);
    if (c.remove)
      std::filesystem::remove(table);
    else
      write_host_file(table, c.table);
    EXPECT_FALSE(run(" ndyn").waiting());
    EXPECT_EQ(read_host_file(state), with_slot_starts(before, 'D'));
  });
}

// Only a path with a drive gets the letter: an empty slot stays empty, and so does a path
// without ":\\" after its first byte; a damaged drive is mended.
TEST_F(PathFix, DriveLetterFix_ChangesOnlyPathsThatHaveADrive) {
  const struct {
    std::string savedata, after;
  } cases[] = {
      {"", ""},
      {"\\HOST\\SAVEDATA\\", "\\HOST\\SAVEDATA\\"},
      {"C", "C"},
      {"1:\\HOST\\SAVEDATA\\", "D:\\HOST\\SAVEDATA\\"},
  };
  each_case(cases, [&](const auto &c) {
    write_host_file(state, state_file_with_paths("C:\\HOST\\", c.savedata, "C:\\HOST\\ADDON\\"));
    EXPECT_FALSE(run(" ndyn").waiting());
    EXPECT_EQ(read_host_file(state),
              state_file_with_paths("D:\\HOST\\", c.after, "D:\\HOST\\ADDON\\"));
  });
}

// A host folder that does not begin with a letter gives no drive to search: Y leads to the
// drive entry, and no listing runs on it.
TEST_F(PathFix, DriveCheck_YesWithoutADriveLetterLeadsToTheDriveEntry) {
  const std::string hosts[] = {"", "1:\\HOST\\", ":\\HOST\\", "\\HOST\\"};
  each_case(hosts, [&](const std::string &host) {
    write_host_file(state,
                    state_file_with_paths(host, "C:\\HOST\\SAVEDATA\\", "C:\\HOST\\ADDON\\"));
    const std::string before = read_host_file(state);
    EXPECT_TRUE(run(" y").waiting());
    EXPECT_EQ(row(23), drive_prompt);
    EXPECT_THAT(m.commands, IsEmpty());
    EXPECT_EQ(read_host_file(state), before);
  });
}

// No ListOR.fil: three empty paths, so the search needs a typed drive; the empty slots stay
// empty, and the main menu is looked for in the current folder.
TEST_F(PathFix, MissingStateFile_TypedDriveAndEmptySlotsThenTheBareMainMenu) {
  std::filesystem::remove(state);
  const Outcome outcome = run(" ycyn");
  EXPECT_EQ(outcome.started_name, "QUAVMAIN.EXE");
  EXPECT_EQ(read_host_file(inst.addon / "Listor.fil"), "") << "created empty, nothing written";
  EXPECT_THAT(m.commands, ElementsAre("DIR c:\\ /w"));
}

TEST_F(PathFix, MissingStateFile_RewriteGrowsTheFileToHoldTheThreePaths) {
  std::filesystem::remove(state);
  EXPECT_FALSE(run(" ycyyyyy").waiting());
  const std::string found = "c:\\Progra~1\\Microp~1\\QUAV40\\";
  EXPECT_EQ(read_host_file(inst.addon / "Listor.fil"), with_paths(std::string(3169, '\0'), found))
      << "made under K6's first spelling of it";
}

} // namespace
