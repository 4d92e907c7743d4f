/*
 * Checks how DOS paths become host paths and back, against real folders in a temporary drive C.
 * The fixture lays down an installation with long folder names, and Drives objects are built
 * either from an explicit map or from the environment and working directory. Short names depend on
 * which entries a folder holds and on the order in which they were made, so those tests control
 * the creation order. Failures are compared by DOS error number.
 */
#include "dos/drives.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "dos/error.h"
#include "tests/support/session.h"
#include "tests/support/test_machine.h"

using testing_support::run_time_error_of;

namespace {

namespace fs = std::filesystem;
using testing_support::TempDrives;
using testing_support::write_host_file;

// The same folder twice: as a host path below drive C, and as the short-name form a current folder
// takes, with a leading backslash and no drive letter.
constexpr const char *addon = "Program Files/Microprose Software/QUAV40/K40";
constexpr const char *addon_dos = "\\PROGRA~1\\MICROP~1\\QUAV40\\K40";

// The installation as it lies on a host drive: long folder names above the add-on.
class DrivesTest : public ::testing::Test {
protected:
  DrivesTest() {
    // Writing these two files also makes the folders above them, which the other tests then look
    // up.
    write_host_file(c() / addon / "ListOR.fil", "x");
    write_host_file(c() / "Program Files/Microprose Software/QUAV40/savedata/CareerGA.sve", "s");
  }
  fs::path c() { return temp.drive('C'); }
  dos::Drives drives(const std::string &current_folder = "") {
    return dos::Drives({{'C', c()}}, 'C', current_folder);
  }

