// Finding the delivered data files and copying one of them without replacing anything.
#include "platform/delivered_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "test_support.h"

namespace varno::test {
namespace {

namespace fs = std::filesystem;

TEST(DeliveredFiles, AnInstalledProgramFindsShareVarnoBesideItsBinFolder) {
  TempDir t;
  fs::create_directories(t.file("usr/bin"));
  fs::create_directories(t.file("usr/share/varno"));
  fs::create_directories(t.file("src/data"));
  EXPECT_EQ(delivered::dataFolder(t.file("usr/bin/varno"), t.file("src/data")),
            t.file("usr/share/varno"));
}

TEST(DeliveredFiles, AProgramWithoutShareVarnoUsesTheSourceDataFolder) {
  TempDir t;
  fs::create_directories(t.file("build"));
  fs::create_directories(t.file("src/data"));
  EXPECT_EQ(delivered::dataFolder(t.file("build/varno"), t.file("src/data")), t.file("src/data"));
  // Neither folder there: nothing to offer.
  EXPECT_EQ(delivered::dataFolder(t.file("build/varno"), t.file("gone")), "");
  EXPECT_EQ(delivered::dataFolder("", ""), "");
}

TEST(DeliveredFiles, TheTestProgramItselfFindsTheSourceData) {
  // The test binary sits in the build folder, which has no share/varno beside it.
  EXPECT_FALSE(delivered::ownExecutable().empty());
  EXPECT_EQ(delivered::dataFolder(), VARNO_DATA_DIR);
}

TEST(DeliveredFiles, FileNamesArePlainFilesSortedWithoutHiddenOnes) {
  TempDir t;
  t.write("b.TRE", "x");
  t.write("A.DAT", "x");
  t.write(".hidden", "x");
  fs::create_directories(t.file("sub"));
  EXPECT_EQ(delivered::fileNames(t.path()), (std::vector<std::string>{"A.DAT", "b.TRE"}));
  EXPECT_TRUE(delivered::fileNames(t.file("none")).empty());
}

TEST(DeliveredFiles, CopyNewCopiesEveryByteAndNeverReplacesAFile) {
  TempDir from, to;
  // More than one read buffer, with line ends of both kinds and a zero byte.
  std::string content;
  for (int i = 0; i < 20000; ++i) content += "line " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
  content += std::string(1, '\0') + "end";
  from.write("LSVARNO.DAT", content);
  EXPECT_EQ(delivered::copyNew(from.path(), to.path(), "LSVARNO.DAT"), 0);
  EXPECT_EQ(to.read("LSVARNO.DAT"), content);

  to.write("ECON.DEF", "the user's own settings");
  from.write("ECON.DEF", "delivered");
  EXPECT_EQ(delivered::copyNew(from.path(), to.path(), "ECON.DEF"), EEXIST);
  EXPECT_EQ(to.read("ECON.DEF"), "the user's own settings");
}

TEST(DeliveredFiles, CopyNewOfAMissingFileLeavesNothingBehind) {
  TempDir from, to;
  EXPECT_EQ(delivered::copyNew(from.path(), to.path(), "RUNOPT.DEF"), ENOENT);
  EXPECT_FALSE(to.has("RUNOPT.DEF"));
  from.write("RUNOPT.DEF", "x");
  EXPECT_EQ(delivered::copyNew(from.path(), to.file("no-such-folder"), "RUNOPT.DEF"), ENOENT);
}

}  // namespace
}  // namespace varno::test
