// Replacing a file: permissions and owner kept, symbolic links followed, files the user may
// not write refused, and a file in a folder that takes no new files rewritten in place.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "test_support.h"

namespace varno {
namespace {

namespace fs = std::filesystem;

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(ReplaceFile, KeepsTheOldFilesPermissions) {
  test::TempDir dir;
  for (mode_t mode : {0640u, 0600u, 0664u}) {
    SCOPED_TRACE(mode);
    dir.write("RUNOPT.DEF", "old\n");
    ASSERT_EQ(::chmod(dir.file("RUNOPT.DEF").c_str(), mode), 0);
    ASSERT_EQ(files::replaceFile(dir.file("RUNOPT.DEF"), "new\n"), 0);
    EXPECT_EQ(dir.read("RUNOPT.DEF"), "new\n");
    EXPECT_EQ(modeOf(dir.file("RUNOPT.DEF")), mode);
  }
  // Root replacing another user's file leaves it that user's.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir.file("RUNOPT.DEF").c_str(), 65534, 65534), 0);
    ASSERT_EQ(files::replaceFile(dir.file("RUNOPT.DEF"), "again\n"), 0);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("RUNOPT.DEF").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
  // A new file gets the usual permissions of the user's files, not mkstemp's private ones.
  mode_t mask = ::umask(022);
  ASSERT_EQ(files::replaceFile(dir.file("NEW.TRE"), "x\n"), 0);
  ::umask(mask);
  EXPECT_EQ(modeOf(dir.file("NEW.TRE")), 0644u);
  // Nothing of the temporary files is left behind.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) entries += e.exists() ? 1 : 0;
  EXPECT_EQ(entries, 2);
}

TEST(ReplaceFile, ReplacesTheTargetOfASymbolicLinkAndKeepsTheLink) {
  test::TempDir dir;
  fs::create_directory(dir.file("shared"));
  dir.write("shared/RUNOPT.DEF", "old\n");
  // A relative link to a link to the shared file.
  fs::create_symlink("shared/RUNOPT.DEF", dir.file("middle"));
  fs::create_symlink("middle", dir.file("RUNOPT.DEF"));
  ASSERT_EQ(files::replaceFile(dir.file("RUNOPT.DEF"), "new\n"), 0);
  EXPECT_TRUE(fs::is_symlink(dir.file("RUNOPT.DEF")));
  EXPECT_TRUE(fs::is_symlink(dir.file("middle")));
  EXPECT_EQ(dir.read("shared/RUNOPT.DEF"), "new\n");

  // A link to a file not yet there makes that file.
  fs::create_symlink(dir.file("shared/ECON.DEF"), dir.file("ECON.DEF"));
  ASSERT_EQ(files::replaceFile(dir.file("ECON.DEF"), "econ\n"), 0);
  EXPECT_TRUE(fs::is_symlink(dir.file("ECON.DEF")));
  EXPECT_EQ(dir.read("shared/ECON.DEF"), "econ\n");

  // A loop of links is an error, not a hang.
  fs::create_symlink("loop2", dir.file("loop1"));
  fs::create_symlink("loop1", dir.file("loop2"));
  EXPECT_EQ(files::replaceFile(dir.file("loop1"), "x"), ELOOP);
}

TEST(ReplaceFile, NamesThatCannotBeReplacedGiveTheSystemsErrorAndWhetherTheWriteFailed) {
  test::TempDir dir;
  fs::create_directory(dir.file("SUB"));
  bool writing = true;
  EXPECT_EQ(files::replaceFile(dir.file("SUB"), "x", writing), EISDIR);
  EXPECT_FALSE(writing);
  EXPECT_EQ(files::replaceFile(dir.file("nodir/X.TRE"), "x", writing), ENOENT);
  EXPECT_FALSE(writing);
  // A NUL byte would cut the name short and write some other file.
  EXPECT_EQ(files::replaceFile(dir.file(std::string("A\0B", 3)), "x", writing), EINVAL);
  EXPECT_FALSE(dir.has("A"));
  // A device is written, never renamed over: the full disk fails at the write.
  EXPECT_EQ(files::replaceFile("/dev/full", "x", writing), ENOSPC);
  EXPECT_TRUE(writing);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(files::reason(ENOSPC), "No space left on device");
}

// The folder and file modes are set so that a user other than the owner (nobody, when the
// tests run as root) or the owner himself (otherwise) meets the case.
TEST(ReplaceFile, RefusesAFileTheUserMayNotWriteEvenInAWritableFolder) {
  test::TempDir dir;
  const std::string f = dir.file("RUNOPT.DEF");
  dir.write("RUNOPT.DEF", "old\n");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(f.c_str(), 0444), 0);
  int result = test::asPlainUser([&] { return files::replaceFile(f, "new\n"); });
  if (result == -1) GTEST_SKIP() << "no user other than root to run as";
  EXPECT_EQ(result, EACCES);
  EXPECT_EQ(dir.read("RUNOPT.DEF"), "old\n");
  EXPECT_EQ(modeOf(f), 0444u);
}

TEST(ReplaceFile, RewritesAWritableFileInPlaceWhenItsFolderTakesNoNewFiles) {
  test::TempDir dir;
  const std::string f = dir.file("RUNOPT.DEF");
  dir.write("RUNOPT.DEF", "a longer old content\n");
  ASSERT_EQ(::chmod(f.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  int result = test::asPlainUser([&] { return files::replaceFile(f, "new\n"); });
  ::chmod(dir.path().c_str(), 0700);
  if (result == -1) GTEST_SKIP() << "no user other than root to run as";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(dir.read("RUNOPT.DEF"), "new\n");
  EXPECT_EQ(modeOf(f), 0666u);
}

ino_t inodeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

// A file that holds the bytes already keeps its inode (the replacement makes a new one);
// any other difference, one byte more or less included, replaces it.
TEST(ReplaceFileUnlessSame, LeavesAFileThatHoldsTheBytesAlreadyAndReplacesAnyOther) {
  test::TempDir dir;
  struct Case {
    std::string old, content;
    bool kept;
  };
  const Case cases[] = {
      {"      5     10\n 5\n", "      5     10\n 5\n", true},
      {"", "", true},
      {"      5     10\n 5\n", "      5     10\n 5", false},
      {"      5     10\n 5", "      5     10\n 5\n", false},
      {"      5     10\n 5\n", "      4     10\n 5\n", false},
      {"abc", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("old \"" + c.old + "\", new \"" + c.content + "\"");
    dir.write("RUNOPT.DEF", c.old);
    // A second name holds the old inode, so a new file cannot be given the same number.
    fs::remove(dir.file("OLD"));
    fs::create_hard_link(dir.file("RUNOPT.DEF"), dir.file("OLD"));
    ASSERT_EQ(files::replaceFileUnlessSame(dir.file("RUNOPT.DEF"), c.content), 0);
    EXPECT_EQ(dir.read("RUNOPT.DEF"), c.content);
    EXPECT_EQ(inodeOf(dir.file("RUNOPT.DEF")) == inodeOf(dir.file("OLD")), c.kept);
  }
}

// Through a link the target is compared; a file the user may not write is refused even when
// it holds the bytes, as a replacement refuses it.
TEST(ReplaceFileUnlessSame, ComparesALinksTargetAndRefusesWhatMayNotBeWritten) {
  test::TempDir dir;
  fs::create_directory(dir.file("shared"));
  dir.write("shared/RUNOPT.DEF", "same\n");
  fs::create_symlink("shared/RUNOPT.DEF", dir.file("RUNOPT.DEF"));
  const ino_t before = inodeOf(dir.file("shared/RUNOPT.DEF"));
  ASSERT_EQ(files::replaceFileUnlessSame(dir.file("RUNOPT.DEF"), "same\n"), 0);
  EXPECT_EQ(inodeOf(dir.file("shared/RUNOPT.DEF")), before);
  ASSERT_EQ(files::replaceFileUnlessSame(dir.file("RUNOPT.DEF"), "changed\n"), 0);
  EXPECT_TRUE(fs::is_symlink(dir.file("RUNOPT.DEF")));
  EXPECT_EQ(dir.read("shared/RUNOPT.DEF"), "changed\n");
  if (::geteuid() == 0) return;  // root may write any file
  ASSERT_EQ(::chmod(dir.file("shared/RUNOPT.DEF").c_str(), 0444), 0);
  EXPECT_EQ(files::replaceFileUnlessSame(dir.file("RUNOPT.DEF"), "changed\n"), EACCES);
}

// A text file's records as a stream's getline gives them, a carriage return before the line
// end dropped, whatever its size against the size it had when opened.
TEST(TextFile, GivesEachRecordWithoutItsLineEnd) {
  test::TempDir dir;
  const std::string big(70000, 'b');
  struct Case {
    std::string bytes;
    std::vector<std::string> records;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\n\nb\n", {"a", "", "", "b"}},
      {"\r\n\r", {"", ""}},
      {"x\r\r\ny\n", {"x\r", "y"}},
      {std::string("n\0l\n", 4), {std::string("n\0l", 3)}},
      {big + "\n" + big, {big, big}},
  };
  for (const Case& c : cases) {
    dir.write("T", c.bytes);
    files::TextFile f;
    ASSERT_TRUE(f.open(dir.file("T")));
    std::vector<std::string> got;
    for (std::string line; f.next(line);) {
      got.push_back(line);
      EXPECT_EQ(f.lineNumber(), static_cast<int>(got.size()));
    }
    EXPECT_EQ(got, c.records) << c.bytes.size() << " bytes";
    f.close();
    std::string line;
    EXPECT_FALSE(f.next(line));
  }
}

// A name that is no regular file is refused at once, a named pipe without waiting for a
// writer.
TEST(TextFile, RefusesWhatIsNoRegularFile) {
  test::TempDir dir;
  fs::create_directory(dir.file("D"));
  ASSERT_EQ(::mkfifo(dir.file("P").c_str(), 0600), 0);
  struct Case {
    std::string path;
    int status;
    bool notRegular;
  } cases[] = {
      {dir.file("D"), EISDIR, true},
      {dir.file("P"), ENOENT, true},
      {"/dev/null", ENOENT, true},
      {dir.file("missing"), ENOENT, false},
      {dir.file("T") + std::string(1, '\0'), ENOENT, false},
  };
  for (const Case& c : cases) {
    files::TextFile f;
    EXPECT_FALSE(f.open(c.path)) << c.path;
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.status(), c.status) << c.path;
    EXPECT_EQ(f.notRegular(), c.notRegular) << c.path;
  }
}

}  // namespace
}  // namespace varno
