// What the host folder of the sample installation holds after single mission set-ups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "sample/sample.h"
#include "single/single_missions.h"
#include "tests/support/program_test.h"
#include "tests/support/session.h"
#include "tests/support/test_machine.h"

using namespace testing_support;

namespace {

namespace fs = std::filesystem;

// Runs whole set-ups on a real sample folder tree, so that the tests judge the files which the
// COPY and ERASE commands leave, by the marker line in each, and not the command text. The drives
// are declared first and so are destroyed last, after the layout and the machine that were made
// from them.
struct SampleHost : ::testing::Test {
  TempDrives drives;
  std::unique_ptr<sample::SampleLayout> l;
  std::unique_ptr<TestMachine> m;

  SampleHost() {
    sample::make_sample(drives.base());
    l = std::make_unique<sample::SampleLayout>(drives.base());
    // Each set-up must end by starting this program, so a stub with the owner's execute permission
    // has to stand in the add-on folder before the first run.
    write_host_file(l->addon / "QUAVMAIN.EXE", "#!/bin/sh\n");
    fs::permissions(l->addon / "QUAVMAIN.EXE", fs::perms::owner_all);
    m = drives.machine("\\PROGRA~1\\MICROP~1\\QUAV40\\K40");
  }

  // Both inputs are queued before the run, which reads them as its dialogue: the side, c, then y
  // or n for the Spitfire on 28/05/40, and last d or r for the skins. The ASSERT leaves only this
  // function, so the caller's own checks still run after a failure.
  void set_up(const std::string &date, const std::string &keys) {
    m->type_line(date);
    m->type(keys);
    ASSERT_EQ(run_one(*m, single::run).started_name, "QUAVMAIN.EXE");
  }
  // The one line of a file that the sample made only to be copied; names match without
  // regard to case, as DOS names do.
  std::string host_file(const std::string &name) const {
    for (const auto &e : fs::directory_iterator(l->host)) {
      const std::string entry = e.path().filename().string();
      // The four-iterator form compares the lengths too, so a name that is only the beginning of
      // another does not match.
      if (std::equal(entry.begin(), entry.end(), name.begin(), name.end(),
                     [](char a, char b) { return std::toupper(a) == std::toupper(b); })) {
        const std::string text = read_host_file(e.path());
        // Without a carriage return find gives npos, and substr then returns the whole text.
        return text.substr(0, text.find('\r'));
      }
    }
    return "(missing)";
  }
  // Unlike host_file, this compares the case exactly: "P" does not count a name that starts with
  // "p".
  std::set<std::string> host_names_matching(const std::string &prefix) const {
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(l->host))
      if (e.path().filename().string().starts_with(prefix))
        names.insert(e.path().filename().string());
    return names;
  }
};

// PSP09 comes from subfolder 4 and PHURR from subfolder 1 because the default pass copies
// subfolder 1 of every skin folder first, and the SP09 copy then writes over its files.
TEST_F(SampleHost, DunkirkWithTheSpitfire_HoldsTheDunkirkMapTheSidePictureAndSp09Four) {
  set_up("28/05/40", "bcyd");
  EXPECT_EQ(host_file("Frntline.dat"), "ADDON FRONTLINE 13 May 28th 1940");
  EXPECT_EQ(host_file("Targets.dat"), "ADDON TARGDUNK");
  EXPECT_EQ(host_file("Griddata.dat"), "ADDON GRIDDUNK");
  EXPECT_EQ(host_file("Tarnames.str"), "ADDON TARNDUNK");
  EXPECT_EQ(host_file("Dnames.str"), "ADDON DNAMES");
  EXPECT_EQ(host_file("GSPIT1.TPC"), "ADDON DUNKIRK GSPIT1");
  EXPECT_EQ(host_file("TMODSP1.3DZ"), "ADDON DUNKIRK TMODSP1");
  EXPECT_EQ(host_file("Main2.pic"), "ADDON MAINB");
  EXPECT_EQ(host_file("MainB.pic"), "ADDON MAINB") << "the side's own picture stays";
  EXPECT_EQ(host_file("MainF.pic"), "(missing)");
  EXPECT_EQ(host_file("MainG.pic"), "(missing)");
  EXPECT_EQ(host_file("Shared01.pic"), "ADDON SHARED01");
  EXPECT_EQ(host_file("PSP09.TPC"), "SKIN SP09 4");
  EXPECT_EQ(host_file("PSP09.3DZ"), "MODEL SP09 4");
  EXPECT_EQ(host_file("PHURR.TPC"), "SKIN HURR 1");
  EXPECT_EQ(host_file("PEXTRA.TPC"), "(missing)") << "the host's own skins are erased";
  EXPECT_EQ(host_file("PEXTRA.3DZ"), "(missing)");
  for (const char *erased : {"Hngr01.mpc", "Vcg_01.dat", "Miss01.flt", "Outsid01.mpc"})
    EXPECT_EQ(host_file(erased), "(missing)") << erased;
  EXPECT_EQ(host_file("BRIEFING.STR"), "HOST-ORIGINAL BRIEFING.STR");
  // The copy of Common\*.* brings names such as TargDunk.dat into the host and a later erase
  // removes them; the Dunkirk data may stay only under the normal names, such as Targets.dat.
  for (const auto &e : fs::directory_iterator(l->host))
    EXPECT_EQ(e.path().filename().string().find("Dunk."), std::string::npos) << e.path();
  // The exact count also shows that no P file of the host's own is left: 26 times 2 is 52, and one
  // leftover would make it 53.
  EXPECT_EQ(host_names_matching("P").size(), 52u) << "the 26 skin folders, a skin and a model";
}

