// The real program at the edges of the system: a file-size limit (ulimit -f) that a write
// runs into, and data files that are named pipes, which would block an open for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

// Runs varno in the folder under a file-size limit of blocks (of 512 bytes, as the shell
// counts them); the screen and the status go through a pipe, which the limit does not cut.
RunResult runLimited(E2E& e, const std::string& keys, int blocks) {
  e.dir.write(".keys", keys);
  const std::string cmd = "cd '" + e.dir.path() + "' && ( ulimit -f " + std::to_string(blocks) +
                          "; timeout -k 2 20 '" + VARNO_EXE +
                          "' < .keys; echo \"#status $?\" ) 2>&1 | cat > .screen";
  RunResult r;
  if (std::system(cmd.c_str()) != 0) return r;
  r.screen = e.dir.read(".screen");
  const std::size_t at = r.screen.rfind("#status ");
  if (at == std::string::npos) return r;
  r.status = std::atoi(r.screen.c_str() + at + 8);
  r.screen.erase(at);
  r.printer = e.dir.read("LPT1");
  return r;
}

// The temporary files a replacement write makes, left in the folder.
int leftTemporaries(E2E& e) {
  int n = 0;
  for (const auto& f : std::filesystem::directory_iterator(e.dir.path()))
    if (f.path().filename().string().rfind(".varno-", 0) == 0) ++n;
  return n;
}

// Under a limit of nothing, leaving the run options cannot rewrite RUNOPT.DEF: the system's
// reason, status 1, no temporary file, and the old file as it was.
TEST(LimitsE2E, AFileSizeLimitFailsTheRunOptionsWriteWithItsReason) {
  E2E e;
  const std::string before = e.dir.read("RUNOPT.DEF");
  RunResult r = runLimited(e, "\nn\nz\n", 0);
  EXPECT_EQ(r.status, 1) << r.screen;
  EXPECT_NE(r.screen.find("\nCannot write \"RUNOPT.DEF\" (status 27: File too large).  Program "
                          "ends.\n"),
            std::string::npos)
      << r.screen;
  EXPECT_EQ(leftTemporaries(e), 0);
  EXPECT_EQ(e.dir.read("RUNOPT.DEF"), before);
}

// A printer file that reaches the limit (8 blocks, 4096 bytes) is lost like one on a full
// disk: told at once, the run goes on to its end and ends with status 1.
TEST(LimitsE2E, APrinterFileThatReachesTheLimitIsLostAndTheRunEndsWithStatusOne) {
  E2E e;
  // One cycle, printing on; ENTER for every page (a question takes the extra ones as
  // refused answers), no ingrowth, no option change; end menu 3.
  std::string k = "\nn\nc\n1\nd\n0\ne\n0\ng\n1\nz\n\nn\nn\nREDPINE.TRE\nn\n";
  k += std::string(40, '\n') + "n\nn\n\n\n\n3\n\n\n\n";
  RunResult r = runLimited(e, k, 8);
  EXPECT_EQ(r.status, 1) << r.screen;
  EXPECT_NE(r.screen.find("\nERROR WRITING TO THE PRINTER \"LPT1\": File too large.\n"),
            std::string::npos)
      << r.screen;
  EXPECT_NE(r.screen.find("\nVARNO HAS ENDED NORMALLY.\nPRINTER OUTPUT WAS LOST: printer "
                          "\"LPT1\": File too large.\n"),
            std::string::npos);
  EXPECT_EQ(r.printer.size(), 4096u);
  EXPECT_EQ(leftTemporaries(e), 0);
}

// A tree list larger than the limit (2 blocks) is not written: the error and the question
// again; an empty answer goes back to the end menu.
TEST(LimitsE2E, ATreeListPastTheLimitIsAskedForAgainAndLeavesNoTemporaryFile) {
  E2E e;
  // No cycles, no printing; ENTER for every page; end menu 1: refused, then no name; 3 ends.
  std::string k = "\nn\nc\n0\nd\n0\ne\n0\ng\n0\nz\nn\nREDPINE.TRE\nn\n";
  k += std::string(40, '\n') + "1\nOUT.TRE\n\n3\n\n\n\n";
  RunResult r = runLimited(e, k, 2);
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_NE(r.screen.find("\nERROR WRITING \"OUT.TRE\".  IOSTAT=   27.  File too large.\n\n"
                          "Type a file name for the tree list & press <ENTER>:  \nTree list not "
                          "written."),
            std::string::npos)
      << r.screen;
  EXPECT_FALSE(e.dir.has("OUT.TRE"));
  EXPECT_EQ(leftTemporaries(e), 0);
}

// A named pipe in place of a data file is refused at once with the missing file's message and
// the reason; the run would otherwise wait for a writer for ever.
TEST(LimitsE2E, ANamedPipeInPlaceOfADataFileIsRefusedAtOnce) {
  struct Case {
    const char* file;
    const char* keys;  // to the point the file is read
    const char* told;
  };
  const Case cases[] = {
      {"LSVARNO.DAT", "\n", "\nERROR OPENING \"LSVARNO.DAT\".  IOSTAT=    2.  PROGRAM ENDS.\n"},
      {"RUNOPT.DEF", "\nn\n", "\nCannot find \"RUNOPT.DEF\".  Program ends.\n"},
      {"ECON.DEF", "\nn\ne\n1\nz\nn\nREDPINE.TRE\nn\n",
       "\nCannot find \"ECON.DEF\".  Program ends.\n"},
  };
  for (const Case& k : cases) {
    E2E e;
    std::filesystem::remove(e.dir.file(k.file));
    ASSERT_EQ(::mkfifo(e.dir.file(k.file).c_str(), 0600), 0);
    RunResult r = e.run(k.keys, {}, 2);  // a run that waits is ended and reads -1
    EXPECT_EQ(r.status, 1) << k.file << r.screen;
    EXPECT_NE(r.screen.find(std::string(k.told) + "\"" + k.file + "\" is not a regular file.\n"),
              std::string::npos)
        << k.file << r.screen;
  }
}

}  // namespace
}  // namespace varno::test
