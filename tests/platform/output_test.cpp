// The output layer's line control on the printer and on the screen.
#include "platform/output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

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

// Records of every line-control character and of lengths around the room left in a small
// buffer and around 1 KB, where a file buffer writes a piece straight out.
std::vector<std::string> mixedRecords() {
  std::vector<std::string> recs;
  std::mt19937 gen(19);
  std::uniform_int_distribution<int> len(0, 90), control(0, 4), big(0, 30);
  const char controls[] = {' ', '0', '1', '+', 'X'};
  for (int k = 0; k < 3000; ++k) {
    int n = len(gen);
    if (big(gen) == 0) n = 1020 + len(gen) % 8;  // 1 KB and either side of it
    std::string rec(static_cast<std::size_t>(n), static_cast<char>('a' + k % 26));
    if (n > 0) rec[0] = controls[control(gen)];
    recs.push_back(rec);
  }
  return recs;
}

// The screen reaches a file at the same moments as when each record was given to the file's
// buffer piece by piece: the file holds as many bytes after every record on both sides.
TEST(Output, TheScreenIsWrittenOutAtTheMomentsTheStreamWritesItself) {
  test::TempDir dir;
  for (std::size_t room : {std::size_t{40}, std::size_t{200}, std::size_t{4096}}) {
    std::vector<char> bufA(room), bufB(room);
    std::ofstream a, b;
    a.rdbuf()->pubsetbuf(bufA.data(), static_cast<std::streamsize>(room));
    b.rdbuf()->pubsetbuf(bufB.data(), static_cast<std::streamsize>(room));
    a.open(dir.file("layer"), std::ios::binary | std::ios::trunc);
    b.open(dir.file("plain"), std::ios::binary | std::ios::trunc);
    Output out(a, false);
    std::streambuf& plain = *b.rdbuf();
    for (const std::string& rec : mixedRecords()) {
      out.screen(rec);
      // The stream's own calls: the control bytes, then the rest of the record.
      const char cc = rec.empty() ? ' ' : rec[0];
      if (cc == '0') {
        plain.sputn("\n\n", 2);
      } else {
        plain.sputc(cc == '+' ? '\r' : '\n');
      }
      if (rec.size() > 1) plain.sputn(rec.data() + 1, static_cast<std::streamsize>(rec.size() - 1));
      ASSERT_EQ(std::filesystem::file_size(dir.file("layer")),
                std::filesystem::file_size(dir.file("plain")))
          << "room " << room << ", record of " << rec.size();
    }
    out.flush();
    b.flush();
    EXPECT_EQ(test::readFile(dir.file("layer")), test::readFile(dir.file("plain")));
  }
}

// The printer's buffer is written out once 64 KB are kept in it, counting the control bytes
// and the text of a record each: the file grows at the same records as that rule says.
TEST(Output, ThePrinterIsWrittenOutWhenSixtyFourKilobytesAreKept) {
  test::TempDir dir;
  std::ostringstream scr;
  Output out(scr, false);
  ASSERT_EQ(out.connectPrinter(dir.file("LPT1")), 0);
  std::string kept, written;
  auto keep = [&](std::string_view piece) {
    kept += piece;
    if (kept.size() >= 65536) {
      written += kept;
      kept.clear();
    }
  };
  // 1024 records of 64 bytes fill the buffer exactly with a record's text; 1023 more and one
  // of 62 leave room for just a record's control bytes; then records of every kind.
  std::vector<std::string> recs(1024, " " + std::string(62, 'T'));
  recs.insert(recs.end(), 1023, "0" + std::string(60, 'C'));
  recs.push_back(" " + std::string(60, 'E'));
  recs.push_back(" AFTER");
  const std::vector<std::string> mixed = mixedRecords();
  recs.insert(recs.end(), mixed.begin(), mixed.end());
  for (const std::string& rec : recs) {
    out.printer(rec);
    const char cc = rec.empty() ? ' ' : rec[0];
    keep(cc == '0' ? "\r\n\r\n" : cc == '1' ? "\r\n\f\b \r" : cc == '+' ? "\r" : "\r\n");
    if (!rec.empty()) keep(std::string_view(rec).substr(1));
    ASSERT_EQ(std::filesystem::file_size(dir.file("LPT1")), written.size());
  }
  out.flush();
  EXPECT_EQ(test::readFile(dir.file("LPT1")), written + kept);
}

// The last two screen records are kept as given, line-control character and all, whether
// the screen goes anywhere or not.
TEST(Output, TheLastTwoScreenRecordsAreKeptAsGiven) {
  std::ostringstream scr;
  std::ostream nowhere(nullptr);
  const std::string longRec = "0" + std::string(5000, 'L');
  for (std::ostream* s : {static_cast<std::ostream*>(&scr), &nowhere}) {
    Output out(*s, false);
    EXPECT_EQ(out.lastScreenRecord(), "");
    out.screen(" WARNING: THE TREE LIST IS FULL.");
    out.screen("+Action?");
    EXPECT_EQ(out.previousScreenRecord(), " WARNING: THE TREE LIST IS FULL.");
    EXPECT_EQ(out.lastScreenRecord(), "+Action?");
    out.screen(longRec);
    out.screen("");
    EXPECT_EQ(out.previousScreenRecord(), longRec);
    EXPECT_EQ(out.lastScreenRecord(), "");
    out.screen("1X");
    EXPECT_EQ(out.previousScreenRecord(), "");
    EXPECT_EQ(out.lastScreenRecord(), "1X");
  }
}

// The last two records stay as given while the screen's buffer fills, is written out, moves
// (a string stream grows) or is flushed, whichever way each record reached it.
TEST(Output, TheLastTwoScreenRecordsSurviveTheBufferBeingWrittenOut) {
  test::TempDir dir;
  const std::vector<std::string> recs = mixedRecords();
  for (std::size_t room : {std::size_t{0}, std::size_t{40}, std::size_t{200}, std::size_t{4096}}) {
    std::vector<char> buf(room);
    std::ofstream file;
    std::ostringstream grows;
    std::ostream* s = &grows;
    if (room > 0) {
      file.rdbuf()->pubsetbuf(buf.data(), static_cast<std::streamsize>(room));
      file.open(dir.file("screen"), std::ios::binary | std::ios::trunc);
      s = &file;
    }
    Output out(*s, false);
    for (std::size_t k = 0; k < recs.size(); ++k) {
      out.screen(recs[k]);
      // Now and then the other ways the screen is written to.
      if (k % 97 == 5) out.flush();
      if (k % 89 == 7) out.screenEndLine();
      if (k % 83 == 11) out.clearScreen();
      ASSERT_EQ(out.lastScreenRecord(), recs[k]) << "room " << room << ", record " << k;
      if (k > 0) {
        ASSERT_EQ(out.previousScreenRecord(), recs[k - 1]) << "room " << room << ", record " << k;
      }
    }
  }
}

}  // namespace
}  // namespace varno
