// Tree volume function: each key against values worked by hand from the volume equations
// with coefficients chosen so the arithmetic is short.
#include "reports/volume.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "reports/volume_fixture.h"
#include "test_support.h"

namespace varno {
namespace {

using test::plainTree;

// Coefficients. With b2 = 0.5 and b3 = 50 the equation V = SI^b2 (1 - e^(-b3 D))^b4 b1 T
// reduces to sqrt(SI) b1 T for any DBH of an inch or more (e^-50 vanishes in single
// precision). Group 1 softwood, SI 64: V(CFV) = 8 x 0.25 T = 2 T, V(BFV) = 8 T,
// V(SCV) = 1 T. Group 2 hardwood, SI 81: V(CFV) = 9 x 0.5 T = 4.5 T, V(BFV) = 18 T.
// Group 3, SI 100, has b3 = ln 2 / 10 and b4 = 2 in CFV, so a 10-inch tree gives
// (1 - 0.5)^2 = 0.25 and V(CFV) = 10 x 0.25 x 0.3 T.
// RATIO(k,1) = k (hardwoods), RATIO(k,2) = 100 + k (softwoods), so the factor names its row.
class Volume : public ::testing::Test {
 protected:
  void SetUp() override {
    Coefficients& cf = c.ctx.coef;
    auto set4 = [](Arr2<float, 4, NGRP>& t, int g, float b1, float b2, float b3, float b4) {
      t(1, g) = b1;
      t(2, g) = b2;
      t(3, g) = b3;
      t(4, g) = b4;
    };
    set4(cf.CFV, 1, 0.25f, 0.5f, 50.0f, 1.0f);
    set4(cf.BFV, 1, 1.0f, 0.5f, 50.0f, 1.0f);
    set4(cf.SCV, 1, 0.125f, 0.5f, 50.0f, 1.0f);
    set4(cf.CFV, 2, 0.5f, 0.5f, 50.0f, 1.0f);
    set4(cf.BFV, 2, 2.0f, 0.5f, 50.0f, 1.0f);
    set4(cf.SCV, 2, 0.25f, 0.5f, 50.0f, 1.0f);
    set4(cf.CFV, 3, 0.3f, 0.5f, 0.0693147f, 2.0f);
    c.ctx.stand.SI(1) = 64.0f;
    c.ctx.stand.SI(2) = 81.0f;
    c.ctx.stand.SI(3) = 100.0f;
    for (int g = 1; g <= 3; ++g) {
      cf.MERCHMIN(g) = 5.0f;
      cf.SAWMIN(g) = g == 2 ? 11.0f : 9.0f;
      cf.BRC(1, g) = 0.8f;
      cf.BRC(2, g) = 0.01f;
      cf.CLF(1, g) = 0.8f;
      cf.CLF(2, g) = 0.5f;
      cf.WDEN(g) = g == 2 ? 40.0f : 30.0f;
    }
    for (int k = 1; k <= 13; ++k) {
      cf.RATIO(k, 1) = static_cast<float>(k);
      cf.RATIO(k, 2) = 100.0f + static_cast<float>(k);
    }
    c.ctx.opts.IOPT(8) = 1;
    tree(1, 131, 20, 10.0f, 10.0f);
  }

  void tree(int g, int spp, int cls, float d, float t, int stat = 1) {
    c.ctx.stand.REC = plainTree(g, spp, cls, d, t, stat);
  }

  float vol(int key) {
    const TreeRecord& r = c.ctx.stand.REC;
    return VOL(c.ctx.out, c.ctx.opts, c.ctx.coef, r, c.ctx.stand.SI(r.ISG), key);
  }

