// K3's start, first run, the screen chosen by the count, and the save into the first free
// slot, as they stand on the screen, in the index and in the slot folders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/careers/career_saves_fixture.h"

using namespace testing_support;
using namespace careers_test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

const std::string title =
    "  ________________        C A R E E R   M A N A G E R         _________________";
const std::string main_menu = "C:\\HOST\\ADDON\\QUAVMAIN.EXE";

// The four shell lines of one save, in the order they are expected. The .sve file comes from the
// savedata folder, the other three from the add-on folder. Tests compare the whole command list
// with this, so an extra, missing or reordered line fails.
std::vector<std::string> copies_into(const std::string &folder) {
  return {"COPY C:\\HOST\\ADDON\\careerxx.fil " + folder,
          "COPY C:\\HOST\\ADDON\\careerxx.tgt " + folder,
          "COPY C:\\HOST\\SAVEDATA\\careerxx.sve " + folder,
          "COPY C:\\HOST\\ADDON\\Listor.fil " + folder};
}

// No index is written beforehand, so K3 finds no flag and takes the first-run path: folders, then
// the flag, then the screen.
TEST_F(CareerSaves, FirstRun_MakesTheSevenFoldersAndAFourByteIndex) {
  // Keys are queued before the run. This one answers the closing prompt, so the run ends by
  // starting the main menu; with an empty queue it would end as waiting.
  m.type(" ");
  const Outcome outcome = run();
  ASSERT_EQ(outcome.kind, Outcome::started);
  EXPECT_EQ(outcome.started_name, main_menu);
  std::vector<std::string> md;
  for (int k = 1; k <= 7; ++k)
    md.push_back("MD C:\\HOST\\SAVEDATA\\SAVCAR0" + std::to_string(k));
  EXPECT_EQ(m.commands, md);
  for (int k = 1; k <= 7; ++k)
    EXPECT_TRUE(std::filesystem::is_directory(slot_folder(k))) << k;
  // The flag 1 brings the next three numbers with it. The count at byte 9 is not written yet and
  // reads as zero past the end of the file.
  EXPECT_EQ(read_host_file(index), std::string("\1\2\3\4"));
  const auto r = rows();
  EXPECT_EQ(r[2],
            "  *****    Q U A V E R I A N O F F E N S I V E - 1 9 4 0   A D D O N      *****");
  EXPECT_EQ(r[4], title);
  EXPECT_THAT(
      std::vector(r.begin() + 5, r.begin() + 17),
      ElementsAre("", " This utility is run for the first time.", "",
                  " 7 subfolders are now created in the savedata folder for further savings.", "",
                  " At the moment, no career file is saved.", "", " There is no current career.",
                  "", "", " Hit a <key> to go back to the QUAV40 menu screen.", ""));
  EXPECT_EQ(m.screen().cell(16, 10).colour, 14);
  EXPECT_FALSE(std::filesystem::exists(savedata_copy()))
      << "the current career test creates nothing";
}

// A file named SAVCAR04 blocks one folder. All seven MD commands are still given, but the flag
// stays unset, so the next start tries everything again.
TEST_F(CareerSaves, FirstRun_LeavesTheFlagUnsetWhenAFolderCannotBeMade) {
  write_host_file(inst.savedata / "SAVCAR04", "a file where a folder belongs");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(m.commands.size(), 7u);
  EXPECT_EQ(read_host_file(index), "");
  EXPECT_EQ(row(9), " The 7 subfolders could not be created in the savedata folder.");
  m.type(" ");
  // Commands pile up over several runs, so the list is cleared to count those of the second start
  // alone.
  m.commands.clear();
  EXPECT_EQ(run().kind, Outcome::started);
  EXPECT_EQ(m.commands.size(), 7u) << "the next start is a first run again";
}

// The flag in the index decides that this is a later start, so row 7 stays empty where the first
// run reports its folders.
TEST_F(CareerSaves, LaterStart_MakesNoFolders) {
  make_slot_folders();
  write_index(0, {});
  EXPECT_TRUE(run().waiting());
  EXPECT_TRUE(m.commands.empty());
  EXPECT_EQ(row(7), "");
  EXPECT_EQ(row(8), " At the moment, no career file is saved.");
  EXPECT_EQ(row(10), " There is no current career.");
}

