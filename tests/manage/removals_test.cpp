// The removal actions on a small stand: what each selects, its result line and its history
// text; row thinning, the uncut of the year and the tree list display.
#include "manage/removals.h"

#include <gtest/gtest.h>

#include <vector>

#include "manage/manage_fixture.h"

namespace varno {
namespace {

using test::wrote;
using test::wroteLines;

// Records (species, DBH, trees, status, class), basal area 0.005454 D^2 T:
//   1 red pine    125 12.0  10  live     20    7.85376
//   2 sugar maple 318 10.0  20  mark 7   30   10.908
//   3 red oak     833  8.0  30  live     40   10.47168
//   4 white pine  129  6.0  40  mark 6   20    7.85376
//   5 red pine    125  4.0  50  live     30    4.3632
//   6 red oak     833 14.0   5  cut in 2019
//   7 sugar maple 318  9.0   8  dead
//   8 white pine  129  7.0  12  read from the file as cut (year 0)
// Live: 41.4504 sqft, 150 trees per acre.
class Removals : public ::testing::Test {
 protected:
  // Records 1 to 5 are the live ones, because marks 6 and 7 count as live in the totals. The
  // totals are set last, since addTree fills only the list. Every test gets its own fixture
  // object, so a test may cut or append freely without affecting another.
  explicit Removals(bool printing = false) : m(printing) {
    RunContext& x = m.ctx();
    test::addTree(x, 125, 12.0f, 10.0f, 1, 20);
    test::addTree(x, 318, 10.0f, 20.0f, 7, 30);
    test::addTree(x, 833, 8.0f, 30.0f, 1, 40);
    test::addTree(x, 129, 6.0f, 40.0f, 6, 20);
    test::addTree(x, 125, 4.0f, 50.0f, 1, 30);
    // The year 2019 differs from the stand's 2024, so this record is cut but not part of this
    // year's cuts. Selections must pass it over and an uncut must leave it alone.
    test::addTree(x, 833, 14.0f, 5.0f, 2, 20, 2019);
    test::addTree(x, 318, 9.0f, 8.0f, 3, 20);
    test::addTree(x, 129, 7.0f, 12.0f, 2, 20, 0);
    test::setTotals(x);
  }
  // Queues the answers, does the menu's preparation and calls one action. Reading the screen with
  // true also empties it, so each result holds the text of that action alone. Pass cutting as
  // false for actions that cut nothing, so that no history slot is reserved for them. The stand is
  // kept between calls, so a second run in one test starts from what the first left.
  std::string run(void (*action)(RunContext&), const std::string& keys, bool cutting = true) {
    m.c.keys(keys);
    test::prepareAction(m.ctx(), cutting);
    action(m.ctx());
    return m.c.screen(true);
  }
  // Records with status 2 and this year.
  std::vector<int> cutThisYear() {
    // The result is cumulative over all actions of the test, in list order, and includes cut parts
    // appended by a split. The year is the fixture's 2024; records 6 (2019) and 8 (year 0)
    // therefore never appear unless a test changes them.
    std::vector<int> v;
    for (int i = 1; i <= st().NUMTRS; ++i)
      if (st().trees.ISTAT(i) == 2 && st().trees.IYRCUT(i) == 2024) v.push_back(i);
    return v;
  }
  // Compares the totals the action left in the stand with a fresh sum over the live records. It
  // catches an action that changes a status or splits a record without adjusting BATOT and TPATOT
  // to match.
  void expectTotalsMatchTheList() {
    float ba, tpa;
    test::recomputeTotals(m.ctx(), ba, tpa);
    EXPECT_NEAR(st().BATOT, ba, 1e-3f);
    EXPECT_NEAR(st().TPATOT, tpa, 1e-3f);
  }
  // History lines are padded with blanks to 77 columns, so the trailing ones are dropped before
  // comparing. For an all-blank line find_last_not_of gives npos, npos + 1 wraps to 0, and the
  // result is an empty string.
  std::string history(int k) {
    return st().MGTLINE(k).substr(0, st().MGTLINE(k).find_last_not_of(' ') + 1);
  }
  const StandState& st() { return m.ctx().stand; }
  test::ManagedStand m;
};

TEST_F(Removals, ClearcutCutsEveryLiveRecordWithoutCutLines) {
  const std::string scr = run(clearcut, "");
  // The marked records 2 and 4 go with the unmarked ones: 10 + 20 + 30 + 40 + 50 makes the 150.00
  // trees of the message, and 41.4504 prints as 41.45.
  EXPECT_EQ(cutThisYear(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(wroteLines(scr, {" ***  Management Action:  Clearcut.", " "}));
  EXPECT_TRUE(wroteLines(scr, {"0========== Clearcut in  2024  Cut values are:",
                               " ==========   150.00 trees/acre and    41.45 basal area cut."}));
  // wrote drops the leading blank, so this looks for upper-case TREE anywhere on the screen, the
  // word that opens the line of a single cut record.
  EXPECT_FALSE(wrote(scr, " TREE"));
  EXPECT_EQ(st().trees.IYRCUT(6), 2019);
  EXPECT_EQ(st().trees.ISTAT(7), 3);
  EXPECT_EQ(history(1), " Clearcut in 2024");
  expectTotalsMatchTheList();
}

TEST_F(Removals, TreeClassIsAskedAgainUntilItIsTwentyThirtyOrForty) {
  // 25 is refused and 30 accepted, so the action's heading appears twice, once for each time the
  // question is asked.
  const std::string scr = run(removeTreeClass, "25\n30\n");
  EXPECT_TRUE(wrote(scr, "0VARNO ONLY ALLOWS A TREE CLASS OF 20, 30, OR 40."));
  EXPECT_EQ(test::count(scr, "Management Action:  Remove all of one size class."), 2);
  EXPECT_TRUE(wrote(scr, "0========== Remove all of tree class 30 IN  2024."));
  // Class alone decides: record 2 is taken although it carries mark 7. Its basal area is 0.005454
  // x 100 x 20 = 10.908, shown as 10.9 in the cut line below.
  EXPECT_EQ(cutThisYear(), (std::vector<int>{2, 5}));
  EXPECT_TRUE(wrote(
      scr, " TREE  2,  HARD MAPLE  , DBH= 10.0    CUT VALUES: TREES/AC=  20.0, BA/AC=  10.9"));
  EXPECT_EQ(history(1), " Remove all of tree class 30 in 2024");
  expectTotalsMatchTheList();
}

TEST_F(Removals, SoftwoodsAreTheCodesBelowThreeHundred) {
  // The answer x is neither choice and is passed over before A is taken. Codes 125 and 129 are
  // below 300, which gives records 1, 4 and 5; 318 and 833 are left for the second run.
  std::string scr = run(removeSoftwoodsOrHardwoods, "x\nA\n");
  EXPECT_TRUE(
      wroteLines(scr, {"    A: Remove all softwoods.", "    B: Remove all hardwoods.", " ? "}));
  EXPECT_TRUE(wrote(scr, " ***  Management Action:  Remove all softwoods."));
  EXPECT_TRUE(wrote(scr, "0========== Remove all softwoods in  2024."));
  EXPECT_EQ(cutThisYear(), (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(history(1), " Remove all softwoods in 2024");

  scr = run(removeSoftwoodsOrHardwoods, "b\n");
  EXPECT_TRUE(wrote(scr, "0========== Remove all hardwoods IN  2024."));
  EXPECT_EQ(cutThisYear(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(history(2), " Remove all hardwoods in 2024");

  // Nothing left to cut: the slot goes back.
  scr = run(removeSoftwoodsOrHardwoods, "B\n");
  EXPECT_TRUE(wrote(scr, "0No Trees Cut For This Action."));
  EXPECT_EQ(st().NMGT, 2);
  expectTotalsMatchTheList();
}

TEST_F(Removals, SpeciesOutsideTheTableIsAskedAgain) {
  // Each refusal pauses, so an empty line follows 999 and 1234 in the keys. Without it the next
  // code would be taken by the pause. 1234 is too wide for the three columns of the message and
  // prints as asterisks.
  const std::string scr = run(removeSpecies, "999\n\n1234\n\n833\n");
  EXPECT_TRUE(wroteLines(scr, {"0VARNO DOES NOT RECOGNIZE \"999\" AS A NATL SPECIES CODE.",
                               " Press <ENTER> to continue:"}));
  EXPECT_TRUE(wrote(scr, "0VARNO DOES NOT RECOGNIZE \"***\" AS A NATL SPECIES CODE."));
  EXPECT_TRUE(wrote(scr, "0========== All N RED OAK    removed in 2024."));
  EXPECT_EQ(cutThisYear(), (std::vector<int>{3}));  // 6 was cut in another year
  EXPECT_EQ(history(1), " Remove all N RED OAK    in 2024");
}

TEST_F(Removals, SizeClassTakesTheLowerLimitAndLeavesTheUpper) {
  // The first pair, 10 then 6, is in the wrong order and both limits are asked again. With 6 and
  // 10, record 4 at exactly 6.0 is cut and record 2 at exactly 10.0 stays. Record 8 at 7.0 lies in
  // the range but is already cut, so it does not gain this year's date.
  const std::string scr = run(removeSizeClass, "10\n6\n6\n10\n");
  EXPECT_TRUE(wrote(scr, " LOWER LIMIT CAN'T BE HIGHER THAN THE UPPER LIMIT."));
  EXPECT_TRUE(wroteLines(
      scr, {" All trees greater than or equal to the lower diameter limit",
            " and less than the upper limit will be removed regardless of", " species.", " "}));
  EXPECT_TRUE(
      wrote(scr, "0========== All trees between   6.0 and  10.0 will be removed in  2024."));
  EXPECT_EQ(cutThisYear(), (std::vector<int>{3, 4}));
  EXPECT_EQ(history(1), " Remove all trees between  6.0 and 10.0 in 2024");
}

TEST_F(Removals, SizeClassWithNoLimitsCutsNothing) {
  // Both limits are left empty. No record is selected, and the history count must end at 0
  // although preparation reserved a slot.
  const std::string scr = run(removeSizeClass, "\n\n");
  EXPECT_TRUE(cutThisYear().empty());
  EXPECT_TRUE(wrote(scr, "0No Trees Cut For This Action."));
  EXPECT_EQ(st().NMGT, 0);
}

TEST_F(Removals, MarkedTreesByTheirStatusCode) {
  // 5 is not a mark and is refused; 7 then selects record 2 only, leaving record 4 with mark 6 for
  // the next run.
  std::string scr = run(removeMarked, "5\n7\n");
  EXPECT_TRUE(wrote(scr, " Warning!  Any trees removed cannot be uncut to a marked tree."));
  EXPECT_TRUE(
      wroteLines(scr, {"0Enter status code of marked trees to be removed (or enter 0 to exit",
                       " without removing any trees) [default status code =  6] : "}));
  EXPECT_TRUE(wrote(scr, "0VARNO ONLY ALLOWS A MARKED TREE STATUS CODE 6-9."));
  EXPECT_TRUE(wrote(scr, "0========== Remove marked trees with status code  7 in 2024."));
  EXPECT_EQ(cutThisYear(), (std::vector<int>{2}));
  EXPECT_EQ(history(1), " Remove marked trees with status code  7 in 2024");

  scr = run(removeMarked, "\n");  // the default, 6
  EXPECT_EQ(cutThisYear(), (std::vector<int>{2, 4}));
  EXPECT_EQ(history(2), " Remove marked trees with status code  6 in 2024");

  // Zero leaves the action before its result heading is written. Both the total count and the
  // year's count stay at 2, from the two runs above.
  scr = run(removeMarked, "0\n");
  EXPECT_TRUE(wrote(scr, "0No Trees Cut For This Action."));
  EXPECT_FALSE(wrote(scr, "0========== Remove marked"));
  EXPECT_EQ(st().NMGT, 2);
  EXPECT_EQ(st().NMGTYR, 2);
}

TEST_F(Removals, RowThinEveryThirdRowSplitsEveryLiveRecord) {
  const std::string scr = run(rowThin, "3\n");
  EXPECT_TRUE(wroteLines(
      scr,
      {"0========== Row thinning.", " Type row to thin: 3=every 3rd row, 4=every 4th row, etc or",
       " type a number less than 1.0 to remove a proportion of the stand:  "}));
  // 100 x 1/3 = 33.3
  EXPECT_TRUE(
      wroteLines(scr, {"0========== Row thinning.",
                       " 33.3 percent of the stand will be cut regardless of species.", " ", " "}));
  // The 8 records grow by one cut part for each of the 5 live ones. The parts are appended in list
  // order, so record k + 1 has its cut part at 9 + k.
  ASSERT_EQ(st().NUMTRS, 13);
  const int from[] = {1, 2, 3, 4, 5};
  for (int k = 0; k < 5; ++k) {
    const int i = from[k], cut = 9 + k;
    EXPECT_EQ(st().trees.ISTAT(cut), 2);
    EXPECT_FLOAT_EQ(st().trees.DIABH(cut), st().trees.DIABH(i));
    // A third is cut and two thirds stay, so three times the cut part and one and a half times the
    // residual both give the original count. For record 1 that is 3.333 x 3 = 6.667 x 1.5 = 10.
    EXPECT_NEAR(st().trees.TREEFAC(cut) * 3.0f, st().trees.TREEFAC(i) * 1.5f, 1e-3f);
  }
  EXPECT_EQ(st().trees.ISTAT(2), 7);  // the residual keeps its mark
  // Two thirds of the 150 live trees remain. The appended parts have status 2 and do not count.
  EXPECT_NEAR(st().TPATOT, 100.0f, 1e-3f);
  expectTotalsMatchTheList();
  EXPECT_EQ(history(1), " Remove 33.3 percent of the stand in 2024");
}

TEST_F(Removals, RowThinOfOneCutsAllAndThePercentDoesNotFit) {
  // The answer 1 means every row, a proportion of 1. The percent would be 100.0, five characters
  // where 33.3 takes four, so the field fills with asterisks in both the message and the history
  // line.
  const std::string scr = run(rowThin, "1\n");
  EXPECT_TRUE(wrote(scr, " **** percent of the stand will be cut regardless of species."));
  ASSERT_EQ(st().NUMTRS, 13);
  // A record cut in full is still split: the original stays in the list with 0 trees per acre, and
  // the appended part carries them all. Record 13 thus holds the 50 trees of record 5.
  for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(st().trees.TREEFAC(i), 0.0f);
  EXPECT_FLOAT_EQ(st().trees.TREEFAC(13), 50.0f);
  EXPECT_EQ(history(1), " Remove **** percent of the stand in 2024");
  expectTotalsMatchTheList();
}

TEST_F(Removals, RowThinWithoutAProportionOrRoomGivesTheSlotBack) {
  // An empty answer gives no proportion. Row thinning then reports this with its own line instead
  // of the general message checked next.
  std::string scr = run(rowThin, "\n");
  EXPECT_TRUE(wrote(scr, " NO TREES WERE CUT."));
  EXPECT_FALSE(wrote(scr, "0No Trees Cut For This Action."));
  EXPECT_EQ(st().NMGT, 0);
  // A number below 1 is used directly as the proportion, so 0.25 is 25.0 percent and not a row
  // interval.
  scr = run(rowThin, "0.25\n");
  EXPECT_TRUE(wrote(scr, " 25.0 percent of the stand"));
  while (st().NUMTRS < 200) test::addTree(m.ctx(), 125, 5.0f, 1.0f);
  // With 200 records there is no room for cut parts, so the question is not reached and the empty
  // line answers the pause. The history count of 1 checked below comes from the 0.25 run.
  scr = run(rowThin, "\n");
  EXPECT_TRUE(wroteLines(
      scr, {" Tree list is full.  No row thinning may be done.", " Press <ENTER> to continue:"}));
  EXPECT_EQ(st().NMGT, 1);
}

TEST(RowThin, StopsWhenTheTreeListIsFull) {
  // 150 records, the first 90 dead, 60 live: only records 91..140 find room.
  test::ManagedStand m;
  // The 200-record limit leaves 50 free places for 60 live records. Each split needs one place, so
  // the 50 live records from 91 to 140 use them up.
  for (int i = 1; i <= 150; ++i) test::addTree(m.ctx(), 125, 6.0f, 9.0f, i <= 90 ? 3 : 1);
  test::setTotals(m.ctx());
  m.c.keys("3\n");
  test::prepareAction(m.ctx());
  rowThin(m.ctx());
  const StandState& s = m.ctx().stand;
  ASSERT_EQ(s.NUMTRS, 200);
  // Record 140 is the last one split and keeps 9 x 2/3 = 6 trees; record 141 still has its 9,
  // which shows that a record without room for its cut part is left whole.
  EXPECT_FLOAT_EQ(s.trees.TREEFAC(140), 6.0f);
  EXPECT_FLOAT_EQ(s.trees.TREEFAC(141), 9.0f);
  EXPECT_FALSE(wrote(m.c.screen(), " WARNING: Tree list full."));
}

TEST_F(Removals, UncutBringsBackTheYearsCutsAndWithdrawsTheYearsHistory) {
  // A line from an earlier year, then two actions this year.
  StandState& s = m.ctx().stand;
  // Only NMGT is raised, not NMGTYR, so this line counts as history from before the current year.
  // The uncut must withdraw the year's two lines and stop there: 3 - 2 = 1.
  s.NMGT = 1;
  s.MGTLINE(1) = padded(" Clearcut in 2012", 77);
  run(removeTreeClass, "30\n");
  run(removeSpecies, "125\n");  // 1 only: 5 is already cut
  ASSERT_EQ(s.NMGT, 3);
  ASSERT_EQ(s.NMGTYR, 2);
  const std::string scr = run(uncutYear, "", false);
  EXPECT_TRUE(wrote(scr, " ***  Management Action:  Uncut the entire stand."));
  // 20 + 50 + 10 trees
  EXPECT_TRUE(
      wrote(scr, "0========== Uncut.  The    80.0 trees cut in 2024 were brought back to life."));
  EXPECT_TRUE(cutThisYear().empty());
  // Record 2 had mark 7 before it was cut but returns as status 1. The mark is not restored, as
  // the warning of the marked-tree removal tells the user.
  EXPECT_EQ(s.trees.ISTAT(2), 1);
  EXPECT_EQ(s.trees.ISTAT(6), 2);
  EXPECT_EQ(s.trees.ISTAT(8), 2);
  EXPECT_EQ(s.NMGT, 1);
  EXPECT_EQ(s.NMGTYR, 0);
  EXPECT_EQ(history(1), " Clearcut in 2012");
  // A withdrawn line is blanked to its full 77 columns, not merely left beyond the count.
  EXPECT_EQ(s.MGTLINE(2), std::string(77, ' '));
  expectTotalsMatchTheList();
}

TEST_F(Removals, TheTreeListShowsEveryRecordAndPausesAfterFifteen) {
  // Eight records fit below the pause limit, so no key is needed. Listing reserves no history
  // slot, and NMGT stays 0.
  std::string scr = run(listTreeList, "", false);
  EXPECT_TRUE(wroteLines(
      scr, {" ***  Management Action:  List the tree list.", " ",
            " SEQ  NATL   SPECIES                                     TREE TREE CROWN  YEAR",
            " NUM  CODE   GRP NAME        DBH    CAI  TREES/AC  BA/AC STAT CLAS RATIO  CUT",
            "   1   125   RED PINE       12.0   0.12     10.0     7.9   1   20   5.0      0"}));
  EXPECT_TRUE(
      wrote(scr, "   6   833   RED OAK        14.0   0.12      5.0     5.3   2   20   5.0   2019"));
  EXPECT_EQ(st().NMGT, 0);
  // This brings the list to 30 records, exactly two groups of fifteen. The single pause counted
  // below shows that none follows the last record.
  for (int k = 9; k <= 30; ++k) test::addTree(m.ctx(), 125, 5.0f, 1.0f);
  scr = run(listTreeList, "\n", false);
  EXPECT_EQ(test::count(scr, "Press <ENTER> for more"), 1);
  EXPECT_TRUE(wroteLines(
      scr, {"  15   125   RED PINE        5.0   0.12      1.0     0.1   1   20   5.0      0",
            " Press <ENTER> for more",
            "  16   125   RED PINE        5.0   0.12      1.0     0.1   1   20   5.0      0"}));
}

class PrintedRemovals : public Removals {
 protected:
  // Turns printing on, which makes the printer the result unit when an action is prepared. The
  // records are the same as in the base fixture.
  PrintedRemovals() : Removals(true) {}
};

TEST_F(PrintedRemovals, ResultLinesGoToThePrinterOnlyEchoCutAndUncutLinesToBoth) {
  const std::string scr = run(removeTreeClass, "40\n");
  std::string prt = m.c.printer();
  EXPECT_FALSE(wrote(scr, "0========== Remove all of tree class 40 IN  2024."));
  EXPECT_TRUE(wrote(prt, "0========== Remove all of tree class 40 IN  2024."));
  for (const std::string& out : {scr, prt}) {
    EXPECT_TRUE(wrote(out, " ***  Management Action:  Remove all of one size class."));
    EXPECT_TRUE(wrote(out, " TREE  3,  RED OAK     , DBH=  8.0"));
  }
  // The prompt and the uncut line of J are not result lines.
  EXPECT_FALSE(wrote(prt, "Enter tree class"));
  const std::string scr2 = run(uncutYear, "", false);
  prt = m.c.printer();
  for (const std::string& out : {scr2, prt})
    EXPECT_TRUE(
        wrote(out, "0========== Uncut.  The    30.0 trees cut in 2024 were brought back to life."));
  // Row thinning states its proportion on both.
  const std::string scr3 = run(rowThin, "2\n");
  prt = m.c.printer();
  for (const std::string& out : {scr3, prt})
    EXPECT_TRUE(wrote(out, " 50.0 percent of the stand will be cut regardless of species."));
}

class TreeByTree : public Removals {
 protected:
  // The base constructor counted record 1 as live, so the totals must be set again after its
  // status changes. They fall by 7.85376 square feet and 10 trees.
  explicit TreeByTree(bool printing = false) : Removals(printing) {
    // Record 1 was cut earlier this year.
    StandState& s = m.ctx().stand;
    s.trees.ISTAT(1) = 2;
    s.trees.IYRCUT(1) = 2024;
    test::setTotals(m.ctx());
  }
};

TEST_F(TreeByTree, WalksFromTheSmallestAndCutsAndUncuts) {
  // Ascending: 5 (4.0), 4 (6.0), 8 (7.0), 3 (8.0), 7 (9.0, dead), 2 (10.0), 1 (12.0),
  // 6 (14.0, cut in 2019); 7 and 6 are passed over.
  const std::string keys =
      "C\n20\n"       // 5: cut 20 of its 50 trees, appended as record 9
      "\n"            // 4: left
      "U\n\nC\n\n\n"  // 8: not cut this year; already cut; left
      "U\n\nc\n\n"    // 3: not cut; then cut whole
      "\n"            // 2: left
      "U\n\n";        // 1: uncut
  const std::string scr = run(cutTreeByTree, keys);
  EXPECT_TRUE(wrote(scr, " ***  Management Action:  Cut/uncut individual trees."));
  EXPECT_TRUE(
      wroteLines(scr, {"1Each tree in the tree list will be displayed in order",
                       " of increasing diameter to allow you to decide if it should be cut."}));
  // 41.4504 - 7.85376 = 33.59664 and 140 trees before the walk; the 20 trees of record 5
  // take 0.005454 x 16 x 20 = 1.74528, leaving 31.85136 and 120.
  EXPECT_TRUE(wroteLines(
      scr, {" STAND BASAL AREA=    33.6  TREES/AC= 140.0", " ",
            " SEQ  NATL   SPECIES                                     TREE TREE CROWN  YEAR",
            " NUM  CODE   GRP NAME        DBH    CAI  TREES/AC  BA/AC STAT CLAS RATIO  CUT",
            "   5   125   RED PINE        4.0   0.12     50.0     4.4   1   30   5.0      0", " ",
            " Type: \"<ENTER>\" leave tree as is, C)ut, U)ncut, S)kip the rest: "}));
  EXPECT_TRUE(wroteLines(scr, {"0Type number of trees/acre to be cut,",
                               " (just \"<ENTER>\" cuts all    50.0 trees/acre):  "}));
  EXPECT_TRUE(wrote(scr, " STAND BASAL AREA=    31.9  TREES/AC= 120.0"));
  // The cut line names the appended record 9, not record 5, which stays live with its other 30
  // trees: 0.005454 x 16 x 20 = 1.745.
  EXPECT_TRUE(wrote(
      scr, " TREE  9,  RED PINE    , DBH=  4.0    CUT VALUES: TREES/AC=  20.0, BA/AC=   1.7"));
  // The pause after a tree cut in another year shows its whole text.
  EXPECT_TRUE(wroteLines(scr, {" This tree was not cut this year so it cannot be uncut.",
                               " Press <ENTER> to continue: "}));
  EXPECT_TRUE(wrote(scr, " This Tree Is Already Cut.  Press <ENTER>:"));
  EXPECT_TRUE(wroteLines(
      scr, {" This tree is not cut so it cannot be uncut.", " Press <ENTER> to continue:"}));
  EXPECT_TRUE(wroteLines(
      scr, {"0Tree#  1 with   10.0 trees/ac was uncut.", " Press <ENTER> to continue:"}));
  // Record 8 is shown three times, once at first and once after each of its two refused answers,
  // and record 3 twice. With one showing for each of 5, 4, 2 and 1 that makes 9.
  EXPECT_EQ(test::count(scr, "STAND BASAL AREA="), 9);  // 6 records, 8 and 3 shown again
  EXPECT_FALSE(wrote(scr, "  7   318"));
  EXPECT_EQ(cutThisYear(), (std::vector<int>{3, 9}));
  EXPECT_EQ(st().trees.ISTAT(1), 1);
  EXPECT_EQ(history(1), " Thin by individual tree in 2024");
  expectTotalsMatchTheList();
  // No answer may be left over. A prompt that was skipped would shift every later key to the wrong
  // question, and this shows it even when the final records happen to agree.
  EXPECT_TRUE(m.c.in.eof() || m.c.in.peek() == EOF);
}

TEST_F(TreeByTree, SkipAfterACutRecordsTheLineAndUncutsAloneDoNot) {
  // Record 5 comes first as the smallest; the empty line after C cuts all its trees, and S ends
  // the walk. Record 1 in the expected list was cut by the fixture.
  run(cutTreeByTree, "C\n\nS\n");
  EXPECT_EQ(cutThisYear(), (std::vector<int>{1, 5}));
  EXPECT_EQ(history(1), " Thin by individual tree in 2024");
  // A walk that only uncuts cuts nothing.
  const std::string scr = run(cutTreeByTree, "U\n\nS\n");
  EXPECT_EQ(st().trees.ISTAT(5), 1);
  EXPECT_TRUE(wrote(scr, "0No Trees Cut For This Action."));
  EXPECT_EQ(st().NMGT, 1);
}

class PrintedTreeByTree : public TreeByTree {
 protected:
  PrintedTreeByTree() : TreeByTree(true) {}
};

TEST_F(PrintedTreeByTree, ThePrinterGetsTheHeadingTheCutsAndTheUncutsButNoPause) {
  // This walk stops at the first record and changes nothing, so the second one below meets the
  // same stand.
  const std::string scr = run(cutTreeByTree, "S\n");
  (void)scr;
  // Five empty lines pass records 5, 4, 8, 3 and 2; U then uncuts record 1. No empty line follows
  // U, because with printing on the uncut message is not followed by a pause.
  m.c.keys("\n\n\n\n\nU\nS\n");
  test::prepareAction(m.ctx());
  cutTreeByTree(m.ctx());
  const std::string prt = m.c.printer();
  EXPECT_TRUE(wrote(prt, "0========== Individual tree removal in 2024"));
  EXPECT_TRUE(wrote(prt, "0Tree#  1 with   10.0 trees/ac was uncut."));
  EXPECT_FALSE(wrote(m.c.screen(), "was uncut.\n Press"));
  // The stand line shown with each record belongs to the dialogue and stays off the printer, which
  // gets the heading and the results.
  EXPECT_FALSE(wrote(prt, "STAND BASAL AREA="));
}

}  // namespace
}  // namespace varno
