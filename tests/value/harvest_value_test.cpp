// The value after management and the stumpage rate display, worked by hand.
//
// Coefficients of every group: V = SI^0.5 x (1 - e^(-50 D)) x b1 x T with SI 64, so for
// trees of 4 inches and more V = 8 b1 T: merchantable 2 T, board feet 8 T, sawlog cubic
// feet T; sawlog from 9 inches, merchantable from 5; bark 0.8 + 0.01 D, wood 30 lb/cuft.
// Residue cubic feet of a class 20 or 30 tree: TOPWT / (30 r) with VOLN = 2 T,
// BOBAWT = (1.1646 - r) VOLN 37, BOLEWT = 30 VOLN r, TOPWT = (BOLEWT + BOBAWT) 0.4545.
//   cut 2030, pine class 20, 10", 20 trees: 160 bdft, 40 - 20 = 20 cuft pulpwood,
//     r 0.9: BOBAWT 391.608, BOLEWT 1080, TOPWT 668.8458, residue 24.77207 cuft;
//     at 150 / 12 / 3: 24.00 + 20/79 x 12 = 3.03797 + 0.743162 = 27.78114.
//   live, pine class 30, 6", 50 trees: pulpwood 100 x 0.8 = 80 cuft = 12.15190 dollars;
//     r 0.86: BOBAWT 1127.02, BOLEWT 2580, TOPWT 1684.8406, residue 65.30390 cuft =
//     1.959117 dollars; value 14.11102.
#include "value/harvest_value.h"

#include <gtest/gtest.h>

#include "econ/diary.h"
#include "econ/econ_fixture.h"
#include "reports/volume_fixture.h"

namespace varno {
namespace {

class HarvestValue : public ::testing::Test {
 protected:
  void SetUp() override {
    RunContext& x = f.c.ctx;
    test::setPlainVolumes(x);
    x.opts.IOPT(6) = 0;
    x.opts.IOPT(8) = 1;
    EconState& e = x.econ;
    e.SAWRATE[0] = 150.0f;
    e.POLRATE[0] = 12.0f;
    e.RESRATE[0] = 3.0f;
    e.STINFL = 1.0f;
    e.BASEYR = 2028;  // 2030 is slot 3
    add(2, 20, 10.0f, 20.0f, 2030);
    add(1, 30, 6.0f, 50.0f);
    add(2, 20, 10.0f, 20.0f, 2020);  // cut in an earlier year: counted nowhere
    add(3, 20, 12.0f, 10.0f);        // dead: counted nowhere
  }

  void add(int stat, int cls, float d, float t, int yrcut = 0) {
    StandState& s = f.c.ctx.stand;
    TreeRecord& r = s.REC;
    r = TreeRecord{};
    r.ISG = 1;
    r.ISPP = 131;
    r.ISTAT = stat;
    r.ITREECL = cls;
    r.IYRCUT = yrcut;
    r.DIABH = d;
    r.TREEFAC = t;
    r.BATREE = basalArea(d, t);
    PUTREC(s, ++s.NUMTRS);
  }

