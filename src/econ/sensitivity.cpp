// Sensitivity and risk: for every diary entry, the change of the measures caused by a 10 %
// change of its cash flows, and the change of its cash flows that brings NPV to exactly 0.
#include "econ/sensitivity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "econ/measures.h"
#include "frame/dialogue.h"
#include "platform/format.h"

namespace varno {

namespace {

// Prints two tables with a row per diary entry, costs before revenues, on the screen and, when
// PRTEVL is set, on the printer. Both pages copy an entry's inflated flows into a year array, pass
// its first NYRS slots to sensitivityRow or riskRow, and format what comes back. Those two do the
// arithmetic without touching the state; the pages share LINECT as their count of screen lines.
// The risk page takes NPV from the state, so the evaluation must have been stored there first.
constexpr const char* kContinue = " Press <ENTER> to continue:";

float power(float d, int n) { return std::pow(d, static_cast<float>(n)); }

// The inflated flows of entry j over the analysis slots.
std::array<float, MAXYRS> entryFlows(const EconState& e, int j, int nyrs) {
  // Slots past nyrs stay 0, and year slot t lands at index t - 1. The callers clamp nyrs to
  // 0..MAXYRS, which keeps that index inside the array.
  std::array<float, MAXYRS> c{};
  for (int t = 1; t <= nyrs; ++t) c[static_cast<std::size_t>(t - 1)] = e.CFINFL(j, t);
  return c;
}

// Title block, rate and length lines, column heading and rule, on one unit.
void heading(RunContext& ctx, Unit unit, const std::vector<std::string>& title,
             const std::string& columns) {
  for (const std::string& rec : title) ctx.out.write(unit, rec);
  writeRateHeading(ctx, unit);
  ctx.out.write(unit, columns);
  ctx.out.write(unit, fmt::rep('-', 78));
}

void headings(RunContext& ctx, const std::vector<std::string>& title, const std::string& columns) {
  heading(ctx, Unit::Screen, title, columns);
  if (ctx.econ.PRTEVL) heading(ctx, Unit::Printer, title, columns);
}

// Counts a screen line of the table; a full screen pauses.
void countLine(RunContext& ctx) {
  EconState& e = ctx.econ;
  // Called after a row is written, so a table whose count starts at 13 pauses after its 9th row
  // (13 + 9 = 22). The count then restarts at 2, which leaves 20 rows before the next pause.
  if (++e.LINECT >= 22) {
    e.LINECT = 2;
    PAUSE(ctx, kContinue);
  }
}

// The entry numbers of the cost group and of the revenue group, skipping an empty group.
std::vector<std::pair<int, int>> groups(const EconState& e) {
  std::vector<std::pair<int, int>> g;
  // The clamps keep the entry numbers within 1..MAXACT whatever the counts hold. NCOST = 2 and
  // NREV = 3 give (1, 2) and (3, 5); without costs the revenues start at 1, and an empty diary
  // gives no group at all.
  const int ncost = std::clamp(e.NCOST, 0, MAXACT);
  const int nact = std::clamp(e.NCOST + e.NREV, 0, MAXACT);
  if (ncost > 0) g.emplace_back(1, ncost);
  if (nact > ncost) g.emplace_back(ncost + 1, nact);
  return g;
}

std::string money(float v) { return " $" + fmt::F(v, 11, 2); }

void sensitivityPage(RunContext& ctx) {
  EconState& e = ctx.econ;
  auto both = [&](const std::string& rec) { ctx.out.both(rec, e.PRTEVL); };
  headings(ctx,
           {"1", "", "", fmt::X(28) + " SENSITIVITY ANALYSIS", "", "",
            fmt::X(8) + " (SENSITIVITY OF PERFORMANCE TO A 10% CHANGE IN INPUT VALUES)"},
           fmt::X(2) + " ITEM CHANGED " + fmt::X(8) + "NPV CHANGE" + fmt::X(9) + "EAI CHANGE" +
               fmt::X(8) + " SEV CHANGE");
  const int nyrs = std::clamp(e.NYRS, 0, MAXYRS);
  // sensitivityRow makes the same test and returns zeros for EAI and SEV when it fails. The page
  // needs its own flag to print words there, since $0.00 would read as a real result.
  const bool defined = annualMeasuresDefined(e.REALRT, nyrs);
  for (const auto& [first, last] : groups(e)) {
    e.LINECT = 13;
    for (int j = first; j <= last; ++j) {
      const std::array<float, MAXYRS> c = entryFlows(e, j, nyrs);
      const SensitivityRow r = sensitivityRow(
          std::span<const float>(c.data(), static_cast<std::size_t>(nyrs)), e.DISCRT, e.REALRT);
      // Padded to 13 characters, the width of money() (2 for the dollar sign, 11 for the number),
      // so the columns stay aligned.
      const std::string none = "  NOT DEFINED";
      both(fmt::X(3) + fmt::A(e.ACTNAM(j), 12) + fmt::X(6) + money(r.dNPV) + fmt::X(6) +
           (defined ? money(r.dEAI) : none) + fmt::X(6) + (defined ? money(r.dSEV) : none));
      countLine(ctx);
    }
    both(fmt::rep('=', 78));
  }
  if (!defined) both(fmt::X(3) + "EAI AND SEV ARE NOT DEFINED AT A REAL DISCOUNT RATE OF 0%.");
  PAUSE(ctx, kContinue);
  both("");
  for (const char* line :
       {"Soil Expectation Value (SEV) is the capitalized value of an infinitely long",
        "series of cash flows associated with a timber management alternative that",
        "starts with BARE LAND.  While a SEV sensitivity analysis was performed for",
        "investment cash flows, the calculated values are not appropriate for",
        "interpretation unless the base year for the analysis was set to the year of",
        "planting, all timber management cash flows were incorporated for the entire",
        "rotation, and all cash flows were in base year dollars.  Land purchase",
        "costs and land sale returns must be removed from the cash flow stream",
        "before SEV sensitivity analysis is computed."})
    both(fmt::X(3) + line);
  both("");
  PAUSE(ctx, kContinue);
  CLRSCR(ctx);
}

void riskPage(RunContext& ctx) {
  EconState& e = ctx.econ;
  auto both = [&](const std::string& rec) { ctx.out.both(rec, e.PRTEVL); };
  headings(ctx,
           {"1", "", "", fmt::X(32) + " RISK ANALYSIS", "", "",
            fmt::X(6) + " (INPUT VALUE CHANGES WHICH WILL MAKE NPV EXACTLY EQUAL TO $0.00)"},
           fmt::X(5) + " ITEM CHANGED " + fmt::X(11) + " PERCENT CHANGE" + fmt::X(11) +
               " DOLLAR CHANGE");
  // With NPV at 0 there is no gap for an entry to close, so the warning replaces the table.
  // Skipping the rows also keeps the amount M in riskRow above 0, which its division relies on.
  if (e.NPV == 0.0f) {
    both(fmt::X(29) + " *** WARNING ***");
    both(fmt::X(13) + " INVESTMENT JUST MEETS YOUR DISCOUNT RATE CRITERIA.");
    both(fmt::X(13) + " ANY CHANGES IN INPUT VALUES WILL ALTER INVESTMENT");
    both(fmt::X(13) + " PERFORMANCE.  SEE THE PREVIOUS TABLE FOR SPECIFIC IMPACTS.");
    both(fmt::X(2));
  } else {
    const int nyrs = std::clamp(e.NYRS, 0, MAXYRS);
    for (const auto& [first, last] : groups(e)) {
      e.LINECT = 14;
      for (int j = first; j <= last; ++j) {
        const std::array<float, MAXYRS> c = entryFlows(e, j, nyrs);
        // Costs are numbered before revenues, so an entry number above NCOST marks a revenue. The
        // flag decides the sign of the change.
        const RiskRow r = riskRow(std::span<const float>(c.data(), static_cast<std::size_t>(nyrs)),
                                  j > e.NCOST, e.NPV, e.DISCRT);
        both(fmt::X(6) + fmt::A(e.ACTNAM(j), 12) + fmt::X(13) + fmt::F(r.percent, 9, 2) + "%" +
             fmt::X(16) + money(r.dollars));
        countLine(ctx);
      }
      both(fmt::rep('=', 78));
    }
    both("");
    both("");
    both("");
    // Two kinds of row can show 100 %: an entry worth exactly the size of NPV, and one worth less.
    // The dollar amount tells them apart, as it falls below the size of NPV in the second kind.
    both(" NOTE:  WHEN PERCENT CHANGE EQUALS 100% AND DOLLAR CHANGE IS SMALLER THAN");
    both(fmt::X(7) + " $" + fmt::F(std::fabs(e.NPV), 10, 2) +
         ", THE INPUT VARIABLE WILL NOT ALTER THE OVERALL INVESTMENT");
    both(fmt::X(7) + " SELECTION, GIVEN THE CURRENT DECISION CRITERIA.");
    both(fmt::X(2));
  }
  PAUSE(ctx, " Press <ENTER> to return to the Economics Menu:");
}

}  // namespace

void sensitivityAndRisk(RunContext& ctx) {
  sensitivityPage(ctx);
  riskPage(ctx);
}

SensitivityRow sensitivityRow(std::span<const float> cfinfl, float discrt, float realrt) {
  SensitivityRow r;
  const float d = 1.0f + discrt / 100.0f;
  const float dr = 1.0f + realrt / 100.0f;
  const float i = realrt / 100.0f;
  // Flows in the first slot are not discounted, as t starts at 0. At a discount rate of 10 %, 100
  // in slot 1 adds 10.00 and 100 in slot 2 adds 9.09.
  for (std::size_t t = 0; t < cfinfl.size(); ++t)
    r.dNPV += cfinfl[t] * 0.1f / power(d, static_cast<int>(t));
  const int nyrs = static_cast<int>(cfinfl.size());
  if (!annualMeasuresDefined(realrt, nyrs)) return r;
  const int n = nyrs - 1;
  // With n = 0 the power below would be 1 and P - 1 would divide by zero, so a single year has its
  // own formulas. At a real rate of 5 % dSEV is dNPV * 1.05 / 0.05, or 21 times dNPV.
  if (n <= 0) {
    r.dEAI = r.dNPV;
    r.dSEV = r.dNPV * dr / i;
  } else {
    const float P = power(dr, n);
    // Spreads dNPV over n years as an equal annual amount at the real rate, although dNPV itself
    // was discounted at DISCRT. With 5 % and two years, P = 1.05 and the factor is 1.05 * 0.05 /
    // 0.05 = 1.05.
    r.dEAI = (P * (dr - 1.0f) / (P - 1.0f)) * r.dNPV;
    r.dSEV = (P / (P - 1.0f)) * r.dNPV;
  }
  return r;
}

RiskRow riskRow(std::span<const float> cfinfl, bool revenue, float npv, float discrt) {
  const float d = 1.0f + discrt / 100.0f;
  const float M = std::fabs(npv);
  const float pvj = presentValue(cfinfl, d);
  RiskRow r;
  // An entry worth nothing (pvj = 0) also takes this branch while npv is not 0, so the division in
  // the other branch does not meet a zero divisor.
  if (pvj < M) {
    // Even removing the whole entry does not bring NPV to 0.
    r.dollars = pvj;
    r.percent = 100.0f;
  } else {
    r.dollars = M;
    // An NPV of 500 against an entry worth 2000 gives 500 dollars and 25 %. A revenue then shows
    // -25 %, a cost +25 %.
    r.percent = M / pvj * 100.0f;
  }
  // A revenue must fall, or a cost may rise, to bring a positive NPV down to 0.
  const bool negative = revenue ? npv > 0.0f : npv < 0.0f;
  // For a negative NPV the signs swap: a cost must fall and a revenue must rise to bring it up to
  // 0.
  if (negative) {
    r.dollars = -r.dollars;
    r.percent = -r.percent;
  }
  return r;
}

}  // namespace varno
