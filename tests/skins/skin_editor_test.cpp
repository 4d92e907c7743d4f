// The skin subfolder editor as it stands on the screen and in the skin subfolder settings file.
#include "skins/skin_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "common/skin_tables.h"
#include "dos/program.h"
#include "tests/support/program_test.h"

using namespace testing_support;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

namespace skin_tables = common::skin_tables;

// These rows count from 1, as row() and cell() do. rows() gives a vector that counts from 0, so
// there the same row needs an index one lower.
constexpr int list_first_item_row = 9, list_prompt_row = 24, folder_title_row = 8;
// The five records without a letter in the list; the other 25 have the letters A to Y.
constexpr int hidden_records[] = {7, 8, 25, 27, 30};

// Record k holds type code k - 1, byte 1 = 0xA0 + k, count k, bytes 3..15 = 0xC0 + byte;
// the records that K5 hides hold counts of 201 and above, shown nowhere.
std::string settings_file() {
  std::string file;
  for (int k = 1; k <= 30; ++k) {
    std::string record(16, '\0');
    record[0] = static_cast<char>(k - 1);
    record[1] = static_cast<char>(0xA0 + k);
    record[2] = static_cast<char>(k);
    // The filler differs from byte to byte and from the counts, so a write that strays outside the
    // count bytes shows up when the whole file is compared.
    for (int b = 3; b < 16; ++b)
      record[b] = static_cast<char>(0xC0 + b);
    file += record;
  }
  int hidden_count = 201;
  // count_position counts from 1 as DOS file positions do, hence the - 1 for the string. The
  // values 201 to 205 are above every count shown by default, so the tests can search the screen
  // for them.
  for (int k : hidden_records)
    file[skin_tables::count_position(k) - 1] = static_cast<char>(hidden_count++);
  return file;
}

// Starts each test with the main program in place, because quitting the editor starts it, and with
// a settings file whose every record is different. The hidden base run is narrowed to the editor,
// so a test only queues its input, calls run and reads the screen or the file.
struct SkinEditor : ProgramTest {
  std::filesystem::path settings = inst.addon / "TALVORIN.fil";
  std::filesystem::path table = inst.addon / "TPN.FIL";

  SkinEditor() {
    inst.install_program("QUAVMAIN.EXE");
    write_host_file(settings, settings_file());
  }

  // Changes only byte 2 of record k and leaves the copies after it alone, so tests that use it
  // also show that the screen takes the count from that byte.
  void store_count(int k, int count) {
    std::string bytes = read_host_file(settings);
    bytes[skin_tables::count_position(k) - 1] = static_cast<char>(count);
    write_host_file(settings, bytes);
  }

  Outcome run() { return ProgramTest::run(skins::run); }
};

