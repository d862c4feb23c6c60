// The management selections as plain functions: for a tree list and the action's parameters,
// the cuts worked by hand; the history lines; and the same tree list and history whether an
// action comes through the dialogue or without it.
#include "manage/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manage/apply.h"
#include "manage/manage_fixture.h"
#include "manage/removals.h"
#include "manage/thinning.h"

namespace varno {
namespace {

// The five-record stand of the fixture (41.4504 sqft, 150 trees per acre):
//   1 red pine    125 12.0"  10 tpa   7.85376
//   2 sugar maple 318 10.0"  20 tpa  10.908
//   3 red oak     833  8.0"  30 tpa  10.47168
//   4 white pine  129  6.0"  40 tpa   7.85376
//   5 red pine    125  4.0"  50 tpa   4.3632
// with the diameter classes 0-6, 6-10 and 10 and up.
void fiveRecords(RunContext& x) {
  test::addFiveRecords(x);
  x.opts.IOPT(9) = 1;
  x.opts.NCLASS = 3;
  x.opts.DCLIM(1) = 6.0f;
  x.opts.DCLIM(2) = 10.0f;
  x.opts.DCLIM(3) = kNoUpperLimit;
}

// A cut as the tests write it: record, split, trees per acre cut, pass.
struct Expected {
  int record;
  bool split;
  float trees;
  int pass;
};

void expectCuts(const Cuts& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE("cut " + std::to_string(k + 1));
    EXPECT_EQ(got[k].record, want[k].record);
    EXPECT_EQ(got[k].split, want[k].split);
    EXPECT_NEAR(got[k].trees, want[k].trees, 1e-3f);
    EXPECT_EQ(got[k].pass, want[k].pass);
    EXPECT_FALSE(got[k].refused);
  }
}

ThinningRequest request(ThinOrder order, float ba, float tpa) {
  ThinningRequest q;
  q.order = order;
  q.residualBA = ba;
  q.residualTPA = tpa;
  return q;
}

// What a thinning leaves: basal area, trees, the rounded limits and the passes made.
struct Left {
  float ba, tpa, lower, upper;
  int passes;
};

struct ThinCase {
  const char* name;
  ThinningRequest q;
  std::vector<Expected> cuts;
  Left left;
};

using O = ThinOrder;
constexpr float kNone = kNoUpperLimit;

const ThinCase kThinCases[] = {
    // 1 whole: 41.4504 - 30 + 0.1 >= 7.85376, left 33.59664; 2: 3.69664 < 10.908, split
    // 3.59664 / 0.5454 = 6.59450 trees; 3 stops at 30.0.
    {"above to 30 sqft",
     {.order = O::FromAbove, .residualBA = 30.0f},
     {{1, false, 10.0f, 1}, {2, true, 6.59450f, 1}},
     {30.0f, 133.40550f, 0.0f, kNone, 1}},
    // 5 whole (150 - 80 + 0.1 >= 50), 4 reserved, 3: 20.1 < 30 so 20 trees split off;
    // 2 stops at 80. BA 41.4504 - 4.3632 - 0.349056 x 20 = 30.10608.
    {"below to 80 trees, white pine reserved",
     {.order = O::FromBelow, .residualTPA = 80.0f, .reserved = {129}},
     {{5, false, 50.0f, 1}, {3, true, 20.0f, 1}},
     {30.10608f, 80.0f, 0.0f, kNone, 1}},
    // Sugar maple most favored, red pine next. Pass 1 cuts oak and white pine (23.12496
    // left), pass 2 releases red pine (1 and 5, 10.908 left: sugar maple alone), pass 3
    // releases sugar maple and splits (10.908 - 5) / 0.5454 = 10.83242 trees off record 2.
    {"favored released pass by pass",
     {.order = O::FromAbove, .residualBA = 5.0f, .favored = {318, 125}},
     {{3, false, 30.0f, 1},
      {4, false, 40.0f, 1},
      {1, false, 10.0f, 2},
      {5, false, 50.0f, 2},
      {2, true, 10.83242f, 3}},
     {5.0f, 9.16758f, 0.0f, kNone, 3}},
    // No target, limits 5.96 and 10.04 taken to 6.0 and 10.0: the 6" and 8" records, in
    // list order; the 10" record is at the exclusive upper limit.
    {"no target within rounded limits",
     {.order = O::TreeList, .dbhMin = 5.96f, .dbhMax = 10.04f},
     {{3, false, 30.0f, 1}, {4, false, 40.0f, 1}},
     {23.12496f, 80.0f, 6.0f, 10.0f, 1}},
    // Both targets: 1 whole (33.59664, 140 left), then the basal-area rule splits record 2
    // although the trees rule (140 - 135 + 0.1 < 20) would split 5 trees.
    {"both targets, basal area rule splits",
     {.order = O::FromAbove, .residualBA = 30.0f, .residualTPA = 135.0f},
     {{1, false, 10.0f, 1}, {2, true, 6.59450f, 1}},
     {30.0f, 133.40550f, 0.0f, kNone, 1}},
    // Class 2 (6-10") has records 3 and 4: 18.32544 sqft, 70 trees. From below to 50 trees:
    // 4 gives 20 trees (70 - 50 + 0.1 < 40), 3 stops. BA 18.32544 - 0.196344 x 20 = 14.39856.
    {"class 2 from below to 50 trees",
     {.order = O::FromBelow, .diameterClass = 2, .residualTPA = 50.0f},
     {{4, true, 20.0f, 1}},
     {14.39856f, 50.0f, 6.0f, 10.0f, 1}},
    // The last class is open above: records 1 and 2 (18.76176 sqft), cut to 10 sqft from
    // above: 1 whole (10.908 left), 2 split by 0.908 / 0.5454 = 1.66483 trees.
    {"last class open above",
     {.order = O::FromAbove, .diameterClass = 3, .residualBA = 10.0f},
     {{1, false, 10.0f, 1}, {2, true, 1.66483f, 1}},
     {10.0f, 18.33517f, 10.0f, kNone, 1}},
    // A target at the current value: the first live record stops the thinning.
    {"target at the current value",
     {.order = O::FromAbove, .residualBA = 41.4f},
     {},
     {41.4504f, 150.0f, 0.0f, kNone, 1}},
};

TEST(ThinningCuts, CutsWorkedByHandLeaveTheStandUntouched) {
  for (const ThinCase& c : kThinCases) {
    SCOPED_TRACE(c.name);
    test::ManagedStand m;
    fiveRecords(m.ctx());
    const StandState& s = m.ctx().stand;
    const ThinningResult r = thinningCuts(s, m.ctx().opts, c.q);
    EXPECT_TRUE(r.done);
    expectCuts(r.cuts, c.cuts);
    EXPECT_NEAR(r.residualBA, c.left.ba, 1e-3f);
    EXPECT_NEAR(r.residualTPA, c.left.tpa, 1e-3f);
    EXPECT_EQ(r.lower, c.left.lower);
    EXPECT_EQ(r.upper, c.left.upper);
    EXPECT_EQ(r.passes, c.left.passes);
    EXPECT_EQ(s.NUMTRS, 5);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.trees.ISTAT(i), 1);
  }
}

