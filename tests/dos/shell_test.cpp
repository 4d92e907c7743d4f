/*
 * Checks the shell's commands COPY, ERASE, MD and DIR against real files in a temporary drive C.
 * The two functions beneath them come first: `wildcard_match` selects the files and
 * `template_target` forms the new names. The fixtures then run whole command lines through
 * `CommandInterpreter` and compare both the printed lines and what is on disk. Ordinary failures
 * are printed as messages; an overlong line and a failed open or write raise a run-time error with
 * a number.
 */
#include "dos/shell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dos/error.h"
#include "dos/file.h"
#include "dos/wildcard.h"
#include "tests/support/program_test.h"
#include "tests/support/session.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::read_host_file;
using testing_support::run_time_error_of;
using testing_support::TempDrives;
using testing_support::each_case;
using testing_support::write_host_file;

struct Pattern {
  const char *pattern;
  const char *name;
  bool matches;
};

TEST(WildcardMatch, MatchesNameAndExtensionApartWithoutCase) {
  // The part before the dot and the extension are matched separately, and a dollar sign is an
  // ordinary character. So "*.F$$" does not match "F$$", which is a name without an extension,
  // while "*Dunk.*" matches "GridDunk", because a star also accepts an empty extension.
  const std::vector<Pattern> cases = {
      {"P*.TPC", "P38H.tpc", true},
      {"P*.TPC", "p.TPC", true},
      {"P*.TPC", "GP38.TPC", false},
      {"P*.TPC", "P38H.3DZ", false},
      {"*Dunk.*", "TargDunk.dat", true},
      {"*Dunk.*", "TARNDUNK.STR", true},
      {"*Dunk.*", "Dunk.x", true},
      {"*Dunk.*", "GridDunk", true},
      {"*Dunk.*", "Targets.dat", false},
      {"*Dunk.*", "DunkTarg.dat", false},
      {"*Dunk.*", "Dnames.str", false},
      {"Uk*x.wsp", "Uk1x.wsp", true},
      {"Uk*x.wsp", "Ukx.wsp", true},
      {"Uk*x.wsp", "UK22X.WSP", true},
      {"Uk*x.wsp", "Uk1y.wsp", false},
      {"Uk*x.wsp", "Uk1x.str", false},
      {"Ss*.wsp", "Ss.wsp", true},
      {"Ss*.wsp", "Ss12.wsp", true},
      {"Ss*.wsp", "Servi1.wsp", false},
      {"*.F$$", "Brief.F$$", true},
      {"*.F$$", "brief.f$$", true},
      {"*.F$$", "Brief.G$$", false},
      {"*.F$$", "F$$", false},
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"*.flt", "mission.FLT", true},
      {"Hngr*.mpc", "hngr01.MPC", true},
      {"Hngr*.mpc", "Hngr.mpcx", false},
      {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},
      {"Ss.wsp", "SS.WSP", true},
      {"Ss.wsp", "Ss2.wsp", false},
  };
  for (const Pattern &p : cases)
    EXPECT_EQ(dos::wildcard_match(p.pattern, p.name), p.matches) << p.pattern << " " << p.name;
}

// Many stars against a long name: each one must not multiply the work.
TEST(WildcardMatch, ManyStarsAgainstALongNameAnswerAtOnce) {
  // The rows hold only pointers into this string, so it has to outlive them.
  const std::string name = "Microprose Software Setup Log.txt";
  // A matcher that tries all divisions of the name among the stars would take exponential time on
  // these. The name has 29 characters before the dot and each question mark needs one of them, so
  // the row with too many must fail and those with no more than 29 must match.
  const std::vector<Pattern> cases = {
      {"************Q.*", name.c_str(), false},
      {"********************************Q*.*", name.c_str(), false},
      {"*M*i*c*r*o*p*r*o*s*e*S*o*f*t*w*a*r*e*S*e*t*u*p*L*o*g*.*t*x*t*", name.c_str(), true},
      {"*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*.txt", name.c_str(), false},
      {"*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*.txt", name.c_str(), true},
      {"*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*.txt", name.c_str(), true},
      {"M*S*S*L*.*", name.c_str(), true},
  };
  for (const Pattern &p : cases)
    EXPECT_EQ(dos::wildcard_match(p.pattern, p.name), p.matches) << p.pattern;
}

