// Sensitivity and risk rows by hand from single-slot and two-slot entries, and the two pages
// on a console with their headings, group rules, paging and notes.
#include "econ/sensitivity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "econ/flows_fixture.h"
#include "platform/format.h"
#include "test_support.h"

namespace varno {
namespace {

using test::count;
using test::Entry;

TEST(Sensitivity, TenPercentOfAnEntryMovesTheMeasures) {
  // 1100 in slot 2 at 10 %: 110 / 1.1 = 100; P = 1.1: EAI 1.1 x 0.1 / 0.1 x 100 = 110,
  // SEV 1.1 / 0.1 x 100 = 1100.
  const SensitivityRow r = sensitivityRow(std::vector<float>{0.0f, 1100.0f}, 10.0f, 10.0f);
  EXPECT_NEAR(r.dNPV, 100.0f, 1e-3f);
  EXPECT_NEAR(r.dEAI, 110.0f, 1e-3f);
  EXPECT_NEAR(r.dSEV, 1100.0f, 1e-2f);
  // One year: EAI = NPV change, SEV = 25 x 1.05 / 0.05 = 525.
  const SensitivityRow one = sensitivityRow(std::vector<float>{250.0f}, 5.0f, 5.0f);
  EXPECT_NEAR(one.dEAI, 25.0f, 1e-4f);
  EXPECT_NEAR(one.dSEV, 525.0f, 1e-2f);
  // A zero real rate leaves EAI and SEV at 0, never infinite.
  const SensitivityRow zero = sensitivityRow(std::vector<float>{0.0f, 1100.0f}, 5.0f, 0.0f);
  EXPECT_NEAR(zero.dNPV, 104.7619f, 1e-3f);
  EXPECT_EQ(zero.dEAI, 0.0f);
  EXPECT_EQ(zero.dSEV, 0.0f);
}

TEST(Risk, ChangeThatBringsNpvToZero) {
  struct Case {
    const char* what;
    float flow;  // in slot 1, so it is its own discounted value
    bool revenue;
    float npv, percent, dollars;
  };
  const std::vector<Case> cases = {
      {"revenue, NPV 250", 1000.0f, true, 250.0f, -25.0f, -250.0f},
      {"cost, NPV 250", 200.0f, false, 250.0f, 100.0f, 200.0f},
      {"revenue, NPV -250", 1000.0f, true, -250.0f, 25.0f, 250.0f},
      {"cost, NPV -250", 200.0f, false, -250.0f, -100.0f, -200.0f},
      {"cost exactly NPV", 250.0f, false, -250.0f, -100.0f, -250.0f},
      {"empty cost", 0.0f, false, 250.0f, 100.0f, 0.0f},
      {"empty revenue", 0.0f, true, 250.0f, -100.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const RiskRow r = riskRow(std::vector<float>{c.flow}, c.revenue, c.npv, 10.0f);
    EXPECT_NEAR(r.percent, c.percent, 1e-4f) << c.what;
    EXPECT_NEAR(r.dollars, c.dollars, 1e-3f) << c.what;
  }
  // Discounted: 1100 in slot 2 at 10 % is worth 1000; NPV 250 needs -25 %.
  EXPECT_NEAR(riskRow(std::vector<float>{0.0f, 1100.0f}, true, 250.0f, 10.0f).percent, -25.0f,
              1e-3f);
}

struct Pages {
  test::Console con{std::string(20, '\n')};
  std::string screen, printer;
  void go() {
    con.connectPrinter();
    con.ctx.econ.PRTEVL = true;
    sensitivityAndRisk(con.ctx);
    screen = con.screen();
    // The printer's copy with its line ends and page ejects read as the screen's.
    for (char c : con.printer())
      if (c != '\r') printer += c;
    for (std::size_t at = printer.find("\f\b "); at != std::string::npos;
         at = printer.find("\f\b ", at))
      printer.erase(at, 3);
  }
};

// Records as the screen shows them, one per line.
std::string shown(const std::vector<std::string>& recs) {
  std::string s;
  for (const std::string& r : recs) s += "\n" + (r.empty() ? r : r.substr(1));
  return s;
}

TEST(SensitivityAndRisk, RowsOfCostsThenRevenues) {
  Pages p;
  // One year at 10 % real: each entry is its own present value. NPV 250 as the measures left it.
  test::setDiary(p.con.ctx.econ, {{"SITE PREP", {200.0f}}}, {{"THINNING SALE1", {1000.0f}}}, 1,
                 10.0f);
  p.con.ctx.econ.NPV = 250.0f;
  p.go();
  const std::string money = " $";
  // 10 % of 200 = 20; EAI = 20; SEV = 20 x 1.1 / 0.1 = 220. For 1000: 100, 100, 1100.
  const std::string costRow = "   SITE PREP   " + std::string(6, ' ') + money + "      20.00" +
                              std::string(6, ' ') + money + "      20.00" + std::string(6, ' ') +
                              money + "     220.00";
  const std::string revRow = "   THINNING SAL" + std::string(6, ' ') + money + "     100.00" +
                             std::string(6, ' ') + money + "     100.00" + std::string(6, ' ') +
                             money + "    1100.00";
  const std::string rule = "\n" + std::string(77, '=');
  for (const std::string* out : {&p.screen, &p.printer}) {
    EXPECT_NE(out->find(shown({"1", "", "", std::string(28, ' ') + " SENSITIVITY ANALYSIS", "", "",
                               std::string(8, ' ') +
                                   " (SENSITIVITY OF PERFORMANCE TO A 10% CHANGE IN INPUT VALUES)",
                               std::string(25, ' ') + " REAL DISCOUNT RATE = 10.00%",
                               std::string(23, ' ') + " (INVESTMENT LENGTH =   1 YEARS)", "",
                               std::string(11, ' ') +
                                   " (ALL MONETARY VALUES ARE IN BASE YEAR DOLLARS PER ACRE)",
                               "",
                               "   ITEM CHANGED         NPV CHANGE         EAI CHANGE         SEV "
                               "CHANGE",
                               std::string(78, '-'), costRow}) +
                        rule + shown({revRow}) + rule),
              std::string::npos);
    // Risk: the revenue -25 % / -250, the cost 100 % / 200 (not enough to reach 0).
    EXPECT_NE(out->find(shown({"      ITEM CHANGED             PERCENT CHANGE            DOLLAR "
                               "CHANGE",
                               std::string(78, '-'),
                               "      SITE PREP   " + std::string(13, ' ') + "   100.00%" +
                                   std::string(16, ' ') + money + "     200.00"}) +
                        rule +
                        shown({"      THINNING SAL" + std::string(13, ' ') + "   -25.00%" +
                               std::string(16, ' ') + money + "    -250.00"}) +
                        rule),
              std::string::npos);
    EXPECT_NE(out->find(shown({" NOTE:  WHEN PERCENT CHANGE EQUALS 100% AND DOLLAR CHANGE IS "
                               "SMALLER THAN",
                               "        $    250.00, THE INPUT VARIABLE WILL NOT ALTER THE OVERALL "
                               "INVESTMENT",
                               "        SELECTION, GIVEN THE CURRENT DECISION CRITERIA."})),
              std::string::npos);
    EXPECT_NE(out->find("  before SEV sensitivity analysis is computed."), std::string::npos);
  }
  EXPECT_EQ(count(p.screen, "Press <ENTER> to continue:"), 2);
  EXPECT_EQ(count(p.screen, "Press <ENTER> to return to the Economics Menu:"), 1);
}

TEST(SensitivityAndRisk, NegativeNpvTurnsTheSigns) {
  Pages p;
  test::setDiary(p.con.ctx.econ, {{"SITE PREP", {200.0f}}}, {{"SALE", {1000.0f}}}, 1, 10.0f);
  p.con.ctx.econ.NPV = -250.0f;
  p.go();
  const std::string gap(13, ' '), gap2(16, ' ');
  EXPECT_NE(p.screen.find("\n     SITE PREP   " + gap + "  -100.00%" + gap2 + " $    -200.00"),
            std::string::npos);
  EXPECT_NE(p.screen.find("\n     SALE        " + gap + "    25.00%" + gap2 + " $     250.00"),
            std::string::npos);
  EXPECT_NE(p.screen.find("\n       $    250.00, THE INPUT"), std::string::npos);
}

TEST(SensitivityAndRisk, ZeroNpvWarnsInsteadOfRows) {
  Pages p;
  test::setDiary(p.con.ctx.econ, {{"SITE PREP", {200.0f}}}, {}, 1, 10.0f);
  p.con.ctx.econ.NPV = 0.0f;
  p.go();
  const std::string warning = shown(
      {std::string(29, ' ') + " *** WARNING ***",
       std::string(13, ' ') + " INVESTMENT JUST MEETS YOUR DISCOUNT RATE CRITERIA.",
       std::string(13, ' ') + " ANY CHANGES IN INPUT VALUES WILL ALTER INVESTMENT",
       std::string(13, ' ') + " PERFORMANCE.  SEE THE PREVIOUS TABLE FOR SPECIFIC IMPACTS.", "  "});
  EXPECT_NE(p.screen.find(std::string(78, '-').substr(1) + warning + "\nPress <ENTER> to return"),
            std::string::npos);
  EXPECT_NE(p.printer.find("*** WARNING ***"), std::string::npos);
  EXPECT_EQ(p.screen.find("NOTE:  WHEN"), std::string::npos);
  // Costs only: one group, one rule on the sensitivity page, none on the risk page.
  EXPECT_EQ(count(p.screen, std::string(77, '=')), 1);
}

TEST(SensitivityAndRisk, FullScreensPauseAndEachGroupStartsItsOwnCount) {
  Pages p;
  std::vector<Entry> costs;
  for (int j = 1; j <= 10; ++j) costs.push_back({"COST " + std::to_string(j), {10.0f}});
  test::setDiary(p.con.ctx.econ, costs, {{"SALE", {1000.0f}}}, 1, 10.0f);
  p.con.ctx.econ.NPV = 900.0f;
  p.go();
  // Sensitivity: 13 + 9 rows = 22 pauses after COST 9; the revenue group starts at 13 again.
  // Risk: 14 + 8 = 22 pauses after COST 8.
  const std::string cont = "\nPress <ENTER> to continue:";
  EXPECT_NE(
      p.screen.find("COST 9      " + std::string(6, ' ') + " $       1.00" + std::string(6, ' ') +
                    " $       1.00" + std::string(6, ' ') + " $      11.00" + cont),
      std::string::npos);
  EXPECT_NE(p.screen.find("COST 8      " + std::string(13, ' ') + "   100.00%" +
                          std::string(16, ' ') + " $      10.00" + cont),
            std::string::npos);
  // Two full screens, and the two pauses around the sensitivity note.
  EXPECT_EQ(count(p.screen, "Press <ENTER> to continue:"), 4);
  EXPECT_EQ(count(p.printer, "Press <ENTER>"), 0);
}

TEST(SensitivityAndRisk, ZeroRealRateShowsNotDefined) {
  Pages p;
  test::setDiary(p.con.ctx.econ, {{"SITE PREP", {200.0f}}}, {{"SALE", {0.0f, 1000.0f}}}, 2, 5.0f,
                 5.0f);
  p.con.ctx.econ.NPV = 752.38f;
  p.go();
  // 10 % of 200 = 20.00 in the NPV column; EAI and SEV do not exist at a real rate of 0.
  EXPECT_NE(
      p.screen.find("  SITE PREP   " + std::string(6, ' ') + " $      20.00" + std::string(6, ' ') +
                    "  NOT DEFINED" + std::string(6, ' ') + "  NOT DEFINED"),
      std::string::npos);
  EXPECT_EQ(p.screen.find("nan"), std::string::npos);
  EXPECT_EQ(p.screen.find("**"), std::string::npos);
}

}  // namespace
}  // namespace varno
