// The real program on files that go wrong: coefficients that make the growth fail, a tree
// list name that cannot be written at the end of a projection, and a run options file that is
// a link with its own permissions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

// Banner, no cautions, the options as delivered (interval 5, cycle 10, 5 cycles, no
// management, economics or printing), no species list, the aspen stand not listed, and
// ENTER for every page of the initial report.
const std::string kToFirstCycle = "\nn\nz\nn\nASPEN.TRE\nn\n" + std::string(40, '\n');

// Replaces line n (1-based) of a text.
std::string withLine(const std::string& text, int n, const std::string& line) {
  std::istringstream in(text);
  std::string out, l;
  for (int i = 1; std::getline(in, l); ++i) out += (i == n ? line : l) + "\n";
  return out;
}

// Group 25's relative-size slope given the wrong sign: 1 - exp(1.5 D/DBAR) is negative and
// its power 3.2 is not a number, so every aspen's diameter becomes NaN in the first step.
TEST(RobustE2E, CoefficientsThatMakeTheGrowthFailStopTheRunAtTheFirstRecord) {
  E2E e;
  std::string dat = e.dir.read("LSVARNO.DAT");
  const std::size_t heading = dat.find("* 23. RELATIVE SIZE COEFFICIENTS");
  ASSERT_NE(heading, std::string::npos);
  const int headingLine =
      1 + static_cast<int>(std::count(dat.begin(), dat.begin() + heading, '\n'));
  // Three heading lines, then one line per group: group 25 is the 25th.
  e.dir.write("LSVARNO.DAT",
              withLine(dat, headingLine + 3 + 24, "    1.0000    1.5000    3.2000    0.0000"));
  RunResult r = e.run(kToFirstCycle);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.screen.find("\nGROWTH TO 2029 GAVE TREE #1 (GROUP 25, QUAKING ASP) DIABH = NaN, "
                          "WHICH IS NOT A FINITE NUMBER.\n"
                          "CHECK THE GROWTH AND MORTALITY COEFFICIENTS OF GROUP 25 IN "
                          "LSVARNO.DAT.  PROGRAM ENDS."),
            std::string::npos)
      << r.screen.substr(r.screen.size() > 1500 ? r.screen.size() - 1500 : 0);
  EXPECT_EQ(r.screen.find("AFTER PROJECTION CYCLE"), std::string::npos);
}

// One cycle of the red pine plantation (no diameter classes: one page a report), then the
// end menu: a name in a missing folder is told and asked again, the good name writes the
// projected stand, and the written list starts the next stand.
TEST(RobustE2E, AWriteFailureAtTheEndMenuAsksAgainAndKeepsTheProjectedStand) {
  E2E e;
  std::string k = "\nn\nc\n1\ni\n0\nz\nn\nREDPINE.TRE\nn\n\n\n\n\n";
  k += "\n\nn\nn\n";  // the cycle's report and volume page, no ingrowth, no option change
  k += "\n1\nnodir/X.TRE\nOUT.TRE\n\n";  // end of stand; end menu 1: a bad name, a good one
  k += "2\n\nn\nOUT.TRE\nn\n\n\n\n\n";  // run again (after the summary) on the written stand
  RunResult r = e.run(k);
  EXPECT_EQ(r.status, 2);  // the keys end at the next stand's first cycle
  EXPECT_NE(r.screen.find("\nERROR OPENING \"nodir/X.TRE\".  IOSTAT=    2.  No such file or "
                          "directory.\n\nType a file name for the tree list & press <ENTER>:  "),
            std::string::npos)
      << r.screen;
  EXPECT_NE(r.screen.find("Tree list has been written to \"OUT.TRE\"."), std::string::npos);
  // Read back as the next inventory: the header carries the year after the cycle.
  std::string written = e.dir.read("OUT.TRE");
  ASSERT_GT(written.size(), 40u);
  EXPECT_EQ(written.substr(24, 16), "    2034      40");  // 2024 + 10 years, age 30 + 10
  EXPECT_NE(r.screen.find("Tree list file is \"OUT.TRE\""), std::string::npos);
  EXPECT_NE(r.screen.find("YEAR= 2034.  INITIAL CONDITIONS"), std::string::npos);
}

TEST(RobustE2E, RunOptionsWrittenThroughALinkKeepTheLinkAndThePermissions) {
  E2E e;
  namespace fs = std::filesystem;
  fs::create_directory(e.dir.file("shared"));
  fs::rename(e.dir.file("RUNOPT.DEF"), e.dir.file("shared/RUNOPT.DEF"));
  ASSERT_EQ(::chmod(e.dir.file("shared/RUNOPT.DEF").c_str(), 0640), 0);
  fs::create_symlink("shared/RUNOPT.DEF", e.dir.file("RUNOPT.DEF"));
  // Option A to 4 years, Z writes the file; the keys end at the species list question.
  RunResult r = e.run("\nn\na\n4\nz\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(fs::is_symlink(e.dir.file("RUNOPT.DEF")));
  EXPECT_EQ(e.dir.read("shared/RUNOPT.DEF").substr(0, 14), "      4     10");
  struct stat st {};
  ASSERT_EQ(::stat(e.dir.file("shared/RUNOPT.DEF").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace varno::test