// The lines follow the letters and not the record numbers: A is record 17, type 16, with count 17.
// Twenty-five letters make twelve full lines and one half line for Y. waiting() is expected
// because the queued input is used up and the editor still asks for a letter.
TEST_F(SkinEditor, FolderList_ShowsTwoFoldersALineWithTheirCounts) {
  EXPECT_TRUE(run().waiting());
  const auto r = rows();
  EXPECT_EQ(r[0],
            "  *****************************************************************************");
  EXPECT_EQ(r[1],
            "  *****    Q U A V E R I A N O F F E N S I V E - 1 9 4 0   A D D O N      *****");
  EXPECT_EQ(r[3],
            "  ________________        AIRCRAFT SUBFOLDERS EDITOR          _________________");
  EXPECT_EQ(r[5], "                        Number of                                Number of");
  // Code 0x19 is the down arrow of the DOS character set; it points at the column of letters.
  EXPECT_EQ(r[6], std::string(23, ' ') + "Sub-f. used  \x19" + std::string(27, ' ') +
                      "Sub-f. used  \x19");
  EXPECT_EQ(r[8], " Folder 109E ( 109E3 )      17      A     Folder 109G ( 109E3 )      18      B");
  EXPECT_EQ(r[9], " Folder 109K ( 109E1 )      19      C     Folder 110C ( 110C1 )      20      D");
  EXPECT_EQ(r[15],
            " Folder P38H ( POTEZ )       1      O     Folder P38J ( FOKG1 )       2      P");
  EXPECT_EQ(r[19],
            " Folder SP2A ( D-520 )      11      W     Folder TEMP ( MB152 )      15      X");
  EXPECT_EQ(r[20], " Folder TYPH ( H75-A )      14      Y");
  EXPECT_EQ(r[21], "");
  EXPECT_EQ(r[22], " Type the letter of the aircraft folder you want to modify and press 'ENTER'");
  EXPECT_EQ(r[23], " Type 'Z' and press 'ENTER' to quit the programme and to save the setting   ?");
  const dos::Screen &s = m.screen();
  EXPECT_EQ(s.cell(7, 36).colour, 15);
  EXPECT_EQ(s.cell(7, 37).colour, 14);
  EXPECT_EQ(s.cell(7, 78).colour, 14);
  EXPECT_EQ(s.cell(list_first_item_row, 2).colour, 7);
  // Columns 30 and 71 hold the last digit of the two counts, columns 37 and 78 the two letters.
  EXPECT_EQ(s.cell(list_first_item_row, 30).colour, 15);
  EXPECT_EQ(s.cell(list_first_item_row, 37).colour, 14);
  EXPECT_EQ(s.cell(list_first_item_row, 71).colour, 15);
  EXPECT_EQ(s.cell(list_first_item_row, 78).colour, 14);
  EXPECT_EQ(s.cell(20, 79).colour, 14) << "X keeps one blank after its letter";
  EXPECT_EQ(s.cell(21, 38).colour, 7) << "Y ends its line";
  EXPECT_EQ(s.cell(list_prompt_row - 1, 12).colour, 14);
  EXPECT_EQ(s.cell(list_prompt_row - 1, 70).colour, 2);
  EXPECT_EQ(s.cell(list_prompt_row, 8).colour, 14);
  EXPECT_EQ(s.cell(list_prompt_row, 21).colour, 2);
}

// The count field is three characters wide: 0 and 255 end in the same column as 17 and 18, so the
// letters do not move.
TEST_F(SkinEditor, FolderList_ShowsZeroAndThreeDigitCountsRightAligned) {
  store_count(17, 0);
  store_count(18, 255);
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(list_first_item_row),
            " Folder 109E ( 109E3 )       0      A     Folder 109G ( 109E3 )     255      B");
}

TEST_F(SkinEditor, FolderList_NeverShowsTheHiddenRecords) {
  EXPECT_TRUE(run().waiting());
  for (const std::string &r : rows())
    for (const char *count : {" 201 ", " 202 ", " 203 ", " 204 ", " 205 "})
      EXPECT_EQ(r.find(count), std::string::npos) << r;
}

// Each case is a fresh run that stops at the yes or no question, so nothing is written and the
// count of 3 stored above serves both a and A.
TEST_F(SkinEditor, Letter_OpensTheFolderScreenOfItsRecordInEitherCase) {
  store_count(17, 3);
  const struct {
    const char *line;
    const char *title;
    const char *subfolders;
  } cases[] = {
      {"a", "  SKIN FOLDER 109E (109E3)", "  At the moment, subfolder(s)  1  2  3"},
      {"A", "  SKIN FOLDER 109E (109E3)", "  At the moment, subfolder(s)  1  2  3"},
      {"y", "  SKIN FOLDER TYPH (H75-A)",
       "  At the moment, subfolder(s)  1  2  3  4  5  6  7  8  9  10  11  12  13  14"},
      {"Y", "  SKIN FOLDER TYPH (H75-A)",
       "  At the moment, subfolder(s)  1  2  3  4  5  6  7  8  9  10  11  12  13  14"},
      {"r", "  SKIN FOLDER P47D (BRITISH HURRICANE)", "  At the moment, subfolder(s)  1  2  3  4"},
  };
  for (const auto &c : cases) {
    m.type_line(c.line);
    EXPECT_TRUE(run().waiting()) << c.line;
    const auto r = rows();
    EXPECT_EQ(r[3],
              "  ________________        AIRCRAFT SUBFOLDERS EDITOR          _________________");
    EXPECT_EQ(r[folder_title_row - 1], c.title) << c.line;
    EXPECT_EQ(m.screen().cell(folder_title_row, 80).colour, 30) << "the title is padded to 80";
    EXPECT_EQ(r[10], c.subfolders) << c.line;
    // Column 32 is the digit of the first number: the text and its blank fill 30 columns, and the
    // number brings a blank of its own.
    EXPECT_EQ(m.screen().cell(11, 32).colour, 15);
    EXPECT_EQ(r[12], "  are taken into account in the QUAV4O random skin selection process");
    EXPECT_EQ(r[15], "  Do you really want to update the number of subfolders <Y/N> ?");
  }
}

