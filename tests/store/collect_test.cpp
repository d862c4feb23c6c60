// Collecting a case's rows from a run context: the stand and volume rows of a small stand
// worked by hand (the stand table tests' stand), the summary walk, the trajectory's years
// and the cut of a history line.
#include "store/collect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "manage/cuts.h"
#include "reports/volume_fixture.h"
#include "test_support.h"

namespace varno::store {
namespace {

// Year 2000, age 30, site group PINE (64); OAK has site index 81. Volume coefficients as in
// the volume tests: PINE V(CFV) = 2 T, V(BFV) = 8 T, V(SCV) = 1 T, sawlog from 9 inches; OAK
// V(CFV) = 4.5 T, sawlog from 11 inches; merchantable from 5; class 30 factor 0.8.
// Records (group, status, class, DBH, trees, CAI), basal area 0.005454 D^2 T:
//   1 PINE live 20 4.0" 100 0.20  BA 8.7264     class 1 (below 5")
//   2 PINE live 20 10.0" 20 0.10  BA 10.908     class 3 (10" and more)
//   3 OAK  live 30 8.0"  50 0.15  BA 17.4528    class 2
//   4 OAK  cut this year 20 12.0" 10  BA 7.85376 class 3
//   5 PINE dead 6.0" 5 (counted nowhere)
// and a mortality of 3 OAK trees, 1.2 square feet, in class 2 in the cycle.
class Collect : public ::testing::Test {
 protected:
  void SetUp() override {
    RunContext& x = c.ctx;
    x.species.GRPNAM.fill(std::string(12, ' '));
    x.species.GRPNAM(1) = "PINE        ";
    x.species.GRPNAM(2) = "OAK         ";
    test::setPlainVolumes(x);
    Coefficients& cf = x.coef;
    x.stand.SI(2) = 81.0f;
    test::setVolumeTable(cf.CFV, 2, 0.5f);
    test::setVolumeTable(cf.BFV, 2, 2.0f);
    test::setVolumeTable(cf.SCV, 2, 0.25f);
    cf.SAWMIN(2) = 11.0f;
    cf.WDEN(2) = 40.0f;
    x.stand.STAND = "TEST1   ";
    x.stand.IYEAR = 2000;
    x.stand.INVYR = 1995;
    x.stand.IAGE = 30;
    x.stand.ISITE = 1;
    x.stand.KCYCLE = 1;
    x.opts.IOPT(2) = 5;
    x.opts.IOPT(8) = 1;
    x.opts.NCLASS = 3;
    x.opts.DCLIM(1) = 5.0f;
    x.opts.DCLIM(2) = 10.0f;
    x.opts.DCLIM(3) = 10000.0f;
    add(1, 1, 20, 4.0f, 100.0f, 0.2f);
    add(1, 1, 20, 10.0f, 20.0f, 0.1f);
    add(2, 1, 30, 8.0f, 50.0f, 0.15f);
    add(2, 2, 20, 12.0f, 10.0f, 0.0f, 2000);
    add(1, 3, 20, 6.0f, 5.0f, 0.0f);
    x.stand.DEADTP(2, 2) = 3.0f;
    x.stand.DEADBA(2, 2) = 1.2f;
  }

  void add(int g, int stat, int cls, float d, float t, float cai, int yrcut = 0) {
    test::appendRecord(c.ctx.stand, g, g == 1 ? 131 : 316, stat, cls, d, t, cai, yrcut);
  }

  const StandRow& standRow(int g, int cls) {
    for (const StandRow& r : rec.stand)
      if (r.group == g && r.diameterClass == cls) return r;
    ADD_FAILURE() << "no stand row " << g << "/" << cls;
    return rec.stand.front();
  }
  const VolumeRow& volumeRow(int g, int cls) {
    for (const VolumeRow& r : rec.volumes)
      if (r.group == g && r.diameterClass == cls) return r;
    ADD_FAILURE() << "no volume row " << g << "/" << cls;
    return rec.volumes.front();
  }

