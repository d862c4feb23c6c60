// The real program managing a small stand in its inventory year and again after a cycle,
// with the printer on, checked against the statistics lines and the summary report.
// The inventory year is worked by hand from the tree list and the delivered coefficients
// (the per-record volumes are those worked out in stand_e2e_test.cpp); the year after the
// cycle is checked against the program's own stand reports of that year, since its trees
// come from the growth model.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

// Stand E2E-1, 2020, age 40, site index 55 for RED PINE (group 2). Basal area
// 0.005454 D^2 T; volumes per record from LSVARNO.DAT:
//   1 RED PINE    2.0"  100  live 20   2.1816    residue only
//   2 RED PINE    6.0"   50  live 20   9.8172    pulpwood 167.85 cuft
//   3 RED PINE   12.0"   20  live 20  15.70752   sawlog 296.84 cuft, 1740.9 bdft, pulp 42.13
//   4 WHITE PINE  4.0"   80  live 20   6.98112   residue only
//   5 RED MAPLE   9.0"   25  live 30  11.04435   pulpwood 154.54 cuft (a pole: sawlog 11")
//   6 RED MAPLE  14.0"   10  dead
const char* const kTreeList = kStandE2E1;

// Options: interval 5, cycle 10, one cycle, management on, economics off, printer on,
// volumes by the International rule, no diameter classes. Then the top-of-page note, no run
// comments, no species list, the tree list not shown, and the three pauses of the initial
// report (report, volume page, definitions).
// 2020: manage, no graphics, the statistics pause; B, from above, no reserved or favored
// species, no BA or trees target, lower limit 10, no upper limit; the statistics pause, Z,
// the two pauses of the report after management and the pause before the cycle's banner.
// 2030: the two pauses of the cycle's report; manage; the statistics pause; B, from below,
// no species, 25 square feet left, no other limit; the statistics pause, Z, the report.
// Then no ingrowth, no option change, the end of stand pause, end menu 3, the summary's
// pause and the farewell pause.
std::string keys() {
  std::string k =
      "\nn\na\n5\nb\n10\nc\n1\nd\n1\ne\n0\ng\n1\nh\n1\ni\n0\nz\n\nn\nn\nSTAND.TRE\nn\n\n\n\n";
  k += "y\nn\n\nb\na\n\n\n\n\n10\n\n\nz\n\n\n\n";
  k += "\n\ny\n\nb\nb\n\n\n25\n\n\n\n\nz\n\n\n";
  k += "n\nn\n\n3\n\n\n";
  return k;
}

// The whole numbers and decimals of a report line after its label.
std::vector<double> numbers(const std::string& line) {
  std::vector<double> v;
  std::istringstream in(line);
  std::string w;
  while (in >> w) {
    try {
      std::size_t used = 0;
      double x = std::stod(w, &used);
      if (used == w.size()) v.push_back(x);
    } catch (...) {
    }
  }
  return v;
}

// The n-th (0-based) line of text that starts with prefix.
std::string nthLine(const std::string& text, const std::string& prefix, int n) {
  std::size_t p = 0;
  for (int k = 0;; ++k) {
    p = text.find("\n" + prefix, p);
    if (p == std::string::npos) return "";
    if (k == n) break;
    ++p;
  }
  return text.substr(p + 1, text.find('\n', p + 1) - p - 1);
}