// Every letter edits its own record, whose folder is the skin folder of its type code.
TEST_F(SkinEditor, EveryLetter_EditsTheRecordOfItsFolder) {
  const std::pair<char, int> letters[] = {
      {'A', 17}, {'B', 18}, {'C', 19}, {'D', 20}, {'E', 21}, {'F', 23}, {'G', 24},
      {'H', 9},  {'I', 29}, {'J', 10}, {'K', 26}, {'L', 28}, {'M', 22}, {'N', 16},
      {'O', 1},  {'P', 2},  {'Q', 3},  {'R', 4},  {'S', 5},  {'T', 6},  {'U', 12},
      {'V', 13}, {'W', 11}, {'X', 15}, {'Y', 14},
  };
  std::string expected = settings_file();
  for (const auto &[letter, k] : letters) {
    // The first run only opens the folder screen and ends at its question; the count is typed in a
    // second run, so the title can be checked before the list replaces it.
    m.type_line(std::string(1, letter));
    EXPECT_TRUE(run().waiting());
    const auto folder = skin_tables::skin_folder(k - 1);
    ASSERT_TRUE(folder.has_value()) << letter;
    EXPECT_THAT(row(folder_title_row), StartsWith("  SKIN FOLDER " + std::string(*folder)))
        << letter;

    // 101 to 129 meets none of the stored counts, so a write into the wrong record cannot go
    // unnoticed, and n + 3 stays below 256.
    const int n = 100 + k;
    m.type_line(std::string(1, letter));
    m.type("y");
    m.type_line(std::to_string(n));
    EXPECT_TRUE(run().waiting());
    const std::int64_t p = skin_tables::count_position(k);
    for (int i = 0; i < 5; ++i)
      expected[p - 1 + i] = static_cast<char>(i == 0 ? n : n + i - 1);
  }
  EXPECT_EQ(read_host_file(settings), expected) << "only bytes 2..6 of the 25 records change";
}

// Record 17 begins at file position 257, counted from 1: the type, one untouched byte, then the
// five written bytes from 259. The substr offset 263 counts from 0 and covers bytes 7 to 15 of the
// record.
TEST_F(SkinEditor, Count_IsWrittenIntoBytes2To6AndShownInTheList) {
  m.type_line("a");
  m.type("y");
  m.type_line("5");
  EXPECT_TRUE(run().waiting());
  EXPECT_THAT(bytes_at(settings, 259, 5), ElementsAre(5, 5, 6, 7, 8));
  EXPECT_THAT(bytes_at(settings, 257, 2), ElementsAre(16, 0xA0 + 17));
  EXPECT_EQ(read_host_file(settings).substr(263, 9), settings_file().substr(263, 9));
  EXPECT_EQ(row(list_first_item_row),
            " Folder 109E ( 109E3 )       5      A     Folder 109G ( 109E3 )      18      B");
  // After a write the editor goes back to its list; only leaving the list starts the main program.
  EXPECT_TRUE(m.launcher().started.empty());
}

// A half goes to the odd neighbour: 1.5 gives 1, both 2.5 and 3.5 give 3, and 254.5 gives 255.
// After 255 the following bytes are 0 and do not start again at 1.
TEST_F(SkinEditor, TypedCount_InRangeIsRoundedAndWritten) {
  const struct {
    const char *typed;
    std::vector<int> bytes_2_to_6;
  } cases[] = {
      {"1", {1, 1, 2, 3, 4}},         {"255", {255, 255, 0, 0, 0}}, {"7.4", {7, 7, 8, 9, 10}},
      {"1.5", {1, 1, 2, 3, 4}},       {"2.5", {3, 3, 4, 5, 6}},     {"3.5", {3, 3, 4, 5, 6}},
      {"254.5", {255, 255, 0, 0, 0}}, {"1.2", {1, 1, 2, 3, 4}},
  };
  for (const auto &c : cases) {
    m.type_line("A");
    m.type("Y");
    m.type_line(c.typed);
    EXPECT_TRUE(run().waiting()) << c.typed;
    EXPECT_EQ(bytes_at(settings, 259, 5), c.bytes_2_to_6) << c.typed;
  }
}

