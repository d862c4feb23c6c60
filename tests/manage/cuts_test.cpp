// Cut bookkeeping: whole and split cuts, the exchange ordering with its tie order, the uncut
// of one record and the history slots, the full history included.
#include "manage/cuts.h"

#include <gtest/gtest.h>

#include "manage/manage_fixture.h"

namespace varno {
namespace {

using test::addTree;
using test::ManagedStand;
using test::wrote;

// CUTREC debits whatever totals the caller passes by reference, here two locals, so 100 - 20
// leaves 80 trees and 50 - 10.908 leaves 39.092 sq ft. NOCUT is raised by hand first so that the
// test can see the cut clear it; completeSlot later reads that flag to decide whether the action
// keeps its history line.
TEST(CutRec, CutsTheWholeRecordDebitsTheTotalsAndShowsTheCutLine) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  addTree(ctx, 125, 10.0f, 20.0f);  // BA 0.005454 x 100 x 20 = 10.908
  float tpa = 100.0f, ba = 50.0f;
  ctx.stand.NOCUT = true;
  GETREC(ctx.stand, 1);
  CUTREC(ctx, 1, tpa, ba);
  EXPECT_EQ(ctx.stand.trees.ISTAT(1), 2);
  EXPECT_EQ(ctx.stand.trees.IYRCUT(1), 2024);
  EXPECT_FLOAT_EQ(tpa, 80.0f);
  EXPECT_NEAR(ba, 39.092f, 1e-4f);
  EXPECT_FALSE(ctx.stand.NOCUT);
  EXPECT_TRUE(
      wrote(m.c.screen(),
            " TREE  1,  RED PINE    , DBH= 10.0    CUT VALUES: TREES/AC=  20.0, BA/AC=  10.9"));
}

// The totals start at 0 because only the text matters here; the debit is not checked.
TEST(CutRec, CutLineGoesToThePrinterWhenPrinting) {
  ManagedStand m(true);
  RunContext& ctx = m.ctx();
  addTree(ctx, 833, 14.0f, 5.0f);  // 0.005454 x 196 x 5 = 5.34492
  float tpa = 0, ba = 0;
  GETREC(ctx.stand, 1);
  CUTREC(ctx, 1, tpa, ba);
  // Written without the leading blank that wrote() is given in the other tests: on the printer the
  // text follows the line break directly.
  const std::string line =
      "TREE  1,  RED OAK     , DBH= 14.0    CUT VALUES: TREES/AC=   5.0, BA/AC=   5.3";
  EXPECT_NE(m.c.screen().find(line), std::string::npos);
  EXPECT_NE(m.c.printer().find("\r\n" + line), std::string::npos);
}

// A split keeps the residual in its own record and appends the cut part at the end, so with two
// records present the cut part becomes record 3. The caller's totals lose only the cut part.
TEST(SplitCut, CutsPartByAppendingTheCutPart) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  addTree(ctx, 318, 8.0f, 50.0f, 7);  // a marked tree: the residual keeps its mark
  addTree(ctx, 125, 6.0f, 10.0f);
  float tpa = 60.0f, ba = 20.0f;
  GETREC(ctx.stand, 1);
  SPLITCUT(ctx, 1, 20.0f, tpa, ba);
  const TreeList& t = ctx.stand.trees;
  ASSERT_EQ(ctx.stand.NUMTRS, 3);
  EXPECT_EQ(t.ISTAT(1), 7);
  EXPECT_FLOAT_EQ(t.TREEFAC(1), 30.0f);
  // The residual's basal area has to follow its new tree count: 0.005454 x 64 x 30 = 10.47168,
  // down from 17.4528 for 50 trees.
  EXPECT_FLOAT_EQ(t.BATREE(1), 0.005454f * 64.0f * 30.0f);
  EXPECT_EQ(t.ISTAT(3), 2);
  EXPECT_EQ(t.IYRCUT(3), 2024);
  // The appended record takes a sequence number of its own, and the cut line below shows that
  // number, not the number of the tree it was split from.
  EXPECT_EQ(t.ISEQ(3), 3);
  EXPECT_EQ(t.ISPP(3), 318);
  EXPECT_FLOAT_EQ(t.DIABH(3), 8.0f);
  EXPECT_FLOAT_EQ(t.TREEFAC(3), 20.0f);
  EXPECT_FLOAT_EQ(t.CR(3), 5.0f);
  EXPECT_FLOAT_EQ(t.CAI(3), 0.12f);
  // 0.005454 x 64 x 20 = 6.98112 debited
  EXPECT_FLOAT_EQ(tpa, 40.0f);
  EXPECT_NEAR(ba, 13.01888f, 1e-4f);
  EXPECT_TRUE(
      wrote(m.c.screen(),
            " TREE  3,  HARD MAPLE  , DBH=  8.0    CUT VALUES: TREES/AC=  20.0, BA/AC=   7.0"));
}