TEST(ThinningCuts, CutBasalAreaIsDebitedAsTheBookkeepingWritesIt) {
  test::ManagedStand m;
  fiveRecords(m.ctx());
  const ThinningResult r =
      thinningCuts(m.ctx().stand, m.ctx().opts, request(ThinOrder::FromAbove, 30.0f, -1.0f));
  ASSERT_EQ(r.cuts.size(), 2u);
  EXPECT_EQ(r.cuts[0].ba, m.ctx().stand.trees.BATREE(1));
  EXPECT_EQ(r.cuts[1].ba, cutBasalArea(10.0f, r.cuts[1].asked));
  EXPECT_EQ(r.startBA - r.cuts[0].ba - r.cuts[1].ba, r.residualBA);
}

TEST(ThinningCuts, AClassTheRunDoesNotHaveSelectsNothing) {
  test::ManagedStand m;
  fiveRecords(m.ctx());
  ThinningRequest q = request(ThinOrder::FromAbove, 10.0f, -1.0f);
  q.diameterClass = 4;
  EXPECT_FALSE(thinningCuts(m.ctx().stand, m.ctx().opts, q).done);
  m.ctx().opts.IOPT(9) = 0;
  q.diameterClass = 1;
  const ThinningResult r = thinningCuts(m.ctx().stand, m.ctx().opts, q);
  EXPECT_FALSE(r.done);
  EXPECT_TRUE(r.cuts.empty());
}

