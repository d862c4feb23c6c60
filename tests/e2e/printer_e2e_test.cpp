// The real program with printers that fail: a full disk, a print command that delivers, one
// that ends at once or with an error, and a named pipe that nobody reads. Every loss is told
// on the screen when it happens and again at the end, and the run ends with status 1.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

// Banner, no cautions; options: interval 5, cycle 12, 2 cycles, printer on; Z, the
// top-of-page note, no run comments, no species list; the red pine plantation, not listed;
// ENTER for every pause and N to every question; the end menu's 3 ends the run.
std::string projectionKeys() {
  std::string k = "\nn\na\n5\nb\n12\nc\n2\nd\n0\ne\n0\ng\n1\nh\n1\ni\n0\nz\n\nn\nn\n";
  k += "REDPINE.TRE\nn\n";
  k += "\n\n\n\n";    // initial report, volume page, volume note, the driver's pause
  k += "\n\nn\n";     // first cycle: report, volume page, no ingrowth
  k += "\n\nn\nn\n";  // second cycle, no ingrowth, no change of options
  k += "\n3\n\n\n";   // end of stand, end menu 3, summary and farewell pauses
  return k;
}

const char kNormalEnd[] = "\nVARNO HAS ENDED NORMALLY.\n";

TEST(PrinterE2E, AFullDiskIsToldAtOnceTheRunGoesOnAndEndsWithStatusOne) {
  E2E e;
  RunResult r = e.run(projectionKeys(), {"--printer", "/dev/full"});
  ASSERT_EQ(r.status, 1) << r.screen;
  const std::string told =
      "\nERROR WRITING TO THE PRINTER \"/dev/full\": No space left on device."
      "\nPrinter output stops here; the run goes on with the screen only.";
  EXPECT_EQ(count(r.screen, told), 1);
  // Told before the next question: the one after the banner went to the printer.
  EXPECT_LT(r.screen.find(told), r.screen.find("Do you want to see the list of species"));
  // The run went on to its end on the screen.
  EXPECT_NE(r.screen.find("Projection for cycle  2 finished."), std::string::npos);
  EXPECT_NE(r.screen.find(std::string(kNormalEnd) +
                          "PRINTER OUTPUT WAS LOST: printer \"/dev/full\": No space left on "
                          "device.\n"),
            std::string::npos);
}

TEST(PrinterE2E, APrintCommandGetsExactlyWhatAPrinterFileGets) {
  E2E file;
  RunResult plain = file.run(projectionKeys());
  ASSERT_EQ(plain.status, 0);
  ASSERT_GT(plain.printer.size(), 10000u);  // more than one buffer of printout

  E2E piped;
  RunResult r = piped.run(projectionKeys(), {"--printer", "|cat > PRN.TXT"});
  ASSERT_EQ(r.status, 0) << r.screen;
  EXPECT_EQ(piped.dir.read("PRN.TXT"), plain.printer);
  EXPECT_EQ(r.screen, plain.screen);
}

// A command that ends without reading is found by the first write after its end, or at the
// end of the run by the output it left in the pipe (whether it ended before or after); one that
// reads everything and fails is found by its exit status.
TEST(PrinterE2E, APrintCommandThatEndsEarlyOrFailsIsToldWithoutAHangOrACrash) {
  struct Case {
    const char* command;
    const char* reason;
  };
  const Case cases[] = {
      {"|true", "the printer command ended before it had read all the output"},
      // Still running when the run ends, it then exits with status 0 without having read a
      // byte: the printout (more than 10000 bytes, less than a pipe's 64 KiB) is left unread.
      {"|sleep 1", "the printer command ended before it had read all the output"},
      {"|cat > /dev/null; exit 3", "the printer command ended with status 3"},
      // The shell cannot make the file and ends before running cat.
      {"|cat > /nonexistent-folder/PRN",
       "the printer command ended with status 2 before it had read all the output"},
      // The shell finds no such command: status 127.
      {"|no-such-print-command",
       "the printer command ended with status 127 before it had read all the output"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.command);
    E2E e;
    auto t0 = std::chrono::steady_clock::now();
    RunResult r = e.run(projectionKeys(), {"--printer", k.command});
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(secs, 5.0);
    ASSERT_EQ(r.status, 1) << r.screen;
    const std::string name = std::string("\"") + k.command + "\": " + k.reason + ".";
    EXPECT_EQ(count(r.screen, "ERROR WRITING TO THE PRINTER " + name), 1);
    EXPECT_NE(r.screen.find(std::string(kNormalEnd) + "PRINTER OUTPUT WAS LOST: printer " + name),
              std::string::npos);
  }
}

// Printing off: the command gets an empty printout, and its refusal of it loses nothing.
TEST(PrinterE2E, APrintCommandThatWasSentNothingLosesNothing) {
  E2E e;
  // The banner, no cautions, option J set to 1 ends the run.
  RunResult r = e.run("\nn\nj\n1\n\n", {"--printer", "|exit 1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.screen.find("PRINTER"), std::string::npos);
}

TEST(PrinterE2E, ANamedPipeWithoutAReaderStopsTheStartAtOnce) {
  E2E e;
  ASSERT_EQ(::mkfifo(e.dir.file("PIPE").c_str(), 0600), 0);
  auto t0 = std::chrono::steady_clock::now();
  RunResult r = e.run(projectionKeys(), {"--printer", "PIPE"});
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(secs, 5.0);
  EXPECT_EQ(r.status, 1);
  // ENXIO, 6: no reader.
  EXPECT_NE(r.screen.find("\nERROR OPENING \"PIPE\".  IOSTAT=    6.  PROGRAM ENDS.\n"
                          "No program is reading the named pipe \"PIPE\": start its reader "
                          "first.\n"),
            std::string::npos)
      << r.screen;
}

}  // namespace
}  // namespace varno::test
