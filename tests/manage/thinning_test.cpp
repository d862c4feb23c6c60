// Thinning worked by hand on a five-record stand, for each method and target kind, with
// reserved and favored species, diameter limits and one diameter class.
#include "manage/thinning.h"

#include <gtest/gtest.h>

#include <vector>

#include "manage/manage_fixture.h"

namespace varno {
namespace {

using test::wrote;

// The five-record stand of the fixture (41.4504 sqft, 150 trees per acre):
//   1 red pine    125 12.0"  10 tpa   7.85376
//   2 sugar maple 318 10.0"  20 tpa  10.908
//   3 red oak     833  8.0"  30 tpa  10.47168
//   4 white pine  129  6.0"  40 tpa   7.85376
//   5 red pine    125  4.0"  50 tpa   4.3632
class Thinning : public ::testing::Test {
 protected:
  explicit Thinning(bool printing = false) : m(printing) { test::addFiveRecords(m.ctx()); }
  // Runs an action as the menu would, and returns the screen.
  std::string run(void (*action)(RunContext&), const std::string& keys) {
    m.c.keys(keys);
    test::prepareAction(m.ctx());
    action(m.ctx());
    return m.c.screen();
  }
  // Sequence numbers of the cut lines, in the order they were written.
  static std::vector<int> cutOrder(const std::string& scr) {
    std::vector<int> seq;
    for (auto p = scr.find("TREE"); p != std::string::npos; p = scr.find("TREE", p + 1))
      if (scr.compare(p + 7, 3, ",  ") == 0) seq.push_back(std::stoi(scr.substr(p + 4, 3)));
    return seq;
  }
  void expectTotalsMatchTheList() {
    float ba, tpa;
    test::recomputeTotals(m.ctx(), ba, tpa);
    EXPECT_NEAR(m.ctx().stand.BATOT, ba, 1e-3f);
    EXPECT_NEAR(m.ctx().stand.TPATOT, tpa, 1e-3f);
  }
  const StandState& st() { return m.ctx().stand; }
  test::ManagedStand m;
};

TEST_F(Thinning, FromAboveToABasalAreaSplitsTheLastRecord) {
  // 1 whole: 41.4504 - 30 + 0.1 = 11.5504 >= 7.85376, left 33.59664. 2: 3.69664 < 10.908, so
  // split c = 3.59664 / (0.005454 x 100) = 6.5945 trees, 3.59664 sqft; left 30.0; 3 stops.
  const std::string scr = run(thinStand, "A\n\n\n30\n\n\n\n");
  EXPECT_EQ(cutOrder(scr), (std::vector<int>{1, 6}));
  EXPECT_TRUE(wrote(scr, " ***  Management Action:  Thin."));
  EXPECT_TRUE(wrote(scr, "0========== Thin In Year  2024.  Critical values are:"));
  EXPECT_TRUE(wrote(scr, " Thin from above with "));
  EXPECT_TRUE(wrote(scr, "  No reserved or favored species."));
  EXPECT_TRUE(wrote(
      scr, "0========== BA, trees, DBH limits for cut are:     30.0  N/A     [ NONE , NONE ] "));
  EXPECT_TRUE(wrote(
      scr, " TREE  6,  HARD MAPLE  , DBH= 10.0    CUT VALUES: TREES/AC=   6.6, BA/AC=   3.6"));
  EXPECT_TRUE(wrote(scr, " Thinning is complete for year 2024"));
  ASSERT_EQ(st().NUMTRS, 6);
  EXPECT_NEAR(st().trees.TREEFAC(2), 13.4055f, 1e-3f);
  EXPECT_EQ(st().trees.ISTAT(3), 1);
  EXPECT_NEAR(st().BATOT, 30.0f, 1e-3f);
  expectTotalsMatchTheList();
  EXPECT_EQ(st().NMGT, 1);
  EXPECT_EQ(st().MGTLINE(1),
            padded(" Thin, from above to  30 square feet of basal area in 2024", 77));
  EXPECT_EQ(st().LASTCUT, 2024);
}

TEST_F(Thinning, FromBelowToTreesPerAcreNeverTouchesAReservedSpecies) {
  // 5 whole (150 - 90 + 0.1 = 60.1 >= 50): 100 left; 4 is reserved; 3: 10.1 < 30, split
  // c = 10 (3.49056 sqft); 90 left, 2 stops. BA left 41.4504 - 4.3632 - 3.49056 = 33.59664.
  const std::string scr = run(thinStand, "B\n129\n\n\n90\n\n\n");
  EXPECT_EQ(cutOrder(scr), (std::vector<int>{5, 6}));
  EXPECT_TRUE(wrote(scr, " Reserved species #2  NATL species code: "));
  EXPECT_FALSE(wrote(scr, "0Favored species are to be entered"));
  EXPECT_TRUE(wrote(scr, " Thin from below with "));
  EXPECT_TRUE(test::wroteLines(scr, {"   reserved species ", "          WHITE PINE  "}));
  EXPECT_TRUE(wrote(
      scr, " TREE  6,  RED OAK     , DBH=  8.0    CUT VALUES: TREES/AC=  10.0, BA/AC=   3.5"));
  EXPECT_EQ(st().trees.ISTAT(4), 1);
  EXPECT_FLOAT_EQ(st().trees.TREEFAC(3), 20.0f);
  expectTotalsMatchTheList();
  EXPECT_EQ(st().MGTLINE(1),
            padded(" Thin, from below to  34 square feet of basal area in 2024", 77));
}

TEST_F(Thinning, FavoredSpeciesAreReleasedPassByPassLeastFavoredFirst) {
  // Tree-list order to 5 sqft, favored sugar maple (most), then red oak.
  // Pass 1 cuts 1, 4, 5 whole (left 21.37968); pass 2 releases red oak: 3 whole (10.908);
  // pass 3 releases sugar maple: 2 is split, c = 5.908 / 0.5454 = 10.832, left 5.0.
  const std::string scr = run(thinStand, "C\n\n318\n833\n\n5\n\n\n\n");
  EXPECT_EQ(cutOrder(scr), (std::vector<int>{1, 4, 5, 3, 6}));
  EXPECT_TRUE(wrote(scr, " Favored species #3  NATL species code: "));
  EXPECT_TRUE(wrote(scr, " Thin using tree list order with "));
  EXPECT_TRUE(test::wroteLines(scr, {"   favored species (most to least favored):",
                                     "          SUGAR MAPLE ", "          N RED OAK   "}));
  EXPECT_TRUE(wrote(
      scr, " TREE  6,  HARD MAPLE  , DBH= 10.0    CUT VALUES: TREES/AC=  10.8, BA/AC=   5.9"));
  EXPECT_NEAR(st().BATOT, 5.0f, 1e-3f);
  expectTotalsMatchTheList();
  EXPECT_EQ(st().MGTLINE(1),
            padded(" Thin, by the tree list to   5 square feet of basal area in 2024", 77));
}

TEST_F(Thinning, NoTargetCutsEverythingButTheReservedSpecies) {
  const std::string scr = run(thinStand, "A\n125\n318\n\n\n\n\n\n");
  EXPECT_EQ(cutOrder(scr), (std::vector<int>{3, 4}));
  EXPECT_TRUE(wrote(
      scr, "0========== BA, trees, DBH limits for cut are:   N/A      N/A     [ NONE , NONE ] "));
  // Left 7.85376 + 10.908 + 4.3632 = 23.12496.
  EXPECT_EQ(st().MGTLINE(1),
            padded(" Thin, from above to  23 square feet of basal area in 2024", 77));
}

TEST_F(Thinning, BothTargetsWithDiameterLimitsRoundedToATenth) {
  // Limits 8 and 6 are refused; 5.04 and 11.96 become 5.0 and 12.0, so record 1 (12.0) is
  // outside. 2 whole (21.5504 >= 10.908): 30.5424 sqft, 130 trees; 3 whole
  // (10.6424 >= 10.47168): 20.07072 sqft, 100 trees; 4 stops on the basal area.
  const std::string scr = run(thinStand, "A\n\n\n20\n120\n8\n6\n5.04\n11.96\n");
  EXPECT_TRUE(wrote(scr, " ERROR:  UPPER LIMIT < LOWER LIMIT.  TRY AGAIN."));
  EXPECT_EQ(cutOrder(scr), (std::vector<int>{2, 3}));
  EXPECT_TRUE(
      wrote(scr, "0========== BA, trees, DBH limits for cut are:     20.0   120.0 [ 5.0 ,12.0 ] "));
  EXPECT_EQ(st().MGTLINE(1),
            padded(" Thin, from above to  20 square feet of basal area in 2024", 77));
  expectTotalsMatchTheList();
}

TEST_F(Thinning, ARecordWithinATenthOfTheRestIsCutWholeNotSplit) {
  struct Case {
    const char* keys;
    std::vector<int> order;
    const char* history;
  };
  const Case cases[] = {
      // From above to 22.74 sq ft: 1 whole leaves 33.59664; for 2, 33.59664 - 22.74 =
      // 10.85664 is below its 10.908, but 10.95664 with the tenth is not: 2 is cut whole,
      // 22.68864 left, and 3 stops the thinning (22.84 >= 22.68864).
      {"A\n\n\n22.74\n\n\n\n",
       {1, 2},
       " Thin, from above to  23 square feet of basal area in 2024"},
      // From below to 60.05 trees: 5 whole leaves 100; for 4, 100 - 60.05 + 0.1 = 40.05 >=
      // its 40 trees: whole, 60 left, and 3 stops. BA 41.4504 - 4.3632 - 7.85376 = 29.23344.
      {"B\n\n\n\n60.05\n\n\n",
       {5, 4},
       " Thin, from below to  29 square feet of basal area in 2024"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    // A fresh copy of the five records for each case.
    m.c.screen(true);
    m.ctx().stand = StandState{};
    m.ctx().stand.IYEAR = 2024;
    test::addTree(m.ctx(), 125, 12.0f, 10.0f);
    test::addTree(m.ctx(), 318, 10.0f, 20.0f);
    test::addTree(m.ctx(), 833, 8.0f, 30.0f);
    test::addTree(m.ctx(), 129, 6.0f, 40.0f);
    test::addTree(m.ctx(), 125, 4.0f, 50.0f);
    test::setTotals(m.ctx());
    const std::string scr = run(thinStand, k.keys);
    EXPECT_EQ(cutOrder(scr), k.order);
    EXPECT_EQ(st().NUMTRS, 5);  // nothing split
    EXPECT_EQ(st().MGTLINE(1), padded(k.history, 77));
    expectTotalsMatchTheList();
  }
}

TEST_F(Thinning, UnknownSpeciesCodeIsAskedAgain) {
  const std::string scr = run(thinStand, "A\n999\n833\n\n50\n\n\n\n");
  EXPECT_TRUE(wrote(scr, " VARNO DOES NOT RECOGNIZE THIS SPECIES CODE.  TRY AGAIN."));
  EXPECT_EQ(test::count(scr, "Reserved species #1  NATL species code: "), 2);
  EXPECT_TRUE(wrote(scr, "          N RED OAK   "));
}

TEST_F(Thinning, ATargetAtTheCurrentValueCutsNothingAndGivesTheSlotBack) {
  const std::string scr = run(thinStand, "A\n\n\n41.4\n\n\n\n");
  EXPECT_TRUE(cutOrder(scr).empty());
  EXPECT_TRUE(wrote(scr, "0No Trees Cut For This Action."));
  EXPECT_EQ(st().NMGT, 0);
  EXPECT_EQ(st().NMGTYR, 0);
  EXPECT_EQ(st().MGTLINE(1), std::string(77, ' '));
}

class ClassThinning : public Thinning {
 protected:
  ClassThinning() {
    RunOptions& o = m.ctx().opts;
    o.IOPT(9) = 1;
    o.NCLASS = 3;
    o.DCLIM(1) = 6.0f;
    o.DCLIM(2) = 10.0f;
    o.DCLIM(3) = 10000.0f;
  }
};

TEST_F(ClassThinning, OneClassFromBelowToTreesPerAcre) {
  // Class 2 (6.0 - 9.9): records 3 and 4, 18.32544 sqft, 70 trees. From below: 4 first,
  // 70 - 50 + 0.1 = 20.1 < 40, split c = 20 (3.92688 sqft); left 14.39856, 3 stops.
  const std::string scr = run(thinDiameterClass, "4\n2\nB\n\n\n\n50\n");
  EXPECT_TRUE(wrote(scr, " ***  Management Action:  Thin by diameter class."));
  EXPECT_TRUE(
      test::wroteLines(scr, {"  DIAMETER CLASS (IN INCHES)", "  --------------------------",
                             "   1)   0.0 -  5.9", "   2)   6.0 -  9.9", "   3)  10.0 - +"}));
  EXPECT_TRUE(wrote(scr, " PLEASE ENTER A NUMBER FROM 1 TO 3"));
  EXPECT_TRUE(wrote(scr, " This diameter class has    18.3 sqft of basal area."));
  EXPECT_TRUE(wrote(scr, "0This diameter class has    70.0 trees/acre."));
  EXPECT_TRUE(test::wroteLines(
      scr, {"0========== Diameter class thin in year 2024.  Critical values are:", " ",
            " Diameter Class= 2 ( 6.0 - 10.0 )"}));
  EXPECT_TRUE(wrote(scr, "0========== BA, trees for cut are:    N/A        50.0 "));
  EXPECT_EQ(cutOrder(scr), (std::vector<int>{6}));
  EXPECT_TRUE(wrote(
      scr, " TREE  6,  WHITE PINE  , DBH=  6.0    CUT VALUES: TREES/AC=  20.0, BA/AC=   3.9"));
  expectTotalsMatchTheList();
  EXPECT_EQ(st().MGTLINE(1),
            padded(" Thin, diameter class  6.0-10.0 from below, to  14 sqft of BA in 2024", 77));
}

TEST_F(ClassThinning, TheLastClassIsOpenAbove) {
  const std::string scr = run(thinDiameterClass, "3\nA\n\n\n\n\n");
  EXPECT_EQ(cutOrder(scr), (std::vector<int>{1, 2}));
  EXPECT_TRUE(wrote(scr, " Diameter Class= 3 (10.0 -  + )"));
  EXPECT_EQ(st().MGTLINE(1),
            padded(" Thin, diameter class 10.0 +, from above, to   0 sqft of BA in 2024", 77));
}

TEST_F(ClassThinning, WithoutDiameterClassesTheActionEndsAndGivesTheSlotBack) {
  m.ctx().opts.IOPT(9) = 0;
  const std::string scr = run(thinDiameterClass, "\n");
  EXPECT_TRUE(test::wroteLines(
      scr, {"0ERROR!!  YOU CHOSE THE \"NO DIAMETER CLASS\" RUN OPTION.",
            " THEREFORE YOU CANNOT THIN BY DIAMETER CLASS.", " Press <ENTER> to continue:"}));
  EXPECT_FALSE(wrote(scr, "0No Trees Cut For This Action."));
  EXPECT_EQ(st().NMGT, 0);
  EXPECT_EQ(st().NMGTYR, 0);
}

class PrintedThinning : public Thinning {
 protected:
  PrintedThinning() : Thinning(true) {}
};

TEST_F(PrintedThinning, CriticalValuesGoToThePrinterOnlyAndTheEchoToBoth) {
  const std::string scr = run(thinStand, "A\n\n\n30\n\n\n\n");
  const std::string prt = m.c.printer();
  EXPECT_FALSE(wrote(scr, "0========== Thin In Year  2024.  Critical values are:"));
  EXPECT_TRUE(wrote(prt, "0========== Thin In Year  2024.  Critical values are:"));
  for (const std::string& out : {scr, prt}) {
    EXPECT_TRUE(wrote(out, " ***  Management Action:  Thin."));
    EXPECT_TRUE(wrote(out, " TREE  1,  RED PINE    , DBH= 12.0"));
    EXPECT_TRUE(wrote(out, " Thinning is complete for year 2024"));
  }
}

}  // namespace
}  // namespace varno
