// Growth cycle tests: hand-worked steps of single records, the cycle and step structure, the
// competition, adjustment and mortality rules by group, the basal area history and the
// diagnostics. Coefficients are set by hand here, one set shared by every group unless a
// test changes a group.
#include "growth/grow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "growth/growth_coefficients.h"
#include "platform/stop.h"
#include "test_support.h"

namespace varno {
namespace {

using test::count;

class Grow : public ::testing::Test {
 protected:
  Grow() {
    for (int g = 1; g <= NGRP; ++g) setGroup(g);
    RunOptions& o = c.ctx.opts;
    o.IOPT.fill(0);
    o.IOPT(1) = 5;
    o.IOPT(2) = 5;
    o.IOPT(3) = 1;
    o.NCLASS = 3;
    o.DCLIM(1) = 5.0f;
    o.DCLIM(2) = 11.0f;
    o.DCLIM(3) = 10000.0f;
    s.SI.fill(60.0f);
    s.IYEAR = 2000;
    s.IAGE = 40;
    s.KCYCLE = 1;
    s.NTRAJ = 1;
  }

  // The fixture's coefficients for group g (listed in growth_coefficients.h).
  void setGroup(int g) { test::setGrowthGroup(c.ctx.coef, g); }

  // A group that grows by a fixed 0.02 inch a year: no potential, no modifier, and an
  // adjustment of 0.02 whatever the diameter; MORTCF 1,0,0,1,0,1,0 gives X = 0 and so an
  // annual mortality of exactly 1 - (1 - 1/2) = 0.5.
  void fixedGrowth(int g, float adj = 0.02f) {
    Coefficients& k = c.ctx.coef;
    for (int i = 1; i <= 5; ++i) k.POTCF(i, g) = 0.0f;
    k.ADJCF(1, g) = 0.0f;
    k.ADJCF(2, g) = 0.0f;
    k.ADJCF(3, g) = adj;
    const float mort[7] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    for (int i = 1; i <= 7; ++i) k.MORTCF(i, g) = mort[i - 1];
  }

  // Appends a record; returns its number.
  int tree(int isg, float d, float cr, float tpa, int istat = 1) {
    int i = ++s.NUMTRS;
    s.trees.ISEQ(i) = i;
    s.trees.ISG(i) = isg;
    s.trees.ISPP(i) = 100;
    s.trees.ISTAT(i) = istat;
    s.trees.ITREECL(i) = 20;
    s.trees.DIABH(i) = d;
    s.trees.CR(i) = cr;
    s.trees.TREEFAC(i) = tpa;
    s.trees.BATREE(i) = basalArea(d, tpa);
    return i;
  }

  // The stand totals as the reader leaves them.
  void totals() {
    float ba = 0.0f, tpa = 0.0f, sumdt = 0.0f;
    for (int i = 1; i <= s.NUMTRS; ++i) {
      if (!isLive(s.trees.ISTAT(i))) continue;
      ba += s.trees.BATREE(i);
      tpa += s.trees.TREEFAC(i);
      sumdt += s.trees.DIABH(i) * s.trees.TREEFAC(i);
    }
    s.BATOT = ba;
    s.TPATOT = tpa;
    s.DBAR = tpa > 0.0f ? sumdt / tpa : 0.0f;
    s.BAHIST.fill(0.0f);
    s.BAHIST(1) = ba;
  }