TEST_F(SkinEditor, TypedCount_OutOfRangeWritesNothingAndShowsTheListAgain) {
  // The range is checked on the typed value before it is rounded: 0.99 and 255.01 are refused
  // although they would round to 1 and 255. An empty line also writes nothing.
  for (const char *typed : {"0", "0.99", "255.5", "255.01", "-3", ""}) {
    m.type_line("a");
    m.type("y");
    m.type_line(typed);
    EXPECT_TRUE(run().waiting()) << typed;
    EXPECT_EQ(read_host_file(settings), settings_file()) << typed;
    EXPECT_EQ(row(list_first_item_row),
              " Folder 109E ( 109E3 )      17      A     Folder 109G ( 109E3 )      18      B")
        << typed;
  }
}

// In the first run the input ends after the word, so the screen shows the repeated question. The
// second run adds a valid line and shows that the repeated question accepts it and writes the
// count.
TEST_F(SkinEditor, TypedCount_AWordIsAskedForAgain) {
  m.type_line("a");
  m.type("y");
  m.type_line("five");
  EXPECT_TRUE(run().waiting());
  const int redo = row_of("Redo from start");
  // row_of gives 0 when the text is not found, so this has to hold before the rows around it are
  // read.
  ASSERT_GT(redo, 0);
  EXPECT_EQ(row(redo - 1), " Type the number of subfolders (1 to 255) ? five");
  EXPECT_EQ(row(redo + 1), " Type the number of subfolders (1 to 255) ?");
  EXPECT_EQ(read_host_file(settings), settings_file());

  m.type_line("a");
  m.type("y");
  m.type_line("five");
  m.type_line("9");
  EXPECT_TRUE(run().waiting());
  EXPECT_THAT(bytes_at(settings, 259, 5), ElementsAre(9, 9, 10, 11, 12));
}

TEST_F(SkinEditor, No_WritesNothingAndOtherKeysAreIgnored) {
  m.type_line("a");
  m.type("x");
  // The two characters of an extended key begin with a zero, so the length must be given or the
  // string would be empty.
  m.press(std::string("\0H", 2));
  // Enter is ignored like the other keys; only the n answers the question and brings the list
  // back.
  m.type("\rn");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(read_host_file(settings), settings_file());
  EXPECT_EQ(row(list_first_item_row),
            " Folder 109E ( 109E3 )      17      A     Folder 109G ( 109E3 )      18      B");
}

TEST_F(SkinEditor, AnythingButALetter_QuitsOnAnEmptyScreen) {
  // The cases hold no entry, Z in both cases, lines longer than one character, a digit, and "[",
  // the character right after Z.
  for (const char *line : {"", "Z", "z", "AB", "1", "[", "a b"}) {
    // Both records grow from run to run, so without clearing them the single-element checks below
    // would fail from the second line on.
    m.launcher().started.clear();
    m.clock_script().pauses.clear();
    m.type_line(line);
    EXPECT_EQ(run().started_name, "QUAVMAIN.EXE") << line;
    for (const std::string &r : rows())
      EXPECT_EQ(r, "") << line;
    EXPECT_THAT(m.clock_script().pauses, ElementsAre(500000)) << line;
    EXPECT_THAT(m.launcher().started, ElementsAre("QUAVMAIN.EXE")) << line;
  }
  EXPECT_EQ(read_host_file(settings), settings_file());
}

// A number takes its digits and a blank on each side and is never split. The text fills 30
// columns, 1 to 9 take 27 and 10 to 14 take 20, which makes 77; 15 would need 4 more and pass
// column 80, so it starts the next line.
TEST_F(SkinEditor, Subfolders_WrapAsNumberItems) {
  const struct {
    int count;
    std::vector<std::string> lines;
  } cases[] = {
      {0, {"  At the moment, subfolder(s)"}},
      {12, {"  At the moment, subfolder(s)  1  2  3  4  5  6  7  8  9  10  11  12"}},
      {20,
       {"  At the moment, subfolder(s)  1  2  3  4  5  6  7  8  9  10  11  12  13  14",
        " 15  16  17  18  19  20"}},
  };
  for (const auto &c : cases) {
    store_count(17, c.count);
    m.type_line("a");
    EXPECT_TRUE(run().waiting()) << c.count;
    const auto r = rows();
    EXPECT_EQ(std::vector(r.begin() + 10, r.begin() + 10 + c.lines.size()), c.lines) << c.count;
    EXPECT_EQ(r[10 + c.lines.size()], "") << c.count;
  }
}

