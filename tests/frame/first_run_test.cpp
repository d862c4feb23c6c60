// varno --init and the note after a missing data file.
#include "frame/first_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "e2e/e2e_harness.h"
#include "test_support.h"

namespace varno::test {
namespace {

// A delivered folder with three files, and an empty working folder.
struct FirstRun : ::testing::Test {
  // Members are built in declaration order, so scr must stay declared above out, which is
  // constructed on it.
  FirstRun() : out(scr, false) {
    delivered.write("RUNOPT.DEF", "options\n");
    delivered.write("ASPEN.TRE", "stand\n");
    delivered.write("ECON.DEF", "econ\n");
  }
  // Returns what was written since the previous call and empties the stream, so a test that needs
  // the text twice must keep it in a variable. The flush comes first so that text still held in
  // out is counted.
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
  // The comparison is exact: names come in alphabetical order, not the order the fixture wrote
  // them, and each is padded to 14 columns (ASPEN.TRE is 9 letters plus 5 blanks).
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

  // By now the folder holds all three names, two copied by the first call and one from the user,
  // hence 3 kept and 0 copied.
  EXPECT_EQ(initFolder(out, work.path(), delivered.path()), 0);
  s = screen();
  EXPECT_EQ(count(s, "kept: the folder has a file of that name"), 3);
  EXPECT_EQ(count(s, "copied"), 0);
  EXPECT_EQ(work.read("ECON.DEF"), "the user's rates\n");
}

TEST_F(FirstRun, AFileThatCannotBeCopiedIsNamedAndTheStatusIsOne) {
  // The working folder is not there, so no file can be made in it.
  EXPECT_EQ(initFolder(out, work.file("missing"), delivered.path()), 1);
  // Three matches, one per delivered file, show that the first failure does not end the copying.
  EXPECT_EQ(count(screen(), "NOT copied: No such file or directory"), 3);
}

TEST_F(FirstRun, InitWithoutDeliveredFilesSaysSoWithStatusOne) {
  EXPECT_EQ(initFolder(out, work.path(), ""), 1);
  EXPECT_NE(screen().find("The delivered data files are not found"), std::string::npos);
}

TEST_F(FirstRun, TheNoteFollowsWhenAnyOfTheThreeDataFilesIsMissing) {
  const std::string note = "\nThe delivered data files are in " + delivered.path() +
                           "; \"varno --init\" copies them here.";
  // The fixture delivers no LSVARNO.DAT, yet the note is still expected when that file is missing
  // from the working folder.
  const char* const required[] = {"LSVARNO.DAT", "RUNOPT.DEF", "ECON.DEF"};
  for (const char* missing : required) {
    // A new folder for each pass keeps exactly one of the three names absent.
    TempDir w;
    for (const char* n : required)
      if (std::string(n) != missing) w.write(n, "x");
    EXPECT_TRUE(missingFilesNote(out, w.path(), delivered.path())) << missing;
    EXPECT_EQ(screen(), note) << missing;
  }
  for (const char* n : required) work.write(n, "x");
  EXPECT_FALSE(missingFilesNote(out, work.path(), delivered.path()));
  EXPECT_EQ(screen(), "");
}

TEST_F(FirstRun, NoNoteWhenTheDeliveredFilesAreUnknown) {
  // The working folder is empty, so all three files are missing and only the empty delivered path
  // can hold the note back.
  EXPECT_FALSE(missingFilesNote(out, work.path(), ""));
  EXPECT_EQ(screen(), "");
}

}  // namespace
}  // namespace varno::test