  test::Console c;
};

// Relative tolerance of a few single-precision steps.
void expectClose(float got, double want) {
  EXPECT_NEAR(got, want, std::fabs(want) * 2e-6 + 1e-7) << "want " << want;
}

TEST_F(Volume, MerchantableSawlogAndSawlogCubicOfASawtimberTree) {
  // Group 1, 10 inches, 10 trees: 2 T = 20, 8 T = 80, 1 T = 10.
  expectClose(vol(1), 20.0);
  expectClose(vol(2), 80.0);
  expectClose(vol(3), 10.0);
  // Group 2 hardwood of 12 inches, 4 trees: 4.5 T = 18, 18 T = 72.
  tree(2, 316, 20, 12.0f, 4.0f);
  expectClose(vol(1), 18.0);
  expectClose(vol(2), 72.0);
  EXPECT_EQ(c.screen(), "");
}

TEST_F(Volume, PowerTermsOfTheEquationAreApplied) {
  // SI 100: 100^0.5 = 10; e^(-0.0693147 x 10) = 0.5, (1 - 0.5)^2 = 0.25; 10 x 0.25 x 0.3 x 4.
  tree(3, 200, 20, 10.0f, 4.0f);
  expectClose(vol(1), 3.0);
}

TEST_F(Volume, MinimumDiametersAreMetAtEquality) {
  // DBH exactly SAWMIN (9) gets sawlog volume; exactly MERCHMIN (5) gets merchantable.
  tree(1, 131, 20, 9.0f, 10.0f);
  expectClose(vol(2), 80.0);
  expectClose(vol(3), 10.0);
  tree(1, 131, 20, 5.0f, 10.0f);
  expectClose(vol(1), 20.0);
  EXPECT_EQ(vol(2), 0.0f);
  tree(1, 131, 20, 4.99f, 10.0f);
  EXPECT_EQ(vol(1), 0.0f);
  // Hardwood minimum 11: a 10.9-inch hardwood has no sawlog.
  tree(2, 316, 20, 10.9f, 10.0f);
  EXPECT_EQ(vol(2), 0.0f);
  EXPECT_EQ(vol(3), 0.0f);
  EXPECT_EQ(c.screen(), "");  // not applying is no error
}

TEST_F(Volume, ClassThirtyAndFortyRules) {
  // Class 30: merchantable scaled by CLF(1) = 0.8 -> 16; no sawlog volume.
  tree(1, 131, 30, 12.0f, 10.0f);
  expectClose(vol(1), 16.0);
  EXPECT_EQ(vol(2), 0.0f);
  EXPECT_EQ(vol(3), 0.0f);
  // Class 40: nothing merchantable.
  tree(1, 131, 40, 12.0f, 10.0f);
  EXPECT_EQ(vol(1), 0.0f);
  EXPECT_EQ(vol(2), 0.0f);
  EXPECT_EQ(vol(3), 0.0f);
}

TEST_F(Volume, SecondRuleRatioRowsAndColumns) {
  c.ctx.opts.IOPT(8) = 2;
  c.ctx.coef.SAWMIN(1) = 5.0f;  // lets the rows below 9 inches be reached
  // Softwood group 1: V(BFV) = 8 T = 8 with one tree; factor 100 + row.
  struct Case {
    float d;
    int row;
  } cases[] = {{7.0f, 1},  {8.5f, 1},   {9.0f, 1},   {10.99f, 1},
               {11.0f, 2}, {32.9f, 12}, {33.0f, 13}, {40.0f, 13}};
  for (const Case& k : cases) {
    tree(1, 131, 20, k.d, 1.0f);
    expectClose(vol(2), 8.0 * (100.0 + k.row));
    EXPECT_EQ(ratioRow(k.d), k.row) << k.d;
  }
  // Code 299 is a softwood (column 2), code 300 a hardwood (column 1): 12 inches is row 2.
  tree(1, 299, 20, 12.0f, 1.0f);
  expectClose(vol(2), 8.0 * 102.0);
  tree(1, 300, 20, 12.0f, 1.0f);
  expectClose(vol(2), 8.0 * 2.0);
  // The ratio touches neither the cubic volumes nor the first rule.
  expectClose(vol(3), 1.0);
  c.ctx.opts.IOPT(8) = 1;
  expectClose(vol(2), 8.0);
}

TEST_F(Volume, ResidueOfSmallTreesComesFromTheWeightEquation) {
  // 3.912 x 4.99^2.43239 = 195.18733 lb a tree; 10 trees: /2000 = 0.975937 t, /30 = 65.06244.
  // Tree class plays no part.
  for (int cls : {20, 40}) {
    tree(1, 131, cls, 4.99f, 10.0f);
    EXPECT_NEAR(vol(4), 0.9759367, 2e-5);
    EXPECT_NEAR(vol(5), 65.06244, 2e-3);
  }
}

TEST_F(Volume, ResidueFromFiveInchesIsTopsAndLimbsOrTheWholeCullTree) {
  // 5.0 inches, 10 trees: r = 0.8 + 0.05 = 0.85, VOLN = 2 T = 20, BOBAWT = 0.3146 x 20 x 37
  // = 232.804, BOLEWT = 30 x 20 x 0.85 = 510, TOPWT = 742.804 x 0.4545 = 337.60442.
  // Tons 337.60442 / 2000 = 0.1688022; cuft 337.60442 / (30 x 0.85) = 13.239389.
  tree(1, 131, 20, 5.0f, 10.0f);
  EXPECT_NEAR(vol(4), 0.1688022, 1e-6);
  EXPECT_NEAR(vol(5), 13.239389, 1e-4);
  // 10 inches: r = 0.9, BOBAWT = 195.804, BOLEWT = 540, TOPWT = 334.42292,
  // TOTWT = 1070.22692. Classes 20 and 30 keep TOPWT (class 30 from the unscaled VOLN);
  // class 40 keeps CLF(2) x TOTWT = 535.11346.
  for (int cls : {20, 30}) {
    tree(1, 131, cls, 10.0f, 10.0f);
    EXPECT_NEAR(vol(4), 0.16721146, 1e-6);
    EXPECT_NEAR(vol(5), 12.386034, 1e-4);
  }
  tree(1, 131, 40, 10.0f, 10.0f);
  EXPECT_NEAR(vol(4), 0.26755673, 1e-6);
  EXPECT_NEAR(vol(5), 19.819017, 1e-4);
}

TEST_F(Volume, BadKeyZeroDiameterAndDeadRecordGiveTheMessageAndZero) {
  const std::string msg = "\nERROR IN FUNCTION VOL.  VOLUME SET TO 0";
  EXPECT_EQ(vol(0), 0.0f);
  EXPECT_EQ(c.screen(true), msg);
  EXPECT_EQ(vol(6), 0.0f);
  EXPECT_EQ(c.screen(true), msg);
  tree(1, 131, 20, 0.0f, 10.0f);
  EXPECT_EQ(vol(1), 0.0f);
  EXPECT_EQ(c.screen(true), msg);
  tree(1, 131, 20, 10.0f, 10.0f, 3);
  EXPECT_EQ(vol(4), 0.0f);
  EXPECT_EQ(c.screen(true), msg);
  // A cut record still has volume.
  tree(1, 131, 20, 10.0f, 10.0f, 2);
  expectClose(vol(1), 20.0);
  EXPECT_EQ(c.screen(true), "");
}

TEST_F(Volume, DebugLinesGoToTheScreenAndThePrinterCopy) {
  c.ctx.opts.IOPT(6) = 1;
  c.ctx.opts.IOPT(7) = 1;
  c.connectPrinter();
  // Records start with 6 blanks, the first of them the line control.
  const std::string entry =
      "     KEY=  4, ISG=  1, ISPP= 131, DIABH=    10.0, TREEFAC=    10.0, ITREECL= 20";
  // Weights of the 10-inch tree above, F8.1; TOPWT / 2000 = 0.167 -> F8.2 "    0.17".
  // Two records, so that the line keeps within 80 columns.
  const std::string weights =
      "     VOLN=    20.0, BOBAWT=   195.8, BOLEWT=   540.0, TOPWT=   334.4,";
  const std::string total = "     TOTWT=  1070.2";
  const std::string exit = "     VOLUME =     0.17";
  vol(4);
  EXPECT_EQ(c.screen(true), "\n" + entry + "\n" + weights + "\n" + total + "\n" + exit);
  EXPECT_EQ(c.printer(), "\r\n" + entry + "\r\n" + weights + "\r\n" + total + "\r\n" + exit);
  // On the error path: the message, no entry line, the exit line.
  vol(7);
  EXPECT_EQ(c.screen(true), "\nERROR IN FUNCTION VOL.  VOLUME SET TO 0\n     VOLUME =     0.00");
}

TEST_F(Volume, DebugLinesStayOffThePrinterWhenNotPrinting) {
  c.ctx.opts.IOPT(6) = 1;
  c.connectPrinter();
  vol(1);
  EXPECT_EQ(c.screen(),
            "\n     KEY=  1, ISG=  1, ISPP= 131, DIABH=    10.0, TREEFAC=    10.0, ITREECL= 20"
            "\n     VOLUME =    20.00");
  EXPECT_EQ(c.printer(), "");
}

// The merchandising rule on a plain record of group 1 (softwood code 131; group 2 and code
// 316 where a case says so), with the fixture's coefficients (SI 64: 2 cuft,
// 8 bdft and 1 sawlog cuft a tree from 4 inches; sawlog from 9, pulpwood from 5 inches).
// Group 2's sawlog cubic feet are 4 a tree, more than its 2 merchantable. Second rule:
// RATIO row 1 is 1.1 for hardwoods, 0.9 for softwoods. Residue of the bole route
// (r = 0.8 + 0.01 D, VOLN = 2 T, BOBAWT = (1.1646 - r) VOLN 37, BOLEWT = 30 VOLN r,
// TOPWT = 0.4545 (BOLEWT + BOBAWT); tons TOPWT / 2000, cuft TOPWT / (30 r)):
//   10", 10 trees: r 0.9, BOBAWT 195.804, BOLEWT 540, TOPWT 334.422918;
//     as cull TOTWT = 0.5 x 1070.226918 = 535.113459 is residue in full
//   12", 10 trees, class 30: r 0.92, BOBAWT 181.004, BOLEWT 552, TOPWT 333.150318
//   6", 50 trees: r 0.86, BOBAWT 1127.02, BOLEWT 2580, TOPWT 1684.84059
//   14", 5 trees: r 0.94, BOBAWT 83.102, BOLEWT 282, TOPWT 165.938859
// Under 5 inches: 3.912 x 4^2.43239 = 113.983909 lb a tree, x 100 / 2000 and / 30.
TEST(RecordVolumes, MerchandisesSawtimberPolesResidueAndRefusedRecords) {
  Coefficients cf;
  test::setPlainVolumes(cf);
  test::setVolumeTable(cf.SCV, 2, 0.5f);
  cf.RATIO(1, 1) = 1.1f;
  cf.RATIO(1, 2) = 0.9f;
  struct Case {
    const char* what;
    TreeRecord rec;
    int rule;
    Merch kind;
    double sawCF, sawBF, pulpCF, cords, resCF, resTons, merchCF;
  };
  const double saw10cf = 334.422918 / 27.0, saw10t = 334.422918 / 2000.0;
  const Case cases[] = {
      {"sawtimber: sawlog 10 of the 20 merchantable, the rest pulp",
       plainTree(1, 131, 20, 10.0f, 10.0f), 1, Merch::Sawtimber, 10, 80, 10, 10 / 79.0, saw10cf,
       saw10t, 20},
      {"sawtimber cut this year: the same volumes", plainTree(1, 131, 20, 10.0f, 10.0f, 2), 1,
       Merch::Sawtimber, 10, 80, 10, 10 / 79.0, saw10cf, saw10t, 20},
      {"second rule, softwood", plainTree(1, 131, 20, 10.0f, 10.0f), 2, Merch::Sawtimber, 10, 72,
       10, 10 / 79.0, saw10cf, saw10t, 20},
      {"second rule, hardwood", plainTree(1, 316, 20, 10.0f, 10.0f), 2, Merch::Sawtimber, 10, 88,
       10, 10 / 79.0, saw10cf, saw10t, 20},
      {"sawlog above the merchantable stem is held to it: no pulp",
       plainTree(2, 131, 20, 14.0f, 5.0f), 1, Merch::Sawtimber, 10, 40, 0, 0, 165.938859 / 28.2,
       165.938859 / 2000.0, 10},
      {"pole of class 20 under sawlog size: pulpwood only", plainTree(1, 131, 20, 6.0f, 50.0f), 1,
       Merch::Pole, 0, 0, 100, 100 / 79.0, 1684.84059 / 25.8, 1684.84059 / 2000.0, 100},
      {"class 30 of sawlog size is a pole, at 0.8 of its stem", plainTree(1, 131, 30, 12.0f, 10.0f),
       1, Merch::Pole, 0, 0, 16, 16 / 79.0, 333.150318 / 27.6, 333.150318 / 2000.0, 16},
      {"below the pulpwood limit: residue only", plainTree(1, 131, 20, 4.0f, 100.0f), 1,
       Merch::Residue, 0, 0, 0, 0, 11398.3909 / 30.0, 11398.3909 / 2000.0, 0},
      {"cull: residue only, the whole tree", plainTree(1, 131, 40, 10.0f, 10.0f), 1, Merch::Residue,
       0, 0, 0, 0, 535.113459 / 27.0, 535.113459 / 2000.0, 0},
      {"dead: nothing", plainTree(1, 131, 20, 10.0f, 10.0f, 3), 1, Merch::Sawtimber, 0, 0, 0, 0, 0,
       0, 0},
      {"no diameter: nothing", plainTree(1, 131, 20, 0.0f, 10.0f), 1, Merch::Residue, 0, 0, 0, 0, 0,
       0, 0},
      {"volumes off: nothing", plainTree(1, 131, 20, 10.0f, 10.0f), 0, Merch::Sawtimber, 0, 0, 0, 0,
       0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Volumes v = recordVolumes(cf, k.rec, 64.0f, k.rule);
    EXPECT_EQ(v.kind, k.kind);
    expectClose(v.sawCF, k.sawCF);
    expectClose(v.sawBF, k.sawBF);
    expectClose(v.pulpCF, k.pulpCF);
    expectClose(v.pulpCords, k.cords);
    expectClose(v.resCF, k.resCF);
    expectClose(v.resTons, k.resTons);
    expectClose(v.merchCF, k.merchCF);
  }
}

// The reports' figures stay as they were: every volume of a record is, bit for bit, what the
// key-by-key function gives, combined as the stand tally always combined them. Group 3's
// equation has powers that round (b3 = ln 2 / 10, b4 = 2).
TEST_F(Volume, RecordVolumesEqualTheKeysBitForBit) {
  Coefficients& cf = c.ctx.coef;
  cf.SCV(1, 3) = 0.2f;
  cf.SCV(2, 3) = 0.5f;
  cf.SCV(3, 3) = 0.0693147f;
  cf.SCV(4, 3) = 1.5f;
  cf.BFV = cf.CFV;
  for (float d : {3.3f, 5.0f, 7.7f, 9.0f, 13.3f, 26.1f}) {
    for (int cls : {20, 30, 40}) {
      SCOPED_TRACE(std::to_string(d) + " class " + std::to_string(cls));
      tree(3, 200, cls, d, 17.3f);
      const Volumes v = recordVolumes(cf, c.ctx.stand.REC, 100.0f, 1);
      EXPECT_EQ(v.resTons, vol(4));
      EXPECT_EQ(v.resCF, vol(5));
      EXPECT_EQ(v.merchCF, vol(1));
      EXPECT_EQ(v.sawBF, vol(2));
      const float S = std::min(vol(3), vol(1));
      EXPECT_EQ(v.sawCF, v.kind == Merch::Sawtimber ? S : 0.0f);
      EXPECT_EQ(v.pulpCF, v.kind == Merch::Sawtimber ? vol(1) - S
                          : v.kind == Merch::Pole    ? vol(1)
                                                     : 0.0f);
      EXPECT_EQ(v.pulpCords, v.pulpCF / 79.0f);
    }
  }
}

}  // namespace
}  // namespace varno