TEST_F(SkinEditor, Subfolders_Of255TakeFifteenLines) {
  store_count(17, 255);
  m.type_line("a");
  EXPECT_TRUE(run().waiting());
  // The numbers start on row 11 and fill 15 lines, down to row 25, so the text after them scrolls
  // the screen and the rows have to be searched for.
  const int first = row_of("  At the moment, subfolder(s)");
  const int taken = row_of("  are taken into account");
  ASSERT_GT(first, 0);
  // The first line ends at 14, four lines of 20 reach 94, one line holds 95 to 111, and nine lines
  // of 16 reach 255: 1 + 4 + 1 + 9 = 15.
  EXPECT_EQ(taken - first, 16) << "15 lines of numbers and an empty line";
  std::string numbers;
  // The first 30 characters of the first row are text and are cut off. The added blank keeps the
  // last number of one row apart from the first of the next.
  for (int r = first; r < first + 15; ++r)
    numbers += row(r).substr(r == first ? 30 : 0) + " ";
  std::istringstream in(numbers);
  int expected = 1, d = 0;
  while (in >> d)
    EXPECT_EQ(d, expected++);
  // The loop also stops at the first word that is not a number, so the end value proves that all
  // of 1 to 255 were read.
  EXPECT_EQ(expected, 256);
}

// A missing or cut byte-value table must still give the typed count, not 0.
TEST_F(SkinEditor, CountWrite_WithoutAWholeTableWritesTheTypedCount) {
  const struct {
    const char *what;
    std::size_t table_size; // 0: no table at all
    const char *typed;
    std::vector<int> bytes_2_to_6;
  } cases[] = {
      {"missing", 0, "5", {5, 5, 6, 7, 8}},
      {"missing", 0, "255", {255, 255, 0, 0, 0}},
      {"100 bytes", 100, "120", {120, 120, 121, 122, 123}},
      {"100 bytes", 100, "96", {96, 96, 97, 98, 99}},
      {"100 bytes", 100, "97", {97, 97, 98, 99, 100}},
  };
  // Each case restores the settings file, since the one before has written into it. The counts 96
  // and 97 test the edge of the 100-byte table and 120 lies beyond it; the bytes must be the same
  // as with a whole table.
  for (const auto &c : cases) {
    write_host_file(settings, settings_file());
    if (c.table_size == 0)
      std::filesystem::remove(table);
    else
      write_host_file(table, byte_value_part().substr(0, c.table_size));
    m.type_line("a");
    m.type("y");
    m.type_line(c.typed);
    EXPECT_TRUE(run().waiting()) << c.what << " " << c.typed;
    EXPECT_EQ(bytes_at(settings, 259, 5), c.bytes_2_to_6) << c.what << " " << c.typed;
  }
}

// The values up to 255 are the same with or without the table, so the three bytes after them are
// changed here to show that it is really read. Count 254 needs two of them, 9 and 8, and leaves
// the 7.
TEST_F(SkinEditor, CountWrite_TakesTheBytesAfter255FromTheTable) {
  write_host_file(table, byte_value_part('\x09', '\x08', '\x07'));
  m.type_line("a");
  m.type("y");
  m.type_line("254");
  EXPECT_TRUE(run().waiting());
  EXPECT_THAT(bytes_at(settings, 259, 5), ElementsAre(254, 254, 255, 9, 8));
}

TEST_F(SkinEditor, MissingSettingsFile_ShowsZerosAndWritesOnlyTheRecordsCount) {
  std::filesystem::remove(settings);
  m.type_line("a");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(row(11), "  At the moment, subfolder(s)");

  m.type_line("a");
  m.type("y");
  m.type_line("3");
  EXPECT_TRUE(run().waiting());
  // The folder names stand in the list although the file has no type codes to give, so they belong
  // to the letters and not to the stored records.
  EXPECT_EQ(row(list_first_item_row),
            " Folder 109E ( 109E3 )       3      A     Folder 109G ( 109E3 )       0      B");
  // Record 17's count starts at offset 258, so the bytes before it are filled with zeros. The file
  // ends after byte 6 of that record and is not filled up to 30 records.
  std::string expected(258, '\0');
  expected += std::string{3, 3, 4, 5, 6};
  EXPECT_EQ(read_host_file(inst.addon / "Talvorin.fil"), expected) << "made under K5's name";
}

} // namespace