TEST(ManageE2E, InventoryYearAndAfterACycleMatchTheSummary) {
  E2E e;
  e.dir.write("STAND.TRE", kTreeList);
  RunResult r = e.run(keys());
  ASSERT_EQ(r.status, 0) << r.screen.substr(r.screen.size() > 4000 ? r.screen.size() - 4000 : 0);
  ASSERT_EQ(count(r.screen, "IS NOT ONE OF YOUR CHOICES"), 0);

  // 2020 before the cut: 275 trees, 45.73179 sq ft; sawtimber the 12" pines 15.70752; poles
  // the 6" pines and 9" maples 9.8172 + 11.04435 = 20.86155; saplings 2.1816 + 6.98112 =
  // 9.16272; DBH 1285 / 275 = 4.67; from 5": 765 / 95 = 8.05; board feet 1740.9; cubic feet
  // 167.85 + 338.97 + 154.54 = 661.36, 8.37 cords.
  EXPECT_NE(r.screen.find("\n LIVE:      275  45.7  15.7   20.9   9.2  4.7   8.1    1741     661"
                          "     8.4\n CUT :        0   0.0   0.0    0.0   0.0" +
                          std::string(11, ' ') + "       0       0     0.0\n"),
            std::string::npos);
  // From above, from 10": only the 12" pines, cut whole. Left: 255 trees, 30.02427 sq ft,
  // DBH 1045 / 255 = 4.10, from 5": 525 / 75 = 7.0, 322.39 cuft (4.08 cords); cut: 338.97
  // cuft (4.29 cords).
  const std::string cutLine =
      "TREE  3,  RED PINE    , DBH= 12.0    CUT VALUES: TREES/AC=  20.0, BA/AC=  15.7";
  EXPECT_NE(r.screen.find("\n LIVE:      255  30.0   0.0   20.9   9.2  4.1   7.0       0     322"
                          "     4.1\n CUT :       20  15.7  15.7    0.0   0.0" +
                          std::string(11, ' ') + "    1741     339     4.3\n"),
            std::string::npos);

  // With the printer on, the echo, cut and completion lines go to both units and the
  // critical values to the printer only.
  for (const std::string* out : {&r.screen, &r.printer}) {
    const std::string nl = out == &r.screen ? "\n" : "\r\n";
    EXPECT_NE(out->find(nl + "***  Management Action:  Thin." + nl), std::string::npos);
    EXPECT_NE(out->find(nl + cutLine + nl), std::string::npos);
    EXPECT_NE(out->find(nl + "Thinning is complete for year 2020"), std::string::npos);
    EXPECT_NE(out->find(nl + "Management complete for year2020"), std::string::npos);
    EXPECT_NE(out->find(nl + "Management complete for year2030"), std::string::npos);
  }
  EXPECT_NE(r.printer.find("\r\n========== Thin In Year  2020.  Critical values are:"),
            std::string::npos);
  EXPECT_EQ(r.screen.find("========== Thin In Year"), std::string::npos);

  // The summary: the history lines and the rows.
  const std::string history =
      "\nManagement Applied:\n-------------------\n\n"
      " Thin, from above to  30 square feet of basal area in 2020" +
      std::string(19, ' ') + "\n Thin, from below to  25 square feet of basal area in 2030" +
      std::string(19, ' ') + "\n";
  EXPECT_NE(r.screen.find(history), std::string::npos);
  // 2020 by hand. BEFORE: pulpwood 42.13 + 167.85 + 154.54 = 364.53 (4.61 cords). AFTER:
  // pulpwood 322.39 (4.08 cords), no sawlogs. CUT: the difference, 20 trees, 15.71 sq ft,
  // pulpwood 42.14 (0.53 cords). Residue (not worked by hand) is checked against the volume
  // pages of the initial and the after-management reports: 896 - 677 = 219 cuft, 11.7 - 9.0
  // = 2.7 tons.
  EXPECT_EQ(nthLine(r.screen, "STAND TOTALS", 1),
            "STAND TOTALS    297     1741        365      4.6        661        896     11.7");
  EXPECT_EQ(nthLine(r.screen, "STAND TOTALS", 3),
            "STAND TOTALS      0        0        322      4.1        322        677      9.0");
  const std::string rows2020 =
      "\n2020   40  BEFORE  275    0   46   4.7   297    1741   365     5   896    12"
      "\n2020   40  CUT      20    0   16   0.0   297    1741    42     1   219     3"
      "\n2020   40  AFTER   255    0   30   4.1     0       0   322     4   677     9\n\n";
  EXPECT_NE(r.screen.find(rows2020), std::string::npos);

  // 2030: the BEFORE row is the stand of the report after the cycle (pages 5 and 6 of the
  // totals lines), the AFTER row that of the report after management (pages 7 and 8), which
  // also lists what was cut; the thinning left exactly the 25 square feet asked for.
  const std::vector<double> grown = numbers(nthLine(r.screen, "STAND TOTALS", 4));
  const std::vector<double> grownVol = numbers(nthLine(r.screen, "STAND TOTALS", 5));
  const std::vector<double> left = numbers(nthLine(r.screen, "STAND TOTALS", 6));
  const std::vector<double> leftVol = numbers(nthLine(r.screen, "STAND TOTALS", 7));
  ASSERT_EQ(grown.size(), 8u);
  ASSERT_EQ(left.size(), 8u);
  ASSERT_EQ(grownVol.size(), 7u);
  ASSERT_EQ(leftVol.size(), 7u);
  EXPECT_EQ(left[1], 25.0);
  const std::string before = nthLine(r.screen, "2030   50  BEFORE", 0);
  const std::string cut = nthLine(r.screen, "2030   50  CUT", 0);
  const std::string after = nthLine(r.screen, "2030   50  AFTER", 0);
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(cut.empty());
  ASSERT_FALSE(after.empty());
  const std::vector<double> b = numbers(before), c = numbers(cut), a = numbers(after);
  ASSERT_EQ(b.size(), 12u);
  ASSERT_EQ(c.size(), 12u);
  ASSERT_EQ(a.size(), 12u);
  // Row fields: year, age, live, died, BA, DBH, sawlog cuft, bdft, pulp cuft, cords,
  // residue cuft, tons. Page fields: trees, BA, DBH, CAI, cut trees, cut BA, died, died BA;
  // volume page: sawlog cuft, bdft, pulp cuft, cords, merchantable, residue cuft, tons.
  auto near = [](double row, double page) { EXPECT_NEAR(row, page, 0.5) << row << " " << page; };
  for (const auto& [row, page, vol] : {std::tuple{&b, &grown, &grownVol}, {&a, &left, &leftVol}}) {
    near((*row)[2], (*page)[0]);
    near((*row)[3], (*page)[6]);
    near((*row)[4], (*page)[1]);
    EXPECT_NEAR((*row)[5], (*page)[2], 0.05);
    near((*row)[6], (*vol)[0]);
    near((*row)[7], (*vol)[1]);
    near((*row)[8], (*vol)[2]);
    near((*row)[9], (*vol)[3]);
    near((*row)[10], (*vol)[5]);
    near((*row)[11], (*vol)[6]);
  }
  EXPECT_EQ(a[4], 25.0);
  // The CUT row is what the report after management lists as cut; died and DBH are 0.
  near(c[2], left[4]);
  near(c[4], left[5]);
  EXPECT_EQ(c[3], 0.0);
  EXPECT_EQ(c[5], 0.0);
  near(c[6], b[6] - a[6]);
  near(c[7], b[7] - a[7]);

  // The printer has the same summary, without the pause.
  EXPECT_NE(r.printer.find("\r\n Thin, from below to  25 square feet of basal area in 2030"),
            std::string::npos);
  EXPECT_NE(r.printer.find("\r\n2020   40  CUT      20    0   16   0.0   297    1741    42     1"
                           "   219     3\r\n"),
            std::string::npos);
  EXPECT_EQ(count(r.printer, "SUMMARY OF MANAGEMENT AND GROWTH PROJECTION"), 1);
}

