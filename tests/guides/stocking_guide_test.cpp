// The stocking-guide dialogue: the species percentages, the menu and its retries, the notes,
// the range check, the printer copy with the top-of-page note once, and the chart's image.
#include "guides/stocking_guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_support.h"

namespace varno {
namespace {

using test::count;
using test::onScreen;

// A stand of basal area 100: group 24 (aspen) 20, group 2 (red pine) 30, group 27 (red pine
// in a plantation, marked) 10, group 21 (oak) 12.5, group 10 27.5; a dead group 3 record and
// a cut group 1 record count for nothing.
class StockingGuide : public ::testing::Test {
 protected:
  void SetUp() override {
    StandState& s = c.ctx.stand;
    struct Rec {
      int isg, istat;
      float ba;
    };
    const Rec recs[] = {{24, 1, 20.0f}, {2, 1, 30.0f}, {27, 6, 10.0f}, {21, 1, 12.5f},
                        {10, 1, 27.5f}, {3, 3, 50.0f}, {1, 2, 15.0f}};
    for (const Rec& r : recs) {
      ++s.NUMTRS;
      s.trees.ISG(s.NUMTRS) = r.isg;
      s.trees.ISTAT(s.NUMTRS) = r.istat;
      s.trees.BATREE(s.NUMTRS) = r.ba;
    }
    s.BATOT = 100.0f;
    s.STAND = "TEST    ";
    s.IYEAR = 2034;
    addTrajectoryPoint(s, 0, 120.0f, 700.0f);
    addTrajectoryPoint(s, 1, 150.0f, 650.0f);
    addTrajectoryPoint(s, 1, 100.0f, 300.0f);
  }
  test::Console c;
};

const std::vector<std::string> kMenu = {
    " STOCKING GUIDES      SPECIES BA (IN %)",
    " ---------------      -----------------",
    " ",
    " 1.  Aspen                    20",
    " 2.  Oak                      13",  // 12.5 rounds away from zero
    " 3.  Jack Pine                 0",
    " 4.  Red Pine                 40",  // groups 2 and 27
    " 5.  White Pine                0",
    " 6.  White Spruce              0",
    " 7.  ** Return to Management Menu",
    " ",
    " Enter a number from 1 TO 7:  "};

const std::vector<std::string> kNote = {
    " ",
    " NOTE:  Cycle numbers are used to locate current and previous",
    " stand conditions on the stocking guide.  Cycle 0 represents initial",
    " conditions.  Duplicated numbers indicate before and after cutting.",
    " ",
    " LLMZ stands for lower level management zone (B-line).",
    " ULMZ stands for upper level management zone (A-line).",
    " "};

TEST_F(StockingGuide, PercentagesCountLiveRecordsAndPlantationRedPine) {
  Arr<float, NGUIDE> pct = guidePercents(c.ctx.stand);
  const float want[NGUIDE] = {20.0f, 12.5f, 0.0f, 40.0f, 0.0f, 0.0f};
  for (int g = 1; g <= NGUIDE; ++g) EXPECT_FLOAT_EQ(pct(g), want[g - 1]) << g;
  c.ctx.stand.BATOT = 0.0f;  // no basal area: all six are 0
  pct = guidePercents(c.ctx.stand);
  for (int g = 1; g <= NGUIDE; ++g) EXPECT_EQ(pct(g), 0.0f) << g;
}

TEST_F(StockingGuide, MenuRefusesEntriesOutsideOneToSeven) {
  c.keys("8\n\n0\nx\n7\n");
  STKGUID(c.ctx);
  const std::string invalid = " This is not a valid entry - Please try again:  ";
  std::vector<std::string> want = kMenu;
  want.push_back(invalid);  // 8
  want.push_back(invalid);  // empty line
  want.push_back(invalid);  // 0
  want.push_back("0YOU ENTERED AN ILLEGAL CHARACTER.");
  want.push_back(" TRY AGAIN:  ");
  EXPECT_EQ(c.screen(), "\f" + onScreen(want));
}

TEST_F(StockingGuide, ScreenChartAndBackToTheSameMenu) {
  c.keys("4\n3\n1\n\n\n7\n");
  STKGUID(c.ctx);
  std::vector<std::string> want = kMenu;
  want.push_back(" ");
  want.push_back(" Enter (1) for screen or (2) for screen and printer:  ");
  want.push_back(" This is not a valid entry - Please try again:  ");
  want.insert(want.end(), kNote.begin(), kNote.end());
  want.push_back(" Press <ENTER> to see stocking guide:");
  const std::string screen = c.screen();
  ASSERT_EQ(screen.substr(0, 1 + onScreen(want).size()), "\f" + onScreen(want));
  // The chart (plain ASCII here) from the top line, the saved file's line in the bottom row
  // left of the prompt (so the chart keeps to 25 rows), then the menu again with the same
  // percentages.
  const std::string rest = screen.substr(1 + onScreen(want).size());
  EXPECT_EQ(rest.substr(0, 2), "\f\r");
  EXPECT_NE(rest.find("\r                                   RED PINE"), std::string::npos);
  EXPECT_NE(rest.find("ULMZ"), std::string::npos);
  EXPECT_NE(rest.find("PRESS ENTER TO CONTINUE:"), std::string::npos);
  // The prompt is drawn from column 55 (cell 54); the saved line takes cells 0..36.
  const std::string bottom =
      "\nChart saved as TEST-red-pine-2034.png" + std::string(17, ' ') + "PRESS ENTER TO CONTINUE:";
  const std::size_t at = rest.find(bottom);
  ASSERT_NE(at, std::string::npos) << rest;
  // Row 1 starts on the top line ("+" control); rows 2 to 25 each start with a new line.
  EXPECT_EQ(std::count(rest.begin(), rest.begin() + static_cast<long>(at) + 1, '\n'), 24);
  const std::size_t end = rest.find_first_of("\n\f", at + 1);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(rest.substr(end), "\f" + onScreen(kMenu));
  EXPECT_TRUE(c.dir.has("TEST-red-pine-2034.png"));
  EXPECT_EQ(c.dir.read("TEST-red-pine-2034.png").substr(1, 3), "PNG");
  EXPECT_EQ(c.ctx.display.mode(), 3);
  EXPECT_EQ(c.printer(), "");
}

TEST_F(StockingGuide, TheChartShowsInBrailleOnAUtf8Terminal) {
  c.ctx.settings.utf8 = true;
  c.keys("1\n1\n\n\n7\n");
  STKGUID(c.ctx);
  const std::string screen = c.screen();
  EXPECT_NE(screen.find("ASPEN"), std::string::npos);
  EXPECT_NE(screen.find("\xe2\xa0"), std::string::npos);  // braille patterns U+28xx
  EXPECT_TRUE(c.dir.has("TEST-aspen-2034.png"));
}

TEST_F(StockingGuide, PointsOutOfRangeAreNotedAndPausedFor) {
  StandState& s = c.ctx.stand;
  addTrajectoryPoint(s, 2, 310.0f, 650.0f);   // above Red Pine's 300
  addTrajectoryPoint(s, 3, 250.0f, 1200.5f);  // past 1200 by a fraction
  addTrajectoryPoint(s, 4, 300.0f, 1200.0f);  // exactly at the corner: in range
  c.keys("4\n1\n\n\n\n7\n");
  STKGUID(c.ctx);
  const std::string screen = c.screen();
  const std::string notes = onScreen(
      {" Press <ENTER> to see stocking guide:", " ",
       " NOTE:  POINT  2 WITH (TPA,BA) = ( 650.,310.) IS OUT OF RANGE.",
       " IT WILL NOT APPEAR ON THIS STOCKING GUIDE.", " ",
       " NOTE:  POINT  3 WITH (TPA,BA) = (1201.,250.) IS OUT OF RANGE.",
       " IT WILL NOT APPEAR ON THIS STOCKING GUIDE.", " Press <ENTER> to see stocking guide:"});
  EXPECT_NE(screen.find(notes), std::string::npos);
  EXPECT_EQ(count(screen, "OUT OF RANGE"), 2);
  // 1200.5 trees still land on the frame's right edge, x 610, and are drawn there: BA 250
  // maps to y 163, pixel row 36, nearest cell row (36 + 4) / 8 = 5, column 614 / 8 = 76.
  const std::size_t top = screen.find("\f\r");
  ASSERT_NE(top, std::string::npos);
  std::size_t at = top + 2;
  for (int r = 0; r < 5; ++r) at = screen.find('\n', at) + 1;
  EXPECT_EQ(screen.substr(at + 76, 1), "3");
}

TEST_F(StockingGuide, PrinterCopyBetweenPageEjectsAndTopOfPageNoteOnce) {
  c.connectPrinter();
  addTrajectoryPoint(c.ctx.stand, 2, 310.0f, 650.0f);
  // First chart: output 2, the top-of-page note, then the pauses; the second chart the same
  // without the note.
  c.keys("4\n2\n\n\n\n\n4\n2\n\n\n\n7\n");
  STKGUID(c.ctx);
  const std::string screen = c.screen();
  EXPECT_EQ(count(screen, "\nIf you wish to set top of page on printer, please do so now."), 1);
  EXPECT_TRUE(c.ctx.flags.PRTNOTE);
  const std::string p = c.printer();
  EXPECT_EQ(count(p, "NOTE:  Cycle numbers are used"), 2);
  EXPECT_EQ(count(p, "NOTE:  POINT  2 WITH (TPA,BA) = ( 650.,310.) IS OUT OF RANGE."), 2);
  const std::string eject = "\r\n\f\b \r";
  EXPECT_EQ(count(p, eject), 4);
  // Each copy: the eject, 25 rows in plain ASCII, the eject.
  const std::size_t first = p.find(eject);
  const std::size_t second = p.find(eject, first + 1);
  const std::string copy = p.substr(first + eject.size(), second - first - eject.size());
  EXPECT_EQ(count(copy, "\r\n"), 25);
  EXPECT_NE(copy.find("\r\n                                   RED PINE"), std::string::npos);
  EXPECT_NE(copy.find("TREES PER ACRE"), std::string::npos);
  EXPECT_EQ(copy.find("PRESS ENTER"), std::string::npos);  // drawn after the copy
  EXPECT_EQ(copy.find("\xe2"), std::string::npos);
  EXPECT_NE(copy.find('|'), std::string::npos);
}

TEST_F(StockingGuide, TopOfPageNoteShownElsewhereIsNotRepeated) {
  c.connectPrinter();
  c.ctx.flags.PRTNOTE = true;
  c.keys("6\n2\n\n\n7\n");
  STKGUID(c.ctx);
  EXPECT_EQ(count(c.screen(), "If you wish to set top of page"), 0);
  EXPECT_NE(c.printer().find("WHITE SPRUCE"), std::string::npos);
}

TEST_F(StockingGuide, AnImageThatCannotBeWrittenIsSaidAndTheChartStillShown) {
  c.ctx.settings.folder = c.dir.file("gone");
  c.keys("2\n1\n\n\n7\n");
  STKGUID(c.ctx);
  const std::string screen = c.screen();
  EXPECT_NE(screen.find("\nThe chart could not be saved as TEST-oak-2034.png: No such file or "
                        "directory\f"),
            std::string::npos);
  EXPECT_NE(screen.find("OAK"), std::string::npos);
  EXPECT_NE(screen.find("PRESS ENTER TO CONTINUE:"), std::string::npos);
}

TEST_F(StockingGuide, ASecondChartOfTheSameGuideAndYearIsSavedBesideTheFirst) {
  // Oak twice, then red pine, then oak again: the oak copies are numbered, red pine is not.
  c.keys("2\n1\n\n\n2\n1\n\n\n4\n1\n\n\n\n2\n1\n\n\n7\n");
  STKGUID(c.ctx);
  const std::string screen = c.screen();
  for (const char* name : {"TEST-oak-2034.png", "TEST-oak-2034-2.png", "TEST-oak-2034-3.png",
                           "TEST-red-pine-2034.png"}) {
    EXPECT_TRUE(c.dir.has(name)) << name;
    EXPECT_EQ(count(screen, std::string("Chart saved as ") + name), 1) << name;
  }
  EXPECT_FALSE(c.dir.has("TEST-red-pine-2034-2.png"));
}

TEST(StockingGuideNames, FileNamesAfterStandGuideAndYear) {
  EXPECT_EQ(chartFileName("RP-1994 ", 4, 2034), "RP-1994-red-pine-2034.png");
  EXPECT_EQ(chartFileName("OLD", 6, 1999), "OLD-white-spruce-1999.png");
  EXPECT_EQ(chartFileName("A/B 7   ", 3, 2000), "A_B_7-jack-pine-2000.png");
  EXPECT_EQ(chartFileName("        ", 1, 2000), "aspen-2000.png");
  EXPECT_EQ(chartFileName("OLD", 6, 1999, 1), "OLD-white-spruce-1999.png");
  EXPECT_EQ(chartFileName("OLD", 6, 1999, 2), "OLD-white-spruce-1999-2.png");
  EXPECT_EQ(chartFileName("OLD", 6, 1999, 12), "OLD-white-spruce-1999-12.png");
}

}  // namespace
}  // namespace varno