// Asking for exactly the record's 20 trees still takes the split path: only a larger request cuts
// the record whole. Record 1 therefore stays live with 0 trees and 0 basal area, and code that
// walks the live records can meet such an entry.
TEST(SplitCut, AllOfTheRecordLeavesALiveResidualWithNoTrees) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  addTree(ctx, 125, 10.0f, 20.0f);
  float tpa = 20.0f, ba = 10.908f;
  GETREC(ctx.stand, 1);
  SPLITCUT(ctx, 1, 20.0f, tpa, ba);
  const TreeList& t = ctx.stand.trees;
  ASSERT_EQ(ctx.stand.NUMTRS, 2);
  EXPECT_EQ(t.ISTAT(1), 1);
  EXPECT_FLOAT_EQ(t.TREEFAC(1), 0.0f);
  EXPECT_FLOAT_EQ(t.BATREE(1), 0.0f);
  EXPECT_EQ(t.ISTAT(2), 2);
  EXPECT_FLOAT_EQ(t.TREEFAC(2), 20.0f);
  EXPECT_NEAR(tpa, 0.0f, 1e-5f);
  EXPECT_NEAR(ba, 0.0f, 1e-4f);
}

// A request for 0 trees moves nothing between the records and debits nothing, yet it uses up a
// place in the tree list and clears NOCUT.
TEST(SplitCut, NoTreesStillAppendsACutRecordAndCountsAsACut) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  addTree(ctx, 125, 10.0f, 20.0f);
  test::prepareAction(ctx);
  float tpa = 20.0f, ba = 10.908f;
  GETREC(ctx.stand, 1);
  SPLITCUT(ctx, 1, 0.0f, tpa, ba);
  const TreeList& t = ctx.stand.trees;
  ASSERT_EQ(ctx.stand.NUMTRS, 2);
  EXPECT_FLOAT_EQ(t.TREEFAC(1), 20.0f);
  EXPECT_FLOAT_EQ(t.BATREE(1), 10.908f);
  EXPECT_EQ(t.ISTAT(2), 2);
  EXPECT_FLOAT_EQ(t.TREEFAC(2), 0.0f);
  EXPECT_FLOAT_EQ(tpa, 20.0f);
  EXPECT_FALSE(ctx.stand.NOCUT);
  // Because NOCUT is down, completeSlot keeps the line, padded to the 77 characters of a history
  // line, although no trees were removed.
  completeSlot(ctx, " Thin by individual tree in 2024");
  EXPECT_EQ(ctx.stand.NMGT, 1);
  EXPECT_EQ(ctx.stand.MGTLINE(1), padded(" Thin by individual tree in 2024", 77));
}

// With 25 asked of 20, the record is cut in place and nothing is appended. The debit is the
// record's own 20 trees, so the total ends at 0 and not at -5.
TEST(SplitCut, MoreThanTheRecordCutsItWholeWithANote) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  addTree(ctx, 125, 10.0f, 20.0f);
  float tpa = 20.0f, ba = 10.908f;
  GETREC(ctx.stand, 1);
  SPLITCUT(ctx, 1, 25.0f, tpa, ba);
  EXPECT_EQ(ctx.stand.NUMTRS, 1);
  EXPECT_EQ(ctx.stand.trees.ISTAT(1), 2);
  EXPECT_FLOAT_EQ(tpa, 0.0f);
  EXPECT_TRUE(wrote(m.c.screen(), " This tree has only  20.0 trees/ac.  All of it will be cut."));
}

