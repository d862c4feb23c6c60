// Stand table tally, stand conditions page and stand volume page, worked by hand from a
// small stand. Expected rows are laid out field by field from the values below.
#include "reports/stand_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/stop.h"
#include "reports/volume_fixture.h"
#include "test_support.h"

namespace varno {
namespace {

using test::count;
using test::onScreen;

// What the printer receives: CR LF before a record, twice for "0", and the page eject
// CR LF FF BS blank CR for "1".
std::string onPrinter(const std::vector<std::string>& recs) {
  std::string s;
  for (const std::string& r : recs) {
    char cc = r.empty() ? ' ' : r[0];
    s += cc == '0' ? "\r\n\r\n" : cc == '1' ? "\r\n\f\b \r" : "\r\n";
    if (!r.empty()) s += r.substr(1);
  }
  return s;
}

const std::string kDash = " " + std::string(79, '-');
const std::string kInitial = "INITIAL CONDITIONS       ";

// The header block for the fixture stand in 2000 at age 30.
std::string header(const std::string& heading, int cycle = 0) {
  return onScreen(
      {" REPORT FOR STAND \"TEST1   \".   YEAR= 2000.  " + heading + ".",
       " AGE= 30,  CYCLE=" + std::string(cycle < 10 ? " " : "") + std::to_string(cycle) +
           ",  SITE INDEX FOR PINE         =  64.0",
       "                                                 CUT        MORTALITY",
       "                LIVE       BA/    AVG   AVG  ------------- -------------   GROUP",
       " SPECIES GR.    TREE/AC    ACRE   DBH   CAI  TREE/AC BA/AC TREE/AC BA/AC    SI", kDash});
}

// The fixture stand, year 2000, age 30. Coefficients as in the volume tests: group 1
// (PINE, softwood, SI 64) V(CFV) = 2 T, V(BFV) = 8 T, V(SCV) = 1 T, sawlog from 9 inches;
// group 2 (OAK, hardwood, SI 81) V(CFV) = 4.5 T, V(BFV) = 18 T, V(SCV) = 2.25 T, sawlog from
// 11 inches; merchantable from 5 inches; CLF(1) = 0.8, CLF(2) = 0.5.
// Records (group, status, class, DBH, trees, CAI), basal area 0.005454 D^2 T:
//   1 PINE live 20 4.0" 100 0.20  BA 8.7264
//   2 PINE live 20 10.0" 20 0.10  BA 10.908
//   3 OAK  live 30 8.0"  50 0.15  BA 17.4528
//   4 OAK  cut this year 20 12.0" 10  BA 7.85376
//   5 PINE dead 6.0" 5 (counted nowhere)
//   6 OAK  status 4 6.0" 5 (counted nowhere)
// and a mortality of 3 OAK trees, 1.2 square feet, in the cycle.
class StandTable : public ::testing::Test {
 protected:
  void SetUp() override {
    RunContext& x = c.ctx;
    x.species.GRPNAM.fill(std::string(12, ' '));
    x.species.GRPNAM(1) = "PINE        ";
    x.species.GRPNAM(2) = "OAK         ";
    Coefficients& cf = x.coef;
    test::setPlainVolumes(x);
    x.stand.SI(2) = 81.0f;
    test::setVolumeTable(cf.CFV, 2, 0.5f);
    test::setVolumeTable(cf.BFV, 2, 2.0f);
    test::setVolumeTable(cf.SCV, 2, 0.25f);
    cf.SAWMIN(2) = 11.0f;
    cf.WDEN(2) = 40.0f;
    cf.RULE2 = "SCRIBNER";
    x.stand.STAND = "TEST1   ";
    x.stand.IYEAR = 2000;
    x.stand.INVYR = 1995;
    x.stand.IAGE = 30;
    x.stand.ISITE = 1;
    x.opts.IOPT(2) = 5;
    x.opts.IOPT(8) = 0;
    classes({10000.0f});
    add(1, 131, 1, 20, 4.0f, 100.0f, 0.2f);
    add(1, 131, 1, 20, 10.0f, 20.0f, 0.1f);
    add(2, 316, 1, 30, 8.0f, 50.0f, 0.15f);
    add(2, 316, 2, 20, 12.0f, 10.0f, 0.0f, 2000);
    add(1, 131, 3, 20, 6.0f, 5.0f, 0.0f);
    add(2, 316, 4, 20, 6.0f, 5.0f, 0.0f);
  }

