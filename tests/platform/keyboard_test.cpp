// The keyboard and its record of the lines read.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <ext/stdio_filebuf.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/stop.h"
#include "test_support.h"

namespace varno::test {
namespace {

TEST(KeyboardRecord, EveryLineReadIsAppendedAsTheProgramTookIt) {
  TempDir t;
  t.write("session.rec", "earlier\n");
  std::ostringstream scr;
  Output out(scr, false);
  // DOS line ends and a last line without its line end.
  std::istringstream in("ASPEN.TRE\r\n\ny\n  3.5 \nlast");
  Keyboard kbd(in, out);
  std::ofstream rec(t.file("session.rec"), std::ios::app);
  kbd.recordTo(&rec);
  EXPECT_EQ(kbd.readLine(), "ASPEN.TRE");
  // Written out at once: a session stopped here keeps the line.
  EXPECT_EQ(t.read("session.rec"), "earlier\nASPEN.TRE\n");
  EXPECT_EQ(kbd.readLine(), "");
  EXPECT_EQ(kbd.readLine(), "y");
  EXPECT_EQ(kbd.readLine(), "  3.5 ");
  EXPECT_EQ(kbd.readLine(), "last");
  try {
    kbd.readLine();
    ADD_FAILURE() << "no stop at the end of input";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 2);
  }
  EXPECT_EQ(t.read("session.rec"), "earlier\nASPEN.TRE\n\ny\n  3.5 \nlast\n");
  EXPECT_EQ(scr.str(), "");
}

TEST(KeyboardRecord, ARecordThatCannotBeWrittenStopsRecordingAndSaysSoOnce) {
  std::ostringstream scr;
  Output out(scr, false);
  std::istringstream in("a\nb\n");
  Keyboard kbd(in, out);
  std::ofstream full("/dev/full");
  ASSERT_TRUE(full.is_open());
  kbd.recordTo(&full);
  EXPECT_EQ(kbd.readLine(), "a");
  EXPECT_EQ(kbd.readLine(), "b");
  out.flush();
  EXPECT_EQ(scr.str(), "\nThe keyboard record cannot be written; recording stops here.");
}

// A screen that notes how often it was written out and what it showed by then.
class WatchedScreen : public std::stringbuf {
 public:
  std::atomic<int> syncs{0};
  std::string shownAtLastSync;

 protected:
  int sync() override {
    shownAtLastSync = str();
    ++syncs;
    return 0;
  }
};

// The keyboard on the read end of a pipe, as the program reads a keyboard or a piped file.
struct PipeKeyboard {
  int fds[2] = {-1, -1};
  WatchedScreen screenBuf;
  std::ostream scr{&screenBuf};
  Output out{scr, false};
  std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> inBuf;
  std::unique_ptr<std::istream> in;
  std::unique_ptr<Keyboard> kbd;

  PipeKeyboard() {
    EXPECT_EQ(::pipe(fds), 0);
    inBuf = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fds[0], std::ios::in, 4096);
    in = std::make_unique<std::istream>(inBuf.get());
    kbd = std::make_unique<Keyboard>(*in, out);
  }
  ~PipeKeyboard() {
    if (fds[1] >= 0) ::close(fds[1]);
  }
  void type(std::string_view s) const {
    EXPECT_EQ(::write(fds[1], s.data(), s.size()), static_cast<ssize_t>(s.size()));
  }
  void endInput() {
    ::close(fds[1]);
    fds[1] = -1;
  }
};

// A question shows before the keyboard waits for its answer: the answer is only typed once
// the question is on the screen (after two seconds without it, the test types it anyway and
// fails rather than hang).
TEST(KeyboardFlush, TheQuestionIsOnTheScreenBeforeTheReadWaits) {
  PipeKeyboard k;
  k.out.screen(" Do you wish to continue?");
  bool shownInTime = false;
  std::thread typist([&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (k.screenBuf.syncs == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    shownInTime = k.screenBuf.syncs > 0;
    k.type("yes\n");
  });
  EXPECT_EQ(k.kbd->readLine(), "yes");
  typist.join();
  EXPECT_TRUE(shownInTime);
  EXPECT_EQ(k.screenBuf.shownAtLastSync, "\nDo you wish to continue?");
}

// Answers already given (typed ahead, or a file of answers) are taken without writing the
// screen out at every question; a line only half given waits, after the screen is written
// out, for the rest; a last line without its line end is a line; then the input ends.
TEST(KeyboardFlush, AnswersGivenAheadAreTakenWithoutWritingTheScreenOutEachTime) {
  PipeKeyboard k;
  k.type("a\r\n\nb\nha");
  EXPECT_EQ(k.kbd->readLine(), "a");
  EXPECT_EQ(k.kbd->readLine(), "");
  k.out.screen(" Next?");
  EXPECT_EQ(k.kbd->readLine(), "b");
  EXPECT_EQ(k.screenBuf.syncs, 0);
  // "ha" is there without its line end: the read waits for the rest, the screen written out.
  std::thread typist([&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (k.screenBuf.syncs == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    k.type("lf\nlast");
    k.endInput();
  });
  EXPECT_EQ(k.kbd->readLine(), "half");
  typist.join();
  EXPECT_EQ(k.screenBuf.syncs, 1);
  EXPECT_EQ(k.screenBuf.shownAtLastSync, "\nNext?");
  EXPECT_EQ(k.kbd->readLine(), "last");
  try {
    k.kbd->readLine();
    ADD_FAILURE() << "no stop at the end of input";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 2);
  }
  EXPECT_EQ(k.kbd->linesRead(), 5);
}

// With the answers there already, the printer is tried with its first output (so that one
// that takes nothing is told at once) and after that written out in pieces, not at each read.
TEST(KeyboardFlush, APrinterIsTriedAtOnceThenWrittenOutInPiecesWhileAnswersAreThere) {
  TempDir t;
  std::ostringstream scr;
  Output out(scr, false);
  ASSERT_EQ(out.connectPrinter(t.file("LPT1")), 0);
  std::istringstream in("x\ny\n");
  Keyboard kbd(in, out);
  out.printer(" FIRST");
  EXPECT_EQ(kbd.readLine(), "x");
  EXPECT_EQ(t.read("LPT1"), "\r\nFIRST");
  out.printer(" SECOND");
  EXPECT_EQ(kbd.readLine(), "y");
  EXPECT_EQ(t.read("LPT1"), "\r\nFIRST");
  // The input is at its end: the next read would wait, so everything is written out first.
  EXPECT_THROW(kbd.readLine(), ProgramStop);
  EXPECT_EQ(t.read("LPT1"), "\r\nFIRST\r\nSECOND");
}

}  // namespace
}  // namespace varno::test