// The 199 records leave room for one appended part. A refused split must change neither the record
// nor the totals. Both printer settings are run because the warning pauses for ENTER only when it
// is not going to the printer.
TEST(SplitCut, TheSplitThatFillsTheListSucceedsAndTheNextIsRefused) {
  for (bool printing : {false, true}) {
    ManagedStand m(printing);
    RunContext& ctx = m.ctx();
    for (int k = 1; k <= 199; ++k) addTree(ctx, 125, 6.0f, 10.0f);
    // Answers the pause after the warning in the run without a printer.
    m.c.keys("\n");
    float tpa = 1990.0f, ba = 0.0f;
    GETREC(ctx.stand, 1);
    SPLITCUT(ctx, 1, 4.0f, tpa, ba);
    EXPECT_EQ(ctx.stand.NUMTRS, 200);
    EXPECT_EQ(ctx.stand.trees.ISTAT(200), 2);
    GETREC(ctx.stand, 2);
    SPLITCUT(ctx, 2, 4.0f, tpa, ba);
    EXPECT_EQ(ctx.stand.NUMTRS, 200);
    EXPECT_FLOAT_EQ(ctx.stand.trees.TREEFAC(2), 10.0f);
    EXPECT_EQ(ctx.stand.trees.ISTAT(2), 1);
    EXPECT_FLOAT_EQ(tpa, 1986.0f);  // only the first split debited
    // A whole-record cut is still possible.
    GETREC(ctx.stand, 3);
    // 12 is more than the record's 10 trees, so this is a whole cut; it appends nothing and works
    // on a full list.
    SPLITCUT(ctx, 3, 12.0f, tpa, ba);
    EXPECT_EQ(ctx.stand.trees.ISTAT(3), 2);
    const std::string scr = m.c.screen();
    EXPECT_TRUE(wrote(scr, " WARNING: Tree list full.  No more trees will be cut."));
    if (printing) {
      EXPECT_FALSE(wrote(scr, " Press <ENTER> to continue:"));
      EXPECT_TRUE(wrote(m.c.printer(), " WARNING: Tree list full.  No more trees will be cut."));
    } else {
      EXPECT_TRUE(wrote(scr, " Press <ENTER> to continue:"));
    }
  }
}

// Diameters by record; the index list is sorted and compared with the expected order.
struct SortCase {
  // Element 0 is the diameter of record 1; the expected list holds record numbers, which count
  // from 1.
  std::vector<float> dbh;
  SortOrder order;
  std::vector<int> expect;
};

// Each position is compared with every later one and swapped at once when the later diameter is
// strictly better. Equal diameters never swap, but a swap over a distance can reverse them: in the
// first case 3 trades places with 1, giving 3, 2, 1, where a stable sort would give 3, 1, 2.
// Replacing the method would change which of two equal trees comes first.
TEST(SortIdx, ExchangeOrderingAndItsTieOrder) {
  const SortCase cases[] = {
      // 8, 8, 10 descending: only 3 moves to the front, past 1 and over 2: 3, 2, 1.
      {{8.0f, 8.0f, 10.0f}, SortOrder::Descending, {3, 2, 1}},
      {{8.0f, 8.0f, 8.0f}, SortOrder::Descending, {1, 2, 3}},
      {{8.0f, 8.0f, 8.0f}, SortOrder::Ascending, {1, 2, 3}},
      // 10, 8, 8 ascending: I=1 swaps in 2 (8 < 10); I=2 swaps in 3 (8 < 10): 2, 3, 1.
      {{10.0f, 8.0f, 8.0f}, SortOrder::Ascending, {2, 3, 1}},
      // 6, 12, 6, 9 ascending: I=1 none; I=2: 3 (6<12), then 4? 9<6 no: 1,3,2,4;
      // I=3: 4 (9<12): 1, 3, 4, 2.
      {{6.0f, 12.0f, 6.0f, 9.0f}, SortOrder::Ascending, {1, 3, 4, 2}},
  };
  for (const SortCase& sc : cases) {
    StandState s;
    Arr<int, MAXTRS> idx;
    const int n = static_cast<int>(sc.dbh.size());
    for (int i = 1; i <= n; ++i) {
      s.trees.DIABH(i) = sc.dbh[static_cast<std::size_t>(i - 1)];
      idx(i) = i;
    }
    // NUMTRS is not set in this test; the length to sort is given by n.
    SORTIDX(s, idx, n, sc.order);
    std::vector<int> got;
    for (int i = 1; i <= n; ++i) got.push_back(idx(i));
    EXPECT_EQ(got, sc.expect);
  }
}

