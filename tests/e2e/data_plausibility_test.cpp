// The delivered data, judged as a forester would: the three sample stands, loaded with the
// delivered LSVARNO.DAT and projected for 100 years without management, must grow, die and
// close in believable amounts, and single trees must have believable volumes. These tests are
// about the coefficients, not the code: each range is a forester's expectation of a northern
// stand, not a value worked from the formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/startup.h"
#include "datafiles/tree_list_reader.h"
#include "growth/grow.h"
#include "reports/volume.h"
#include "test_support.h"

namespace varno {
namespace {

constexpr int kCycles = 10;  // 10 cycles of 10 years in steps of 5

void copyData(test::Console& c, const std::string& name) {
  std::filesystem::copy_file(std::string(VARNO_DATA_DIR) + "/" + name, c.dir.file(name));
}

// The stand after start-up and the reader, with the options of a 100-year projection.
void load(test::Console& c, const std::string& stand) {
  copyData(c, "LSVARNO.DAT");
  copyData(c, stand);
  STARTUP(c.ctx);
  RunOptions& o = c.ctx.opts;
  o.IOPT.fill(0);
  o.IOPT(1) = 5;
  o.IOPT(2) = 10;
  o.IOPT(3) = kCycles;
  o.NCLASS = 5;
  const float lim[5] = {3.0f, 5.0f, 11.0f, 17.0f, 10000.0f};
  for (int k = 1; k <= 5; ++k) o.DCLIM(k) = lim[k - 1];
  c.keys(stand + "\nN\n");  // the file name; do not show the tree list
  RDTREE(c.ctx);
}

// What one cycle did to the stand.
struct Cycle {
  float ba0, ba1;          // stand basal area before and after
  float tpa0, tpa1;        // live trees per acre before and after
  float dbar0, dbar1;      // mean diameter before and after
  float runaba0, runaba1;  // running mean basal area before and after
  float baMax;             // maximum basal area of the stand's groups, weighted by basal area
  float died;              // trees per acre tallied as dead
  float domCai, supCai;    // annual growth of the largest and of the smallest live record
  float worstLoss;         // highest annual loss of trees of a record of half a tree or more
  float crownChange;       // mean change of crown class of the records live throughout
};

float weightedBaMax(const RunContext& ctx) {
  const StandState& s = ctx.stand;
  float sum = 0.0f, ba = 0.0f;
  for (int i = 1; i <= s.NUMTRS; ++i) {
    if (!isLive(s.trees.ISTAT(i))) continue;
    int g = s.trees.ISG(i);
    int h = (g == 2 && s.IPLANT == 1) ? 27 : g;  // a red pine plantation closes like group 27
    sum += s.trees.BATREE(i) * ctx.coef.BAMAX(h);
    ba += s.trees.BATREE(i);
  }
  return ba > 0.0f ? sum / ba : 0.0f;
}

Cycle runCycle(RunContext& ctx) {
  StandState& s = ctx.stand;
  TreeList& t = s.trees;
  Cycle c{};
  c.ba0 = s.BATOT;
  c.tpa0 = s.TPATOT;
  c.dbar0 = s.DBAR;
  c.runaba0 = s.RUNABA > 0.0f ? s.RUNABA : s.BATOT;  // a stand just read has only BATOT
  c.baMax = weightedBaMax(ctx);
  int dom = 0, sup = 0;
  std::vector<float> tpa(static_cast<std::size_t>(s.NUMTRS) + 1), cr(tpa.size());
  for (int i = 1; i <= s.NUMTRS; ++i) {
    tpa[static_cast<std::size_t>(i)] = isLive(t.ISTAT(i)) ? t.TREEFAC(i) : 0.0f;
    cr[static_cast<std::size_t>(i)] = t.CR(i);
    if (!isLive(t.ISTAT(i))) continue;
    if (dom == 0 || t.DIABH(i) > t.DIABH(dom)) dom = i;
    if (sup == 0 || t.DIABH(i) < t.DIABH(sup)) sup = i;
  }
  ++s.KCYCLE;
  s.DEADBA.fill(0.0f);
  s.DEADTP.fill(0.0f);
  GROW(ctx);
  c.ba1 = s.BATOT;
  c.tpa1 = s.TPATOT;
  c.dbar1 = s.DBAR;
  c.runaba1 = s.RUNABA;
  c.domCai = t.CAI(dom);
  c.supCai = t.CAI(sup);
  for (int g = 1; g <= NGRP; ++g)
    for (int k = 1; k <= MAXCLS; ++k) c.died += s.DEADTP(g, k);
  float w = 0.0f;
  for (int i = 1; i <= s.NUMTRS; ++i) {
    const float before = tpa[static_cast<std::size_t>(i)];
    if (before < 0.5f) continue;
    const float after = isLive(t.ISTAT(i)) ? t.TREEFAC(i) : 0.0f;
    c.worstLoss = std::max(c.worstLoss, 1.0f - std::pow(after / before, 0.1f));
    if (after > 0.0f) {
      c.crownChange += (t.CR(i) - cr[static_cast<std::size_t>(i)]) * after;
      w += after;
    }
  }
  if (w > 0.0f) c.crownChange /= w;
  return c;
}

float annualRate(float died, float before) {
  return before > 0.0f ? 1.0f - std::pow(1.0f - died / before, 0.1f) : 0.0f;
}

class SampleStand : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleStand, GrowsDiesAndClosesBelievablyOverAHundredYears) {
  test::Console c;
  load(c, GetParam());
  std::vector<Cycle> run;
  for (int k = 0; k < kCycles; ++k) run.push_back(runCycle(c.ctx));