// The report after management with economics off ends with its volume page; the next
// cycle's banner clears the screen, so the page waits for ENTER first (on the screen only).
TEST(ManageE2E, TheVolumePageAfterManagementWaitsForEnterBeforeTheNextBanner) {
  E2E e;
  e.dir.write("STAND.TRE", kTreeList);
  RunResult r = e.run(keys());
  ASSERT_EQ(r.status, 0);
  const std::size_t after = r.screen.find("AFTER MANAGEMENT");
  const std::size_t banner = r.screen.find("BEGIN CYCLE  1 FOR 2020");
  ASSERT_NE(after, std::string::npos);
  ASSERT_LT(after, banner);
  const std::string between = r.screen.substr(after, banner - after);
  const std::size_t clear = between.rfind('\f');
  ASSERT_NE(clear, std::string::npos);
  const std::string page = between.substr(0, clear);
  // The volume page's last line: the 322.39 cubic feet left and the 338.97 cut over the age
  // of 40 years, 661.36 / 40 = 16.5.
  EXPECT_EQ(page.substr(page.rfind("\nMEAN ANNUAL INCREMENT")),
            "\nMEAN ANNUAL INCREMENT =    16.5 CUFT/YEAR.\nPress <ENTER> to continue:");
  EXPECT_EQ(r.printer.find("Press <ENTER> to continue:"), std::string::npos);
}

}  // namespace
}  // namespace varno::test