// `source` is the name of the file copied, `templ` the pattern given as the target, and `target`
// the name that results.
struct Template {
  const char *templ;
  const char *source;
  const char *target;
};

TEST(TemplateTarget, FollowsTheDosRenameRule) {
  const std::vector<Template> cases = {
      {"*.str", "Brief.F$$", "Brief.str"}, {"*.*", "TargDunk.dat", "TargDunk.dat"},
      {"*.*", "README", "README"},         {"Uk*x.wsp", "Uk22x.wsp", "Uk22x.wsp"},
      {"G*.tpc", "Gabc.TPC", "Gabc.tpc"},  {"Tmod*.3DZ", "Tmod01.3dz", "Tmod01.3DZ"},
      {"*.str", "NOEXT", "NOEXT.str"},     {"?ab.*", "xyz.dat", "xab.dat"},
      {"a???.*", "Bc.d", "ac.d"},          {"*", "Name.ext", "Name"},
  };
  for (const Template &t : cases)
    EXPECT_EQ(dos::template_target(t.templ, t.source), t.target) << t.templ << " " << t.source;
}

// Keeps its own copy of each printed line, so tests can compare the output after the interpreter
// is gone.
class CapturedOutput : public dos::ShellOutput {
public:
  void write_line(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

// An add-on, a host and a savedata folder on drive C, as the programs' commands name them.
class ShellTest : public ::testing::Test {
protected:
  // Some entries are here to be passed over: the folder "inner" must not be taken by *.*, and
  // Ukz.wsp must not match Uk*x.wsp. HOST starts empty, so a test can list it to see exactly what
  // a command made.
  ShellTest() {
    write_host_file(addon() / "CareerXX.sve", career_save);
    write_host_file(addon() / "CareerXX.fil", "career");
    write_host_file(addon() / "Brief.F$$", "french");
    write_host_file(addon() / "Names.F$$", "noms");
    write_host_file(addon() / "Brief.G$$", "german");
    write_host_file(addon() / "HURR" / "2" / "Hurr.tpc", "skin");
    write_host_file(addon() / "HURR" / "2" / "HURR.3DZ", "model");
    fs::create_directories(addon() / "HURR" / "2" / "inner");
    write_host_file(addon() / "Common" / "German medals" / "Uk1x.wsp", "uk1");
    write_host_file(addon() / "Common" / "German medals" / "Uk22x.wsp", "uk22");
    write_host_file(addon() / "Common" / "German medals" / "Ukz.wsp", "ukz");
    fs::create_directories(host());
    fs::create_directories(c() / "SAVE" / "SAVCAR03");
  }

  fs::path c() { return temp.drive('C'); }
  fs::path addon() { return c() / "ADDON"; }
  fs::path host() { return c() / "HOST"; }

  // Works on the fixture's `drives`, so commands run one after another see the same drive state.
  std::vector<std::string> run(std::string_view line) {
    CapturedOutput output;
    dos::CommandInterpreter(drives, output).run(line);
    return output.lines;
  }

  static std::vector<std::string> entries(const fs::path &folder) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // The host lists a folder in no fixed order. Sorting goes by byte value, so capitals come
    // before small letters and expected lists must be written that way.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Holds a zero byte, a control byte and a byte above 127, so a copy that treats the file as text
  // would change it. The length 6 is needed because the literal would otherwise end at the zero.
  const std::string career_save = std::string("SVE\0\x01\xff", 6) + std::string(5000, '\x7f');
  TempDrives temp;
  // Not const, because a derived fixture's test replaces it to add a drive. The current folder is
  // \ADDON, and `temp` must be declared first since it supplies the host folder.
  dos::Drives drives{{{'C', temp.drive('C')}}, 'C', "\\ADDON"};
};

TEST_F(ShellTest, Copy_FileToFileReplacesTheTargetByteForByte) {
  // The old target is longer than the source, 9000 bytes against 5006, so overwriting without
  // cutting the file would leave a visible tail.
  write_host_file(c() / "SAVE" / "CareerXX.sve", std::string(9000, 'o'));
  EXPECT_THAT(run("COPY C:\\ADDON\\CareerXX.sve C:\\SAVE\\CareerXX.sve"),
              ElementsAre("        1 file(s) copied"));
  EXPECT_EQ(read_host_file(c() / "SAVE" / "CareerXX.sve"), career_save);
  EXPECT_THAT(entries(c() / "SAVE"), ElementsAre("CareerXX.sve", "SAVCAR03"));
}

TEST_F(ShellTest, Copy_FileIntoAFolderNamedWithoutBackslashKeepsTheNameOnDisk) {
  // SAVCAR03 is an existing folder, so the file goes into it. Its name comes from the disk,
  // CareerXX.fil, and not from the small letters of the command.
  EXPECT_THAT(run("copy C:\\ADDON\\careerxx.fil C:\\SAVE\\SAVCAR03"),
              ElementsAre("        1 file(s) copied"));
  EXPECT_THAT(entries(c() / "SAVE" / "SAVCAR03"), ElementsAre("CareerXX.fil"));
  EXPECT_EQ(read_host_file(c() / "SAVE" / "SAVCAR03" / "CareerXX.fil"), "career");
}

TEST_F(ShellTest, Copy_WildcardIntoAFolderCopiesFilesOnlyAndNamesThem) {
  // With a wildcard the sources are listed by their short names in capitals, in order, before the
  // count; a copy of one plainly named file prints the count alone.
  EXPECT_THAT(run("COPY C:\\ADDON\\HURR\\2\\*.*  C:\\HOST"),
              ElementsAre("C:\\ADDON\\HURR\\2\\HURR.3DZ", "C:\\ADDON\\HURR\\2\\HURR.TPC",
                          "        2 file(s) copied"));
  EXPECT_THAT(entries(host()), ElementsAre("HURR.3DZ", "Hurr.tpc"));
  EXPECT_EQ(read_host_file(host() / "Hurr.tpc"), "skin");
}

TEST_F(ShellTest, Copy_TemplateThatKeepsTheNamesThroughAShortFolderName) {
  // The doubled backslash counts as one when the folder is looked up, but the listed sources
  // repeat the path just as it was typed. German~1 stands for "German medals".
  EXPECT_THAT(run("COPY C:\\ADDON\\common\\\\German~1\\Uk*x.wsp C:\\HOST\\Uk*x.wsp"),
              ElementsAre("C:\\ADDON\\common\\\\German~1\\UK1X.WSP",
                          "C:\\ADDON\\common\\\\German~1\\UK22X.WSP", "        2 file(s) copied"));
  EXPECT_THAT(entries(host()), ElementsAre("Uk1x.wsp", "Uk22x.wsp"));
  EXPECT_EQ(read_host_file(host() / "Uk22x.wsp"), "uk22");
}

TEST_F(ShellTest, Copy_TemplateThatRenamesGivesEachSourceTheNewExtension) {
  // The star keeps the part before the dot and "str" replaces the extension, so Names.F$$ becomes
  // Names.str.
  EXPECT_THAT(
      run("COPY C:\\ADDON\\*.F$$ C:\\HOST\\*.str"),
      ElementsAre("C:\\ADDON\\BRIEF.F$$", "C:\\ADDON\\NAMES.F$$", "        2 file(s) copied"));
  EXPECT_THAT(entries(host()), ElementsAre("Brief.str", "Names.str"));
  EXPECT_EQ(read_host_file(host() / "Names.str"), "noms");
}

TEST_F(ShellTest, Copy_ReplacesAFileOfAnotherLetterCaseInPlace) {
  write_host_file(host() / "BRIEF.STR", "old");
  write_host_file(host() / "TARNAMES.STR", "old");
  run("COPY C:\\ADDON\\CareerXX.fil C:\\HOST\\Tarnames.str");
  run("COPY C:\\ADDON\\*.F$$ C:\\HOST\\*.str");
  // A target that exists keeps its spelling on disk, so BRIEF.STR stays and no Brief.str appears
  // beside it. Names.str had no counterpart and takes its spelling from the source and the
  // template.
  EXPECT_THAT(entries(host()), ElementsAre("BRIEF.STR", "Names.str", "TARNAMES.STR"));
  EXPECT_EQ(read_host_file(host() / "TARNAMES.STR"), "career");
  EXPECT_EQ(read_host_file(host() / "BRIEF.STR"), "french");
}

TEST_F(ShellTest, Copy_OntoItselfLeavesTheFileIntact) {
  temp.drive('D');
  // Drive D is the same host folder as C:\ADDON, so one file can be reached by two DOS names that
  // differ in drive and path.
  const dos::Drives same_folder_twice{{{'C', c()}, {'D', addon()}}, 'C', "\\ADDON"};
  for (const char *line :
       {"COPY C:\\ADDON\\CareerXX.sve C:\\ADDON\\careerxx.sve",
        "COPY C:\\ADDON\\CareerXX.sve D:\\CareerXX.sve", "COPY C:\\ADDON\\*.F$$ D:\\"}) {
    SCOPED_TRACE(line);
    CapturedOutput output;
    dos::CommandInterpreter(same_folder_twice, output).run(line);
    EXPECT_THAT(output.lines,
                ElementsAre("File cannot be copied onto itself", "        0 file(s) copied"));
  }
  // The contents are checked because opening the target for writing before noticing that it is the
  // source would already have emptied the file.
  EXPECT_EQ(read_host_file(addon() / "CareerXX.sve"), career_save);
  EXPECT_EQ(read_host_file(addon() / "Brief.F$$"), "french");
}

TEST_F(ShellTest, Copy_Failures) {
  struct Case {
    const char *line;
    std::vector<std::string> output;
  };
  // The answer depends on which side fails and how it is written: a missing folder before a file
  // name is "Path not found", but a target that ends in a backslash names a folder and gives
  // "Invalid directory". COPY without parameters stops before there is anything to count, so no
  // count line follows.
  const std::vector<Case> cases = {
      {"COPY C:\\ADDON\\Nothing.fil C:\\HOST\\x.fil",
       {"File not found - C:\\ADDON\\Nothing.fil", "        0 file(s) copied"}},
      {"COPY C:\\ADDON\\*.Q$$ C:\\HOST\\*.str",
       {"File not found - C:\\ADDON\\*.Q$$", "        0 file(s) copied"}},
      {"COPY C:\\NOSUCH\\*.* C:\\HOST", {"Path not found", "        0 file(s) copied"}},
      {"COPY C:\\ADDON\\CareerXX.fil C:\\NOSUCH\\x.fil",
       {"Path not found", "        0 file(s) copied"}},
      {"COPY C:\\ADDON\\CareerXX.fil C:\\NOSUCH\\",
       {"Invalid directory", "        0 file(s) copied"}},
      {"COPY C:\\ADDON\\*.F$$ C:\\HOST\\All.str",
       {"Cannot copy several files onto one file", "        0 file(s) copied"}},
      {"COPY", {"Required parameter missing"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(run(c.line), c.output);
  }
  // None of the failed copies may leave a file behind, not even a partly written one.
  EXPECT_THAT(entries(host()), IsEmpty());
}

TEST_F(ShellTest, Erase_DeletesMatchingFilesOnly) {
  for (const char *name : {"TargDunk.dat", "GRIDDUNK.DAT", "Targets.dat", "P38H.TPC", "p47.tpc",
                           "P38H.3DZ", "Frntline.dat"})
    write_host_file(host() / name, "h");
  // This folder matches *Dunk.* like the files do and must survive, as ERASE deletes files alone.
  fs::create_directories(host() / "OldDunk.x");
  EXPECT_THAT(run("ERASE C:\\HOST\\*Dunk.*"), IsEmpty());
  EXPECT_THAT(run("ERASE C:\\HOST\\P*.TPC"), IsEmpty());
  EXPECT_THAT(run("DEL C:\\HOST\\FRNTLINE.DAT"), IsEmpty());
  EXPECT_THAT(entries(host()), ElementsAre("OldDunk.x", "P38H.3DZ", "Targets.dat"));
}

TEST_F(ShellTest, Erase_RefusesAFolderOrEveryFile) {
  write_host_file(host() / "Targets.dat", "h");
  // The spellings all come down to a whole folder, even by way of "..", a lone dot or a bare drive
  // letter, which stands for the drive's current folder. They are refused without a question, and
  // the file must still be there afterwards.
  for (const char *line : {"ERASE C:\\HOST", "ERASE C:\\HOST\\", "ERASE C:\\HOST\\*.*",
                           "ERASE C:\\Host\\..\\HOST\\.", "ERASE C:"})
    EXPECT_THAT(run(line), ElementsAre("Invalid parameter")) << line;
  EXPECT_THAT(entries(host()), ElementsAre("Targets.dat"));
}

TEST_F(ShellTest, Erase_ReportsNothingToErase) {
  EXPECT_THAT(run("ERASE C:\\HOST\\Hngr*.mpc"), ElementsAre("File not found"));
  EXPECT_THAT(run("ERASE C:\\HOST\\Main.pic"), ElementsAre("File not found"));
  // The folder is missing here, not just the file, and the message says so.
  EXPECT_THAT(run("ERASE C:\\SAVE\\SAVCAR05\\careerxx.sve"), ElementsAre("Path not found"));
}

TEST_F(ShellTest, MakeFolder_MakesOneFolderOnce) {
  EXPECT_THAT(run("MD C:\\HOST\\\\savedata"), IsEmpty());
  EXPECT_TRUE(fs::is_directory(host() / "savedata"));
  // The name differs from the existing folder only in letter case, so it counts as taken.
  EXPECT_THAT(run("mkdir C:\\HOST\\SAVEDATA"), ElementsAre("Unable to create directory"));
  // MD makes the last folder of the path and does not create a missing parent.
  EXPECT_THAT(run("MD C:\\NOSUCH\\SAVCAR01"), ElementsAre("Unable to create directory"));
  EXPECT_THAT(entries(host()), ElementsAre("savedata"));
}

TEST_F(ShellTest, Copy_TemplateThatWouldMeetASourceOrJoinFilesCopiesNothing) {
  for (const char *name : {"a.txt", "b.txt", "c.txt"})
    write_host_file(host() / name, name);
  // With b*.txt, a.txt would become b.txt, which is itself a source, so it would be overwritten
  // before its turn. With X.* the three sources would end up in one X.txt.
  for (const char *line : {"COPY C:\\HOST\\*.txt C:\\HOST\\b*.txt", "COPY C:\\HOST\\*.txt C:\\HOST\\X.*"}) {
    SCOPED_TRACE(line);
    EXPECT_THAT(run(line), ElementsAre("Cannot copy several files onto one file",
                                       "        0 file(s) copied"));
  }
  EXPECT_THAT(entries(host()), ElementsAre("a.txt", "b.txt", "c.txt"));
  // The refusal must come before the first byte is written, so the three files still hold their
  // own names as contents.
  for (const char *name : {"a.txt", "b.txt", "c.txt"})
    EXPECT_EQ(read_host_file(host() / name), name);
  // The same folder as source and target is fine as long as the new names meet neither a source
  // nor each other.
  EXPECT_THAT(run("COPY C:\\HOST\\*.txt C:\\HOST\\*.bak"),
              ElementsAre("C:\\HOST\\A.TXT", "C:\\HOST\\B.TXT", "C:\\HOST\\C.TXT",
                          "        3 file(s) copied"));
}

// Links that lead out of the drive name nothing; links that stay inside keep working.
TEST_F(ShellTest, LinksOutOfTheDrive_ArePathNotFoundForEveryCommandAndOpen) {
  const fs::path outside = temp.base() / "outside";
  write_host_file(outside / "Kept.txt", "outside");
  fs::create_directory_symlink(outside, c() / "link");
  // This link and the next point to places that do not exist yet. Opening the one or making a
  // folder through the other could create something outside the drive, so a test that the target
  // exists would not be enough.
  fs::create_symlink(outside / "TPN.FIL", c() / "ADDON" / "Tpn.fil");
  fs::create_symlink("../../outside/New", c() / "HOST" / "NewDir");
  // The target is given as an absolute host path but lies on the drive, so it is where the link
  // ends that counts, not how it is written.
  fs::create_directory_symlink(c() / "SAVE", c() / "inside");
  struct Case {
    const char *line;
    std::vector<std::string> output;
  };
  // DIR answers a link that leads out with "File not found", while COPY and ERASE through it say
  // "Path not found". Named alone as a copy target, the link is not taken for a folder, so the
  // file gets the name "link" itself.
  const std::vector<Case> cases = {
      {"DIR C:\\link", {"File not found"}},
      {"DIR C:\\link\\*.*", {"File not found"}},
      {"COPY C:\\ADDON\\CareerXX.fil C:\\link", {"        1 file(s) copied"}},
      {"COPY C:\\ADDON\\CareerXX.fil C:\\link\\x.fil", {"Path not found", "        0 file(s) copied"}},
      {"COPY C:\\link\\Kept.txt C:\\HOST", {"Path not found", "        0 file(s) copied"}},
      {"MD C:\\link\\sub", {"Unable to create directory"}},
      {"MD C:\\HOST\\NewDir", {"Unable to create directory"}},
      {"ERASE C:\\link\\Kept.txt", {"Path not found"}},
      {"COPY C:\\ADDON\\CareerXX.fil C:\\inside\\x.fil", {"        1 file(s) copied"}},
  };
  each_case(cases, [&](const Case &c) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(run(c.line), c.output);
  });
  EXPECT_EQ(run_time_error_of([&] { dos::File(drives.resolve("C:\\ADDON\\TPN.FIL")); }),
            dos::path_not_found);
  EXPECT_EQ(run_time_error_of([&] { drives.resolve("C:\\link\\Kept.txt"); }),
            dos::path_not_found);
  // The folder outside must be just as before: nothing created, erased or changed.
  EXPECT_THAT(entries(outside), ElementsAre("Kept.txt"));
  EXPECT_EQ(read_host_file(outside / "Kept.txt"), "outside");
  // The copy onto "link" replaced the link itself by a file inside the drive.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c() / "link")));
  EXPECT_EQ(read_host_file(c() / "SAVE" / "x.fil"), read_host_file(addon() / "CareerXX.fil"));
}

// What a killed COPY left behind is no file of the drive; a later write in the folder removes
// it, unless its copy still runs.
TEST_F(ShellTest, TemporaryFilesOfCopies_AreInvisibleAndClearedWhenTheirProcessIsGone) {
  // The number after ".copy-" is a process number. This one is above the highest that Linux gives
  // out, so no such process can be running.
  const std::string dead = ".copy-2147480000-0";
  // The test's own process is certain to be running, so this file counts as part of a copy still
  // under way.
  const std::string running = ".copy-" + std::to_string(::getpid()) + "-5";
  write_host_file(host() / dead, "half");
  write_host_file(host() / running, "half");
  write_host_file(host() / "Brief.str", "b");
  EXPECT_THAT(run("DIR C:\\HOST /W"),
              testing::Contains("[.]             [..]            BRIEF.STR"));
  EXPECT_THAT(run("DIR C:\\HOST\\COPY*.*"), ElementsAre("File not found"));
  // The pattern *.* covers the two temporary files as well, yet one file is copied. HOST is just
  // the source here, so nothing in it is cleared.
  EXPECT_THAT(run("COPY C:\\HOST\\*.* C:\\SAVE"),
              ElementsAre("C:\\HOST\\BRIEF.STR", "        1 file(s) copied"));
  EXPECT_EQ(drives.find("C:\\HOST\\" + dead), std::nullopt);
  EXPECT_THAT(run("ERASE C:\\HOST\\*.*-0"), ElementsAre("File not found"));
  // Listing, searching, copying from the folder and an ERASE that matched nothing have left both
  // temporary files in place; the COPY into HOST that follows removes the dead one.
  EXPECT_THAT(entries(host()), testing::UnorderedElementsAre(dead, running, "Brief.str"));
  EXPECT_THAT(run("COPY C:\\ADDON\\CareerXX.fil C:\\HOST"), ElementsAre("        1 file(s) copied"));
  EXPECT_THAT(entries(host()), ElementsAre(running, "Brief.str", "CareerXX.fil"));
}

TEST_F(ShellTest, ReadOnlyFiles_AreNeitherReplacedNorErased) {
  for (const char *name : {"Kept.fil", "Locked.F$$", "Open.F$$"})
    write_host_file(host() / name, "old");
  for (const char *name : {"Kept.fil", "Locked.F$$"})
    fs::permissions(host() / name, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_THAT(run("COPY C:\\ADDON\\CareerXX.fil C:\\HOST\\KEPT.FIL"),
              ElementsAre("Access denied", "        0 file(s) copied"));
  // On the host, deleting a file needs write permission for its folder and not for the file, so
  // ERASE has to look at the file's own permissions to refuse this.
  EXPECT_THAT(run("ERASE C:\\HOST\\Kept.fil"), ElementsAre("Access denied"));
  // Locked.F$$ is refused and Open.F$$ is still deleted, so one refusal does not end the command.
  EXPECT_THAT(run("ERASE C:\\HOST\\*.F$$"), ElementsAre("Access denied"));
  EXPECT_THAT(entries(host()), ElementsAre("Kept.fil", "Locked.F$$"));
  for (const char *name : {"Kept.fil", "Locked.F$$"}) {
    // The permissions are compared too, as making the file writable for a moment or replacing it
    // could leave them changed.
    EXPECT_EQ(read_host_file(host() / name), "old");
    EXPECT_EQ(fs::status(host() / name).permissions(),
              fs::perms::owner_read | fs::perms::group_read);
  }
  EXPECT_EQ(run_time_error_of([&] { dos::File(host() / "Kept.fil").write(1, "x"); }),
            dos::path_file_access_error);
}

TEST_F(ShellTest, NamesOfDots_TrailingDotDroppedDotsAloneRefused) {
  struct Case {
    const char *line;
    std::vector<std::string> output;
  };
  // Dots at the end of a name are dropped, so "abc." makes abc and "ABC.." then meets that same
  // file, leaving one entry. A name of three or more dots has nothing left after that and is
  // refused, with a message that depends on the command and on where in the path it stands.
  const std::vector<Case> cases = {
      {"COPY C:\\ADDON\\CareerXX.fil C:\\HOST\\...",
       {"File creation error", "        0 file(s) copied"}},
      {"COPY C:\\ADDON\\CareerXX.fil C:\\HOST\\....\\x", {"Path not found", "        0 file(s) copied"}},
      {"COPY C:\\ADDON\\CareerXX.fil C:\\HOST\\abc.", {"        1 file(s) copied"}},
      {"COPY C:\\ADDON\\CareerXX.fil. C:\\HOST\\ABC..", {"        1 file(s) copied"}},
      {"MD C:\\HOST\\....", {"Unable to create directory"}},
      {"MD C:\\HOST\\new.", {}},
      {"ERASE C:\\HOST\\...", {"File not found"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(run(c.line), c.output);
  }
  EXPECT_THAT(entries(host()), ElementsAre("abc", "new"));
}

// The drive as K6 lists it on its search screens.
class DirTest : public ShellTest {
protected:
  // The base constructor has already made ADDON, HOST and SAVE, so the root holds five folders and
  // two files. The sizes 1234 and 54645 are given so that the total can be checked.
  DirTest() {
    fs::create_directories(c() / "Program Files" / "Microprose Software" / "QUAV40");
    fs::create_directories(c() / "Windows");
    write_host_file(c() / "AUTOEXEC.BAT", std::string(1234, 'a'));
    write_host_file(c() / "command.com", std::string(54645, 'c'));
  }
  static std::vector<std::string> listing(std::vector<std::string> lines) {
    // Takes for granted that the listing has its four heading lines and two total lines; a
    // one-line error answer would put the iterators out of range.
    return {lines.begin() + 4, lines.end() - 2}; // between the header and the totals
  }
};

TEST_F(DirTest, WideListing_FiveEntriesARowSixteenColumnsEach) {
  const std::vector<std::string> lines = run("DIR C:\\ /w");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 4),
              ElementsAre("", " Volume in drive C has no label", " Directory of C:\\", ""));
  // The names are sorted by their short form, with folders in brackets among the files. An entry
  // is padded to 16 columns unless it ends the row.
  EXPECT_THAT(listing(lines), ElementsAre("[ADDON]         AUTOEXEC.BAT    COMMAND.COM     "
                                          "[HOST]          [PROGRA~1]",
                                          "[SAVE]          [WINDOWS]"));
  // The count takes in the folders, 5 + 2 = 7, while the bytes are those of the files alone: 1234
  // + 54645 = 55,879.
  EXPECT_EQ(lines[6], "        7 file(s)         55,879 bytes");
  // The free space depends on the host's disk, so only the wording can be checked.
  EXPECT_NE(lines[7].find(" bytes free"), std::string::npos);
}

TEST_F(DirTest, WideListing_OfTheShortNamedFolders) {
  // Below the root the entries for the folder itself and its parent come first; the root's own
  // listing has neither.
  EXPECT_THAT(run("DIR C:\\Progra~1\\ /w"),
              testing::Contains("[.]             [..]            [MICROP~1]"));
  const std::vector<std::string> lines = run("DIR c:\\Progra~1\\Microp~1 /W");
  // The heading gives the path in short names and capitals, whatever the letter case of the
  // command.
  EXPECT_EQ(lines[2], " Directory of C:\\PROGRA~1\\MICROP~1");
  EXPECT_THAT(listing(lines), ElementsAre("[.]             [..]            [QUAV40]"));
}

TEST_F(DirTest, PlainListing_NameExtensionSizeOrFolder) {
  const std::vector<std::string> rows = listing(run("DIR C:\\"));
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].substr(0, 27), "ADDON        <DIR>         ");
  // The first 27 columns hold the name, the extension and the size. What follows is the file's
  // date and time, which change with each run, so their form alone is compared.
  EXPECT_EQ(rows[2].substr(0, 27), "COMMAND  COM        54,645 ");
  EXPECT_THAT(rows[2].substr(27),
              testing::MatchesRegex("[0-9]{2}-[0-9]{2}-[0-9]{2}  [ 1][0-9]:[0-9]{2}[ap]"));
}

TEST_F(DirTest, MissingFoldersAndDrives) {
  // A missing folder is answered like a missing file and without a heading; a drive that is not
  // there, or has no letter, gets a message of its own.
  EXPECT_THAT(run("DIR C:\\Progra~4\\ /w"), ElementsAre("File not found"));
  EXPECT_THAT(run("DIR C:\\Progra~1\\Microp~6 /w"), ElementsAre("File not found"));
  EXPECT_THAT(run("DIR :\\ /w"), ElementsAre("Invalid drive specification"));
  EXPECT_THAT(run("DIR Q:\\ /w"), ElementsAre("Invalid drive specification"));
}

TEST_F(DirTest, EmptyDrive_HeadingThenFileNotFound) {
  // Replaces the fixture's drives to add a D with nothing in it. Unlike a missing folder, an empty
  // drive prints its heading first.
  drives = dos::Drives({{'C', c()}, {'D', temp.drive('D')}}, 'C', "\\ADDON");
  for (const char *line : {"DIR D:\\ /w", "DIR D:\\", "DIR D:"})
    EXPECT_THAT(run(line), ElementsAre("", " Volume in drive D has no label", " Directory of D:\\",
                                       "", "File not found"))
        << line;
}

TEST_F(ShellTest, LineLength_124RunsAnd125IsAnIllegalFunctionCall) {
  std::string line = "COPY C:\\ADDON\\CareerXX.fil C:\\HOST\\Long.fil";
  // Trailing spaces bring the command to exactly 124 characters. They count towards the length but
  // change nothing in what the command does.
  line.resize(dos::CommandInterpreter::longest_line, ' ');
  EXPECT_THAT(run(line), ElementsAre("        1 file(s) copied"));

  // Removes the first copy, so that the empty folder at the end proves the refused line copied
  // nothing.
  fs::remove(host() / "Long.fil");
  line += ' ';
  EXPECT_EQ(run_time_error_of([&] { run(line); }), dos::illegal_function_call);
  EXPECT_THAT(entries(host()), IsEmpty());
}

TEST_F(ShellTest, UnknownWordsAndBarePathsAreBadCommands) {
  // A command word has to stand apart from its parameters: "COPYC:\x" is read as one unknown word
  // and not as COPY.
  for (const char *line : {"FORMAT C:", "C:\\Progra~1\\Microp~1\\QUAV40\\", "COPYC:\\x y"})
    EXPECT_THAT(run(line), ElementsAre("Bad command or file name")) << line;
  // A line of spaces is no command and prints nothing. A wholly empty line has another meaning
  // when it comes through the machine's `shell`.
  EXPECT_THAT(run("   "), IsEmpty());
}

} // namespace