TEST_F(CareerSaves, NoSavedCareer_OffersToSaveTheCurrentOne) {
  make_slot_folders();
  write_index(0, {});
  make_current({});
  // The x is no answer and is passed over; the n is taken and leads to the main menu.
  m.type("xn");
  const Outcome outcome = run();
  EXPECT_EQ(outcome.started_name, main_menu);
  EXPECT_EQ(row(10), " Do you want to save the current career ? <Y/N>");
  // Column 44 is the Y and column 45 the slash: the key letter alone is highlighted.
  EXPECT_EQ(m.screen().cell(10, 44).colour, 14);
  EXPECT_EQ(m.screen().cell(10, 45).colour, 7);
  EXPECT_TRUE(m.commands.empty());
  // Flag window in bytes 1 to 4, count window in bytes 9 to 12 and no record: the same 12 bytes as
  // before the run.
  EXPECT_EQ(read_host_file(index).size(), 12u) << "N writes nothing";
}

TEST_F(CareerSaves, CurrentCareerTest_IsByteOneOfTheSavedataCopy) {
  make_slot_folders();
  write_index(0, {});
  make_current({});
  // The file exists and has content, but its first byte is zero, and that means no current career.
  // The explicit length keeps that zero in the string.
  write_host_file(savedata_copy(), std::string("\0SVE", 4));
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(10), " There is no current career.");
}