// With the tree list full every split is refused and debits nothing: after record 1 the rest
// of 33.59664 - 30 = 3.59664 sqft is smaller than every remaining record, so each is asked
// for in part and refused, and the stand stays above its target.
TEST(ThinningCuts, AFullTreeListRefusesEverySplitAndTheTargetIsMissed) {
  test::ManagedStand m;
  fiveRecords(m.ctx());
  while (m.ctx().stand.NUMTRS < MAXTRS) test::addTree(m.ctx(), 125, 1.0f, 1.0f, 3);
  const ThinningResult r =
      thinningCuts(m.ctx().stand, m.ctx().opts, request(ThinOrder::FromAbove, 30.0f, -1.0f));
  ASSERT_EQ(r.cuts.size(), 5u);
  EXPECT_FALSE(r.cuts[0].split);
  for (int k = 1; k < 5; ++k) {
    EXPECT_EQ(r.cuts[k].record, k + 1);
    EXPECT_TRUE(r.cuts[k].split);
    EXPECT_TRUE(r.cuts[k].refused);
    EXPECT_EQ(r.cuts[k].trees, 0.0f);
  }
  EXPECT_NEAR(r.residualBA, 33.59664f, 1e-3f);
}

// The removal stand: the five records with record 2 in class 30, 3 in class 40 and 4 marked 7,
// then a dead red pine of class 30 and a sugar maple cut in 2020; neither is ever taken.
void removalStand(RunContext& x) {
  fiveRecords(x);
  x.stand.trees.ITREECL(2) = 30;
  x.stand.trees.ITREECL(3) = 40;
  x.stand.trees.ISTAT(4) = 7;
  test::addTree(x, 125, 9.0f, 5.0f, 3, 30);
  test::addTree(x, 318, 9.0f, 5.0f, 2, 20, 2020);
}

