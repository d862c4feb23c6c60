// The internal-rate numerics on tables of flows. Roots were found independently by bisection
// on the polynomial of the single-precision flows; the reported value is the end of its
// 0.01 % bracket the search rules pick.
#include "econ/irr.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "econ/irr_scan.h"
#include "platform/format.h"

namespace varno {
namespace {

// The rates as the report shows them (F7.2), "none" for an empty slot.
std::vector<std::string> shown(const std::array<float, MAXIRR>& r) {
  std::vector<std::string> s;
  for (float v : r) {
    const std::string f = fmt::F(v, 7, 2);
    s.push_back(v == NORATE ? "none" : f.substr(f.find_first_not_of(' ')));
  }
  return s;
}

TEST(Combrt, CombinesRealRateAndInflation) {
  EXPECT_NEAR(COMBRT(10.0f, 0.0f), 10.0f, 1e-5f);
  EXPECT_NEAR(COMBRT(4.75999f, 5.0f), 9.99799f, 1e-4f);  // 1.0475999 x 1.05 = 1.0999799
  EXPECT_EQ(fmt::nint(COMBRT(-40.0f, 5.0f)), -37);       // 0.6 x 1.05 = 0.63
  EXPECT_EQ(fmt::nint(COMBRT(200.0f, 5.0f)), 215);       // 3 x 1.05 = 3.15
}

TEST(Pvlog, SumsDiscountedFlowsThroughLogarithms) {
  // 100 + 0 + 121 / 1.1^2 = 200.
  const std::vector<float> c = {100.0f, 0.0f, 121.0f};
  EXPECT_NEAR(PVLOG(c, 1.1), 200.0, 1e-3);
  // -1000 + 1100 / 1.25 = -120.
  const std::vector<float> d = {-1000.0f, 1100.0f};
  EXPECT_NEAR(PVLOG(d, 1.25), -120.0, 1e-3);
  EXPECT_EQ(PVLOG(std::vector<float>{}, 1.1), 0.0);
}

TEST(Pvlog, StopsAtTheFirstTermBeyond127Ln2) {
  // ln 3e38 + ln 2 = 89.3 > 88.03: the sum stops there and the -5 after it is never added.
  const std::vector<float> c = {1.0f, 3.0e38f, -5.0f};
  EXPECT_EQ(PVLOG(c, 0.5), 1.0);
  // ln 1e38 = 87.5 stays below the limit and is added (its logarithm kept to a float, whose
  // step near 87.5 is 7.6e-6, so the term is good to about 4e-6).
  const std::vector<float> d = {-2.0f, 1.0e38f};
  EXPECT_NEAR(PVLOG(d, 1.0) / 1.0e38, 1.0, 1e-5);
}

// The present value as it was computed before the logarithms of the flows were taken once
// per search: every logarithm at every evaluation. cut tells whether a term ended the sum.
double pvlogEveryLogarithm(const std::vector<float>& c, double x, bool& cut) {
  double sum = 0.0;
  const double lnx = std::log(x);
  cut = false;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] == 0.0f) continue;
    const float e = static_cast<float>(std::log(std::fabs(static_cast<double>(c[i]))) -
                                       static_cast<double>(i) * lnx);
    if (e > 88.0296936f) {
      cut = true;
      return sum;
    }
    const double term = std::exp(static_cast<double>(e));
    if (c[i] > 0.0f) {
      sum += term;
    } else {
      sum -= term;
    }
  }
  return sum;
}

// The same bits, so that no rate the search reports can move.
bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(Pvlog, LogarithmsTakenOnceGiveThePresentValuesBitForBit) {
  struct Diary {
    const char* what;
    std::vector<float> c;
    bool cutSomewhere;  // some rate of the grid meets a term beyond 127 ln 2
  };
  std::vector<Diary> diaries = {
      {"no flows", {}, false},
      {"only zero flows", {0.0f, -0.0f, 0.0f}, false},
      {"zeros between costs and revenues",
       {-1000.0f, 0.0f, 0.0f, 350.0f, -20.5f, 0.0f, 900.25f},
       false},
      {"costs only", {-3.0f, -0.001f, -7.0e6f}, false},
      {"a first flow already beyond the limit", {3.4e38f, -5.0f}, true},
      {"a late flow beyond the limit at low factors", {-1.0f, 0.0f, 1.0e38f, 1.0f}, true},
  };
  // 120 years: a planting cost, ten-year blocks of revenue and cost, then thinning revenues
  // every fifth year with nothing between.
  Diary blocks{"120 years of blocks and gaps", std::vector<float>(120, 0.0f), false};
  blocks.c[0] = -500.0f;
  for (std::size_t t = 1; t < 120; ++t)
    blocks.c[t] = t <= 50 ? ((t - 1) / 10 % 2 == 0 ? 100.0f : -100.0f) : t % 5 == 0 ? 37.5f : 0.0f;
  diaries.push_back(blocks);
  // 120 years of flows from 1e-30 to 1e30 of both signs: tiny terms, and a huge late one that
  // passes the limit at the low factors of the downward scan.
  Diary wide{"120 years from 1e-30 to 1e30", std::vector<float>(120, 0.0f), true};
  for (std::size_t t = 0; t < 120; ++t) {
    const float mag = std::pow(10.0f, static_cast<float>(static_cast<int>(t % 61) - 30));
    wide.c[t] = t % 7 == 3 ? 0.0f : (t % 3 == 0 ? -mag : mag * 1.37f);
  }
  wide.c[119] = 1.0e30f;
  diaries.push_back(wide);

  for (const Diary& d : diaries) {
    const FlowLogs logs(d.c);
    int differ = 0, cuts = 0, rates = 0;
    auto check = [&](double x) {
      bool cut = false;
      const double want = pvlogEveryLogarithm(d.c, x, cut);
      const double got = PVLOG(logs, x);
      ++rates;
      cuts += cut;
      // The first difference is shown; the rest are counted.
      if ((!sameBits(got, want) || !sameBits(PVLOG(d.c, x), want)) && differ++ == 0)
        ADD_FAILURE() << d.what << " at x = " << x << ": " << got << " against " << want;
      return want;
    };
    // Every rate of 0.01 % from -40 % to 200 %, real and with 3 % inflation.
    for (double G : {1.0, 1.03})
      for (int n = -4000; n <= 20000; ++n) check((1.0 + static_cast<double>(n) / 10000.0) * G);
    // The factors the search itself computes, in single precision, for every inflation used.
    for (float g : {0.0f, 3.0f, -2.5f}) scanRates(check, MAXIRR, g);
    EXPECT_EQ(differ, 0) << d.what << ": of " << rates << " rates";
    EXPECT_EQ(cuts > 0, d.cutSomewhere) << d.what;
  }
}

