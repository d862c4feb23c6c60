// Investment measures by hand: present values at the stated rates worked on a calculator,
// and the report lines laid out field by field from those values.
#include "econ/measures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "econ/flows_fixture.h"
#include "econ/irr.h"
#include "econ/rate_lines.h"
#include "platform/format.h"
#include "test_support.h"

namespace varno {
namespace {

using test::count;
using test::Entry;

// The displayed lines of a screen or printer capture.
std::vector<std::string> shownLines(const std::string& out) {
  std::vector<std::string> v;
  std::string cur;
  for (char c : out) {
    if (c == '\n') {
      v.push_back(cur);
      cur.clear();
    } else if (c != '\r' && c != '\f' && c != '\b') {
      cur += c;
    }
  }
  v.push_back(cur);
  return v;
}

// A record: the text before col (record positions, 1 the control character), then the field
// from col on.
std::string at(const std::string& rec, int col, const std::string& field) {
  std::string r = rec;
  r.resize(static_cast<std::size_t>(col - 1), ' ');
  return r + field;
}

// The record shows as a line of its own (without its control character).
bool shows(const std::vector<std::string>& lines, const std::string& rec) {
  for (const std::string& l : lines)
    if (l == rec.substr(1)) return true;
  return false;
}

const std::string kEight(8, ' ');

TEST(Measures, NpvRatioEaiSevAndPaybackAtTheUsersRate) {
  // Costs 1000 in slot 1 and 50 in slot 3, revenue 1500 in slot 3, 8 % real:
  // NPV = -1000 + 1450 / 1.1664 = 243.14; B/C = (1500 / 1.1664) / (1000 + 50 / 1.1664) = 1.23;
  // P = 1.08^2: EAI = 0.08 x 1.1664 / 0.1664 x NPV = 136.35, SEV = 1.1664 x NPV / 0.1664 =
  // 1704.33; the revenues first reach the costs in slot 3, after 2 periods.
  const std::vector<float> net = {-1000.0f, 0.0f, 1450.0f};
  const std::vector<float> cost = {1000.0f, 0.0f, 50.0f};
  const std::vector<float> rev = {0.0f, 0.0f, 1500.0f};
  const Measures m = performanceMeasures(net, cost, rev, 2, 1, 8.0f, 8.0f);
  EXPECT_NEAR(m.NPV, 243.1413f, 1e-3f);
  EXPECT_NEAR(m.BCRAT, 1.233147f, 1e-5f);
  EXPECT_NEAR(m.EAI, 136.3462f, 1e-3f);
  EXPECT_NEAR(m.SEV, 1704.327f, 1e-2f);
  EXPECT_EQ(m.NPAYBK, 2);
  EXPECT_TRUE(m.annualDefined);
}

TEST(Measures, BenefitCostCodes) {
  struct Case {
    const char* what;
    std::vector<float> cost, rev;
    int ncost, nrev;
    float want;
  };
  const std::vector<Case> cases = {
      {"no revenue entries", {100.0f, 0.0f}, {0.0f, 0.0f}, 1, 0, 0.0f},
      {"no cost entries", {0.0f, 0.0f}, {0.0f, 500.0f}, 0, 1, -1.0f},
      {"cost entries without flows", {0.0f, 0.0f}, {0.0f, 500.0f}, 2, 1, -10.0f},
      {"costs below half a cent", {0.004f, 0.0f}, {0.0f, 500.0f}, 1, 1, -10.0f},
      // 550 / 1.1 / 250 = 2.
      {"a ratio", {250.0f, 0.0f}, {0.0f, 550.0f}, 1, 1, 2.0f},
  };
  for (const Case& c : cases) {
    std::vector<float> net(c.cost.size());
    for (std::size_t t = 0; t < net.size(); ++t) net[t] = c.rev[t] - c.cost[t];
    EXPECT_NEAR(performanceMeasures(net, c.cost, c.rev, c.ncost, c.nrev, 10.0f, 10.0f).BCRAT,
                c.want, 1e-5f)
        << c.what;
  }
}

TEST(Measures, PaybackNeedsRevenuesThatCatchUp) {
  const std::vector<float> cost = {1000.0f, 0.0f, 0.0f}, none = {0.0f, 0.0f, 0.0f};
  const std::vector<float> net = {-1000.0f, 0.0f, 0.0f};
  EXPECT_EQ(performanceMeasures(net, cost, none, 1, 0, 5.0f, 5.0f).NPAYBK, -1);
  // 1000 in slot 3 discounts to 907.03 at 5 %: never reaches the 1000 of slot 1.
  const std::vector<float> rev = {0.0f, 0.0f, 1000.0f}, net2 = {-1000.0f, 0.0f, 1000.0f};
  EXPECT_EQ(performanceMeasures(net2, cost, rev, 1, 1, 5.0f, 5.0f).NPAYBK, -1);
  // Revenue in the base year that covers the cost there pays back after 0 periods.
  const std::vector<float> rev0 = {1200.0f, 0.0f, 0.0f}, net0 = {200.0f, 0.0f, 0.0f};
  EXPECT_EQ(performanceMeasures(net0, cost, rev0, 1, 1, 5.0f, 5.0f).NPAYBK, 0);
}

TEST(Measures, OneYearAnalysis) {
  // NYRS = 1: EAI = NPV and SEV = NPV x 1.05 / 0.05 = 5250.
  const std::vector<float> net = {250.0f}, cost = {0.0f}, rev = {250.0f};
  const Measures m = performanceMeasures(net, cost, rev, 0, 1, 5.0f, 5.0f);
  EXPECT_FLOAT_EQ(m.EAI, 250.0f);
  EXPECT_NEAR(m.SEV, 5250.0f, 1e-2f);
}

TEST(Measures, ZeroRealRateLeavesEaiAndSevUndefined) {
  const std::vector<float> net = {-100.0f, 200.0f}, cost = {100.0f, 0.0f}, rev = {0.0f, 200.0f};
  const Measures m = performanceMeasures(net, cost, rev, 1, 1, 5.0f, 0.0f);
  EXPECT_FALSE(m.annualDefined);
  EXPECT_EQ(m.EAI, 0.0f);
  EXPECT_EQ(m.SEV, 0.0f);
  EXPECT_FALSE(annualMeasuresDefined(0.0f, 1));
  EXPECT_FALSE(annualMeasuresDefined(0.0f, 30));
  EXPECT_TRUE(annualMeasuresDefined(0.5f, 30));
}

TEST(Measures, ProfileOverTwentySixRealRates) {
  const std::vector<float> net = {-1000.0f, 0.0f, 1450.0f};
  const Profile p = npvProfile(net, 0.0f);
  EXPECT_EQ(p.rate[25], 50.0f);
  EXPECT_NEAR(p.npv[0], 450.0f, 1e-3f);       // undiscounted
  EXPECT_NEAR(p.npv[10], 6.9444f, 1e-3f);     // 1450 / 1.44 - 1000
  EXPECT_NEAR(p.npv[25], -355.5556f, 1e-3f);  // 1450 / 2.25 - 1000
  // With 5 % inflation the 20 % real row discounts at 1.2 x 1.05 = 1.26:
  // 1450 / 1.5876 - 1000 = -86.67.
  EXPECT_NEAR(npvProfile(net, 5.0f).npv[10], -86.6717f, 1e-3f);
}

TEST(RateLines, WordingForEachCount) {
  const std::string range = " IS NOT BETWEEN -40% AND +200%";
  const std::string ranges = " ARE NOT BETWEEN -40% AND +200%";
  const std::string rate = "REAL INTERNAL RATE OF RETURN";
  auto value = [&](const std::string& words, const std::string& v) {
    return at(kEight + words, 64, v);
  };
  struct Case {
    int nirr;
    std::vector<float> rirr;
    std::vector<std::string> want;
  };
  const float N = NORATE;
  const std::vector<Case> cases = {
      {0, {N, N, N, N, N}, {kEight + "NO " + rate + " CAN BE CALCULATED"}},
      {1, {10.0000024f, N, N, N, N}, {value(rate + " ", "  10.00%")}},
      {1, {N, N, N, N, N}, {kEight + rate + range}},
      {2,
       {5.38f, N, N, N, N},
       {value("FIRST " + rate, "   5.38%"), kEight + "ONE " + rate + range}},
      {2, {N, N, N, N, N}, {kEight + "TWO REAL INTERNAL RATES OF RETURN" + ranges}},
      {4,
       {5.38f, 22.63f, N, N, N},
       {value("FIRST " + rate, "   5.38%"), value("SECOND " + rate, "  22.63%"),
        kEight + "TWO REAL INTERNAL RATES OF RETURN" + ranges}},
      {5,
       {1.0f, 2.0f, 3.0f, 4.0f, -10.01f},
       {value("FIRST " + rate, "   1.00%"), value("SECOND " + rate, "   2.00%"),
        value("THIRD " + rate, "   3.00%"), value("FORTH " + rate, "   4.00%"),
        value("FIFTH " + rate, " -10.01%")}},
  };
  for (const Case& c : cases) EXPECT_EQ(realRateLines(c.nirr, c.rirr), c.want) << c.nirr;
}

TEST(RateLines, NominalLinesCombineWithInflation) {
  const float N = NORATE;
  const std::string rate = "NOMINAL INTERNAL RATE OF RETURN";
  // COMBRT(4.75999, 5) = 9.998.
  EXPECT_EQ(nominalRateLines(1, std::vector<float>{4.75999f, N, N, N, N}, 5.0f),
            std::vector<std::string>{at(kEight + rate + " ", 64, "  10.00%")});
  EXPECT_EQ(nominalRateLines(1, std::vector<float>{N, N, N, N, N}, 5.0f),
            std::vector<std::string>{kEight + rate + " IS NOT BETWEEN -37% AND +215%"});
  EXPECT_EQ(nominalRateLines(3, std::vector<float>{2.0f, N, N, N, N}, 5.0f)[1],
            kEight + "TWO NOMINAL INTERNAL RATES OF RETURN ARE NOT BETWEEN -37% AND +215%");
  EXPECT_EQ(nominalRateLines(0, std::vector<float>{N, N, N, N, N}, 5.0f),
            std::vector<std::string>{kEight + "NO " + rate + " CAN BE CALCULATED"});
}

// The whole run of the measures on a console: every pause answered.
struct MeasuresRun {
  test::Console con{std::string(20, '\n')};
  std::vector<std::string> screen, printer;
  std::string raw;
  void go(bool print) {
    if (print) con.connectPrinter();
    con.ctx.econ.PRTEVL = print;
    investmentMeasures(con.ctx);
    raw = con.screen();
    screen = shownLines(raw);
    printer = shownLines(con.printer());
  }
};

TEST(InvestmentMeasures, RealAnalysisPages) {
  MeasuresRun r;
  // A cost of 1000 now and a revenue of 1100 next year at 8 %: NPV = 1100 / 1.08 - 1000 =
  // 18.52; P = 1.08: EAI = 0.08 x 1.08 / 0.08 x 18.52 = 20.00, SEV = 1.08 x 18.52 / 0.08 =
  // 250.00; B/C = 1018.52 / 1000 = 1.02; paid back after 1 period; IRR 10 %.
  test::setDiary(r.con.ctx.econ, {{"PLANTING", {1000.0f}}}, {{"SALE", {0.0f, 1100.0f}}}, 2, 8.0f);
  r.go(true);
  const EconState& e = r.con.ctx.econ;
  EXPECT_EQ(e.NIRR, 1);
  EXPECT_EQ(fmt::F(e.RIRR(1), 7, 2), "  10.00");
  EXPECT_NEAR(e.NPV, 18.5185f, 1e-3f);
  EXPECT_EQ(e.NPAYBK, 1);

  const std::vector<std::string> want = {
      " PROFILE OF NET PRESENT VALUE (NPV) FOR THE INVESTMENT AT VARIOUS DISCOUNT RATES",
      std::string(24, ' ') + " (INVESTMENT LENGTH =   2 YEARS)",
      std::string(17, ' ') + " (NPV VALUES ARE IN BASE YEAR DOLLARS PER ACRE) ",
      std::string(15, ' ') + " REAL RATE " + std::string(28, ' ') + "NPV",
      std::string(80, '-'),
      // 1100 / 1.1 - 1000 = 0; 1100 / 1.5 - 1000 = -266.67.
      std::string(18, ' ') + "10.00%" + std::string(23, ' ') + " $      0.00",
      std::string(18, ' ') + "50.00%" + std::string(23, ' ') + " $   -266.67",
      std::string(78, '-'),
      std::string(23, ' ') + " INVESTMENT PERFORMANCE ANALYSIS",
      std::string(25, ' ') + " REAL DISCOUNT RATE =  8.00%",
      std::string(23, ' ') + " (INVESTMENT LENGTH =   2 YEARS)",
      std::string(11, ' ') + " (ALL MONETARY VALUES ARE IN BASE YEAR DOLLARS PER ACRE)",
      at(std::string(7, ' ') + " NET PRESENT VALUE (NPV)", 60, " $     18.52"),
      at(std::string(7, ' ') + " EQUIVALENT ANNUAL INCOME (EAI)", 60, " $     20.00"),
      at(std::string(7, ' ') + " SOIL EXPECTATION VALUE (SEV)", 60, " $    250.00"),
      at(std::string(7, ' ') + " BENEFIT/COST RATIO", 64, "    1.02"),
      at(std::string(7, ' ') + " YEARS TO PAY BACK AT DISCOUNT", 63, "  1 YEARS"),
      at(kEight + "REAL INTERNAL RATE OF RETURN ", 64, "  10.00%"),
      "   Soil Expectation Value (SEV) is the capitalized value of an infinitely long",
      "   returns must be removed from the cash flow stream before SEV is computed.",
  };
  for (const std::string& line : want) {
    EXPECT_TRUE(shows(r.screen, line)) << "screen: [" << line << "]";
    EXPECT_TRUE(shows(r.printer, line)) << "printer: [" << line << "]";
  }
  // One rate: no note on multiple rates; pauses: the full profile screen, its end, the report
  // and the notes.
  EXPECT_EQ(count(r.raw, "When multiple internal rates"), 0);
  EXPECT_EQ(count(r.raw, "Press <ENTER> to continue:"), 4);
  EXPECT_EQ(count(r.raw, "\f"), 2);  // cleared after the profile and after the notes
}

TEST(InvestmentMeasures, NominalAnalysisWithTwoRatesPausesAfterTheFirst) {
  MeasuresRun r;
  // Nominal flows with roots 5.3740 % and 22.6310 % real at 5 % inflation (the nominal
  // flows are those of the real roots' polynomial inflated by 1.05 per year).
  test::setDiary(r.con.ctx.econ, {{"PLANTING", {1000.0f, 0.0f, 1292.212f * 1.1025f}}},
                 {{"THINNING", {0.0f, 2280.05f * 1.05f}}}, 3, 10.25f, 5.0f);
  r.go(true);
  const EconState& e = r.con.ctx.econ;
  ASSERT_EQ(e.NIRR, 2);
  EXPECT_EQ(fmt::F(e.RIRR(1), 7, 2), "   5.38");
  EXPECT_EQ(fmt::F(e.RIRR(2), 7, 2), "  22.63");
  const std::string first = at(kEight + "FIRST REAL INTERNAL RATE OF RETURN", 64, "   5.38%");
  EXPECT_TRUE(shows(r.screen, first));
  EXPECT_TRUE(shows(r.printer, first));
  EXPECT_TRUE(shows(r.screen,
                    "     NOMINAL DISCOUNT RATE = 10.25%       GENERAL INFLATION RATE =  "
                    "5.00%"));
  // COMBRT(5.38, 5) = 10.649, COMBRT(22.63, 5) = 28.7615.
  EXPECT_TRUE(
      shows(r.screen, at(kEight + "FIRST NOMINAL INTERNAL RATE OF RETURN", 64, "  10.65%")));
  EXPECT_TRUE(
      shows(r.screen, at(kEight + "SECOND NOMINAL INTERNAL RATE OF RETURN", 64, "  28.76%")));
  EXPECT_TRUE(shows(
      r.screen, "   When multiple internal rates of return are calculated, the user should look"));
  // The pause follows the first real line on the screen copy and again while printing.
  EXPECT_EQ(count(r.raw, first.substr(1) + "\nPress <ENTER> to continue:"), 1);
  // Two in the profile, two after the first real rate (screen copy, printer copy), one after
  // the report and one after the notes.
  EXPECT_EQ(count(r.raw, "Press <ENTER> to continue:"), 6);
  // The profile's nominal column: 0 % real is 5 % nominal, which takes the inflation back out
  // of the flows: -1000 + 2280.05 - 1292.212 = -12.16.
  EXPECT_TRUE(shows(r.screen, std::string(10, ' ') + " 0.00%" + std::string(15, ' ') + " 5.00%" +
                                  std::string(14, ' ') + " $    -12.16"));
}

TEST(InvestmentMeasures, ReportLinesForUnusualDiaries) {
  {
    // Costs only: ratio 0.00, no payback in 2 periods, no rate.
    MeasuresRun r;
    test::setDiary(r.con.ctx.econ, {{"TAXES", {10.0f, 10.0f, 10.0f}}}, {}, 3, 5.0f);
    r.go(false);
    EXPECT_TRUE(shows(r.screen, at(kEight + "BENEFIT/COST RATIO", 64, "    0.00")));
    EXPECT_TRUE(
        shows(r.screen, "        NO PAYBACK WITHIN LIFE OF INVESTMENT (  2 DISCOUNTING PERIODS)"));
    EXPECT_TRUE(shows(r.screen, kEight + "NO REAL INTERNAL RATE OF RETURN CAN BE CALCULATED"));
    EXPECT_EQ(r.con.ctx.econ.NIRR, 0);
  }
  {
    // Revenues only.
    MeasuresRun r;
    test::setDiary(r.con.ctx.econ, {}, {{"SALE", {0.0f, 500.0f}}}, 2, 5.0f);
    r.go(false);
    EXPECT_TRUE(shows(
        r.screen, "        THERE WERE NO COST ACTIVITIES. BENEFIT/COST RATIO CANNOT BE COMPUTED."));
    // The flow starts in slot 2 and stays positive: one rate, outside the range.
    EXPECT_TRUE(
        shows(r.screen, kEight + "REAL INTERNAL RATE OF RETURN IS NOT BETWEEN -40% AND +200%"));
  }
  {
    // Cost entries whose flows are all 0, and a nominal rate not found.
    MeasuresRun r;
    test::setDiary(r.con.ctx.econ, {{"NOTHING", {}}}, {{"SALE", {0.0f, 0.0f, 500.0f}}}, 3, 10.25f,
                   5.0f);
    r.go(false);
    EXPECT_TRUE(shows(
        r.screen, "        THERE WERE NO COST CASH FLOWS. BENEFIT/COST RATIO CANNOT BE COMPUTED."));
    EXPECT_TRUE(
        shows(r.screen, kEight + "NOMINAL INTERNAL RATE OF RETURN IS NOT BETWEEN -37% AND +215%"));
  }
  {
    // A cent of cost against 10000 of revenue.
    MeasuresRun r;
    test::setDiary(r.con.ctx.econ, {{"PERMIT", {0.01f}}}, {{"SALE", {10000.0f}}}, 1, 5.0f);
    r.go(false);
    EXPECT_TRUE(shows(r.screen, "        BENEFIT/COST RATIO EXCEEDS 99999."));
  }
}

TEST(InvestmentMeasures, ZeroRealRateSaysEaiAndSevAreNotDefined) {
  MeasuresRun r;
  // 5 % nominal with 5 % inflation: a real rate of 0.
  test::setDiary(r.con.ctx.econ, {{"PLANTING", {1000.0f}}}, {{"SALE", {0.0f, 0.0f, 1500.0f}}}, 3,
                 5.0f, 5.0f);
  ASSERT_EQ(r.con.ctx.econ.REALRT, 0.0f);
  r.go(true);
  for (const auto* lines : {&r.screen, &r.printer}) {
    EXPECT_TRUE(shows(
        *lines, "        EQUIVALENT ANNUAL INCOME (EAI) IS NOT DEFINED AT A REAL RATE OF 0%."));
    EXPECT_TRUE(
        shows(*lines, "        SOIL EXPECTATION VALUE (SEV) IS NOT DEFINED AT A REAL RATE OF 0%."));
  }
  EXPECT_EQ(r.raw.find("nan"), std::string::npos);
  EXPECT_EQ(r.raw.find("***"), std::string::npos);
}

}  // namespace
}  // namespace varno