RemovalRequest removal(Removal what) {
  RemovalRequest q;
  q.what = what;
  return q;
}
TEST(RemovalCuts, EachRuleTakesItsLiveRecordsWhole) {
  struct Case {
    const char* name;
    RemovalRequest q;
    std::vector<int> records;
  };
  const Case cases[] = {
      {"clearcut, the marked tree too", removal(Removal::Clearcut), {1, 2, 3, 4, 5}},
      {"tree class 30", RemovalRequest{.what = Removal::TreeClass, .treeClass = 30}, {2}},
      {"tree class 40", RemovalRequest{.what = Removal::TreeClass, .treeClass = 40}, {3}},
      {"softwoods below 300", removal(Removal::Softwoods), {1, 4, 5}},
      {"hardwoods from 300", removal(Removal::Hardwoods), {2, 3}},
      {"red pine", RemovalRequest{.what = Removal::Species, .species = 125}, {1, 5}},
      {"6 to 10 inches, upper exclusive",
       RemovalRequest{.what = Removal::SizeClass, .dbhMin = 6.0f, .dbhMax = 10.0f},
       {3, 4}},
      {"size class 0 to 0",
       RemovalRequest{.what = Removal::SizeClass, .dbhMin = 0.0f, .dbhMax = 0.0f},
       {}},
      {"marked 7", RemovalRequest{.what = Removal::Marked, .mark = 7}, {4}},
      {"marked 6", RemovalRequest{.what = Removal::Marked, .mark = 6}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ManagedStand m;
    removalStand(m.ctx());
    const Cuts cuts = removalCuts(m.ctx().stand, c.q);
    std::vector<Expected> want;
    for (int r : c.records) want.push_back({r, false, m.ctx().stand.trees.TREEFAC(r), 1});
    expectCuts(cuts, want);
    EXPECT_EQ(m.ctx().stand.trees.ISTAT(4), 7);
  }
}

TEST(RemovalCuts, RowThinningSplitsEveryLiveRecordByTheProportion) {
  struct Case {
    float row, p;
  };
  // Every third row: 1/3 of each record; 0.25: a quarter; 1: all of it, as a split.
  for (const Case c : {Case{3.0f, 1.0f / 3.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}}) {
    SCOPED_TRACE(c.row);
    test::ManagedStand m;
    removalStand(m.ctx());
    const RemovalRequest q = RemovalRequest{.what = Removal::Rows, .row = c.row};
    EXPECT_EQ(rowProportion(c.row), c.p);
    const float t[] = {10.0f, 20.0f, 30.0f, 40.0f, 50.0f};
    std::vector<Expected> want;
    for (int r = 1; r <= 5; ++r) want.push_back({r, true, c.p * t[r - 1], 1});
    expectCuts(removalCuts(m.ctx().stand, q), want);
  }
}

TEST(RemovalCuts, RowThinningStopsWhenTheListIsFullAndRefusesAFullListOrNoRows) {
  test::ManagedStand m;
  RunContext& x = m.ctx();
  while (x.stand.NUMTRS < MAXTRS - 7) test::addTree(x, 125, 1.0f, 1.0f, 3);
  fiveRecords(x);
  RemovalRequest q = removal(Removal::Rows);
  q.row = 2.0f;
  // 193 dead records, then five live ones (198 records): the first two splits fill the list.
  std::vector<Expected> want;
  for (int r = 194; r <= 195; ++r) want.push_back({r, true, 0.5f * x.stand.trees.TREEFAC(r), 1});
  expectCuts(removalCuts(x.stand, q), want);
  q.row = 0.0f;
  EXPECT_TRUE(removalCuts(x.stand, q).empty());
  while (x.stand.NUMTRS < MAXTRS) test::addTree(x, 125, 1.0f, 1.0f, 3);
  q.row = 2.0f;
  EXPECT_TRUE(removalCuts(x.stand, q).empty());
}

TEST(HistoryLines, ThinningAndRemovalTexts) {
  test::ManagedStand m;
  const SpeciesTable& sp = m.ctx().species;
  ThinningRequest q = request(ThinOrder::FromBelow, 14.0f, -1.0f);
  EXPECT_EQ(thinningHistory(q, 0.0f, kNoUpperLimit, 14.39856f, 2024),
            " Thin, from below to  14 square feet of basal area in 2024");
  q.order = ThinOrder::TreeList;
  EXPECT_EQ(thinningHistory(q, 0.0f, kNoUpperLimit, 99.5f, 2024),
            " Thin, by the tree list to 100 square feet of basal area in 2024");
  q.diameterClass = 3;
  EXPECT_EQ(thinningHistory(q, 10.0f, kNoUpperLimit, 10.0f, 2024),
            " Thin, diameter class 10.0 +, by the tree list, to  10 sqft of BA in 2024");
  q.diameterClass = 2;
  q.order = ThinOrder::FromAbove;
  EXPECT_EQ(thinningHistory(q, 6.0f, 10.0f, 14.39856f, 2024),
            " Thin, diameter class  6.0-10.0 from above, to  14 sqft of BA in 2024");

  struct Case {
    RemovalRequest q;
    const char* line;
  };
  const Case cases[] = {
      {removal(Removal::Clearcut), " Clearcut in 2024"},
      {RemovalRequest{.what = Removal::TreeClass, .treeClass = 30},
       " Remove all of tree class 30 in 2024"},
      {removal(Removal::Softwoods), " Remove all softwoods in 2024"},
      {removal(Removal::Hardwoods), " Remove all hardwoods in 2024"},
      {RemovalRequest{.what = Removal::Species, .species = 318},
       " Remove all SUGAR MAPLE  in 2024"},
      {RemovalRequest{.what = Removal::SizeClass, .dbhMin = 6.0f, .dbhMax = 10.0f},
       " Remove all trees between  6.0 and 10.0 in 2024"},
      {RemovalRequest{.what = Removal::Marked, .mark = 7},
       " Remove marked trees with status code  7 in 2024"},
      {RemovalRequest{.what = Removal::Rows, .row = 3.0f},
       " Remove 33.3 percent of the stand in 2024"},
      {RemovalRequest{.what = Removal::Rows, .row = 1.0f},
       " Remove **** percent of the stand in 2024"},
  };
  for (const Case& c : cases) EXPECT_EQ(removalHistory(c.q, sp, 2024), c.line);
}

// Everything a tree list holds, to compare two of them field by field.
void expectSameTreeList(const StandState& a, const StandState& b) {
  ASSERT_EQ(a.NUMTRS, b.NUMTRS);
  for (int i = 1; i <= a.NUMTRS; ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(a.trees.ISEQ(i), b.trees.ISEQ(i));
    EXPECT_EQ(a.trees.ISTAT(i), b.trees.ISTAT(i));
    EXPECT_EQ(a.trees.IYRCUT(i), b.trees.IYRCUT(i));
    EXPECT_EQ(a.trees.TREEFAC(i), b.trees.TREEFAC(i));
    EXPECT_EQ(a.trees.BATREE(i), b.trees.BATREE(i));
  }
  EXPECT_EQ(a.BATOT, b.BATOT);
  EXPECT_EQ(a.TPATOT, b.TPATOT);
  ASSERT_EQ(a.NMGT, b.NMGT);
  for (int k = 1; k <= a.NMGT; ++k) EXPECT_EQ(a.MGTLINE(k), b.MGTLINE(k));
  EXPECT_EQ(a.LASTCUT, b.LASTCUT);
}

TEST(WithoutTheDialogue, AThinningReachesTheDialoguesTreeListAndHistory) {
  // The favored case: from above to 5 sqft, sugar maple then red pine favored.
  test::ManagedStand asked, batch;
  fiveRecords(asked.ctx());
  fiveRecords(batch.ctx());
  asked.c.keys("A\n\n318\n125\n\n5\n\n\n\n");
  test::prepareAction(asked.ctx());
  thinStand(asked.ctx());
  ThinningRequest q = request(ThinOrder::FromAbove, 5.0f, -1.0f);
  q.favored = {318, 125};
  const ThinningResult r = manageThinning(batch.ctx(), q);
  EXPECT_EQ(r.cuts.size(), 5u);
  expectSameTreeList(asked.ctx().stand, batch.ctx().stand);
  EXPECT_EQ(batch.ctx().stand.MGTLINE(1),
            padded(" Thin, from above to   5 square feet of basal area in 2024", 77));
}

TEST(WithoutTheDialogue, RemovalsReachTheDialoguesTreeListAndHistory) {
  test::ManagedStand asked, batch;
  removalStand(asked.ctx());
  removalStand(batch.ctx());
  // Red pine, then every third row, then a clearcut of what is left, in one year.
  asked.c.keys("125\n3\n");
  using Action = void (*)(RunContext&);
  for (Action action : {Action{removeSpecies}, Action{rowThin}, Action{clearcut}}) {
    test::prepareAction(asked.ctx());
    action(asked.ctx());
  }
  for (const RemovalRequest& q :
       {RemovalRequest{.what = Removal::Species, .species = 125},
        RemovalRequest{.what = Removal::Rows, .row = 3.0f}, removal(Removal::Clearcut)})
    manageRemoval(batch.ctx(), q);
  expectSameTreeList(asked.ctx().stand, batch.ctx().stand);
  EXPECT_EQ(batch.ctx().stand.NMGT, 3);
  EXPECT_EQ(batch.ctx().stand.MGTLINE(1), padded(" Remove all RED PINE     in 2024", 77));
}

TEST(WithoutTheDialogue, ARefusedRowThinningOrMissingClassGivesTheSlotBack) {
  test::ManagedStand m;
  fiveRecords(m.ctx());
  EXPECT_TRUE(manageRemoval(m.ctx(), RemovalRequest{.what = Removal::Rows, .row = 0.0f}).empty());
  ThinningRequest t = request(ThinOrder::FromAbove, 10.0f, -1.0f);
  t.diameterClass = 5;
  EXPECT_FALSE(manageThinning(m.ctx(), t).done);
  EXPECT_EQ(m.ctx().stand.NMGT, 0);
  EXPECT_EQ(m.ctx().stand.NMGTYR, 0);
  EXPECT_EQ(m.ctx().stand.NUMTRS, 5);
}

}  // namespace
}  // namespace varno