TEST_F(SampleHost, AnyOtherDayAfterDunkirk_BringsBackTheNormalMapFilesAndSubfolderOne) {
  set_up("28/05/40", "bcyd");
  // The second set-up works on the same host folder, so it starts from the Dunkirk files that the
  // first one left.
  set_up("10/05/40", "gcd");
  EXPECT_EQ(host_file("Frntline.dat"), "ADDON FRONTLINE 01 May 10th 1940");
  EXPECT_EQ(host_file("Tarnames.str"), "ADDON SINGLE TARNAMES");
  // No command of a normal day names Targets.dat or Griddata.dat; the copy of Common\*.* alone
  // puts them back.
  EXPECT_EQ(host_file("Targets.dat"), "ADDON TARGETS") << "the Dunkirk targets are gone";
  EXPECT_EQ(host_file("Griddata.dat"), "ADDON GRIDDATA");
  EXPECT_EQ(host_file("Main2.pic"), "ADDON MAING");
  EXPECT_EQ(host_file("MainG.pic"), "ADDON MAING");
  EXPECT_EQ(host_file("MainB.pic"), "(missing)");
  EXPECT_EQ(host_file("PSP09.TPC"), "SKIN SP09 1");
}

TEST_F(SampleHost, EachSideAndDunkirkWithoutTheSpitfire_TheSidesPictureAndTheNormalMap) {
  const struct {
    const char *date, *keys;
    char side;
    const char *front_line;
  } cases[] = {
      {"28/05/40", "bcnd", 'B', "ADDON FRONTLINE 13 May 28th 1940"},
      {"10/05/40", "fcd", 'F', "ADDON FRONTLINE 01 May 10th 1940"},
      {"10/05/40", "bcd", 'B', "ADDON FRONTLINE 01 May 10th 1940"},
      {"10/05/40", "gcd", 'G', "ADDON FRONTLINE 01 May 10th 1940"},
  };
  each_case(cases, [&](const auto &c) {
    SCOPED_TRACE(std::string(c.date) + " " + c.keys);
    set_up(c.date, c.keys);
    EXPECT_EQ(host_file("Frntline.dat"), c.front_line);
    EXPECT_EQ(host_file("Tarnames.str"), "ADDON SINGLE TARNAMES");
    EXPECT_EQ(host_file("Targets.dat"), "ADDON TARGETS");
    EXPECT_EQ(host_file("Griddata.dat"), "ADDON GRIDDATA");
    EXPECT_EQ(host_file("Main2.pic"), std::string("ADDON MAIN") + c.side);
    for (const char side : {'G', 'F', 'B'})
      EXPECT_EQ(host_file(std::string("Main") + side + ".pic"),
                side == c.side ? std::string("ADDON MAIN") + side : "(missing)");
    EXPECT_EQ(host_file("PSP09.TPC"), "SKIN SP09 1");
    EXPECT_EQ(host_file("PHURR.TPC"), "SKIN HURR 1");
    EXPECT_EQ(host_file("PEXTRA.TPC"), "(missing)");
    EXPECT_EQ(host_file("GSPIT1.TPC"), "(missing)") << "no Dunkirk files";
  });
}

TEST_F(SampleHost, RandomSkins_TheLastCopyOfAFolderDecides) {
  // Side 1's list draws for 19 records in file order: type 0 (P38H) first, 29 (P38H) last.
  m->clock_script().randoms = {0.0};
  // One 0.0, seventeen 0.5 and one 0.99 make the 19 draws. A type outside the list that used up a
  // draw would move 0.99 away from record 30.
  for (int i = 0; i < 17; ++i)
    m->clock_script().randoms.push_back(0.5);
  m->clock_script().randoms.push_back(0.99);
  set_up("10/05/40", "gcr");
  // The subfolder is the whole part of u times the count, plus 1. With count 3, u = 0.0 gives 1
  // and u = 0.99 gives 2 + 1 = 3, whose files are copied over the first ones.
  EXPECT_EQ(host_file("PP38H.TPC"), "SKIN P38H 3") << "record 30's draw, after record 1's";
  EXPECT_EQ(host_file("PHURR.TPC"), "SKIN HURR 2") << "count 2, u = 0.5";
  EXPECT_EQ(host_file("PJ88C.TPC"), "SKIN J88C 1") << "count 0 names subfolder 1";
  // The list of side G leaves 109E out, so the files of the default pass, which runs before the
  // random one, stay as they are.
  EXPECT_EQ(host_file("P109E.TPC"), "SKIN 109E 1") << "a German fighter keeps the default";
}

} // namespace
