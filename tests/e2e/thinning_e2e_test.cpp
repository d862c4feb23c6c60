// The real program thinning a small hand-made stand from above to a basal area target in
// its inventory year, with the printer on and volumes off, checked line by line against a
// hand calculation: the cut lines, the critical values, the statistics before and after,
// the history line and the summary rows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

// Stand HAND-1, 2020, age 50, site index 60 for RED PINE (group 2). Basal area of a record
// 0.005454 x D^2 x T:
//   1 RED MAPLE  316 14.0"  10  dead             (never counts)
//   2 RED PINE   125 10.0"  30  live 20  0.5454 x 30  = 16.362
//   3 WHITE PINE 129 10.0"  10  live 20  0.5454 x 10  =  5.454
//   4 RED PINE   125 12.0"  20  live 20  0.785376 x 20 = 15.70752
//   5 RED MAPLE  316  8.0"  40  live 30  0.349056 x 40 = 13.96224
//   6 WHITE PINE 129  6.0"  50  live 20  0.196344 x 50 =  9.8172
//   7 RED PINE   125  4.0" 100  live 20  0.087264 x 100 = 8.7264
// Live: 250 trees, 70.02936 sq ft. Sawlog minimum 9" for the pines, 11" for red maple;
// pulpwood minimum 5" for all three groups (LSVARNO.DAT).
const char kTreeList[] =
    "HAND FARM       HAND-1      2020      50       2       0       7\n"
    "60 60 60 60 60 60 60 60 60 60 60 60 60 60 60 60\n"
    "60 60 60 60 60 60 60 60 60 60 60 60 60 60 60\n"
    "   1  11 316  14.0   0.0    10.0   3  20\n"
    "   2   2 125  10.0   0.0    30.0   1  20\n"
    "   3   3 129  10.0   0.0    10.0   1  20\n"
    "   4   2 125  12.0   0.0    20.0   1  20\n"
    "   5  11 316   8.0   0.0    40.0   1  30\n"
    "   6   3 129   6.0   0.0    50.0   1  20\n"
    "   7   2 125   4.0   0.0   100.0   1  20\n";

// Options: no cycles, management on, economics off, printer on, volumes off. Then the
// top-of-page note, no run comments, no species list, the tree list not shown, and the
// four pauses of the initial report (the report and one page for each of three groups).
// Manage, no graphics, the statistics pause; B from above, no reserved or favored species,
// 40 square feet left, no trees target, no diameter limits; the statistics pause, Z; the
// four pauses of the report after management, the end of stand pause, end menu 3, the
// summary's pause and the farewell pause.
const char kKeys[] =
    "\nn\nc\n0\nd\n1\ne\n0\ng\n1\nh\n0\nz\n\nn\nn\nHAND.TRE\nn\n\n\n\n\n"
    "y\nn\n\nb\na\n\n\n40\n\n\n\n\nz\n"
    "\n\n\n\n\n3\n\n\n";

// The records as the unit shows them, one after another: on the screen a record begins
// with a line feed (two for a "0" record), on the printer with a carriage return and line
// feed.
std::string lines(const std::string& nl, std::initializer_list<std::string> recs) {
  std::string s;
  for (const std::string& r : recs) s += (r[0] == '0' ? nl + nl : nl) + r.substr(1);
  return s;
}