TEST(Irrsrch, FindsTheRootsOfATableOfFlows) {
  struct Case {
    const char* what;
    std::vector<float> flows;
    int k;
    float g;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      // -1000 + 1100/x = 0 at x = 1.1; the value is 0 there, so the bracket above is taken
      // and its lower end reported.
      {"one root on the grid",
       {-1000.0f, 1100.0f},
       1,
       0.0f,
       {"10.00", "none", "none", "none", "none"}},
      // Negative below the root: the upper end of the bracket.
      {"one root, negative first",
       {1000.0f, -1100.0f},
       1,
       0.0f,
       {"10.01", "none", "none", "none", "none"}},
      // 1100 / 1.05 = 1047.6 > 1000: real root 1.1/1.05 - 1 = 4.7619 %.
      {"nominal flows", {-1000.0f, 1100.0f}, 1, 5.0f, {"4.76", "none", "none", "none", "none"}},
      // Downward: 900 / 0.9 = 1000, the end of the bracket away from zero.
      {"negative root", {-1000.0f, 900.0f}, 1, 0.0f, {"-10.01", "none", "none", "none", "none"}},
      // Root at -8.1804 %, positive at 0 %: the away end -8.19, not -8.20.
      {"negative root, positive first",
       {1000.0f, -918.196f},
       1,
       0.0f,
       {"-8.19", "none", "none", "none", "none"}},
      // Roots 5.3740 % and 22.6310 %, negative at 0 %: upper end, then lower end.
      {"two roots",
       {-1000.0f, 2280.05f, -1292.212f},
       2,
       0.0f,
       {"5.38", "22.63", "none", "none", "none"}},
      // Roots -12.3451 %, 8.7652 %, 31.4158 %: the upward ones first, then the negative.
      {"three roots",
       {-1000.0f, 3278.3589f, -3534.6506f, 1252.8923f},
       3,
       0.0f,
       {"8.77", "31.41", "-12.35", "none", "none"}},
      // -1000 + 100/x: root at -90 %, outside the range.
      {"none in range", {-1000.0f, 100.0f}, 1, 0.0f, {"none", "none", "none", "none", "none"}},
      // Only one root is asked for: the second stays unsearched.
      {"fewer asked than there are",
       {-1000.0f, 2280.05f, -1292.212f},
       1,
       0.0f,
       {"5.38", "none", "none", "none", "none"}},
      // Two asked, one exists: the slot stays empty.
      {"more asked than there are",
       {-1000.0f, 1100.0f},
       2,
       0.0f,
       {"10.00", "none", "none", "none", "none"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(IRRSRCH(c.flows, c.k, c.g)), c.want) << c.what;
  }
}

TEST(Irrsrch, RealRateOfNominalFlowsBeforeRounding) {
  // Bracket 1.0476 .. 1.0477 of the real factor: ((7 - 1) x 0.0001 + 1.047 - 1) x 100.
  const std::vector<float> c = {-1000.0f, 1100.0f};
  EXPECT_NEAR(IRRSRCH(c, 1, 5.0f)[0], 4.75999f, 2e-5f);
}

TEST(Irrsrch, StaysFiniteWhenLateFlowsOverflowTheLogarithms) {
  // 120 slots whose last flow is huge: at the low factors of the downward scan its term is cut
  // off, and the search still ends with the root near 10 %.
  std::vector<float> c(120, 0.0f);
  c[0] = -1000.0f;
  c[1] = 1100.0f;
  c[119] = 1.0e-30f;
  const std::array<float, MAXIRR> r = IRRSRCH(c, 1, 0.0f);
  EXPECT_EQ(shown(r)[0], "10.00");
  c[119] = 3.0e38f;
  for (float v : IRRSRCH(c, 5, 0.0f)) EXPECT_TRUE(v == NORATE || (v > -41.0f && v < 201.0f));
}

TEST(CountRates, CountsSignChangesOfTheCumulativeNetRevenue) {
  struct Case {
    std::vector<float> cumnet;
    int want;
  };
  const std::vector<Case> cases = {
      {{0.0f, 0.0f, 0.0f}, 0},              // no flows at all
      {{-1000.0f, 100.0f}, 1},              // one change
      {{100.0f, 200.0f}, 0},                // positive throughout
      {{0.0f, 0.0f, -100.0f, -100.0f}, 1},  // starts in slot 3, never changes
      {{0.0f, -5.0f, 10.0f}, 2},            // starts late and changes once
      {{-1.0f, 0.0f, -1.0f, 1.0f}, 1},      // a zero in between is no change
      {{-1, 1, -1, 1, -1, 1, -1}, 5},       // six changes: five rates at most
      {{}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(countRates(c.cumnet), c.want);
}

}  // namespace
}  // namespace varno