// After the save K3 starts over. The new count of 1 then leads to the list, where the run waits
// because the single key is used up.
TEST_F(CareerSaves, Save_FromTheNoSavedCareerScreenTakesSlotOne) {
  make_slot_folders();
  write_index(0, {});
  make_current({});
  m.type("y");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(m.commands, copies_into("C:\\HOST\\SAVEDATA\\SAVCAR01"));
  // Record 1 starts at 32 * 1 + 33 = 65 and holds its slot number; byte 9 holds the count, raised
  // from 0 to 1. Both writes carry three following numbers.
  EXPECT_THAT(bytes_at(index, 65, 4), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(bytes_at(index, 9, 4), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(read_host_file(slot_folder(1) / "CareerXX.sve"), "\x01SVE CURRENT");
  EXPECT_EQ(read_host_file(slot_folder(1) / "CareerXX.tgt"), "TGT CURRENT");
  EXPECT_EQ(read_host_file(slot_folder(1) / "ListOR.fil"),
            read_host_file(inst.addon / "ListOR.fil"));
  EXPECT_EQ(row(4), " # 1       Hans Test  -  I./JG 27  -  Bf109E-3") << "K3 starts over";
}

// Records 1 and 2 are taken, so the save goes to record 3 at 32 * 3 + 33 = 129 and the count
// becomes 3. Its line is on row 4 + 2 * 2 = 8.
TEST_F(CareerSaves, Save_IntoSlotThreeWithCountTwo) {
  write_index(2, {1, 2});
  save_career_in(1, {});
  save_career_in(2, {});
  make_slot_folders();
  make_current({.pilot = "Third"});
  m.type("s");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(m.commands, copies_into("C:\\HOST\\SAVEDATA\\SAVCAR03"));
  EXPECT_THAT(bytes_at(index, 129, 4), ElementsAre(3, 4, 5, 6));
  EXPECT_THAT(bytes_at(index, 9, 4), ElementsAre(3, 4, 5, 6));
  EXPECT_EQ(row(8), " # 3       Third  -  I./JG 27  -  Bf109E-3");
}

// Record 2 is the only one taken. The first s fills the gap at slot 1, K3 starts over, and the
// second s passes 1 and 2 and takes slot 3, so the count goes from 1 to 3. A save leaves the
// current career in place, which is why both slots end up with the same career file.
TEST_F(CareerSaves, Save_TakesTheLowestFreeSlotAndTwoSavesMakeTwoCareers) {
  make_slot_folders();
  write_index(1, {2});
  save_career_in(2, {});
  make_current({});
  m.type("ss");
  EXPECT_TRUE(run().waiting());
  EXPECT_THAT(bytes_at(index, 65, 4), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(bytes_at(index, 129, 4), ElementsAre(3, 4, 5, 6));
  EXPECT_THAT(bytes_at(index, 9, 4), ElementsAre(3, 4, 5, 6));
  EXPECT_EQ(read_host_file(slot_folder(1) / "CareerXX.fil"),
            read_host_file(slot_folder(3) / "CareerXX.fil"));
}

// The flag is set, so no first run makes the folders. The save itself has to make the one it
// needs, and its MD must come before the four copies into it.
TEST_F(CareerSaves, Save_MakesAMissingSlotFolderFirst) {
  write_index(0, {});
  make_current({});
  m.type("y");
  EXPECT_TRUE(run().waiting());
  std::vector<std::string> expected{"MD C:\\HOST\\SAVEDATA\\SAVCAR01"};
  for (const std::string &line : copies_into("C:\\HOST\\SAVEDATA\\SAVCAR01"))
    expected.push_back(line);
  EXPECT_EQ(m.commands, expected);
  EXPECT_TRUE(std::filesystem::is_regular_file(slot_folder(1) / "CareerXX.fil"));
  EXPECT_THAT(bytes_at(index, 65, 4), ElementsAre(1, 2, 3, 4));
}

// One of the four source files is gone, so the slot is left incomplete. The index must stay byte
// for byte as it was, or the list would show a career that cannot be loaded in full.
TEST_F(CareerSaves, Save_WritesNothingWhenAFileDidNotArrive) {
  make_slot_folders();
  write_index(0, {});
  make_current({});
  std::filesystem::remove(inst.addon / "CareerXX.tgt");
  const std::string before = read_host_file(index);
  m.type("y");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(read_host_file(index), before);
  // row_of gives 0 when no row has the text. On failure the whole screen is printed, which shows
  // what stood there instead.
  EXPECT_NE(row_of(" The career could not be saved in SAVCAR01. Hit a <key> to go on."), 0)
      << ::testing::PrintToString(rows());
  m.type(" ");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(10), " Do you want to save the current career ? <Y/N>") << "still no saved career";
}

// The count of 6 is below the maximum, so the menu still accepts s, but the search through records
// 1 to 7 finds none free. The refusal must come before any command is given and before the index
// is touched.
TEST_F(CareerSaves, Save_SaysSoWhenRecordsOneToSevenAreTakenBelowACountOfSeven) {
  make_slot_folders();
  write_index(6, {1, 2, 3, 4, 5, 6, 7});
  for (int k = 1; k <= 7; ++k)
    save_career_in(k, {});
  make_current({});
  const std::string before = read_host_file(index);
  m.type("s");
  EXPECT_TRUE(run().waiting());
  EXPECT_TRUE(m.commands.empty());
  EXPECT_EQ(read_host_file(index), before);
  EXPECT_EQ(row(23), " No save slot is free. Hit a <key> to go on.");
}

// Without a current career both s and S are passed over, and the run then waits at the same menu.
// Q is read in a second run, which builds the screen anew.
TEST_F(CareerSaves, MainMenu_WithoutACurrentCareerOffersNoSave) {
  make_slot_folders();
  write_index(1, {4});
  save_career_in(4, {});
  m.type("sS");
  EXPECT_TRUE(run().waiting());
  EXPECT_TRUE(m.commands.empty());
  EXPECT_EQ(row(16), " Type <D> to delete a career or <L> to load a career.");
  EXPECT_EQ(row(17), " Type <Q> to quit.");
  m.type("q");
  EXPECT_EQ(run().started_name, main_menu);
}

TEST_F(CareerSaves, MainMenu_WithACurrentCareerOffersTheSave) {
  make_slot_folders();
  write_index(1, {4});
  save_career_in(4, {});
  make_current({});
  m.type("x");
  // A special key arrives as two characters, a zero and a code. Like the x before it, it must be
  // used up without any effect.
  m.press(std::string("\0H", 2));
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(17),
            " Type <S> to save the current career, <Q> to go back to the QUAV40 menu screen.");
  // Columns 8 and 40 are the S and the Q between their angle brackets.
  EXPECT_EQ(m.screen().cell(17, 8).colour, 14);
  EXPECT_EQ(m.screen().cell(17, 40).colour, 14);
  m.type("Q");
  EXPECT_EQ(run().started_name, main_menu);
}

// The stored count of 7 brings up this screen whether or not there is anything to save. The list
// is reached from it with a key.
TEST_F(CareerSaves, MaximumScreen_AtCountSevenEvenWithoutACurrentCareer) {
  make_slot_folders();
  write_index(7, {1, 2, 3, 4, 5, 6, 7});
  for (int k = 1; k <= 7; ++k)
    save_career_in(k, {.pilot = "Pilot " + std::to_string(k)});
  EXPECT_TRUE(run().waiting());
  const auto r = rows();
  EXPECT_THAT(std::vector(r.begin() + 7, r.begin() + 18),
              ElementsAre("", " The maximal number (7) of saved careers is reached.", "",
                          " To save the current career, you must delete one or more saved careers.",
                          "",
                          " You can also replace the current career with one the saved careers.",
                          "", "", "", " Hit a <key> to display the list of saved careers.", ""));
  // The space leads on to the list. The s after it must do nothing there, which the empty command
  // list at the end confirms.
  m.type(" s");
  EXPECT_TRUE(run().waiting());
  // The seventh entry takes rows 16 and 17. At this count a single empty line, row 18, parts it
  // from the current career.
  EXPECT_EQ(row(17), "           May 21th 1940, Saint-Trond");
  EXPECT_EQ(row(16), " # 7       Pilot 7  -  I./JG 27  -  Bf109E-3");
  EXPECT_EQ(row(18), "");
  EXPECT_EQ(row(19), "  Current     There is no current career at the moment !");
  EXPECT_EQ(row(23), " Type <Q> to go back to the QUAV40 menu screen.");
  EXPECT_TRUE(m.commands.empty());
}

// The savedata folder has a 50-letter name, and the .sve line contains it twice, in source and
// target, for 144 characters. The .fil line has 99. No COPY at all may be given, so the lengths
// must be settled before the first copy and not line by line.
TEST_F(CareerSaves, Save_ALineTooLongForTheShellEndsK3BeforeAnyCopy) {
  const std::string folder(50, 'S');
  inst.drives.make_folder("HOST/" + folder);
  write_host_file(
      inst.addon / "ListOR.fil",
      state_file_with_paths("C:\\HOST\\", "C:\\HOST\\" + folder + "\\", "C:\\HOST\\ADDON\\"));
  // The current career test reads the savedata copy, here in the long folder. Without a non-zero
  // first byte there the save would not be offered and y would have no effect.
  write_host_file(inst.host / folder / "CareerXX.sve", "\x01SVE");
  make_current({});
  m.type("y");
  const Outcome outcome = run();
  EXPECT_EQ(outcome.kind, Outcome::run_time_error);
  EXPECT_EQ(outcome.exit_status, 5);
  EXPECT_EQ(m.commands.size(), 7u) << "only the first run's MD commands";
  // The flag from the first run is kept, but there is neither a count nor a record for the career
  // that was not saved.
  EXPECT_EQ(read_host_file(index), std::string("\1\2\3\4"));
}

// With the parent folder gone the run ends with an error, unlike a single blocked slot folder,
// which gives a message on the screen and lets K3 go on.
TEST_F(CareerSaves, MissingSavedataFolder_EndsWithPathNotFound) {
  std::filesystem::remove_all(inst.savedata);
  m.type(" ");
  const Outcome outcome = run();
  EXPECT_EQ(outcome.kind, Outcome::run_time_error);
  EXPECT_EQ(outcome.exit_status, 76);
}

} // namespace