  // A dominant tree of the young stand grows freely; the smallest tree hardly at all.
  EXPECT_GE(run[0].domCai, 0.15f);
  EXPECT_LE(run[0].domCai, 0.40f);
  EXPECT_LT(run[0].supCai, 0.08f);

  float peakBa = 0.0f, peakMax = 0.0f;
  bool closing = false;
  for (int k = 0; k < kCycles; ++k) {
    const Cycle& y = run[static_cast<std::size_t>(k)];
    SCOPED_TRACE("cycle " + std::to_string(k + 1));
    EXPECT_GT(y.dbar1, y.dbar0);       // mean diameter rises every cycle
    EXPECT_GT(y.tpa1, 0.5f * y.tpa0);  // never wiped out in one cycle
    EXPECT_LE(y.ba1, y.baMax);         // never past the groups' maximum
    EXPECT_LE(y.worstLoss, 0.10f);     // even suppressed trees lose at most 10% a year
    // A well-stocked stand of pole-size trees loses 0.3 to 2 percent of its trees a year.
    if (y.dbar0 >= 5.0f && y.dbar0 < 11.0f && y.ba0 >= 0.5f * y.baMax) {
      EXPECT_GE(annualRate(y.died, y.tpa0), 0.003f);
      EXPECT_LE(annualRate(y.died, y.tpa0), 0.02f);
    }
    // Crowns recede while the stand closes.
    if (y.runaba1 > y.runaba0 + 5.0f) {
      closing = true;
      EXPECT_LT(y.crownChange, 0.0f);
    }
    if (y.ba1 > peakBa) {
      peakBa = y.ba1;
      peakMax = y.baMax;
    }
  }
  EXPECT_TRUE(closing);
  EXPECT_GE(peakBa, 0.75f * peakMax);  // and it comes close to it
}

INSTANTIATE_TEST_SUITE_P(Delivered, SampleStand,
                         ::testing::Values("ASPEN.TRE", "REDPINE.TRE", "HARDWOOD.TRE"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           std::string n = p.param;
                           return n.substr(0, n.find('.'));
                         });

// Maximum basal area from 120 to 280 square feet: aspen and oak lowest, red and white pine
// highest.
TEST(DeliveredCoefficients, MaximumBasalAreasRankAspenAndOakBelowTheRedAndWhitePines) {
  test::Console c;
  copyData(c, "LSVARNO.DAT");
  STARTUP(c.ctx);
  const Coefficients& k = c.ctx.coef;
  for (int g = 1; g <= NGRP; ++g) {
    SCOPED_TRACE("group " + std::to_string(g));
    EXPECT_GE(k.BAMAX(g), 120.0f);
    EXPECT_LE(k.BAMAX(g), 280.0f);
  }
  const int low[] = {20, 21, 22, 23, 24, 25};  // oaks, aspens
  const int high[] = {2, 3, 27};               // red pine, white pine, red pine plantation
  float lowest = 1e9f;
  for (int g = 1; g <= NGRP; ++g) lowest = std::min(lowest, k.BAMAX(g));
  for (int lo : low)
    for (int hi : high) EXPECT_LT(k.BAMAX(lo), k.BAMAX(hi)) << lo << " vs " << hi;
  for (int lo : low) EXPECT_LE(k.BAMAX(lo), lowest + 20.0f) << lo;
}

// One tree of class 20 at site index 60: merchantable cubic feet for every group, and
// International 1/4-inch board feet for the softwoods.
TEST(DeliveredCoefficients, SingleTreeVolumesAtSiteIndex60AreBelievable) {
  test::Console c;
  copyData(c, "LSVARNO.DAT");
  STARTUP(c.ctx);
  c.ctx.opts.IOPT.fill(0);
  c.ctx.opts.IOPT(8) = 1;
  c.ctx.stand.SI.fill(60.0f);
  struct Range {
    float d, cfLo, cfHi, bfLo, bfHi;
  };
  const Range ranges[] = {{10.0f, 8.0f, 13.0f, 35.0f, 70.0f},
                          {14.0f, 19.0f, 28.0f, 110.0f, 150.0f},
                          {20.0f, 45.0f, 65.0f, 280.0f, 400.0f}};
  for (int g = 1; g <= NGRP; ++g) {
    const bool softwood = g <= 10 || g == 27;
    for (const Range& r : ranges) {
      SCOPED_TRACE("group " + std::to_string(g) + " at " + std::to_string(r.d));
      TreeRecord& t = c.ctx.stand.REC;
      t = TreeRecord{};
      t.ISG = g;
      t.ISPP = softwood ? 125 : 316;
      t.ISTAT = 1;
      t.ITREECL = 20;
      t.DIABH = r.d;
      t.TREEFAC = 1.0f;
      const float cf = VOL(c.ctx.out, c.ctx.opts, c.ctx.coef, t, c.ctx.stand.SI(g), 1);
      EXPECT_GE(cf, r.cfLo);
      EXPECT_LE(cf, r.cfHi);
      if (softwood) {
        const float bf = VOL(c.ctx.out, c.ctx.opts, c.ctx.coef, t, c.ctx.stand.SI(g), 2);
        EXPECT_GE(bf, r.bfLo);
        EXPECT_LE(bf, r.bfHi);
      }
    }
  }
}

}  // namespace
}  // namespace varno
