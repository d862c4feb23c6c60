// varno --init and the note after a missing data file.
#include "driver/first_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "e2e/e2e_harness.h"
#include "test_support.h"

namespace varno::test {
namespace {

// A delivered folder with three files, and an empty working folder.
struct FirstRun : ::testing::Test {
  FirstRun() : out(scr, false) {
    delivered.write("RUNOPT.DEF", "options\n");
    delivered.write("ASPEN.TRE", "stand\n");
    delivered.write("ECON.DEF", "econ\n");
  }
  std::string screen() {
    out.flush();
    std::string s = scr.str();
    scr.str("");
    return s;
  }
  TempDir delivered, work;
  std::ostringstream scr;
  Output out;
};

TEST_F(FirstRun, InitCopiesEveryFileIntoAnEmptyFolderAndNamesEach) {
  EXPECT_EQ(initFolder(out, work.path(), delivered.path()), 0);
  EXPECT_EQ(screen(), "\nCopying the delivered data files from " + delivered.path() +
                          " into this folder:"
                          "\n  ASPEN.TRE     copied"
                          "\n  ECON.DEF      copied"
                          "\n  RUNOPT.DEF    copied");
  EXPECT_EQ(work.read("ASPEN.TRE"), "stand\n");
  EXPECT_EQ(work.read("ECON.DEF"), "econ\n");
  EXPECT_EQ(work.read("RUNOPT.DEF"), "options\n");
}

TEST_F(FirstRun, InitAgainKeepsEveryFileThatIsThere) {
  work.write("ECON.DEF", "the user's rates\n");
  EXPECT_EQ(initFolder(out, work.path(), delivered.path()), 0);
  std::string s = screen();
  EXPECT_NE(s.find("\n  ASPEN.TRE     copied"), std::string::npos);
  EXPECT_NE(s.find("\n  ECON.DEF      kept: the folder has a file of that name"),
            std::string::npos);
  EXPECT_EQ(work.read("ECON.DEF"), "the user's rates\n");

  EXPECT_EQ(initFolder(out, work.path(), delivered.path()), 0);
  s = screen();
  EXPECT_EQ(count(s, "kept: the folder has a file of that name"), 3);
  EXPECT_EQ(count(s, "copied"), 0);
  EXPECT_EQ(work.read("ECON.DEF"), "the user's rates\n");
}

TEST_F(FirstRun, AFileThatCannotBeCopiedIsNamedAndTheStatusIsOne) {
  // The working folder is not there, so no file can be made in it.
  EXPECT_EQ(initFolder(out, work.file("missing"), delivered.path()), 1);
  EXPECT_EQ(count(screen(), "NOT copied: No such file or directory"), 3);
}

TEST_F(FirstRun, InitWithoutDeliveredFilesSaysSoWithStatusOne) {
  EXPECT_EQ(initFolder(out, work.path(), ""), 1);
  EXPECT_NE(screen().find("The delivered data files are not found"), std::string::npos);
}

TEST_F(FirstRun, TheNoteFollowsTheMessageOfEachOfTheThreeDataFilesWhenItIsMissing) {
  // Two lines: a folder name such as /tmp/varno-test-XXXXXX would take one line to 87 columns.
  const std::string note = "\nThe delivered data files are in " + delivered.path() +
                           ";\n\"varno --init\" copies them here.";
  struct Case {
    const char* missing;
    const char* message;  // the program's own message for the missing file
  };
  const Case cases[] = {
      {"LSVARNO.DAT", " ERROR OPENING \"LSVARNO.DAT\".  IOSTAT=    2.  PROGRAM ENDS."},
      {"RUNOPT.DEF", " Cannot find \"RUNOPT.DEF\".  Program ends."},
      {"ECON.DEF", " Cannot find \"ECON.DEF\".  Program ends."},
  };
  for (const Case& k : cases) {
    TempDir w;
    for (const Case& other : cases)
      if (std::string(other.missing) != k.missing) w.write(other.missing, "x");
    EXPECT_TRUE(missingFilesNote(out, w.path(), delivered.path(), k.message)) << k.missing;
    EXPECT_EQ(screen(), note) << k.missing;
  }
  for (const Case& k : cases) work.write(k.missing, "x");
  EXPECT_FALSE(missingFilesNote(out, work.path(), delivered.path(), cases[1].message));
  EXPECT_EQ(screen(), "");
}

// A stop for another reason is not followed by the note, even when a data file the run did
// not need is missing (ECON.DEF is read only with economics on); nor is a message naming a
// file that is there.
TEST_F(FirstRun, NoNoteAfterAStopForAnotherReason) {
  work.write("LSVARNO.DAT", "x");
  work.write("RUNOPT.DEF", "x");
  for (const char* message :
       {" ASPEN.TRE:4: tree #1: TREEFAC (trees per acre) = -50.0 is outside 0.0 to 999999.9.  "
        "PROGRAM ENDS.",
        " Cannot write \"RUNOPT.DEF\" (status 13: Permission denied).  Program ends.", ""}) {
    EXPECT_FALSE(missingFilesNote(out, work.path(), delivered.path(), message)) << message;
    EXPECT_EQ(screen(), "") << message;
  }
}

TEST_F(FirstRun, NoNoteWhenTheDeliveredFilesAreUnknown) {
  EXPECT_FALSE(
      missingFilesNote(out, work.path(), "", " Cannot find \"RUNOPT.DEF\".  Program ends."));
  EXPECT_EQ(screen(), "");
}

}  // namespace
}  // namespace varno::test
