// The output layer's line control on the printer and on the screen.
#include "platform/output.h"

#include <gtest/gtest.h>

#include <sstream>

#include "test_support.h"

namespace varno {
namespace {

TEST(Output, PrinterGetsTheExactControlBytesOfEachRecord) {
  test::TempDir dir;
  std::ostringstream scr;
  {
    Output out(scr, false);
    ASSERT_EQ(out.connectPrinter(dir.file("LPT1")), 0);
    out.printer(" A");
    out.printer("0B");
    out.printer("1C");
    out.printer("+D");
    out.printer("XE");  // any other character acts like a blank
    out.printer("");
  }
  EXPECT_EQ(test::readFile(dir.file("LPT1")), "\r\nA\r\n\r\nB\r\n\f\b \rC\rD\r\nE\r\n");
  EXPECT_EQ(scr.str(), "");
}

TEST(Output, ScreenGetsNewlinesAndANewPageIsAPlainNewLine) {
  std::ostringstream scr;
  Output out(scr, false);
  out.screen(" A");
  out.screen("0B");
  out.screen("1C");
  out.screen("+D");
  out.flush();
  EXPECT_EQ(scr.str(), "\nA\n\nB\nC\rD");
}

TEST(Output, PrinterFileIsAppendedToSoEarlierPrintoutsAreKept) {
  test::TempDir dir;
  dir.write("LPT1", "old");
  std::ostringstream scr;
  {
    Output out(scr, false);
    ASSERT_EQ(out.connectPrinter(dir.file("LPT1")), 0);
    out.printer(" new");
  }
  EXPECT_EQ(test::readFile(dir.file("LPT1")), "old\r\nnew");
}

TEST(Output, ClearingTheScreenUsesEscapesOnlyOnATerminal) {
  std::ostringstream pipe, term;
  Output p(pipe, false), t(term, true);
  p.clearScreen();
  t.clearScreen();
  p.flush();
  t.flush();
  EXPECT_EQ(pipe.str(), "\f");
  EXPECT_EQ(term.str(), "\x1b[2J\x1b[H");
}

TEST(Output, AFailedPrinterWriteIsToldOnceAndLaterRecordsGoToTheScreenOnly) {
  std::ostringstream scr;
  Output out(scr, false);
  ASSERT_EQ(out.connectPrinter("/dev/full"), 0);
  EXPECT_EQ(out.printerLoss(), "");
  out.both(" A", true);
  out.flush();  // the buffered record reaches the device here, and fails
  out.both(" B", true);
  out.flush();
  EXPECT_EQ(scr.str(),
            "\nA\nERROR WRITING TO THE PRINTER \"/dev/full\": No space left on device."
            "\nPrinter output stops here; the run goes on with the screen only.\nB");
  EXPECT_FALSE(out.printerConnected());
  EXPECT_EQ(out.printerLoss(), "printer \"/dev/full\": No space left on device");
}

TEST(Output, APrinterThatCannotBeOpenedReportsTheSystemError) {
  std::ostringstream scr;
  Output out(scr, false);
  EXPECT_NE(out.connectPrinter("/nonexistent-folder/LPT1"), 0);
  EXPECT_FALSE(out.printerConnected());
}

}  // namespace
}  // namespace varno