  test::Console c;
  StandState& s = c.ctx.stand;
  TreeList& t = c.ctx.stand.trees;
};

// One 5-year step of a group-5 tree of 8.0 inches, crown class 5, 200 trees per acre, site
// index 60, in a stand given as BATOT 100 and DBAR 10 (the rest of the stand is only seen
// through these two). Worked in single precision:
//   POT   = 0.05 + 0.02*8^0.5 + 0.0004*60*5*8^0.3 = 0.05 + 0.0565685 + 0.12*1.866066 = 0.3304965
//   RSIZE = 1.0*(1 - exp(-2*8/10))^1.5 + 0.1 = 0.7981035^1.5 + 0.1 = 0.7129987 + 0.1 = 0.8129988
//   DBARF = 0.5*(10 + 1)^0.2 = 0.5*1.6153942 = 0.8076971
//   BAQ   = 150/100 - 1 = 0.5, sqrt 0.7071068
//   MOD   = 1 - exp(-(0.7071068*0.8129988*0.8076971)) = 1 - exp(-0.4643265) = 0.3714417
//   DADJ  = (-0.0001*8 + 0.001)*8 - 0.01 = 0.0016 - 0.01 = -0.0084
//   GRO1  = 0.3304965*0.3714417 - 0.0084 = 0.1143602
//   D     = 8 + 5*0.1143602 = 8.571801;  DBHMORT = 8.571801 - 4*0.1143602 = 8.114361
//   A     = 5*0.1143602^0.5 + 3 = 4.690859;  B = 0.2*7.114361 = 1.422872
//   X     = 1.422872*exp(-0.1*7.114361) + 4.690859 = 1.422872*0.4909387 + 4.690859 = 5.389402
//   PMRATE = 1 - (1 - 1/(1 + exp(5.389402))) = 1/220.0723 = 0.004544
//   PMSTEP = 1 - (1 - 0.004544)^5 = 0.0225143
//   TDEAD = 200*0.0225143 = 4.502857;  TREEFAC = 195.49714
//   BATREE = 8.571801^2*195.49714*0.005454 = 78.34292
TEST_F(Grow, OneStepOfOneRecordFollowsTheHandWorkedFormulas) {
  int i = tree(5, 8.0f, 5.0f, 200.0f);
  s.BATOT = 100.0f;
  s.DBAR = 10.0f;
  s.BAHIST(1) = 100.0f;
  GROW(c.ctx);

  EXPECT_NEAR(t.CAI(i), 0.1143602f, 1e-6f);
  EXPECT_NEAR(t.DIABH(i), 8.571801f, 2e-6f);
  EXPECT_NEAR(t.TREEFAC(i), 195.49714f, 5e-4f);
  EXPECT_NEAR(t.BATREE(i), 78.34292f, 2e-4f);
  EXPECT_EQ(t.ISTAT(i), 1);
  // Died in class 2 (5.0 to 10.9) by DBHMORT 8.11: 4.502857 trees, 8.114361^2*4.502857*0.005454.
  EXPECT_NEAR(s.DEADTP(5, 2), 4.502857f, 5e-5f);
  EXPECT_NEAR(s.DEADBA(5, 2), 1.617007f, 2e-5f);
  EXPECT_EQ(s.DEADTP(5, 1) + s.DEADTP(5, 3), 0.0f);
  // Stand totals come from the one record alone.
  EXPECT_EQ(s.BATOT, t.BATREE(i));
  EXPECT_EQ(s.TPATOT, t.TREEFAC(i));
  EXPECT_NEAR(s.DBAR, 8.571801f, 2e-6f);
  EXPECT_EQ(s.IYEAR, 2005);
  EXPECT_EQ(s.IAGE, 45);
}

// Message level 1 prints the step's stand values, the tree diagnostic and the crown update.
// Figures from the worked step above; the crown ratio from RUNABA = (5*78.34292 + 100)/6 =
// 81.95243 and CRPRED = 6/(1 + 0.01*81.95243) - 2*(1 - exp(-0.1*8.571801)) = 2.146279, with
// a correction of 0, so CR = 2.14628.
TEST_F(Grow, DiagnosticsAtMessageLevelShowEveryWorkingValueInItsLayout) {
  tree(5, 8.0f, 5.0f, 200.0f);
  s.BATOT = 100.0f;
  s.DBAR = 10.0f;
  s.BAHIST(1) = 100.0f;
  c.ctx.opts.IOPT(6) = 1;
  c.ctx.opts.IOPT(7) = 1;
  c.connectPrinter();
  GROW(c.ctx);

  // The records, with their line-control characters.
  const std::vector<std::string> records = {
      " Trees will be projected in   1 intervals for a total of   5 years.",
      " BATOT=100.0000  DBAR= 10.0000",
      "0TREE INFO FOR TREE #   1, TARPO CODE=   5",
      " **  CROWN= 5.00000  POT= 0.33050  MOD= 0.37144  DBH ADJ=-0.00840",
      "     ACTUAL GROWTH (1 YR)= 0.11436  NEW DBH= 8.57180",
      " **  DBHMORT= 8.11436  1 YR PMRATE= 0.00454   5 YR PMRATE= 0.02251",
      "     NEW TPA=195.49715",
      " CR= 2.14628 FOR TREE# 1 FOR DBH= 8.57180, RUNABA= 81.9524, CRC= 0.00000",
      " ",
      " ",
      " Projection for cycle  1 finished."};
  // On the screen a blank control starts a new line and "0" leaves one empty line first.
  std::string expected;
  for (const std::string& r : records) expected += (r[0] == '0' ? "\n\n" : "\n") + r.substr(1);
  EXPECT_EQ(c.screen(), expected);
  // The printer gets the same records up to the crown line, but not the closing message.
  std::string p = c.printer();
  EXPECT_NE(p.find("\r\n\r\nTREE INFO FOR TREE #   1, TARPO CODE=   5"), std::string::npos);
  EXPECT_NE(p.find("\r\nCR= 2.14628 FOR TREE# 1"), std::string::npos);
  EXPECT_NE(p.find("\r\nTrees will be projected in   1 intervals"), std::string::npos);
  EXPECT_EQ(p.find("finished"), std::string::npos);
}

TEST_F(Grow, TwelveYearCycleRunsStepsOfFiveFiveAndTwoYears) {
  fixedGrowth(9);
  int i = tree(9, 6.0f, 5.0f, 4096.0f);
  totals();
  c.ctx.opts.IOPT(2) = 12;
  c.ctx.opts.IOPT(6) = 1;
  GROW(c.ctx);

  std::string scr = c.screen();
  EXPECT_NE(scr.find("\nTrees will be projected in   3 intervals for a total of  12 years."),
            std::string::npos);
  EXPECT_EQ(count(scr, "\nBATOT="), 3);
  EXPECT_EQ(count(scr, "   5 YR PMRATE="), 2);
  EXPECT_EQ(count(scr, "   2 YR PMRATE="), 1);
  EXPECT_EQ(s.IYEAR, 2012);
  EXPECT_EQ(s.IAGE, 52);
  // 0.02 a year for 12 years; half the trees die every year: 4096 * 0.5^12 = 1 left, all
  // steps exact in binary (4096 -> 128 -> 4 -> 1).
  EXPECT_NEAR(t.DIABH(i), 6.24f, 1e-5f);
  EXPECT_EQ(t.TREEFAC(i), 1.0f);
  EXPECT_EQ(s.DEADTP(9, 2), 4095.0f);
}

// A stand without basal area is not grown, but its year still advances step by step.
TEST_F(Grow, StandWithoutBasalAreaIsNotProjectedButItsYearsAdvance) {
  int i = tree(5, 8.0f, 5.0f, 100.0f, 3);
  totals();
  s.DBAR = 7.5f;
  c.ctx.opts.IOPT(2) = 12;
  GROW(c.ctx);

  // Said once for the cycle, in the year of its first step; the year and age still move on
  // by the whole cycle.
  std::string scr = c.screen();
  EXPECT_EQ(count(scr, "BATOT <= 0.0"), 1);
  EXPECT_NE(scr.find("\nPROJECTION NOT DONE IN YEAR 2005 BECAUSE BATOT <= 0.0\n"),
            std::string::npos);
  EXPECT_EQ(s.IYEAR, 2012);
  EXPECT_EQ(s.IAGE, 52);
  EXPECT_EQ(s.BATOT, 0.0f);
  EXPECT_EQ(s.TPATOT, 0.0f);
  EXPECT_EQ(s.DBAR, 7.5f);  // kept: no live trees to average
  EXPECT_EQ(s.RUNABA, 0.0f);
  EXPECT_EQ(t.DIABH(i), 8.0f);
  EXPECT_EQ(s.NTRAJ, 2);
  EXPECT_EQ(s.TRBA(2), 0.0f);
}

// A cycle of ten million years on a bare stand: one message, not one a step.
TEST_F(Grow, AVeryLongCycleOfABareStandSaysSoOnceAndAdvancesTheWholeCycle) {
  tree(5, 8.0f, 5.0f, 100.0f, 3);
  totals();
  c.ctx.opts.IOPT(1) = 1;
  c.ctx.opts.IOPT(2) = 9999999;
  GROW(c.ctx);
  EXPECT_EQ(count(c.screen(), "BATOT <= 0.0"), 1);
  EXPECT_EQ(s.IYEAR, 2000 + 9999999);
  EXPECT_EQ(s.IAGE, 40 + 9999999);
}

// A stand that dies out in the first step of a cycle of three: the second step says so once.
TEST_F(Grow, AStandThatDiesOutMidCycleSaysSoOnceForTheRest) {
  fixedGrowth(9);
  tree(9, 4.0f, 5.0f, 0.05f);
  totals();
  c.ctx.opts.IOPT(2) = 15;
  GROW(c.ctx);
  std::string scr = c.screen();
  EXPECT_EQ(count(scr, "BATOT <= 0.0"), 1);
  EXPECT_NE(scr.find("\nPROJECTION NOT DONE IN YEAR 2010 BECAUSE BATOT <= 0.0\n"),
            std::string::npos);
  EXPECT_EQ(s.IYEAR, 2015);
}

// A relative-size coefficient of the wrong sign makes 1 - exp(RSCF(2)*D/DBAR) negative, and
// its power RSCF(3) = 1.5 is not a number: the run stops at the first record so grown.
TEST_F(Grow, ARecordGrownToANonNumberStopsTheRunNamingItsGroup) {
  c.ctx.species.GRPNAM(5) = padded("BALSAM FIR", 12);
  tree(9, 6.0f, 5.0f, 50.0f);
  tree(5, 8.0f, 5.0f, 200.0f);
  totals();
  c.ctx.coef.RSCF(2, 5) = 2.0f;
  try {
    GROW(c.ctx);
    FAIL() << "GROW did not stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 1);
  }
  std::string scr = c.screen();
  EXPECT_NE(scr.find("\nGROWTH TO 2005 GAVE TREE #2 (GROUP 5, BALSAM FIR) DIABH = NaN, WHICH IS "
                     "NOT A FINITE NUMBER."
                     "\nCHECK THE GROWTH AND MORTALITY COEFFICIENTS OF GROUP 5 IN LSVARNO.DAT.  "
                     "PROGRAM ENDS."),
            std::string::npos)
      << scr;
  EXPECT_EQ(count(scr, "PROGRAM ENDS."), 1);
}

// BATOT 200 over a BAMAX of 150: no competitive growth, only the adjustment, which is
// floored at 0.000001 a year when it is negative.
TEST_F(Grow, StandAboveItsGroupsMaximumGrowsByTheAdjustmentOnly) {
  c.ctx.coef.ADJCF(1, 7) = 0.0f;
  c.ctx.coef.ADJCF(2, 7) = 0.0f;
  c.ctx.coef.ADJCF(3, 7) = 0.03f;
  int up = tree(7, 10.0f, 5.0f, 50.0f);
  int down = tree(8, 10.0f, 5.0f, 50.0f);  // fixture adjustment at 10": -0.01 a year
  s.BATOT = 200.0f;
  s.DBAR = 10.0f;
  GROW(c.ctx);

  EXPECT_EQ(t.CAI(up), 0.03f);
  EXPECT_EQ(t.DIABH(up), 10.0f + 5.0f * 0.03f);
  EXPECT_EQ(t.CAI(down), 0.000001f);
  EXPECT_EQ(t.DIABH(down), 10.0f + 5.0f * 0.000001f);
}

// With DBAR 0 the relative size is 0, so MOD is 0: again only the adjustment.
TEST_F(Grow, ZeroMeanDiameterLeavesOnlyTheAdjustment) {
  c.ctx.coef.ADJCF(3, 7) = 0.05f;  // DADJ at 4" = (-0.0004 + 0.001)*4 + 0.05 = 0.0524
  int i = tree(7, 4.0f, 5.0f, 50.0f);
  s.BATOT = 50.0f;
  s.DBAR = 0.0f;
  GROW(c.ctx);
  EXPECT_NEAR(t.CAI(i), 0.0524f, 1e-7f);
}

// A red pine plantation (group 2, IPLANT 1) competes with group 27's BAMAX, here 1 sq ft,
// so its growth is group 2's adjustment 0.03 alone; outside a plantation it grows more.
// A group-27 record adjusts and dies by group 2's coefficients (MORTCF giving 50 percent a
// year, so 1 - 0.5^5 = 0.96875 of its 32 trees die: 31) and is tallied under group 2.
TEST_F(Grow, PlantationAndGroup27UseGroup2ForAdjustmentMortalityAndTally) {
  Coefficients& k = c.ctx.coef;
  fixedGrowth(2, 0.03f);
  k.POTCF(1, 2) = 0.2f;  // group 2 has a potential of its own
  k.BAMAX(27) = 1.0f;
  k.ADJCF(3, 27) = 0.09f;
  k.MORTCF(2, 27) = 100.0f;  // group 27's own mortality would be nil
  int red = tree(2, 8.0f, 5.0f, 32.0f);
  int g27 = tree(27, 8.0f, 5.0f, 32.0f);
  s.IPLANT = 1;
  totals();
  GROW(c.ctx);

  EXPECT_EQ(t.DIABH(red), 8.0f + 5.0f * 0.03f);
  EXPECT_EQ(t.DIABH(g27), 8.0f + 5.0f * 0.03f);
  EXPECT_FLOAT_EQ(t.TREEFAC(red), 1.0f);
  EXPECT_FLOAT_EQ(t.TREEFAC(g27), 1.0f);
  EXPECT_FLOAT_EQ(s.DEADTP(2, 2), 62.0f);
  EXPECT_EQ(s.DEADTP(27, 2), 0.0f);
  EXPECT_EQ(s.DEADBA(27, 2), 0.0f);

  // The same red pine outside a plantation competes by group 2's own BAMAX of 150.
  s.IPLANT = 0;
  t.DIABH(red) = 8.0f;
  t.TREEFAC(red) = 32.0f;
  t.ISTAT(g27) = 3;
  totals();
  GROW(c.ctx);
  EXPECT_GT(t.CAI(red), 0.03f + 0.01f);
}

// A record of 0.05 trees dies whole in its step: all of it tallied in its class, status 3.
// It grew in that step (0.02 a year for 5 years) and not in the next.
TEST_F(Grow, RecordBelowOneTenthOfATreeDiesWhole) {
  fixedGrowth(9);
  int thin = tree(9, 6.0f, 4.0f, 0.05f);
  tree(9, 6.0f, 5.0f, 100.0f);
  totals();
  c.ctx.opts.IOPT(2) = 10;
  GROW(c.ctx);

  EXPECT_EQ(t.ISTAT(thin), 3);
  EXPECT_EQ(t.TREEFAC(thin), 0.0f);
  EXPECT_EQ(t.BATREE(thin), 0.0f);
  EXPECT_EQ(t.DIABH(thin), 6.0f + 5.0f * 0.02f);
  EXPECT_EQ(t.CR(thin), 4.0f);
  EXPECT_EQ(t.CAI(thin), 0.02f);  // the growth of the step it died in
  // Class 2 holds the 0.05 trees and the other record's losses: 100*(1 - 0.5^5) in step 1
  // and 3.125*(1 - 0.5^5) in step 2.
  EXPECT_NEAR(s.DEADTP(9, 2), 0.05f + 96.875f + 3.027344f, 1e-4f);
}

// Cut, dead, status-4 and status-0 records pass through unchanged, their CAI cleared; a
// status-7 record grows exactly like its status-1 twin.
TEST_F(Grow, RecordsThatAreNotLiveStayUnchangedWithCaiZero) {
  const int status[] = {2, 3, 4, 0};
  std::vector<int> idle;
  for (int st : status) {
    int i = tree(5, 9.0f, 6.0f, 20.0f, st);
    t.CAI(i) = 0.7f;
    t.CRC(i) = 1.0f;
    idle.push_back(i);
  }
  int one = tree(5, 9.0f, 6.0f, 20.0f, 1);
  int seven = tree(5, 9.0f, 6.0f, 20.0f, 7);
  totals();
  c.ctx.opts.IOPT(2) = 10;
  GROW(c.ctx);

  for (std::size_t n = 0; n < idle.size(); ++n) {
    int i = idle[n];
    SCOPED_TRACE("status " + std::to_string(status[n]));
    EXPECT_EQ(t.ISTAT(i), status[n]);
    EXPECT_EQ(t.DIABH(i), 9.0f);
    EXPECT_EQ(t.TREEFAC(i), 20.0f);
    EXPECT_EQ(t.CR(i), 6.0f);
    EXPECT_EQ(t.BATREE(i), basalArea(9.0f, 20.0f));
    EXPECT_EQ(t.CAI(i), 0.0f);
  }
  EXPECT_GT(t.DIABH(one), 9.0f);
  EXPECT_EQ(t.DIABH(seven), t.DIABH(one));
  EXPECT_EQ(t.TREEFAC(seven), t.TREEFAC(one));
  EXPECT_EQ(t.CR(seven), t.CR(one));
  EXPECT_EQ(t.ISTAT(seven), 7);
  EXPECT_FLOAT_EQ(s.BATOT, t.BATREE(one) + t.BATREE(seven));
}

// ADJCF 0.01, 0, 0 gives DADJ = 0.01 * DC; with no potential that is the growth.
TEST_F(Grow, AdjustmentDiameterIsCappedAtTenForGroups6And31AndTwentyOthers) {
  struct Case {
    int g;
    float d;
    float cai;
  };
  const Case cases[] = {{6, 15.0f, 0.1f}, {31, 15.0f, 0.1f}, {5, 15.0f, 0.15f},
                        {6, 8.0f, 0.08f}, {5, 25.0f, 0.2f},  {30, 20.0f, 0.2f}};
  for (const Case& k : cases) {
    SCOPED_TRACE("group " + std::to_string(k.g) + " at " + std::to_string(k.d));
    fixedGrowth(k.g);
    c.ctx.coef.ADJCF(1, k.g) = 0.01f;
    c.ctx.coef.ADJCF(3, k.g) = 0.0f;
    s.NUMTRS = 0;
    int i = tree(k.g, k.d, 5.0f, 10.0f);
    totals();
    GROW(c.ctx);
    EXPECT_FLOAT_EQ(t.CAI(i), k.cai);
  }
}

// Two 5-year cycles from BAHIST(1) = B0: after the first, five entries of B1 and B0 in the
// sixth, RUNABA = (5*B1 + B0)/6; after the second, five of B2 and five of B1.
TEST_F(Grow, BasalAreaHistoryKeepsTenYearsNewestFirst) {
  fixedGrowth(9);
  c.ctx.coef.MORTCF(2, 9) = 50.0f;  // practically no mortality
  tree(9, 10.0f, 5.0f, 100.0f);
  totals();
  const float b0 = s.BATOT;
  GROW(c.ctx);
  const float b1 = s.BATOT;
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(s.BAHIST(k), b1);
  EXPECT_EQ(s.BAHIST(6), b0);
  for (int k = 7; k <= 10; ++k) EXPECT_EQ(s.BAHIST(k), 0.0f);
  EXPECT_FLOAT_EQ(s.RUNABA, (5.0f * b1 + b0) / 6.0f);

  s.KCYCLE = 2;
  GROW(c.ctx);
  const float b2 = s.BATOT;
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(s.BAHIST(k), b2);
  for (int k = 6; k <= 10; ++k) EXPECT_EQ(s.BAHIST(k), b1);
  EXPECT_FLOAT_EQ(s.RUNABA, (b1 + b2) / 2.0f);
  // 10" growing 0.1 per 5 years: B1 = 10.1^2*100*0.005454, B2 = 10.2^2*100*0.005454.
  EXPECT_NEAR(b1, 55.63626f, 1e-3f);
  EXPECT_NEAR(b2, 56.74306f, 1e-3f);
}

// One step of 12 years (only possible from a hand-edited options file) fills all ten
// entries with the new basal area and nothing beyond them.
TEST_F(Grow, StepLongerThanTenYearsFillsTheWholeHistory) {
  fixedGrowth(9);
  c.ctx.coef.MORTCF(2, 9) = 50.0f;
  tree(9, 10.0f, 5.0f, 100.0f);
  totals();
  c.ctx.opts.IOPT(1) = 12;
  c.ctx.opts.IOPT(2) = 12;
  ASSERT_NO_THROW(GROW(c.ctx));
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(s.BAHIST(k), s.BATOT);
  EXPECT_FLOAT_EQ(s.RUNABA, s.BATOT);  // the mean of ten equal entries
  EXPECT_NEAR(s.BATOT, 10.24f * 10.24f * 100.0f * 0.005454f, 1e-3f);
}

// A step after which no basal area is left empties the history.
TEST_F(Grow, StandThatDiesOutEmptiesTheHistory) {
  fixedGrowth(9);
  tree(9, 4.0f, 5.0f, 0.05f);
  totals();
  GROW(c.ctx);
  EXPECT_EQ(s.BATOT, 0.0f);
  EXPECT_EQ(s.RUNABA, 0.0f);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(s.BAHIST(k), 0.0f);
}

// The record buffer after a cycle holds the tree list's last record, dead or alive, as when
// every record was read into it in turn; when the stand dies out in the step it holds the
// last record grown.
TEST_F(Grow, RecordBufferEndsWithTheLastRecord) {
  auto same = [&](int i) {
    const TreeRecord& r = s.REC;
    EXPECT_EQ(r.ISEQ, t.ISEQ(i));
    EXPECT_EQ(r.ISTAT, t.ISTAT(i));
    EXPECT_EQ(r.DIABH, t.DIABH(i));
    EXPECT_EQ(r.TREEFAC, t.TREEFAC(i));
    EXPECT_EQ(r.BATREE, t.BATREE(i));
    EXPECT_EQ(r.CR, t.CR(i));
    EXPECT_EQ(r.CAI, t.CAI(i));
  };
  fixedGrowth(9);
  tree(9, 8.0f, 5.0f, 100.0f);
  tree(9, 9.0f, 4.0f, 50.0f);
  const int dead = tree(9, 7.0f, 3.0f, 20.0f, 3);
  totals();
  GROW(c.ctx);
  same(dead);

  s = StandState{};
  s.IYEAR = 2000;
  s.KCYCLE = 1;
  const int gone = tree(9, 4.0f, 5.0f, 0.05f);  // under a tenth of a tree: dies as a whole
  totals();
  GROW(c.ctx);
  ASSERT_EQ(s.BATOT, 0.0f);
  EXPECT_EQ(t.ISTAT(gone), 3);
  same(gone);
}

// Each record's diagnostic shows that record, in record order, and the crown lines follow
// the step's records.
TEST_F(Grow, DiagnosticsOfSeveralRecordsComeInRecordOrder) {
  fixedGrowth(9);
  tree(9, 8.0f, 5.0f, 100.0f);
  tree(9, 12.0f, 4.0f, 50.0f);
  totals();
  c.ctx.opts.IOPT(6) = 1;
  GROW(c.ctx);
  const std::string scr = c.screen();
  // 5 years of 0.02 inch: 8.1 and 12.1.
  const std::size_t info1 = scr.find("TREE INFO FOR TREE #   1"),
                    info2 = scr.find("TREE INFO FOR TREE #   2");
  const std::size_t dbh1 = scr.find("NEW DBH= 8.10000"), dbh2 = scr.find("NEW DBH=12.10000");
  const std::size_t cr1 = scr.find("FOR TREE# 1 FOR DBH= 8.10000"),
                    cr2 = scr.find("FOR TREE# 2 FOR DBH=12.10000");
  ASSERT_NE(cr2, std::string::npos) << scr;
  EXPECT_LT(info1, dbh1);
  EXPECT_LT(dbh1, info2);
  EXPECT_LT(info2, dbh2);
  EXPECT_LT(dbh2, cr1);
  EXPECT_LT(cr1, cr2);
}

// CR = CRC + CRPRED(ISG, DIABH, RUNABA), held within 0.5..9.5. One 10" record of 100 trees
// growing 0.02 a year with no mortality to speak of: after 5 years D = 10.1, and RUNABA =
// (5*B1 + B0)/6 with B0 = 54.54, B1 = 55.63626: 55.45355. CRPRED = 6/(1 + 0.5545355) -
// 2*(1 - exp(-1.01)) = 3.859674 - 1.271562 = 2.588112.
TEST_F(Grow, CrownRatioFollowsThePredictionWithItsCorrectionAndLimits) {
  fixedGrowth(9);
  c.ctx.coef.MORTCF(2, 9) = 50.0f;
  const float crc[] = {0.5f, 20.0f, -20.0f};
  std::vector<int> rec;
  for (float x : crc) {
    int i = tree(9, 10.0f, 3.0f, 100.0f / 3.0f);
    t.CRC(i) = x;
    rec.push_back(i);
  }
  totals();
  GROW(c.ctx);
  EXPECT_NEAR(s.RUNABA, 55.45355f, 2e-3f);
  EXPECT_NEAR(t.CR(rec[0]), 0.5f + 2.588112f, 1e-4f);
  EXPECT_EQ(t.CR(rec[1]), 9.5f);
  EXPECT_EQ(t.CR(rec[2]), 0.5f);
}

// A diameter beyond the last bound of a (hand-edited) scheme goes to class NCLASS, never to
// a class past it.
TEST_F(Grow, MortalityClassSearchStopsAtTheLastClass) {
  fixedGrowth(9);
  c.ctx.opts.NCLASS = 2;
  c.ctx.opts.DCLIM(1) = 5.0f;
  c.ctx.opts.DCLIM(2) = 10.0f;
  c.ctx.opts.DCLIM(3) = 10000.0f;
  tree(9, 12.0f, 5.0f, 32.0f);
  totals();
  GROW(c.ctx);
  EXPECT_FLOAT_EQ(s.DEADTP(9, 2), 31.0f);
  EXPECT_EQ(s.DEADTP(9, 3), 0.0f);
}

TEST_F(Grow, CycleEndsWithItsMessageAndATrajectoryPoint) {
  tree(5, 8.0f, 5.0f, 100.0f);
  totals();
  s.KCYCLE = 3;
  s.NTRAJ = 3;
  GROW(c.ctx);
  EXPECT_NE(c.screen().find("\n\n\nProjection for cycle  3 finished."), std::string::npos);
  EXPECT_EQ(s.NTRAJ, 4);
  EXPECT_EQ(s.ITRCYC(4), 3);
  EXPECT_EQ(s.TRBA(4), s.BATOT);
  EXPECT_EQ(s.TRTPA(4), s.TPATOT);
}

// With 50 points kept no point is added; the user is told at the first such cycle of a
// stand only.
TEST_F(Grow, FullTrajectoryIsToldOncePerStand) {
  const std::string note =
      " The stand trajectory is full (50 points): later cycles are not added to the stocking "
      "guides.";
  tree(5, 8.0f, 5.0f, 100.0f);
  totals();
  s.NTRAJ = MAXTRJ;
  s.KCYCLE = 49;
  GROW(c.ctx);
  EXPECT_EQ(count(c.screen(true), note.substr(1)), 1);
  EXPECT_EQ(s.NTRAJ, MAXTRJ);
  EXPECT_EQ(s.ITRCYC(MAXTRJ), 0);  // untouched
  s.KCYCLE = 50;
  GROW(c.ctx);
  EXPECT_EQ(count(c.screen(true), note.substr(1)), 0);
  s.KCYCLE = 1;  // a new stand whose table is full at once
  GROW(c.ctx);
  EXPECT_EQ(count(c.screen(true), note.substr(1)), 1);
}

TEST(Sexp, LimitsItsArgumentToPlusMinus88) {
  EXPECT_EQ(SEXP(1.0f), expf(1.0f));
  EXPECT_EQ(SEXP(-88.0f), expf(-88.0f));
  EXPECT_EQ(SEXP(-1000.0f), expf(-88.0f));
  EXPECT_EQ(SEXP(88.0f), expf(88.0f));
  EXPECT_EQ(SEXP(1000.0f), expf(88.0f));
  EXPECT_TRUE(std::isfinite(SEXP(1000.0f)));
}

}  // namespace
}  // namespace varno