  TempDrives temp;
};

struct Resolution {
  // An empty text stands for the root of the drive.
  const char *current_folder;
  const char *dos_path;
  const char *host_path; // below drive C
};

TEST_F(DrivesTest, Resolve_FindsEntriesByCaseAndShortName) {
  // The cases cover the path rules one by one: doubled backslashes count as one, going up from the
  // root stays at the root, a trailing dot is dropped, and a drive letter without a backslash
  // starts from the current folder. A last name that does not exist keeps the spelling it was
  // given, so a new file can be made under it.
  const std::vector<Resolution> cases = {
      {"", "C:\\Program Files\\Microprose Software\\QUAV40\\K40\\ListOR.fil",
       "Program Files/Microprose Software/QUAV40/K40/ListOR.fil"},
      {"", "C:\\PROGRA~1\\MICROP~1\\QUAV40\\K40\\LISTOR.FIL",
       "Program Files/Microprose Software/QUAV40/K40/ListOR.fil"},
      {"", "c:\\progra~1\\microp~1\\quav40\\k40\\listor.fil",
       "Program Files/Microprose Software/QUAV40/K40/ListOR.fil"},
      {"", "C:\\Progra~1\\Microp~1\\QUAV40\\\\savedata\\careerga.sve",
       "Program Files/Microprose Software/QUAV40/savedata/CareerGA.sve"},
      {"", "C:\\Progra~1\\Microp~1\\QUAV40\\K40\\..\\.\\savedata\\CAREERGA.SVE",
       "Program Files/Microprose Software/QUAV40/savedata/CareerGA.sve"},
      {"", "\\..\\..\\Progra~1\\..\\..\\Progra~1", "Program Files"},
      {addon_dos, "Listor.fil", "Program Files/Microprose Software/QUAV40/K40/ListOR.fil"},
      {addon_dos, ".\\LISTOR.fil", "Program Files/Microprose Software/QUAV40/K40/ListOR.fil"},
      {addon_dos, "..\\savedata\\CareerGA.sve",
       "Program Files/Microprose Software/QUAV40/savedata/CareerGA.sve"},
      {addon_dos, "C:ListOR.fil", "Program Files/Microprose Software/QUAV40/K40/ListOR.fil"},
      {addon_dos, "\\Progra~1", "Program Files"},
      {"", "C:\\Progra~1\\NewFile.Dat", "Program Files/NewFile.Dat"},
      {"", "C:\\Progra~1.\\NewFile.", "Program Files/NewFile"},
      {"", "C:\\Progra~1\\", "Program Files"},
      {"", "C:\\", ""},
  };
  for (const Resolution &r : cases) {
    SCOPED_TRACE(std::string(r.current_folder) + " | " + r.dos_path);
    // Appending an empty path would add a trailing separator, and that path does not compare equal
    // to c(), so the root is handled apart.
    const fs::path expected = *r.host_path ? c() / r.host_path : c();
    EXPECT_EQ(drives(r.current_folder).resolve(r.dos_path), expected);
  }
}

// Both files can exist because the host tells case apart. Either request must reach its own file,
// whichever a search that ignores case would meet first.
TEST_F(DrivesTest, Resolve_ExactSpellingWinsOverAnotherCase) {
  write_host_file(c() / "FRNTLINE.DAT", "1");
  write_host_file(c() / "Frntline.dat", "2");
  EXPECT_EQ(drives().resolve("Frntline.dat"), c() / "Frntline.dat");
  EXPECT_EQ(drives().resolve("FRNTLINE.DAT"), c() / "FRNTLINE.DAT");
}

struct Failure {
  std::string dos_path;
  int error;
};

TEST_F(DrivesTest, Resolve_RefusesBadNamesAndMissingFolders) {
  // A missing folder, an unmapped drive and a file used as a folder give path_not_found. A
  // forbidden character gives bad_file_name even where the folder it names does not exist, as with
  // a;b.
  std::vector<Failure> cases = {
      {"C:\\Missing\\x.fil", dos::path_not_found},
      {"C:\\Progra~9\\x.fil", dos::path_not_found},
      {"C:\\Progra~1\\Microp~1\\QUAV40\\K40\\ListOR.fil\\x", dos::path_not_found},
      {"C:\\Missing\\", dos::path_not_found},
      {"D:\\x.fil", dos::path_not_found},
      {"C:\\Progra~1\\a;b\\x.fil", dos::bad_file_name},
      {"C:\\...", dos::bad_file_name},
      {"C:\\Progra~1\\....\\x.fil", dos::bad_file_name},
  };
  for (char refused : std::string("<>|\"+=;,[]\x01\x1f"))
    for (std::string name : {"C:\\a?b.fil", "C:\\a?b\\c.fil"}) {
      // Index 4 is the question mark in both patterns, so each character is tried once in the last
      // name and once in a folder name.
      name[4] = refused;
      cases.push_back({name, dos::bad_file_name});
    }
  for (const Failure &f : cases) {
    SCOPED_TRACE(testing::PrintToString(f.dos_path));
    EXPECT_EQ(run_time_error_of([&] { drives().resolve(f.dos_path); }), f.error);
  }
}

// Where resolve raises an error for a missing folder or a bad name, find returns nothing, so a
// caller can ask whether a file is there without handling errors.
TEST_F(DrivesTest, Find_GivesOnlyExistingEntries) {
  EXPECT_EQ(drives(addon_dos).find("LISTOR.FIL"), c() / addon / "ListOR.fil");
  EXPECT_EQ(drives(addon_dos).find("Nothing.fil"), std::nullopt);
  EXPECT_EQ(drives().find("C:\\Missing\\x.fil"), std::nullopt);
  EXPECT_EQ(drives().find("C:\\a<b"), std::nullopt);
}

// The root keeps its closing backslash while other folders have none. A host path outside the
// mapped drive has no DOS form.
TEST_F(DrivesTest, DosForm_GivesShortNamesFromTheDriveRoot) {
  EXPECT_EQ(drives().dos_form(c() / addon), "C:\\PROGRA~1\\MICROP~1\\QUAV40\\K40");
  EXPECT_EQ(drives().dos_form(c()), "C:\\");
  EXPECT_EQ(drives().dos_form(temp.base()), std::nullopt);
}

struct ShortName {
  // Listed in the order they are created, which decides the numbers after the tilde.
  std::vector<const char *> entries;
  const char *long_name;
  const char *short_name;
};

// A folder made after every entry made before it, by the file system's clock, which ticks
// in milliseconds: entries of one tick go by name.
void make_later(const fs::path &folder) {
  std::this_thread::sleep_for(std::chrono::milliseconds(12));
  fs::create_directories(folder);
}

TEST(ShortNames, FollowTheDosRules) {
  // Of two names with the same first six letters, the one made first gets ~1, so Program Files is
  // ~1 or ~2 depending on when it was made. An entry really called PROGRA~1 keeps that name even
  // when made later. Spaces and the plus sign are dropped, which alone is enough to call for a
  // number, as in AB~1.C. The extension comes from the last dot and is cut to three letters, and a
  // two-digit number shortens the stem to stay within eight.
  const std::vector<ShortName> cases = {
      {{"Program Files"}, "Program Files", "PROGRA~1"},
      {{"Microprose Software"}, "Microprose Software", "MICROP~1"},
      {{"Program Files", "Program Data"}, "Program Files", "PROGRA~1"},
      {{"Program Files", "Program Data"}, "Program Data", "PROGRA~2"},
      {{"Program Files", "Program Archive"}, "Program Archive", "PROGRA~2"},
      {{"Program Archive", "Program Files"}, "Program Files", "PROGRA~2"},
      {{"Program Files", "PROGRA~1"}, "Program Files", "PROGRA~2"},
      {{"Program Files", "PROGRA~1"}, "PROGRA~1", "PROGRA~1"},
      {{"Frntline.dat"}, "Frntline.dat", "FRNTLINE.DAT"},
      {{"K1.X$X"}, "K1.X$X", "K1.X$X"},
      {{"savedata"}, "savedata", "SAVEDATA"},
      {{"German medals"}, "German medals", "GERMAN~1"},
      {{"Long Name.text"}, "Long Name.text", "LONGNA~1.TEX"},
      {{"archive.tar.gz"}, "archive.tar.gz", "ARCHIV~1.GZ"},
      {{"a b.c"}, "a b.c", "AB~1.C"},
      {{"Skin+Pack"}, "Skin+Pack", "SKINPA~1"},
      {{"Program 01", "Program 02", "Program 03", "Program 04", "Program 05", "Program 06",
        "Program 07", "Program 08", "Program 09", "Program 10"},
       "Program 10",
       "PROGR~10"},
  };
  for (const ShortName &s : cases) {
    SCOPED_TRACE(s.long_name);
    TempDrives temp;
    // The entries are made as folders, even those whose names look like files; the short name
    // depends on the name alone.
    for (const char *entry : s.entries)
      make_later(temp.drive('C') / entry);
    EXPECT_EQ(dos::short_names(temp.drive('C')).at(s.long_name), s.short_name);
  }
}

TEST_F(DrivesTest, Resolve_ShortNamesStayWhenEntriesSharingTheirBasisAreAdded) {
  const std::string listor_path = "C:\\Progra~1\\Microp~1\\QUAV40\\K40\\ListOR.fil";
  const fs::path before = drives().resolve(listor_path);
  // One newcomer shares the basis PROGRA at the root, the other shares MICROP inside Program
  // Files. Being later, both take ~2, and paths already stored in short form keep their meaning.
  make_later(c() / "Program Archive/Microprose Software/QUAV40/K40");
  make_later(c() / "Program Files/Microprose Archive");
  EXPECT_EQ(drives().resolve(listor_path), before);
  // Numbers are counted per folder, so Microprose Software is MICROP~1 again inside the second
  // Program folder.
  EXPECT_EQ(drives().resolve("C:\\Progra~2\\Microp~1\\QUAV40"),
            c() / "Program Archive/Microprose Software/QUAV40");
  EXPECT_EQ(drives().dos_form(c() / addon), "C:\\PROGRA~1\\MICROP~1\\QUAV40\\K40");
}

// The variables and working directory of the process, put back after each test.
class EnvironmentTest : public DrivesTest {
protected:
  EnvironmentTest() : working(fs::current_path()) {
    // All 26 variables are cleared, so a mapping from the developer's shell cannot decide which
    // drive a test finds.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::string name = std::string("DOS_DRIVE_") + letter;
      if (const char *value = std::getenv(name.c_str()))
        saved.emplace_back(name, value);
      ::unsetenv(name.c_str());
    }
  }
  ~EnvironmentTest() override {
    // This body runs before the base class's temp is destroyed, so the process has left the
    // temporary folders by then.
    fs::current_path(working);
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      ::unsetenv((std::string("DOS_DRIVE_") + letter).c_str());
    for (const auto &[name, value] : saved)
      ::setenv(name.c_str(), value.c_str(), 1);
  }