  void classes(std::initializer_list<float> lims) {
    c.ctx.opts.NCLASS = static_cast<int>(lims.size());
    int k = 0;
    for (float l : lims) c.ctx.opts.DCLIM(++k) = l;
  }

  void add(int g, int spp, int stat, int cls, float d, float t, float cai, int yrcut = 0) {
    test::appendRecord(c.ctx.stand, g, spp, stat, cls, d, t, cai, yrcut);
  }

  void printing() {
    c.connectPrinter();
    c.ctx.opts.IOPT(7) = 1;
  }

  // Runs the report with enough ENTERs for every pause.
  void report(const std::string& heading = kInitial) {
    c.keys(std::string(40, '\n'));
    STNDTAB(c.ctx, heading);
  }

  test::Console c;
};

TEST_F(StandTable, TalliesLiveCutAndMortalityByGroupAndClass) {
  classes({5.0f, 10.0f, 10000.0f});
  c.ctx.stand.DEADTP(2, 2) = 3.0f;
  c.ctx.stand.DEADBA(2, 2) = 1.2f;
  report();
  const StandTally& t = c.ctx.tally;
  // PINE: 4" in class 1, 10" in class 3 (a limit of 10 is the next class's lower edge).
  EXPECT_FLOAT_EQ(t.TPALV(1, 1), 100.0f);
  EXPECT_FLOAT_EQ(t.TPALV(1, 3), 20.0f);
  EXPECT_FLOAT_EQ(t.DBHAV(1, 3), 10.0f);
  EXPECT_FLOAT_EQ(t.GTPA(1), 120.0f);
  EXPECT_NEAR(t.GBA(1), 19.6344f, 1e-4);
  EXPECT_FLOAT_EQ(t.GDBH(1), 5.0f);              // (400 + 200) / 120
  EXPECT_NEAR(t.GCAI(1), 22.0f / 120.0f, 1e-6);  // (20 + 2) / 120
  // OAK: live 8" in class 2, cut 12" in class 3; dead and status-4 records nowhere.
  EXPECT_FLOAT_EQ(t.TPALV(2, 2), 50.0f);
  EXPECT_FLOAT_EQ(t.TPACUT(2, 3), 10.0f);
  EXPECT_NEAR(t.GBACUT(2), 7.85376f, 1e-4);
  EXPECT_FLOAT_EQ(t.GTPMOR(2), 3.0f);
  EXPECT_FLOAT_EQ(t.GTPA(2), 50.0f);
  // All species and the stand: 170 trees, (600 + 400) / 170 inches.
  EXPECT_FLOAT_EQ(t.CTPA(3), 20.0f);
  EXPECT_FLOAT_EQ(t.CTPCUT(3), 10.0f);
  EXPECT_FLOAT_EQ(t.STPA, 170.0f);
  EXPECT_NEAR(t.SDBH, 1000.0f / 170.0f, 1e-5);
  EXPECT_NEAR(t.SCAI, 29.5f / 170.0f, 1e-6);
  EXPECT_FLOAT_EQ(t.STPCUT, 10.0f);
  EXPECT_FLOAT_EQ(t.STPMOR, 3.0f);
  EXPECT_TRUE(t.GRPON(1));
  EXPECT_TRUE(t.GRPON(2));
  EXPECT_FALSE(t.GRPON(3));
}

TEST_F(StandTable, RecordsNeitherLiveNorCutCountNowhereButTheirGroupIsPresent) {
  add(5, 500, 4, 20, 8.0f, 40.0f, 0.1f);
  add(6, 500, 0, 20, 8.0f, 40.0f, 0.1f);
  add(7, 500, 5, 20, 8.0f, 40.0f, 0.1f);
  report();
  const StandTally& t = c.ctx.tally;
  for (int g : {5, 6, 7}) {
    EXPECT_TRUE(t.GRPON(g)) << g;
    EXPECT_EQ(t.GTPA(g), 0.0f) << g;
  }
  EXPECT_FLOAT_EQ(t.STPA, 170.0f);
}

TEST_F(StandTable, MortalityOfAGroupWithoutRecordsReachesItsRowAndTheTotals) {
  // Only the two live PINE records stay; the growth model tallied 4 trees, 2.0 sq ft of
  // mortality under OAK (group 2), as it does for the deaths of group 27.
  c.ctx.stand.NUMTRS = 2;
  c.ctx.stand.DEADTP(2, 1) = 4.0f;
  c.ctx.stand.DEADBA(2, 1) = 2.0f;
  c.ctx.opts.IOPT(8) = 1;
  c.ctx.flags.VOLNOTE = false;
  report();
  const StandTally& t = c.ctx.tally;
  EXPECT_TRUE(t.GRPON(2));
  EXPECT_FLOAT_EQ(t.GTPMOR(2), 4.0f);
  EXPECT_FLOAT_EQ(t.STPMOR, 4.0f);
  EXPECT_FLOAT_EQ(t.SBAMOR, 2.0f);
  std::string s = c.screen();
  EXPECT_NE(s.find(onScreen({" OAK         "
                             "         0"
                             "     0.0"
                             "   0.0"
                             "  0.00"
                             "        0"
                             "   0.0"
                             "       4"
                             "   2.0"
                             "    81.0"})),
            std::string::npos);
  // It has a row of zeros on the volume page too.
  EXPECT_NE(s.find(onScreen({" OAK         "
                             "      0"
                             "        0"
                             "          0"
                             "      0.0"
                             "          0"
                             "          0"
                             "      0.0"})),
            std::string::npos);
}

TEST_F(StandTable, ADiameterBeyondTheLastLimitFallsInTheLastClass) {
  classes({5.0f, 10.0f, 10000.0f});
  add(3, 131, 1, 40, 20000.0f, 1.0f, 0.0f);
  report();
  EXPECT_FLOAT_EQ(c.ctx.tally.TPALV(3, 3), 1.0f);
  EXPECT_EQ(diameterClass(c.ctx.opts, 4.99f), 1);
  EXPECT_EQ(diameterClass(c.ctx.opts, 5.0f), 2);
}

TEST_F(StandTable, MerchandisingRulesAndVolumeTotals) {
  c.ctx.opts.IOPT(8) = 1;
  // Group 4 has a sawlog cubic equation above its merchantable one: V(SCV) = 4 T > 2 T.
  c.ctx.coef.SCV(1, 4) = 0.5f;
  add(4, 110, 1, 20, 10.0f, 10.0f, 0.0f);
  // Group 5: a class-30 tree above the sawlog minimum is a pole tree.
  add(5, 110, 1, 30, 12.0f, 10.0f, 0.0f);
  // Cut PINE: 5 trees of 10" this year, 5 in 1998, a cull and a 4" tree this year.
  add(1, 131, 2, 20, 10.0f, 5.0f, 0.0f, 2000);
  add(1, 131, 2, 20, 10.0f, 5.0f, 0.0f, 1998);
  add(1, 131, 2, 40, 10.0f, 5.0f, 0.0f, 2000);
  add(1, 131, 2, 20, 4.0f, 5.0f, 0.0f, 2000);
  report();
  const StandTally& t = c.ctx.tally;
  // PINE sawtimber 10" x 20: BF 8 T = 160, merchantable 2 T = 40, sawlog 1 T = 20, pulp 20.
  EXPECT_FLOAT_EQ(t.SAWBF(1), 160.0f);
  EXPECT_FLOAT_EQ(t.SAWCF(1), 20.0f);
  EXPECT_FLOAT_EQ(t.PULPCF(1), 20.0f);
  // OAK pole 8" x 50, class 30: 4.5 T x 0.8 = 180.
  EXPECT_FLOAT_EQ(t.SAWCF(2), 0.0f);
  EXPECT_FLOAT_EQ(t.PULPCF(2), 180.0f);
  // Group 4: sawlog cubic capped at the merchantable 20, nothing left for pulp.
  EXPECT_FLOAT_EQ(t.SAWCF(4), 20.0f);
  EXPECT_FLOAT_EQ(t.PULPCF(4), 0.0f);
  EXPECT_FLOAT_EQ(t.SAWBF(4), 80.0f);
  // Group 5 pole: 2 T x 0.8 = 16, no sawlog.
  EXPECT_FLOAT_EQ(t.SAWBF(5), 0.0f);
  EXPECT_FLOAT_EQ(t.PULPCF(5), 16.0f);
  // Residue: PINE 379.94636 + 24.772068 cuft, 5.6991955 + 0.3344229 t (3.912 x 4^2.43239 lb
  // a small tree; TOPWT of the 10" trees 668.84584 lb); OAK TOPWT 4676.5846 lb.
  EXPECT_NEAR(t.RESCF(1), 404.71843f, 2e-3);
  EXPECT_NEAR(t.RESTON(1), 6.0336184f, 2e-5);
  EXPECT_NEAR(t.RESCF(2), 132.85468f, 2e-3);
  EXPECT_NEAR(t.TSAWCF, 40.0f, 1e-4);
  EXPECT_NEAR(t.TPULCF, 216.0f, 1e-4);
  // This year's cut: the 10", the cull and the 4" (5 each); the 1998 cut is not in it.
  EXPECT_FLOAT_EQ(t.GTPCUT(1), 15.0f);
  // CUTVOL: OAK 12" x 10 = 45, PINE 10" this year 10 and in 1998 10; cull and 4" none.
  // AMAI = (40 + 216 + 65) / 30.
  EXPECT_NEAR(t.AMAI, 321.0f / 30.0f, 1e-5);
}

TEST_F(StandTable, ConditionsPageWithoutClassesOnTheScreen) {
  c.ctx.stand.DEADTP(2, 1) = 3.0f;
  c.ctx.stand.DEADBA(2, 1) = 1.2f;
  report();
  // PINE 120 trees, BA 8.7264 + 10.908 = 19.6, DBH 600/120 = 5.0, CAI 22/120 = 0.18;
  // OAK 50, 17.5, 8.0, 0.15, cut 10 trees 7.9, mortality 3 trees 1.2;
  // stand 170, 37.1, 1000/170 = 5.9, 29.5/170 = 0.17.
  std::string want = onScreen({"", " Press <ENTER> for report"}) + "\f" + header(kInitial) +
                     onScreen({" PINE        "
                               "       120"
                               "    19.6"
                               "   5.0"
                               "  0.18"
                               "        0"
                               "   0.0"
                               "       0"
                               "   0.0"
                               "    64.0",
                               " OAK         "
                               "        50"
                               "    17.5"
                               "   8.0"
                               "  0.15"
                               "       10"
                               "   7.9"
                               "       3"
                               "   1.2"
                               "    81.0",
                               kDash,
                               " STAND TOTALS "
                               "      170"
                               "    37.1"
                               "   5.9"
                               "  0.17"
                               "       10"
                               "   7.9"
                               "       3"
                               "   1.2",
                               " ", "", " CAI = CURRENT ANNUAL DIAMETER INCREMENT."});
  EXPECT_EQ(c.screen(), want);
  EXPECT_EQ(c.printer(), "");
}

TEST_F(StandTable, ConditionsPageWithThreeClassesOnThePrinterWithNotes) {
  classes({5.0f, 10.0f, 10000.0f});
  c.ctx.stand.DEADTP(2, 2) = 3.0f;
  c.ctx.stand.DEADBA(2, 2) = 1.2f;
  c.ctx.stand.KCYCLE = 1;
  c.ctx.stand.LASTCUT = 2000;
  printing();
  const std::string heading = "AFTER MANAGEMENT         ";
  report(heading);
  const std::string colons(78, ':');
  const std::string zero =
      "        0"
      "     0.0"
      "   0.0"
      "  0.00"
      "        0"
      "   0.0"
      "       0"
      "   0.0";
  std::string box = onPrinter(
      {"1", "", " " + colons, " ::" + std::string(74, ' ') + "::",
       " ::" + std::string(13, ' ') + "S T A N D    C O N D I T I O N S    F O R" + "    2000" +
           std::string(12, ' ') + "::",
       " ::" + std::string(74, ' ') + "::",
       " ::" + std::string(27, ' ') + heading + std::string(22, ' ') + "::", " " + colons, ""});
  std::string head = onPrinter(
      {" REPORT FOR STAND \"TEST1   \".   YEAR= 2000.  " + heading + ".",
       " AGE= 30,  CYCLE= 1,  SITE INDEX FOR PINE         =  64.0",
       "                                                 CUT        MORTALITY",
       "                LIVE       BA/    AVG   AVG  ------------- -------------   GROUP",
       " SPECIES GR.    TREE/AC    ACRE   DBH   CAI  TREE/AC BA/AC TREE/AC BA/AC    SI", kDash});
  // Classes 0-4.9, 5-9.9, 10+. PINE: 4" x 100 in class 1 (BA 8.7), 10" x 20 in class 3
  // (BA 10.9). OAK: 8" x 50 live and the mortality in class 2, the 12" cut in class 3.
  std::string body = onPrinter({" PINE        " + std::string(59, ' ') + "    64.0",
                                "   0.0- 4.9   "
                                "      100"
                                "     8.7"
                                "   4.0"
                                "  0.20"
                                "        0"
                                "   0.0"
                                "       0"
                                "   0.0",
                                "   5.0- 9.9   " + zero,
                                "  10.0+       "
                                "       20"
                                "    10.9"
                                "  10.0"
                                "  0.10"
                                "        0"
                                "   0.0"
                                "       0"
                                "   0.0",
                                "0GROUP TOTALS "
                                "      120"
                                "    19.6"
                                "   5.0"
                                "  0.18"
                                "        0"
                                "   0.0"
                                "       0"
                                "   0.0",
                                "", "", " OAK         " + std::string(59, ' ') + "    81.0",
                                "   0.0- 4.9   " + zero,
                                "   5.0- 9.9   "
                                "       50"
                                "    17.5"
                                "   8.0"
                                "  0.15"
                                "        0"
                                "   0.0"
                                "       3"
                                "   1.2",
                                "  10.0+       "
                                "        0"
                                "     0.0"
                                "   0.0"
                                "  0.00"
                                "       10"
                                "   7.9"
                                "       0"
                                "   0.0",
                                "0GROUP TOTALS "
                                "       50"
                                "    17.5"
                                "   8.0"
                                "  0.15"
                                "       10"
                                "   7.9"
                                "       3"
                                "   1.2",
                                "", "", kDash, " ALL SPECIES",
                                "   0.0- 4.9   "
                                "      100"
                                "     8.7"
                                "   4.0"
                                "  0.20"
                                "        0"
                                "   0.0"
                                "       0"
                                "   0.0",
                                "   5.0- 9.9   "
                                "       50"
                                "    17.5"
                                "   8.0"
                                "  0.15"
                                "        0"
                                "   0.0"
                                "       3"
                                "   1.2",
                                "  10.0+       "
                                "       20"
                                "    10.9"
                                "  10.0"
                                "  0.10"
                                "       10"
                                "   7.9"
                                "       0"
                                "   0.0",
                                kDash,
                                " STAND TOTALS "
                                "      170"
                                "    37.1"
                                "   5.9"
                                "  0.17"
                                "       10"
                                "   7.9"
                                "       3"
                                "   1.2",
                                " ", "", " CAI = CURRENT ANNUAL DIAMETER INCREMENT.",
                                // 2000 less the 5-year cycle is 1995, the inventory year.
                                " NOTE: MORTALITY VALUES ARE FOR  1995 TO 2000",
                                "       CUT VALUES ARE FOR YEAR  2000 ONLY."});
  EXPECT_EQ(c.printer(), box + head + body);
  // The screen has the same rows; with classes it pauses once before the all-species rows.
  // 7 + 3 + 5 = 15 lines after PINE: a pause before OAK, and one before the all-species rows.
  EXPECT_EQ(count(c.screen(), "\nPress <ENTER> for more"), 2);
  EXPECT_EQ(count(c.screen(), "REPORT FOR STAND"), 3);
}

TEST_F(StandTable, MortalityYearsStartAtTheInventoryAndTheCutNoteNeedsManagement) {
  c.ctx.stand.KCYCLE = 2;
  c.ctx.stand.INVYR = 1990;
  c.ctx.stand.LASTCUT = 2000;
  report("AFTER PROJECTION CYCLE   ");
  std::string s = c.screen();
  EXPECT_NE(s.find("\nNOTE: MORTALITY VALUES ARE FOR  1995 TO 2000"), std::string::npos);
  EXPECT_EQ(s.find("CUT VALUES"), std::string::npos);
  // The initial report (cycle 0) has no notes even with cut trees in the list.
  c.screen(true);
  c.ctx.stand.KCYCLE = 0;
  report("AFTER MANAGEMENT         ");
  EXPECT_EQ(c.screen().find("NOTE:"), std::string::npos);
}

TEST_F(StandTable, UserClassSchemeLabelsItsClasses) {
  classes({7.5f, 10000.0f});
  report();
  std::string s = c.screen();
  // 4" x 100 below 7.5, 10" x 20 above.
  EXPECT_NE(s.find("\n  0.0- 7.4         100     8.7   4.0  0.20        0   0.0       0   0.0\n"
                   "  7.5+              20    10.9  10.0  0.10        0   0.0       0   0.0\n"),
            std::string::npos);
}

TEST_F(StandTable, FiveClassesStartEveryGroupAfterTheFirstOnANewScreen) {
  classes({4.0f, 8.0f, 12.0f, 16.0f, 10000.0f});
  c.ctx.species.GRPNAM(3) = "ASH         ";
  add(3, 541, 1, 20, 14.0f, 10.0f, 0.1f);
  printing();
  report();
  std::string s = c.screen();
  // 7 + 10 lines reach 15 after the first group: pauses before OAK and ASH, and before the
  // all-species rows; each pause clears the screen and repeats the header block.
  const std::string repeat = "\nPress <ENTER> for more\f\n" + header(kInitial);
  EXPECT_EQ(count(s, repeat), 3);
  EXPECT_NE(s.find(repeat + "\nOAK "), std::string::npos);
  EXPECT_NE(s.find(repeat + "\nASH "), std::string::npos);
  EXPECT_NE(s.find(repeat + "\n" + kDash.substr(1) + "\nALL SPECIES"), std::string::npos);
  // The printer copy runs on: one header block, no pause. PINE's block: 4" in 4.0-7.9
  // (the limit 4 opens the second class), 10" in 8.0-11.9.
  std::string p = c.printer();
  const std::string zero =
      "        0"
      "     0.0"
      "   0.0"
      "  0.00"
      "        0"
      "   0.0"
      "       0"
      "   0.0";
  EXPECT_NE(p.find(onPrinter({" PINE        " + std::string(59, ' ') + "    64.0",
                              "   0.0- 3.9   " + zero,
                              "   4.0- 7.9   "
                              "      100"
                              "     8.7"
                              "   4.0"
                              "  0.20"
                              "        0"
                              "   0.0"
                              "       0"
                              "   0.0",
                              "   8.0-11.9   "
                              "       20"
                              "    10.9"
                              "  10.0"
                              "  0.10"
                              "        0"
                              "   0.0"
                              "       0"
                              "   0.0",
                              "  12.0-15.9   " + zero, "  16.0+       " + zero,
                              "0GROUP TOTALS "
                              "      120"
                              "    19.6"
                              "   5.0"
                              "  0.18"
                              "        0"
                              "   0.0"
                              "       0"
                              "   0.0",
                              "", "", " OAK "})),
            std::string::npos);
  EXPECT_EQ(count(p, "REPORT FOR STAND"), 1);
  EXPECT_EQ(count(p, "Press"), 0);
}

TEST_F(StandTable, WithoutClassesEightGroupsFitTheFirstScreen) {
  for (int g = 3; g <= 9; ++g) {
    c.ctx.species.GRPNAM(g) = "GROUP" + std::to_string(g) + "      ";
    add(g, 500, 1, 20, 6.0f, 10.0f, 0.1f);
  }
  report();
  std::string s = c.screen();
  EXPECT_EQ(count(s, "Press <ENTER> for more"), 1);
  std::size_t pause = s.find("Press <ENTER> for more");
  EXPECT_LT(s.find("\nGROUP8 "), pause);
  EXPECT_GT(s.find("\nGROUP9 "), pause);
}

TEST_F(StandTable, AValueTooLargeForItsFieldPrintsAsterisks) {
  classes({5.0f, 10.0f, 10000.0f});
  add(3, 131, 1, 20, 10.0f, 1.5e9f, 0.0f);
  report();
  // 1500000000 trees do not fit I9, their 8.2e8 sq ft not F8.1.
  EXPECT_NE(c.screen().find("\n 10.0+       *****************  10.0"), std::string::npos);
}

// 3.0E10 trees of 10 inches: 3.0E10 sawlog cuft (V(SCV) = 1 T), 2.4E11 bdft, and
// merchantable and residue cuft in the tens of billions, beyond the 32-bit integers. Every
// field of the row is asterisks: none shows the largest integer 2147483647 instead.
TEST_F(StandTable, VolumesBeyondTheIntegerRangePrintAsterisksNotTheLargestInteger) {
  c.ctx.opts.IOPT(8) = 1;
  c.ctx.species.GRPNAM(3) = "BIG         ";
  add(3, 131, 1, 20, 10.0f, 3.0e10f, 0.0f);
  report();
  std::string s = c.screen();
  EXPECT_EQ(s.find("2147483647"), std::string::npos);
  // I7, I9, I11, F9.1, I11, I11, F9.1.
  EXPECT_NE(s.find("\nBIG         " + std::string(7 + 9 + 11 + 9 + 11 + 11 + 9, '*') + "\n"),
            std::string::npos);
}

// Volume page of the fixture (volumes by the first rule, age 30):
//   PINE sawlog 20 cuft 160 bdft, pulp 20 (0.3 cords), merchantable 40, residue
//        379.94636 + 24.772068 = 405 cuft, 5.6991955 + 0.3344229 = 6.0 t;
//   OAK  pole pulp 4.5 x 50 x 0.8 = 180 (2.3 cords), residue TOPWT 4676.5846 lb:
//        4676.5846 / (40 x 0.88) = 133 cuft, / 2000 = 2.3 t;
//   totals 20, 160, 200 (2.5 cords), 220, 538, 8.4; MAI (20 + 200 + 45 cut) / 30 = 8.8.
std::vector<std::string> volumeHeaderRecs() {
  return {"                             S T A N D    V O L U M E",
          std::string(29, ' ') + std::string(24, '-'),
          "",
          std::string(54, ' ') + "TOTAL",
          "                   SAWLOG             PULPWOOD     MERCHANTABLE       RESIDUE",
          "                -------------       -------------  -------------   -------------",
          " SPECIES GR.    CUFT     BDFT       CUFT    CORDS       CUFT       CUFT     TONS",
          kDash};
}

const std::string kPineVol =
    " PINE        "
    "     20"
    "      160"
    "         20"
    "      0.3"
    "         40"
    "        405"
    "      6.0";
const std::string kOakVol =
    " OAK         "
    "      0"
    "        0"
    "        180"
    "      2.3"
    "        180"
    "        133"
    "      2.3";
const std::string kTotVol =
    " STAND TOTALS"
    "     20"
    "      160"
    "        200"
    "      2.5"
    "        220"
    "        538"
    "      8.4";

std::vector<std::string> noteRecs() {
  return {" NOTE:",
          "  - Definition of Tree Classes:",
          "    20=acceptable 30=undesirable 40=cull trees.",
          "",
          "  - Sawlog volume comes from acceptable trees with a",
          "    DBH >=  9\" (softwood) or with a DBH >= 11\" (hardwood).",
          "    Minimum top sawlog diameters are 7\" (softwood) or",
          "    9\" (hardwood).",
          "",
          "  - Pulpwood volume comes from acceptable and undesirable",
          "    trees with a DBH >= 5\" (excluding the sawlog portion of",
          "    acceptable sawtimber size trees which is tallied under",
          "    sawlog volume).  Minimum top d.o.b. is 4\".  One cord",
          "    equals 79 cuft.",
          "",
          "  - Total merchantable volume is the sum of the sawlog and",
          "    pulpwood volume.",
          "",
          "  - Residue includes volume in tops ( < 4\" d.o.b. to a ",
          "    1\" d.o.b.), limbs, trees less than 5\" DBH, and cull",
          "    trees."};
}

TEST_F(StandTable, VolumePageOnTheScreenAndThePrinterWithTheDefinitionsNote) {
  c.ctx.opts.IOPT(8) = 1;
  printing();
  report();
  std::string tail =
      onScreen(volumeHeaderRecs()) +
      onScreen({kPineVol, kOakVol, kDash, kTotVol, "", "", " BDFT VOLUMES ARE IN INT. 1/4.", "",
                " MEAN ANNUAL INCREMENT =     8.8 CUFT/YEAR."});
  std::string note = onScreen(noteRecs());
  std::string s = c.screen();
  std::string want = onScreen({"0Press <ENTER> for volume report:"}) + "\f" + tail +
                     onScreen({"0Press <ENTER> for volume limits"}) + "\f" + note;
  ASSERT_GE(s.size(), want.size());
  EXPECT_EQ(s.substr(s.size() - want.size()), want);

  std::string p = c.printer();
  std::string pwant =
      onPrinter({"", "", "", ""}) + onPrinter(volumeHeaderRecs()) +
      onPrinter({kPineVol, kOakVol, kDash, kTotVol, "", "", " BDFT VOLUMES ARE IN INT. 1/4.", "",
                 " MEAN ANNUAL INCREMENT =     8.8 CUFT/YEAR."}) +
      onPrinter({"", "", "", ""}) + onPrinter(noteRecs());
  ASSERT_GE(p.size(), pwant.size());
  EXPECT_EQ(p.substr(p.size() - pwant.size()), pwant);
  // The conditions page comes first on the printer, once.
  EXPECT_EQ(p.find("\r\n\f\b \r"), 0u);
  EXPECT_FALSE(c.ctx.flags.VOLNOTE);
}

TEST_F(StandTable, DefinitionsNoteOnlyWithTheFirstVolumeReport) {
  c.ctx.opts.IOPT(8) = 1;
  printing();
  report();
  report("AFTER PROJECTION CYCLE   ");
  EXPECT_EQ(count(c.screen(), "Definition of Tree Classes"), 1);
  EXPECT_EQ(count(c.screen(), "Press <ENTER> for volume limits"), 1);
  EXPECT_EQ(count(c.printer(), "Definition of Tree Classes"), 1);
  EXPECT_EQ(count(c.screen(), "S T A N D    V O L U M E"), 2);
}

TEST_F(StandTable, VolumePageUnderTheSecondRuleAndAtAgeZero) {
  c.ctx.opts.IOPT(8) = 2;
  c.ctx.flags.VOLNOTE = false;
  c.ctx.stand.IAGE = 0;
  report();
  std::string s = c.screen();
  EXPECT_NE(s.find("\nBDFT VOLUMES ARE IN SCRIBNER.\n\n"
                   "NOTE:  Mean annual increment is not computed because stand age is zero."),
            std::string::npos);
  EXPECT_EQ(c.ctx.tally.AMAI, 0.0f);
  EXPECT_EQ(s.find("volume limits"), std::string::npos);
}

TEST_F(StandTable, SevenGroupsPauseTheScreenVolumePageAfterTheSixthRow) {
  c.ctx.opts.IOPT(8) = 1;
  c.ctx.flags.VOLNOTE = false;
  for (int g = 3; g <= 7; ++g) {
    c.ctx.species.GRPNAM(g) = "GROUP" + std::to_string(g) + "      ";
    add(g, 500, 1, 40, 2.0f, 10.0f, 0.1f);
  }
  printing();
  report();
  std::string s = c.screen();
  std::string vol = s.substr(s.find("Press <ENTER> for volume report:"));
  // Rows PINE, OAK, GROUP3 to GROUP6 fill the page (9 + 6 = 15); GROUP7 follows the pause.
  const std::string again =
      "\nPress <ENTER> for more\f" + onScreen(volumeHeaderRecs()) + "\nGROUP7 ";
  EXPECT_EQ(count(vol, "Press <ENTER> for more"), 1);
  EXPECT_NE(vol.find("\nGROUP6 "), std::string::npos);
  EXPECT_LT(vol.find("\nGROUP6 "), vol.find(again));
  EXPECT_NE(vol.find(again), std::string::npos);
  std::string p = c.printer();
  EXPECT_EQ(count(p, "S T A N D    V O L U M E"), 1);
  EXPECT_EQ(count(p, "Press"), 0);
}

TEST_F(StandTable, VolumesOffSkipsTheVolumePageAndTheVolumeFunction) {
  c.ctx.opts.IOPT(6) = 1;  // the volume function would trace every call
  report();
  std::string s = c.screen();
  EXPECT_EQ(s.find("V O L U M E"), std::string::npos);
  EXPECT_EQ(s.find("volume report"), std::string::npos);
  EXPECT_EQ(s.find("KEY="), std::string::npos);
  EXPECT_TRUE(c.ctx.flags.VOLNOTE);
  EXPECT_EQ(c.ctx.tally.TRESCF, 0.0f);
}

TEST_F(StandTable, PrinterTraceFollowsEachTreesVolumes) {
  c.ctx.opts.IOPT(8) = 1;
  c.ctx.opts.IOPT(6) = 1;
  c.ctx.flags.VOLNOTE = false;
  printing();
  report();
  std::string p = c.printer();
  // Tree 2, PINE 10" x 20: residue running sums 5.6991955 + 0.3344229 = 6.0 t,
  // 379.94636 + 24.772068 = 404.7 cuft; then sawlog 160, 20 and pulp 20.
  EXPECT_NE(p.find("\r\n\r\n\r\nTree:   2"), std::string::npos);
  EXPECT_NE(p.find("\r\nTotal residue in tons=   6.0, residue in CUFT= 404.7"), std::string::npos);
  // The record "TOTALS:" has no control character of its own: its T is taken as one.
  EXPECT_NE(p.find("\r\nOTALS:\r\nSAWLOG IN BDFT= 160.0, SAWLOG IN CUFT=  20.0, PORTION ABOVE"
                   " SAWLOG GOING \r\nTO PULPWOOD=  20.0"),
            std::string::npos);
  // Tree 3, OAK pole: 180.
  EXPECT_NE(p.find("\r\nTOTAL POLE PULPWOOD= 180.0"), std::string::npos);
  // Without the printer the trace is not written.
  EXPECT_EQ(c.screen().find("Tree:"), std::string::npos);
}

}  // namespace
}  // namespace varno