// A record comes back only if its status is 2 and its cut year is the current one, 2024; the
// refusals return false and leave the totals alone. The starting totals are those of live record
// 4, so the one success doubles them: 10.908 + 10.908 = 21.816 and 20 + 20 = 40.
TEST(UncutRec, OnlyARecordCutThisYearComesBack) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  addTree(ctx, 125, 10.0f, 20.0f, 2, 20, 2024);  // cut this year
  addTree(ctx, 125, 10.0f, 20.0f, 2, 20, 2019);  // cut in another year
  addTree(ctx, 125, 10.0f, 20.0f, 2, 20, 0);     // read from the file as cut
  addTree(ctx, 125, 10.0f, 20.0f, 1);
  ctx.stand.BATOT = 10.908f;
  ctx.stand.TPATOT = 20.0f;
  EXPECT_TRUE(UNCUTREC(ctx, 1));
  EXPECT_FALSE(UNCUTREC(ctx, 2));
  EXPECT_FALSE(UNCUTREC(ctx, 3));
  EXPECT_FALSE(UNCUTREC(ctx, 4));
  EXPECT_EQ(ctx.stand.trees.ISTAT(1), 1);
  EXPECT_EQ(ctx.stand.trees.IYRCUT(1), 0);
  EXPECT_EQ(ctx.stand.trees.ISTAT(2), 2);
  EXPECT_EQ(ctx.stand.trees.IYRCUT(2), 2019);
  EXPECT_FLOAT_EQ(ctx.stand.BATOT, 21.816f);
  EXPECT_FLOAT_EQ(ctx.stand.TPATOT, 40.0f);
}

// The stand's own totals are passed to SPLITCUT so that its debit and the credit made by UNCUTREC
// meet in the same fields: 50 trees, then 30, then 50 again. The two parts are not merged; they
// stay as records of 30 and 20 trees.
TEST(UncutRec, TheCutPartOfASplitBecomesASecondLiveRecordAndLosesItsMark) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  addTree(ctx, 318, 8.0f, 50.0f, 8);
  test::setTotals(ctx);
  GETREC(ctx.stand, 1);
  SPLITCUT(ctx, 1, 20.0f, ctx.stand.TPATOT, ctx.stand.BATOT);
  ASSERT_TRUE(UNCUTREC(ctx, 2));
  const TreeList& t = ctx.stand.trees;
  EXPECT_EQ(ctx.stand.NUMTRS, 2);
  EXPECT_EQ(t.ISTAT(1), 8);
  EXPECT_EQ(t.ISTAT(2), 1);
  EXPECT_FLOAT_EQ(t.TREEFAC(1) + t.TREEFAC(2), 50.0f);
  EXPECT_FLOAT_EQ(t.DIABH(2), 8.0f);
  float ba, tpa;
  // The order here is basal area, then trees, the reverse of the cut calls. The running totals
  // must agree with these recomputed ones.
  test::recomputeTotals(ctx, ba, tpa);
  EXPECT_NEAR(ctx.stand.BATOT, ba, 1e-4f);
  EXPECT_FLOAT_EQ(ctx.stand.TPATOT, tpa);
}