  fs::path working;
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(EnvironmentTest, FromEnvironment_TakesTheFolderBelowTheMappedDrive) {
  ::setenv("DOS_DRIVE_C", c().c_str(), 1);
  fs::current_path(c() / addon);
  const dos::Drives from_here = dos::Drives::from_environment();
  EXPECT_EQ(from_here.current_drive(), 'C');
  EXPECT_EQ(from_here.current_folder(), addon_dos);
  // The expected path is canonical because the temporary folder may itself be reached through a
  // symbolic link.
  EXPECT_EQ(from_here.resolve("ListOR.fil"), fs::canonical(c() / addon / "ListOR.fil"));

  fs::current_path(c());
  EXPECT_EQ(dos::Drives::from_environment().current_folder(), "");
}

// E lies inside C, so both drives contain the working folder. The longer root wins, and the
// current folder is then counted from E: Program Files drops out of it.
TEST_F(EnvironmentTest, FromEnvironment_TakesTheDeepestMappedDrive) {
  ::setenv("DOS_DRIVE_C", c().c_str(), 1);
  ::setenv("DOS_DRIVE_E", (c() / "Program Files").c_str(), 1);
  fs::current_path(c() / addon);
  const dos::Drives from_here = dos::Drives::from_environment();
  EXPECT_EQ(from_here.current_drive(), 'E');
  EXPECT_EQ(from_here.current_folder(), "\\MICROP~1\\QUAV40\\K40");
}

// The mapped folder lies below the working directory, not above it, so C does not contain it.
TEST_F(EnvironmentTest, FromEnvironment_OutsideEveryDriveNamesTheVariable) {
  ::setenv("DOS_DRIVE_C", (c() / addon).c_str(), 1);
  fs::current_path(c());
  try {
    dos::Drives::from_environment();
    ADD_FAILURE() << "no set-up error";
  } catch (const dos::SetupError &e) {
    EXPECT_NE(std::string(e.what()).find("DOS_DRIVE_C"), std::string::npos);
    EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
  }
}

} // namespace
