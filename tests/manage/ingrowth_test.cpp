// Ingrowth: the checks of each item, the correction screen, the stand totals and crown
// ratio completion over the trees added, the stand age change, the list of added trees and
// the full tree list.
#include "manage/ingrowth.h"

#include <gtest/gtest.h>

#include "manage/manage_fixture.h"

namespace varno {
namespace {

using test::addTree;
using test::count;
using test::ManagedStand;
using test::wrote;

// Each item refuses what it must and takes the first acceptable answer; an empty line keeps
// the "not entered" -1, which no item accepts.
TEST(IngItem, AsksAgainWithTheItemsMessageUntilAccepted) {
  struct Case {
    int item;
    const char* keys;
    const char* message;
    int refusals;
  };
  const Case cases[] = {
      {1, "\n999\n129\n", "0VARNO DOES NOT RECOGNIZE THIS AS A NATL SPECIES CODE.", 2},
      {2, "0.99\n\n1\n", "0VARNO ALLOWS DBH >= 1.", 2},
      {3, "9.95\n-0.1\n0\n", "0VARNO ALLOWS CROWN RATIO BETWEEN 0.0 AND 9.9.", 2},
      {4, "0.09\n4000.5\n4000\n", "0VARNO ALLOWS TREES/ACRE BETWEEN 0.1 AND 4000.", 2},
      {5, "4\n5\n0\n10\n9\n", "0VARNO ALLOWS TREE STATUS OF 1, 2, 3, OR 6-9.", 4},
      {6, "21\n0\n30\n", "0VARNO ALLOWS TREE CLASS OF 20, 30, OR 40.", 2},
      {7, "318\n", "0VARNO DOES NOT RECOGNIZE", 0},  // any other number is item A
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.item);
    ManagedStand m;
    RunContext& ctx = m.ctx();
    TreeRecord& r = ctx.stand.REC;
    r = TreeRecord{};
    r.ISPP = r.ISTAT = r.ITREECL = -1;
    r.DIABH = r.CR = r.TREEFAC = -1.0f;
    m.c.keys(k.keys);
    INGITEM(ctx, k.item);
    const std::string s = m.c.screen();
    EXPECT_EQ(count(s, std::string(k.message).substr(1)), k.refusals);
    switch (k.item) {
      case 1:
        EXPECT_EQ(r.ISPP, 129);
        EXPECT_EQ(r.ISG, 3);
        break;
      case 2:
        EXPECT_FLOAT_EQ(r.DIABH, 1.0f);
        break;
      case 3:
        EXPECT_FLOAT_EQ(r.CR, 0.0f);
        break;
      case 4:
        EXPECT_FLOAT_EQ(r.TREEFAC, 4000.0f);
        break;
      case 5:
        EXPECT_EQ(r.ISTAT, 9);
        break;
      case 6:
        EXPECT_EQ(r.ITREECL, 30);
        break;
      default:
        EXPECT_EQ(r.ISPP, 318);
        EXPECT_EQ(r.ISG, 12);
        break;
    }
  }
  ManagedStand m;
  m.c.keys("0\n20\n");
  m.ctx().stand.REC.ITREECL = -1;
  INGITEM(m.ctx(), 6);
  EXPECT_TRUE(
      wrote(m.c.screen(), "0(F) Enter tree class (20=acceptable,30=undesirable,40=cull):  "));
}

// Crown ratio prediction CRCOEF(1) / (1 + CRCOEF(2) BA) with the other two terms 0:
// red pine 6, red oak 5, maple 20 (beyond the 9.5 limit), each with CRCOEF(2) = 0.01.
struct Ingrowth : ::testing::Test {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  void SetUp() override {
    Coefficients& cf = ctx.coef;
    for (int g = 1; g <= NGRP; ++g) {
      cf.CRCOEF(1, g) = 6.0f;
      cf.CRCOEF(2, g) = 0.01f;
    }
    cf.CRCOEF(1, 16) = 5.0f;
    cf.CRCOEF(1, 12) = 20.0f;
    ctx.stand.IAGE = 40;
    addTree(ctx, 125, 10.0f, 100.0f);  // BA 54.54
  }
};

TEST_F(Ingrowth, AddsTreesCompletesTotalsAndCrownsAndChangesTheAge) {
  std::string k;
  k += "125\n2\n0\n500\n1\n20\n0\n";         // tree 2: red pine 2", unmeasured crown
  k += "129\n4\n4\n50\n1\n20\na\n833\n0\n";  // tree 3: typed white pine, changed to red oak
  k += "318\n5\n0\n10\n2\n40\nz\n";          // tree 4: a cut maple
  k += "y\n-5\n201\n45\n";                   // age: two answers out of range, then 45
  k += "y\nn\n";                             // the list, no report
  m.c.keys(k);
  INGROW(ctx);
  const StandState& s = ctx.stand;
  const TreeList& t = s.trees;
  ASSERT_EQ(s.NUMTRS, 4);
  // BA 54.54 + 0.005454 x 4 x 500 (10.908) + 0.005454 x 16 x 50 (4.3632) = 69.8112; the cut
  // maple counts nowhere. Trees 650; DBH (1000 + 1000 + 200) / 650.
  EXPECT_NEAR(s.BATOT, 69.8112f, 1e-3f);
  EXPECT_FLOAT_EQ(s.TPATOT, 650.0f);
  EXPECT_NEAR(s.DBAR, 2200.0f / 650.0f, 1e-4f);
  EXPECT_FLOAT_EQ(s.BAHIST(1), s.BATOT);
  // Predictions at 69.8112: 6 / 1.698112 = 3.5333, 5 / 1.698112 = 2.9444, maple 9.5.
  EXPECT_NEAR(t.CR(2), 3.5333f, 1e-3f);
  EXPECT_EQ(t.CRC(2), 0.0f);
  EXPECT_EQ(t.ISPP(3), 833);
  EXPECT_EQ(t.ISG(3), 16);
  EXPECT_FLOAT_EQ(t.DIABH(3), 4.0f);  // only the species code was asked again
  EXPECT_FLOAT_EQ(t.CR(3), 4.0f);
  EXPECT_NEAR(t.CRC(3), 4.0f - 2.9444f, 1e-3f);
  EXPECT_FLOAT_EQ(t.CR(4), 9.5f);
  EXPECT_EQ(t.ISTAT(4), 2);
  EXPECT_EQ(t.IYRCUT(4), 0);
  EXPECT_EQ(t.ISEQ(4), 4);
  EXPECT_NEAR(t.BATREE(4), 0.005454f * 25.0f * 10.0f, 1e-5f);
  EXPECT_FLOAT_EQ(t.CR(1), 5.0f);  // the trees already there keep their crowns
  EXPECT_EQ(s.IAGE, 45);

  const std::string out = m.c.screen();
  EXPECT_NE(out.find("\f\nType values for sample tree #  2:\n\n\n(A) Enter NATL code :  "),
            std::string::npos);
  EXPECT_NE(out.find("\f\nITEM               CURRENT VALUES FOR TREE #  3:\n"
                     "----               -----------------------------\n\n"
                     " A:        129     NATL species code.\n"
                     " B:        4.0     Tree diameter.\n"
                     " C:        4.0     Crown ratio.\n"
                     " D:       50.0     Trees per acre.\n"
                     " E:          1     Tree status.\n"
                     " F:         20     Tree class.\n\n\n"
                     "Type letter of item to be changed or\n"
                     "Type  0  to accept these values or\n"
                     "Type  Z  when all trees have been entered:  "),
            std::string::npos);
  // The rejected age shows as the current one when the question is asked again.
  EXPECT_NE(out.find("\n\nCurrent stand age in 2024 = 201\n\nEnter new stand age in 2024  (0 <= "
                     "AGE <= 200):  "),
            std::string::npos);
  EXPECT_NE(out.find(std::string(78, '=') + "\nStand age has been changed to  45 in 2024\n" +
                     std::string(78, '=')),
            std::string::npos);
  // The list starts at the first tree added and shows the cut one too.
  EXPECT_NE(out.find("\n\n\n" + std::string(78, '*') +
                     "\nINGROWTH ADDED IN 2024:\n\n"
                     "SEQ   TARPO   NATL             CROWN            TREE   TREE\n"
                     "NUM   CODE    CODE      DBH    RATIO  TREES/AC  STATUS CLASS\n"
                     "  2      2     125      2.0     3.5      500.0     1     20\n"
                     "  3     16     833      4.0     4.0       50.0     1     20\n"
                     "  4     12     318      5.0     9.5       10.0     2     40\n" +
                     std::string(78, '*') + "\n\n\n"),
            std::string::npos);
  EXPECT_NE(out.find("\n\n\nDo you want to see a report? (Y/N) "), std::string::npos);
  EXPECT_EQ(m.c.printer(), "");
}

TEST_F(Ingrowth, FullTreeListTakesOneMoreTreeThenRefuses) {
  while (ctx.stand.NUMTRS < 199) addTree(ctx, 125, 6.0f, 1.0f);
  ctx.opts.IOPT(7) = 1;
  m.c.connectPrinter();
  // One tree accepted with 0, then the full-list message and its pause; the age is kept, the
  // list goes to both units, no report.
  m.c.keys("833\n3\n2.5\n20\n7\n30\n0\n\nn\ny\nn\n");
  INGROW(ctx);
  EXPECT_EQ(ctx.stand.NUMTRS, 200);
  EXPECT_EQ(ctx.stand.trees.ISTAT(200), 7);
  EXPECT_FLOAT_EQ(ctx.stand.trees.CR(200), 2.5f);
  const std::string out = m.c.screen();
  EXPECT_NE(out.find("\n\nThe tree list is full with 200 entries.\nNo more ingrowth can be added \n"
                     "Press <ENTER> to continue:"),
            std::string::npos);
  EXPECT_EQ(count(out, "Type values for sample tree #"), 1);
  const std::string p = m.c.printer();
  const std::string side = "::" + std::string(74, ' ') + "::";
  EXPECT_NE(
      p.find("\f\b \r" + std::string(78, ':') + "\r\n" + side + "\r\n::" + std::string(21, ' ') +
             "I N G R O W T H    F O R    2024" + std::string(21, ' ') + "::\r\n"),
      std::string::npos);
  EXPECT_NE(p.find("\r\n200     16     833      3.0     2.5       20.0     7     30\r\n"),
            std::string::npos);
  EXPECT_EQ(p.find("Stand age has been changed"), std::string::npos);
}

}  // namespace
}  // namespace varno