// An action runs between reserveSlot, which counts a line in advance and raises NOCUT, and
// completeSlot, which writes the line and LASTCUT if a cut has lowered the flag, or else takes the
// line back out of both counts.
TEST(HistorySlot, AnActionThatCutsKeepsItsLineAndOneThatDoesNotGivesItBack) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  StandState& s = ctx.stand;
  reserveSlot(ctx);
  EXPECT_TRUE(s.NOCUT);
  EXPECT_EQ(s.NMGT, 1);
  EXPECT_EQ(s.NMGTYR, 1);
  // Stands in for a cut, which would lower the flag.
  s.NOCUT = false;
  completeSlot(ctx, " Clearcut in 2024");
  EXPECT_EQ(s.MGTLINE(1), " Clearcut in 2024" + std::string(60, ' '));
  EXPECT_EQ(s.LASTCUT, 2024);
  EXPECT_EQ(m.c.screen(true), "");

  s.IYEAR = 2036;
  reserveSlot(ctx);
  completeSlot(ctx, " Remove all softwoods in 2036");
  EXPECT_EQ(m.c.screen(), "\n\nNo Trees Cut For This Action.");
  EXPECT_EQ(s.NMGT, 1);
  EXPECT_EQ(s.NMGTYR, 1);
  EXPECT_EQ(s.MGTLINE(2), std::string(77, ' '));
  EXPECT_EQ(s.LASTCUT, 2024);

  // The other way out of a reservation: releaseSlot returns the line without completeSlot being
  // called.
  reserveSlot(ctx);
  releaseSlot(ctx);
  EXPECT_EQ(s.NMGT, 1);
  EXPECT_EQ(s.NMGTYR, 1);
  EXPECT_EQ(s.MGTLINE(2), std::string(77, ' '));
}

// NMGTYR says how many lines at the end of the history belong to the current year. Withdrawing
// blanks that many and takes them off NMGT: 3 - 2 = 1, so the first line survives.
TEST(HistorySlot, WithdrawingTheYearBlanksOnlyThisYearsLines) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  StandState& s = ctx.stand;
  for (const char* line : {" a", " b", " c"}) {
    reserveSlot(ctx);
    s.NOCUT = false;
    completeSlot(ctx, line);
  }
  s.NMGTYR = 2;  // "b" and "c" belong to this year
  withdrawYearHistory(ctx);
  EXPECT_EQ(s.NMGT, 1);
  EXPECT_EQ(s.NMGTYR, 0);
  EXPECT_EQ(s.MGTLINE(1), padded(" a", 77));
  EXPECT_EQ(s.MGTLINE(2), std::string(77, ' '));
  EXPECT_EQ(s.MGTLINE(3), std::string(77, ' '));
}

TEST(HistorySlot, TheFiftyFirstActionRunsUnrecordedAndTheUserIsToldOnce) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  StandState& s = ctx.stand;
  for (int k = 1; k <= 50; ++k) {
    reserveSlot(ctx);
    s.NOCUT = false;
    completeSlot(ctx, " line " + std::to_string(k));
  }
  ASSERT_EQ(s.NMGT, 50);
  ASSERT_EQ(s.NMGTYR, 50);
  EXPECT_EQ(m.c.screen(true), "");
  for (int k = 51; k <= 53; ++k) {
    reserveSlot(ctx);
    EXPECT_TRUE(s.NOCUT);
    s.NOCUT = k == 52;  // the 52nd cuts nothing
    completeSlot(ctx, " line " + std::to_string(k));
    EXPECT_EQ(s.NMGT, 50);
    EXPECT_EQ(s.NMGTYR, 50);
  }
  // The same holds for releaseSlot after a reservation that got no line.
  reserveSlot(ctx);
  releaseSlot(ctx);
  EXPECT_EQ(s.NMGT, 50);
  EXPECT_EQ(s.NMGTYR, 50);
  EXPECT_EQ(s.MGTLINE(50), padded(" line 50", 77));
  const std::string scr = m.c.screen();
  // Four reservations found the history full, the 51st to the 53rd and the released one, but the
  // note appears once.
  EXPECT_EQ(test::count(scr, "NOTE: The management history is full (50 lines)."), 1);
  EXPECT_EQ(test::count(scr, "No Trees Cut For This Action."), 1);
  // Withdrawing the year makes room again.
  withdrawYearHistory(ctx);
  EXPECT_EQ(s.NMGT, 0);
  reserveSlot(ctx);
  s.NOCUT = false;
  completeSlot(ctx, " again");
  EXPECT_EQ(s.MGTLINE(1), padded(" again", 77));
}

}  // namespace
}  // namespace varno
