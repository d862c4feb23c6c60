// The real program as a forester uses it every day: the command line, the note after a stop,
// and a session recorded with --record and replayed from the record.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

TEST(EverydayE2E, HelpListsEveryOption) {
  E2E e;
  RunResult r = e.run("", {"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* opt : {"--printer PATH", "--record FILE", "--init", "--help", "--version"})
    EXPECT_NE(r.screen.find(opt), std::string::npos) << opt;
}

TEST(EverydayE2E, ABadCommandLineGivesTheUsageAndStatus64) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"}, {"--printer"},    {"--record"}, {"--printer="},
      {"--record="},    {"--record", ""}, {"LPT1"},     {"--init", "--x"}};
  for (const auto& args : bad) {
    E2E e(std::vector<std::string>{});
    RunResult r = e.run("", args);
    EXPECT_EQ(r.status, 64) << args[0];
    EXPECT_NE(r.errors.find("Usage: varno [--printer PATH] [--record FILE]"), std::string::npos)
        << args[0];
    EXPECT_EQ(r.screen, "") << args[0];
  }
}

TEST(EverydayE2E, ARunWithItsDataFilesHasNoNote) {
  // A stop for a bad tree list is not about the delivered files.
  E2E e;
  e.dir.write("BAD.TRE", "garbage\n");
  RunResult r = e.run("\nn\nz\nn\nBAD.TRE\n");
  EXPECT_EQ(r.screen.find("The delivered data files are in"), std::string::npos);
}

// Banner, no cautions; options: one cycle, no management or economics, the printer on, no
// diameter classes; Z, the top-of-page note, no run comments, no species list; the listing of
// drive C, a name that is not there, then the red pine plantation not listed and its cycle
// with ENTER at every pause, N to every question and 3 at the end menu (then the summary).
const char kSession[] =
    "\nn\nc\n1\nd\n0\ne\n0\ng\n1\ni\n0\nz\n\nn\nn\nD\nC\nNOSUCH.TRE\n\nREDPINE.TRE\nn\n"
    "\n\n\n\n\n\nn\nn\n\n3\n\n\n";

TEST(EverydayE2E, AReplayedRecordGivesTheRecordedScreenByteForByte) {
  // The whole session, and the same session cut short (the keyboard closed halfway).
  const std::string whole = kSession;
  for (const std::string& keys : {whole, whole.substr(0, whole.find("REDPINE"))}) {
    E2E recorded;
    E2E replayed;
    RunResult first = recorded.run(keys, {"--record", "session.rec"});
    ASSERT_NE(first.status, -1);
    EXPECT_EQ(first.status, keys == whole ? 0 : 2);
    std::string rec = recorded.dir.read("session.rec");
    // The record is the session's lines as typed.
    EXPECT_EQ(rec, keys);
    // The same folder again: the same files, the record among them.
    replayed.dir.write("session.rec", rec);
    RunResult second = replayed.run(rec);
    EXPECT_EQ(second.status, first.status);
    EXPECT_EQ(second.screen, first.screen);
    EXPECT_EQ(second.printer, first.printer);
    EXPECT_NE(first.screen.find("session .rec"), std::string::npos) << "listing";
  }
}

TEST(EverydayE2E, RecordingIntoTheReplayedFileIsRefused) {
  // The harness reads the keyboard from .keys: recording into it would never reach its end.
  E2E e;
  RunResult r = e.run("\nn\n", {"--record", ".keys"}, 5);
  EXPECT_EQ(r.status, 64);
  EXPECT_NE(r.errors.find("varno: the record file '.keys' is the keyboard input"),
            std::string::npos);
  EXPECT_EQ(e.dir.read(".keys"), "\nn\n");
}

}  // namespace
}  // namespace varno::test
