// The keyboard and its record of the lines read.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

}  // namespace
}  // namespace varno::test
