// Current stand statistics worked by hand on a small stand: the live and cut lines, the
// recomputed totals, the notes for each volume option and the no-live-trees messages.
#include "reports/statistics.h"

#include <gtest/gtest.h>

#include "manage/manage_fixture.h"

namespace varno {
namespace {

using test::addTree;
using test::count;
using test::ManagedStand;
using test::wrote;

// Every group: pulpwood from 5", sawlog from 9"; with the exponents of the volume equations
// at 0, a record's cubic feet are 2 x trees and its board feet 10 x trees (before the class
// rules of the volume function).
void flatVolumes(RunContext& ctx) {
  Coefficients& cf = ctx.coef;
  for (int g = 1; g <= NGRP; ++g) {
    cf.MERCHMIN(g) = 5.0f;
    cf.SAWMIN(g) = 9.0f;
    cf.CFV(1, g) = 2.0f;
    cf.BFV(1, g) = 10.0f;
    cf.CLF(1, g) = 1.0f;
    ctx.stand.SI(g) = 60.0f;
  }
  cf.RULE2 = "SCRIBNER";
}

// Records (species, DBH, trees, status, class, year cut), basal area 0.005454 D^2 T:
//   1 red pine   12"  10 live  20        7.85376  saw
//   2 red pine    6"  50 live  20        9.8172   pole
//   3 red oak     3" 100 live  30        4.9086   sapling
//   4 white pine 10"  20 live  40 cull  10.908    saw, no cubic feet
//   5 maple      14"   5 cut 2024       5.34492   this year's cut
//   6 red pine    8"  10 cut 2014       ignored
//   7 red oak     9"   3 dead           ignored
//   8 red oak     9"   4 marked (7)     1.767096  saw
struct Stats : ::testing::Test {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  void SetUp() override {
    flatVolumes(ctx);
    ctx.stand.STAND = "TEST-1  ";
    ctx.stand.KCYCLE = 2;
    ctx.opts.IOPT(8) = 1;
    addTree(ctx, 125, 12.0f, 10.0f);
    addTree(ctx, 125, 6.0f, 50.0f);
    addTree(ctx, 833, 3.0f, 100.0f, 1, 30);
    addTree(ctx, 129, 10.0f, 20.0f, 1, 40);
    addTree(ctx, 318, 14.0f, 5.0f, 2, 20, 2024);
    addTree(ctx, 125, 8.0f, 10.0f, 2, 20, 2014);
    addTree(ctx, 833, 9.0f, 3.0f, 3);
    addTree(ctx, 833, 9.0f, 4.0f, 7);
    // Stale totals: the statistics recompute them.
    ctx.stand.BATOT = 999.0f;
    ctx.stand.TPATOT = 999.0f;
  }
};

TEST_F(Stats, LiveAndCutLinesFromTheTreeList) {
  m.c.keys("\n");
  bool cut = false;
  STANDSTAT(ctx, cut);
  // Live: trees 10 + 50 + 100 + 20 + 4 = 184; BA 35.254656; saw 7.85376 + 10.908 +
  // 1.767096 = 20.528856; pole 9.8172; sapling 4.9086; DBH (120 + 300 + 300 + 200 + 36) /
  // 184 = 5.196; DBH>5 over records 1, 2, 4, 8: 656 / 84 = 7.810; board feet 10 x (10 + 4)
  // = 140 (records 1 and 8; 4 is cull); cubic feet 2 x (10 + 50 + 4) = 128, 1.62 cords.
  // Cut: record 5 only: 5 trees, 5.34492 square feet of sawtimber, 50 board feet, 10 cubic
  // feet, 0.127 cords.
  EXPECT_TRUE(cut);
  EXPECT_NEAR(ctx.stand.BATOT, 35.254656f, 1e-4f);
  EXPECT_FLOAT_EQ(ctx.stand.TPATOT, 184.0f);
  EXPECT_NEAR(ctx.stand.DBAR, 956.0f / 184.0f, 1e-5f);
  const std::string s = m.c.screen();
  EXPECT_NE(s.find("\n\nPress <ENTER> for management menu:\f\n CURRENT STAND STATISTICS: 2024, "
                   "CYCLE  2 FOR STAND \"TEST-1  \".\n"),
            std::string::npos);
  EXPECT_TRUE(wrote(s, std::string(43, ' ') + "___ _____  SAWLOG  [ TOTAL MERCH.]"));
  EXPECT_TRUE(
      wrote(s, "        TREES/AC BATOT BASAW BAPOLE BASAP  DBH DBH>5    BDFT    CUFT   CORDS"));
  EXPECT_TRUE(
      wrote(s, "  LIVE:      184  35.3  20.5    9.8   4.9  5.2   7.8     140     128     1.6"));
  EXPECT_TRUE(wrote(s, "  CUT :        5   5.3   5.3    0.0   0.0" + std::string(11, ' ') +
                           "      50      10     0.1"));
  EXPECT_TRUE(wrote(s, " * BDFT VOLUMES ARE IN INT. 1/4\".  CUT VALUES ARE FOR THIS YEAR ONLY."));
  EXPECT_TRUE(wrote(s, " * TOTAL MERCH. IS FOR TREES >= 5\" DBH TO A 4\" TOP DOB."));
  EXPECT_EQ(s.find("No live trees"), std::string::npos);
  EXPECT_EQ(m.c.printer(), "");
}

TEST_F(Stats, NotesFollowTheVolumeOption) {
  struct Case {
    int h;
    const char* rule;  // nullptr: no notes
  };
  for (const Case& k : {Case{0, nullptr}, Case{1, "INT. 1/4\""}, Case{2, "SCRIBNER"}}) {
    SCOPED_TRACE(k.h);
    ctx.opts.IOPT(8) = k.h;
    m.c.keys("\n");
    m.c.screen(true);
    bool cut = false;
    STANDSTAT(ctx, cut);
    const std::string s = m.c.screen();
    if (k.rule == nullptr) {
      EXPECT_EQ(s.find("* "), std::string::npos);
      // Without volumes the volume columns are zero.
      EXPECT_TRUE(
          wrote(s, "  LIVE:      184  35.3  20.5    9.8   4.9  5.2   7.8       0       0     0.0"));
    } else {
      EXPECT_TRUE(wrote(s, std::string(" * BDFT VOLUMES ARE IN ") + k.rule +
                               ".  CUT VALUES ARE FOR THIS YEAR ONLY."));
    }
  }
}

TEST_F(Stats, PrinterGetsTheHeadingBetweenAsterisksAndTheSameTable) {
  ctx.opts.IOPT(7) = 1;
  m.c.connectPrinter();
  m.c.keys("\n");
  bool cut = false;
  STANDSTAT(ctx, cut);
  const std::string stars(78, '*');
  EXPECT_NE(m.c.printer().find("\r\n\r\n\r\n\r\n\r\n" + stars +
                               "\r\n CURRENT STAND STATISTICS: 2024, CYCLE  2 FOR STAND "
                               "\"TEST-1  \".\r\n" +
                               stars + "\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(m.c.printer().find("\r\n LIVE:      184  35.3"), std::string::npos);
  EXPECT_EQ(m.c.printer().find("Press <ENTER>"), std::string::npos);
}

// With no live trees the message depends on whether this year's actions cut the stand.
TEST(StatsNoLiveTrees, MessageNamesUncuttingOnlyAfterThisYearsCut) {
  for (int lastcut : {0, 2024}) {
    SCOPED_TRACE(lastcut);
    ManagedStand m;
    RunContext& ctx = m.ctx();
    flatVolumes(ctx);
    ctx.opts.IOPT(8) = 1;
    addTree(ctx, 125, 8.0f, 10.0f, 3);  // dead
    ctx.stand.LASTCUT = lastcut;
    m.c.keys("\n");
    bool cut = true;
    STANDSTAT(ctx, cut);
    EXPECT_FALSE(cut);
    EXPECT_EQ(ctx.stand.BATOT, 0.0f);
    EXPECT_EQ(ctx.stand.DBAR, 0.0f);
    const std::string s = m.c.screen();
    const std::string tail =
        "\n\nIf you plan to establish a new stand using the ingrowth option that will\n"
        "appear after management/economics, the current tree list will be destroyed.\n\n"
        "Consequently, you may want to list the current tree list now.\n\n"
        "Press <ENTER> for management menu:";
    if (lastcut == 2024) {
      EXPECT_NE(s.find("\n\n\n\nNo live trees exist on this stand.  Your only management\n"
                       "options are to uncut trees or list the tree list." +
                       tail),
                std::string::npos);
    } else {
      EXPECT_NE(s.find("\n\n\n\nNo live trees exist on this stand." + tail), std::string::npos);
    }
    // A year without cuts has an all-zero cut line.
    EXPECT_TRUE(wrote(s, "  CUT :        0   0.0   0.0    0.0   0.0" + std::string(11, ' ') +
                             "       0       0     0.0"));
    EXPECT_EQ(count(s, "No live trees exist"), 1);
  }
}

}  // namespace
}  // namespace varno