TEST(ThinningE2E, FromAboveToABasalAreaMatchesTheHandCalculation) {
  E2E e;
  e.dir.write("HAND.TRE", kTreeList);
  RunResult r = e.run(kKeys);
  ASSERT_EQ(r.status, 0) << r.screen.substr(r.screen.size() > 4000 ? r.screen.size() - 4000 : 0);
  ASSERT_EQ(count(r.screen, "IS NOT ONE OF YOUR CHOICES"), 0);

  // Statistics before the thinning. Saw: records 2, 3, 4 = 37.52352; pole: 5 (8" < 11")
  // and 6 = 23.77944; sapling: 7 = 8.7264. DBH: (300 + 100 + 240 + 320 + 300 + 400) / 250
  // = 1660 / 250 = 6.64; from 5": 1260 / 150 = 8.4. No volumes: zeros and no notes.
  const std::string before =
      "  LIVE:      250  70.0  37.5   23.8   8.7  6.6   8.4       0       0     0.0";
  const std::string noCut = "  CUT :        0   0.0   0.0    0.0   0.0" + std::string(11, ' ') +
                            "       0       0     0.0";
  // The exchange ordering, largest first, over 14, 10, 10, 12, 8, 6, 4: I=2 swaps record 4
  // (12") in for record 2, which lands at position 4, behind record 3: 1, 4, 3, 2, 5, 6, 7.
  // 1 is dead. 4: 70.02936 - 40 + 0.1 = 30.12936 >= 15.70752, cut whole: 54.32184 left,
  // 230 trees. 3: 14.42184 >= 5.454, whole: 48.86784, 220 trees. 2: 8.96784 < 16.362, so
  // split: c = 8.86784 / (0.005454 x 100) = 16.25933 trees (8.86784 sq ft), appended as
  // record 8: 40.0 left, 203.74067 trees; record 2 keeps 13.74067 trees, 7.49416 sq ft.
  // 5: 40 + 0.1 >= 40.0 stops the thinning.
  const std::string cut4 =
      " TREE  4,  RED PINE    , DBH= 12.0    CUT VALUES: TREES/AC=  20.0, BA/AC=  15.7";
  const std::string cut3 =
      " TREE  3,  WHITE PINE  , DBH= 10.0    CUT VALUES: TREES/AC=  10.0, BA/AC=   5.5";
  const std::string cut8 =
      " TREE  8,  RED PINE    , DBH= 10.0    CUT VALUES: TREES/AC=  16.3, BA/AC=   8.9";
  // After: 203.74067 trees; saw 7.49416; pole and sapling unchanged. DBH: (137.4067 + 320 +
  // 300 + 400) / 203.74067 = 5.681; from 5": 757.4067 / 103.74067 = 7.301. Cut this year:
  // 46.25933 trees, 15.70752 + 5.454 + 8.86784 = 30.02936 sq ft, all of sawlog size.
  const std::string after =
      "  LIVE:      204  40.0   7.5   23.8   8.7  5.7   7.3       0       0     0.0";
  const std::string cutLine = "  CUT :       46  30.0  30.0    0.0   0.0" + std::string(11, ' ') +
                              "       0       0     0.0";
  const std::string history = " Thin, from above to  40 square feet of basal area in 2020";

  for (const std::string* out : {&r.screen, &r.printer}) {
    SCOPED_TRACE(out == &r.screen ? "screen" : "printer");
    const std::string nl = out == &r.screen ? "\n" : "\r\n";
    EXPECT_NE(out->find(lines(nl, {before, noCut})), std::string::npos);
    EXPECT_NE(out->find(lines(nl, {" ***  Management Action:  Thin.", " "})), std::string::npos);
    EXPECT_NE(out->find(lines(nl, {cut4, cut3, cut8, " Thinning is complete for year 2020"})),
              std::string::npos);
    EXPECT_NE(out->find(lines(nl, {after, cutLine})), std::string::npos);
    EXPECT_EQ(count(*out, "CUT VALUES"), 3);
    EXPECT_EQ(count(*out, "* BDFT VOLUMES"), 0);
    EXPECT_NE(out->find(lines(nl, {" ", " ", " Management complete for year2020"})),
              std::string::npos);
  }

  // The critical values go to the printer only.
  EXPECT_NE(r.printer.find(
                lines("\r\n", {"0========== Thin In Year  2020.  Critical values are:",
                               " Thin from above with ", "  No reserved or favored species.",
                               "0========== BA, trees, DBH limits for cut are:     40.0  N/A     "
                               "[ NONE , NONE ] ",
                               " ", " ", cut4})),
            std::string::npos);
  EXPECT_EQ(r.screen.find("Critical values"), std::string::npos);
  EXPECT_EQ(r.screen.find("No reserved or favored"), std::string::npos);

  // The summary: the stand, the one history line (40.0 left, I3 40), and the rows of the
  // inventory year. BEFORE: 250 trees, none died, 70.03 -> 70 sq ft, 6.64 -> 6.6". AFTER:
  // 203.74 -> 204 trees, 40 sq ft, 5.681 -> 5.7". CUT: 250 - 203.74067 = 46.26 -> 46 trees,
  // 70.02936 - 40.0 = 30.03 -> 30 sq ft, died and DBH 0. No volumes: zeros.
  for (const std::string* out : {&r.screen, &r.printer}) {
    SCOPED_TRACE(out == &r.screen ? "screen" : "printer");
    const std::string nl = out == &r.screen ? "\n" : "\r\n";
    EXPECT_NE(out->find(lines(nl, {" Stand Name: HAND-1  ", " Initial Year of Projection: 2020",
                                   " Initial Age:  50",
                                   " Site Index Species: RED PINE          Site Index: 60.0"})),
              std::string::npos);
    EXPECT_NE(out->find(lines(nl, {" Management Applied:", " -------------------", " ",
                                   " " + history + std::string(77 - history.size(), ' ')})),
              std::string::npos);
    EXPECT_NE(
        out->find(lines(
            nl, {std::string(78, '-'),
                 " 2020   50  BEFORE  250    0   70   6.6     0       0     0     0     0     0",
                 " 2020   50  CUT      46    0   30   0.0     0       0     0     0     0     0",
                 " 2020   50  AFTER   204    0   40   5.7     0       0     0     0     0     0",
                 " "})),
        std::string::npos);
    EXPECT_EQ(count(*out, "  BEFORE "), 1);
  }
}

}  // namespace
}  // namespace varno::test