  test::EconFixture f;
};

// Board feet beyond the integer range fill the I10 field with asterisks: the cut record
// of 8 board feet a tree (160 for 20 trees above) at 3.0E8 trees gives 2.4E9 board feet.
TEST_F(HarvestValue, BoardFeetBeyondTheIntegerRangeShowAsterisks) {
  StandState& s = f.c.ctx.stand;
  s.trees.TREEFAC(1) = 3.0e8f;
  s.trees.BATREE(1) = basalArea(s.trees.DIABH(1), s.trees.TREEFAC(1));
  HVALUE(f.c.ctx);
  const std::string out = f.c.screen();
  EXPECT_NE(out.find("\nSAWLOGS  =********** BDFT,  $"), std::string::npos) << out;
  EXPECT_EQ(out.find("2147483647"), std::string::npos);
}

TEST_F(HarvestValue, ValuesTheYearsCutAndTheLiveTreesAndEntersTheSaleIncome) {
  HVALUE(f.c.ctx);
  const std::string s = f.c.screen();
  const std::string expected =
      "\n***  Management Action:  Value After Management.\n"
      "\n\nIncome from sale of cut trees in 2030 is $   27.78 per acre.\n"
      "\nSAWLOGS  =       160 BDFT,  $   24.00"
      "\nPULPWOOD =       0.3 CORDS, $    3.04"
      "\nRESIDUE  =      24.8 CUFT,  $    0.74"
      "\n\nValue of residual stand (all live trees) is $   14.11 per acre.\n"
      "\nSAWLOGS  =         0 BDFT,  $    0.00"
      "\nPULPWOOD =       1.0 CORDS, $   12.15"
      "\nRESIDUE  =      65.3 CUFT,  $    1.96";
  EXPECT_EQ(s, expected);
  const EconState& e = f.econ();
  ASSERT_EQ(e.NACT, 1);
  EXPECT_EQ(e.NREV, 1);
  EXPECT_EQ(e.ACTNAM(1), "SALE INCOME    ");
  EXPECT_EQ(e.NOCC(1), 1);
  EXPECT_EQ(e.OCCIDX(1, 1), 3);
  EXPECT_EQ(e.OCCYR(1, 1), 2030);
  EXPECT_FLOAT_EQ(e.ACTINF(1), 1.0f);
  EXPECT_NEAR(e.CFBASE(1, 3), 27.78114f, 1e-3f);
  // 27.78114 x 1.01^2
  EXPECT_NEAR(e.CFINFL(1, 3), 28.33954f, 1e-3f);
}

TEST_F(HarvestValue, ReplacesTheYearsSaleEntriesWholeAndKeepsEveryOtherEntry) {
  EconState& e = f.econ();
  f.add(true, "PLANTING", {{2028, 90.0f}});
  f.add(false, "SALE INCOME", {{2030, 50.0f}});
  f.add(false, "SALE INCOME", {{2030, 60.0f}});
  // A user's annual entry of that name from this year: it goes whole, and the entry that
  // moves into its place inherits none of its later amounts.
  f.addAnnual(false, "SALE INCOME", 2030, 2032, 5.0f);
  f.add(false, "THINNING", {{2031, 40.0f}});
  f.add(false, "SALE INCOME", {{2029, 70.0f}});
  HVALUE(f.c.ctx);
  ASSERT_EQ(e.NACT, 4);
  EXPECT_EQ(e.NCOST, 1);
  EXPECT_EQ(e.NREV, 3);
  EXPECT_EQ(e.ACTNAM(1), "PLANTING       ");
  EXPECT_EQ(e.ACTNAM(2), "THINNING       ");
  EXPECT_EQ(e.OCCYR(2, 1), 2031);
  EXPECT_FLOAT_EQ(e.CFBASE(2, 4), 40.0f);
  EXPECT_FLOAT_EQ(e.CFBASE(2, 3), 0.0f);
  EXPECT_FLOAT_EQ(e.CFBASE(2, 5), 0.0f);
  EXPECT_FLOAT_EQ(e.CFINFL(2, 5), 0.0f);
  EXPECT_EQ(e.OCCYR(3, 1), 2029);
  EXPECT_FLOAT_EQ(e.CFBASE(3, 2), 70.0f);
  EXPECT_EQ(e.ACTNAM(4), "SALE INCOME    ");
  EXPECT_NEAR(e.CFBASE(4, 3), 27.78114f, 1e-3f);
  for (int j = 5; j <= 6; ++j) {
    EXPECT_EQ(e.ACTNAM(j), std::string(15, ' '));
    for (int t = 1; t <= 5; ++t) EXPECT_FLOAT_EQ(e.CFBASE(j, t), 0.0f) << j << " " << t;
  }
}

TEST_F(HarvestValue, NoCutRemovesTheYearsIncomeAndAddsNone) {
  f.c.ctx.stand.trees.ISTAT(1) = 1;  // the cut tree stands again
  EconState& e = f.econ();
  f.add(false, "SALE INCOME", {{2030, 50.0f}});
  HVALUE(f.c.ctx);
  EXPECT_EQ(e.NACT, 0);
  EXPECT_EQ(e.NREV, 0);
  const std::string s = f.c.screen();
  EXPECT_NE(s.find("\n\nNo $ Value Removed At This Time.\n\nValue of residual stand"),
            std::string::npos);
}

TEST_F(HarvestValue, AnIncomeTheDiaryCannotHoldIsReportedAndLeftOut) {
  EconState& e = f.econ();
  for (int k = 1; k <= MAXACT; ++k) f.add(true, "COST", {{2029, 1.0f}});
  HVALUE(f.c.ctx);
  EXPECT_EQ(e.NACT, 30);
  std::string s = f.c.screen(true);
  EXPECT_NE(s.find("RESIDUE  =      24.8 CUFT,  $    0.74\nSALE INCOME LEFT OUT OF THE "
                   "DIARY:  IT ALREADY HOLDS 30 ACTIVITIES.\n\nValue of residual stand"),
            std::string::npos);

  clearDiary(e);
  e.BASEYR = 1900;  // 2030 would be slot 131
  HVALUE(f.c.ctx);
  EXPECT_EQ(e.NACT, 0);
  // One line of the 80-column screen.
  EXPECT_NE(f.c.screen().find("\nSALE INCOME LEFT OUT OF THE DIARY:  2030 IS OUTSIDE THE "
                              "120 YEARS FROM 1900.\n"),
            std::string::npos);
}

TEST_F(HarvestValue, ASpeciesWithItsOwnRatesUsesThemForAllThreeProducts) {
  // Pine at 0 for sawtimber, 79 a cord and 100 per 100 cuft: cut value 0 + 20 + 24.77207.
  EconState& e = f.econ();
  e.NPRICE = 1;
  e.PRCODE(1) = 131;
  e.SAWRATE[1] = 0.0f;
  e.POLRATE[1] = 79.0f;
  e.RESRATE[1] = 100.0f;
  HVALUE(f.c.ctx);
  EXPECT_NE(f.c.screen().find("Income from sale of cut trees in 2030 is $   44.77 per acre."),
            std::string::npos);
  EXPECT_NEAR(e.CFBASE(1, 3), 44.77207f, 1e-3f);
}

TEST_F(HarvestValue, TheStumpageRatesLineUpUnderTheirHeadings) {
  EconState& e = f.econ();
  e.NPRICE = 1;
  e.PRCODE(1) = 131;
  e.SAWRATE[1] = 200.0f;
  e.POLRATE[1] = 15.5f;
  e.RESRATE[1] = 4.0f;
  STUMPRT(f.c.ctx, Unit::Screen);
  const std::string s = f.c.screen();
  EXPECT_NE(s.find("\n::" + std::string(23, ' ') + "S T U M P A G E    R A T E S" +
                   std::string(23, ' ') + "::\n"),
            std::string::npos);
  EXPECT_NE(s.find("\nNATL   SAWTIMBER     POLETIMBER    RESIDUE"
                   "\nCODE   $/1000 BDFT   $/CORD        $/100 CUFT"
                   "\n----   -----------   -----------   -----------"
                   "\n 131  $     200.00  $      15.50  $       4.00\n"),
            std::string::npos);
  EXPECT_NE(s.find("\n       SAWTIMBER     POLETIMBER    RESIDUE"
                   "\n       $/1000 BDFT   $/CORD        $/100 CUFT"
                   "\n       -----------   -----------   -----------"
                   "\n      $     150.00  $      12.00  $       3.00\n\n"),
            std::string::npos);
}

}  // namespace
}  // namespace varno