  test::Console c;
  CaseRecord rec;
};

TEST_F(Collect, StandRowsAreTheStandConditionsTableWorkedByHand) {
  collectStandTables(c.ctx, Stage::Before, rec);
  // Two groups of three classes and a total each, three all-species classes, the stand.
  ASSERT_EQ(rec.stand.size(), 12u);
  struct Want {
    int g, cls;
    float tpa, ba, dbh, cai, tpcut, bacut, tpdead, badead, si;
  };
  const Want want[] = {
      {1, 1, 100, 8.7264f, 4.0f, 0.2f, 0, 0, 0, 0, 64},
      {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 64},
      {1, 3, 20, 10.908f, 10.0f, 0.1f, 0, 0, 0, 0, 64},
      // (400 + 200) / 120 inches, (20 + 2) / 120 inches a year.
      {1, 0, 120, 19.6344f, 5.0f, 22.0f / 120.0f, 0, 0, 0, 0, 64},
      {2, 2, 50, 17.4528f, 8.0f, 0.15f, 0, 0, 3, 1.2f, 81},
      {2, 3, 0, 0, 0, 0, 10, 7.85376f, 0, 0, 81},
      {2, 0, 50, 17.4528f, 8.0f, 0.15f, 10, 7.85376f, 3, 1.2f, 81},
      {0, 2, 50, 17.4528f, 8.0f, 0.15f, 0, 0, 3, 1.2f, 64},
      {0, 3, 20, 10.908f, 10.0f, 0.1f, 10, 7.85376f, 0, 0, 64},
      // 170 trees of (600 + 400) / 170 inches; CAI (22 + 7.5) / 170.
      {0, 0, 170, 37.0872f, 1000.0f / 170.0f, 29.5f / 170.0f, 10, 7.85376f, 3, 1.2f, 64},
  };
  for (const Want& w : want) {
    SCOPED_TRACE(std::to_string(w.g) + "/" + std::to_string(w.cls));
    const StandRow& r = standRow(w.g, w.cls);
    EXPECT_NEAR(r.tpaLive, w.tpa, 1e-4);
    EXPECT_NEAR(r.baLive, w.ba, 1e-4);
    EXPECT_NEAR(r.dbhMean, w.dbh, 1e-5);
    EXPECT_NEAR(r.cai, w.cai, 1e-6);
    EXPECT_NEAR(r.tpaCut, w.tpcut, 1e-5);
    EXPECT_NEAR(r.baCut, w.bacut, 1e-4);
    EXPECT_NEAR(r.tpaDead, w.tpdead, 1e-5);
    EXPECT_NEAR(r.baDead, w.badead, 1e-5);
    EXPECT_EQ(r.siteIndex, w.si);
    EXPECT_EQ(r.year, 2000);
    EXPECT_EQ(r.age, 30);
    EXPECT_EQ(r.cycle, 1);
    EXPECT_EQ(r.stage, Stage::Before);
  }
  // Quadratic means: 4 inches for trees all of 4; PINE sqrt(19.6344 / (0.005454 x 120)) =
  // sqrt(30); none without live trees.
  EXPECT_NEAR(standRow(1, 1).dbhQuadratic, 4.0f, 1e-5);
  EXPECT_NEAR(standRow(1, 0).dbhQuadratic, std::sqrt(30.0f), 1e-5);
  EXPECT_EQ(standRow(2, 3).dbhQuadratic, 0.0f);
  EXPECT_EQ(standRow(1, 0).groupName, "PINE");
  EXPECT_EQ(standRow(0, 0).groupName, "");
  EXPECT_EQ(standRow(1, 2).classLower, 5.0f);
  EXPECT_EQ(standRow(1, 2).classUpper, 10.0f);
  // The tally is left as the report leaves it, for the summary row that follows.
  EXPECT_FLOAT_EQ(c.ctx.tally.STPA, 170.0f);
}

TEST_F(Collect, VolumeRowsAreTheVolumePageWithItsClassesWorkedByHand) {
  collectStandTables(c.ctx, Stage::After, rec);
  // PINE 10" x 20: board feet 8 T = 160, merchantable 2 T = 40, sawlog 1 T = 20, pulp 20.
  const VolumeRow& pine = volumeRow(1, 0);
  EXPECT_FLOAT_EQ(pine.sawBdft, 160.0f);
  EXPECT_FLOAT_EQ(pine.sawCuft, 20.0f);
  EXPECT_FLOAT_EQ(pine.pulpCuft, 20.0f);
  EXPECT_FLOAT_EQ(pine.pulpCords, 20.0f / 79.0f);
  EXPECT_FLOAT_EQ(pine.merchCuft, 40.0f);
  EXPECT_EQ(pine.stage, Stage::After);
  // All of it in class 3; the 4" trees of class 1 give residue only.
  EXPECT_FLOAT_EQ(volumeRow(1, 3).sawBdft, 160.0f);
  EXPECT_FLOAT_EQ(volumeRow(1, 1).merchCuft, 0.0f);
  EXPECT_GT(volumeRow(1, 1).residueCuft, 0.0f);
  // OAK pole 8" x 50 of class 30: 4.5 T x 0.8 = 180 cubic feet of pulpwood, in class 2.
  EXPECT_FLOAT_EQ(volumeRow(2, 0).pulpCuft, 180.0f);
  EXPECT_FLOAT_EQ(volumeRow(2, 2).pulpCuft, 180.0f);
  EXPECT_FLOAT_EQ(volumeRow(2, 3).pulpCuft, 0.0f);
  // The classes of a group add up to the group's row.
  for (int g : {1, 2}) {
    float res = 0.0f, tons = 0.0f;
    for (int k = 1; k <= 3; ++k) {
      res += volumeRow(g, k).residueCuft;
      tons += volumeRow(g, k).residueTons;
    }
    EXPECT_NEAR(res, volumeRow(g, 0).residueCuft, 1e-3);
    EXPECT_NEAR(tons, volumeRow(g, 0).residueTons, 1e-5);
  }
  // Stand totals, and the mean annual increment (20 + 200 + the cut OAK's 45) / 30.
  const VolumeRow& stand = volumeRow(0, 0);
  EXPECT_FLOAT_EQ(stand.sawCuft, 20.0f);
  EXPECT_FLOAT_EQ(stand.pulpCuft, 200.0f);
  ASSERT_TRUE(stand.maiCuftPerYear.has_value());
  EXPECT_NEAR(*stand.maiCuftPerYear, 265.0f / 30.0f, 1e-5);
  EXPECT_FALSE(pine.maiCuftPerYear.has_value());
}

TEST_F(Collect, WithoutClassesOrVolumesOnlyTheReportsRowsAreCollected) {
  c.ctx.opts.NCLASS = 1;
  c.ctx.opts.DCLIM(1) = 10000.0f;
  c.ctx.opts.IOPT(8) = 0;
  c.ctx.stand.DEADTP(2, 2) = 0.0f;
  c.ctx.stand.DEADTP(2, 1) = 3.0f;
  c.ctx.stand.IAGE = 0;
  collectStandTables(c.ctx, Stage::Before, rec);
  // PINE, OAK and the stand; no volume page.
  ASSERT_EQ(rec.stand.size(), 3u);
  EXPECT_EQ(rec.stand[0].group, 1);
  EXPECT_EQ(rec.stand[1].group, 2);
  EXPECT_EQ(rec.stand[2].group, 0);
  EXPECT_TRUE(rec.volumes.empty());
  c.ctx.opts.IOPT(8) = 1;
  rec = CaseRecord{};
  collectStandTables(c.ctx, Stage::Before, rec);
  ASSERT_EQ(rec.volumes.size(), 3u);
  EXPECT_FALSE(rec.volumes[2].maiCuftPerYear.has_value());  // stand age 0
}

TEST_F(Collect, TreesCarryEveryRecordWithItsStatus) {
  collectTrees(c.ctx, Stage::Before, rec);
  ASSERT_EQ(rec.trees.size(), 5u);
  EXPECT_EQ(rec.trees[3].ISTAT, 2);
  EXPECT_EQ(rec.trees[3].IYRCUT, 2000);
  EXPECT_EQ(rec.trees[4].ISTAT, 3);
  EXPECT_FLOAT_EQ(rec.trees[2].BATREE, 17.4528f);
  EXPECT_EQ(rec.trees[4].record, 5);
}

TEST_F(Collect, SummaryRowsAreLabelledAsTheReportWalksThemAndTheTrajectoryGetsTheirYears) {
  // Cycles 0, 1 and 2 (KCYCLE 2), a cut in cycle 1's year: BEFORE; BEFORE CUT AFTER; BEFORE.
  SummaryTable& t = c.ctx.summary;
  c.ctx.stand.KCYCLE = 2;
  t.NSUM = 5;
  const int years[] = {1995, 2000, 2000, 2000, 2005};
  for (int n = 1; n <= 5; ++n) {
    t.ISUMYA(1, n) = years[n - 1];
    t.ISUMYA(2, n) = 25 + 5 * (years[n - 1] - 1995) / 5;
    t.SUMROW(1, n) = 100.0f * static_cast<float>(n);
  }
  t.MGTFLG(2) = 1;
  collectSummary(c.ctx, rec);
  ASSERT_EQ(rec.summary.size(), 5u);
  const Stage stages[] = {Stage::Before, Stage::Before, Stage::Cut, Stage::After, Stage::Before};
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(rec.summary[n].stage, stages[n]) << n;
    EXPECT_EQ(rec.summary[n].row, n + 1);
    EXPECT_EQ(rec.summary[n].year, years[n]);
    EXPECT_EQ(rec.summary[n].tpaLive, 100.0f * static_cast<float>(n + 1));
  }
  // Points of cycles 0, 1, 1 (the cut) and 2.
  StandState& s = c.ctx.stand;
  s.NTRAJ = 4;
  const int cycles[] = {0, 1, 1, 2};
  for (int k = 1; k <= 4; ++k) {
    s.ITRCYC(k) = cycles[k - 1];
    s.TRBA(k) = 10.0f * static_cast<float>(k);
  }
  collectTrajectory(c.ctx, rec);
  ASSERT_EQ(rec.trajectory.size(), 4u);
  const int pointYears[] = {1995, 2000, 2000, 2005};
  const Stage pointStages[] = {Stage::Before, Stage::Before, Stage::After, Stage::Before};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(rec.trajectory[k].year, pointYears[k]) << k;
    EXPECT_EQ(rec.trajectory[k].stage, pointStages[k]) << k;
    EXPECT_EQ(rec.trajectory[k].ba, 10.0f * static_cast<float>(k + 1));
  }
}

TEST_F(Collect, AHistoryLineKeepsItsYearAndWhatItsActionCut) {
  RunContext& x = c.ctx;
  // An action that cuts the 4" PINE record whole; the OAK cut earlier this year is not its.
  reserveSlot(x);
  GETREC(x.stand, 1);
  float tpa = 0.0f, ba = 0.0f;
  CUTREC(x, 1, tpa, ba);
  completeSlot(x, " Thin by hand in 2000");
  collectManagement(x, rec);
  ASSERT_EQ(rec.management.size(), 1u);
  const ManagementRow& m = rec.management[0];
  EXPECT_EQ(m.seq, 1);
  EXPECT_EQ(m.year, 2000);
  EXPECT_EQ(m.history, "Thin by hand in 2000");
  EXPECT_FLOAT_EQ(m.tpaCut, 100.0f);
  EXPECT_FLOAT_EQ(m.baCut, 8.7264f);
}

}  // namespace
}  // namespace varno::store
