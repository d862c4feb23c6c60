// Investment measures: the NPV profile over 26 real rates, the internal rates of return, NPV,
// EAI, SEV, the benefit/cost ratio and payback at the user's rate, and their pages.
#include "econ/measures.h"

#include <algorithm>
#include <cmath>

#include "econ/irr.h"
#include "econ/rate_lines.h"
#include "frame/dialogue.h"
#include "platform/format.h"

namespace varno {

namespace {

constexpr const char* kContinue = " Press <ENTER> to continue:";

// d^n in single precision.
float power(float d, int n) { return std::pow(d, static_cast<float>(n)); }

// One row of the profile page, real or nominal.
std::string profileRow(bool nominal, float rate, float g, float npv) {
  // COMBRT compounds the two rates instead of adding them: 4 % real under 3 % inflation shows as
  // 7.12 % nominal.
  if (nominal) {
    return fmt::X(10) + fmt::F(rate, 5, 2) + "%" + fmt::X(15) + fmt::F(COMBRT(rate, g), 5, 2) +
           "%" + fmt::X(14) + " $" + fmt::F(npv, 10, 2);
  }
  return fmt::X(18) + fmt::F(rate, 5, 2) + "%" + fmt::X(23) + " $" + fmt::F(npv, 10, 2);
}

// Takes the rates and values from PRRATE and PRNPV in the state, so they must be stored before the
// call.
void profilePage(RunContext& ctx) {
  EconState& e = ctx.econ;
  auto both = [&](const std::string& rec) { ctx.out.both(rec, e.PRTEVL); };
  both("1");
  both("");
  both("");
  both(" PROFILE OF NET PRESENT VALUE (NPV) FOR THE INVESTMENT AT VARIOUS DISCOUNT RATES");
  both(fmt::X(24) + " (INVESTMENT LENGTH = " + fmt::I(e.NYRS, 3) + " YEARS)");
  both("");
  both(fmt::X(17) + " (NPV VALUES ARE IN BASE YEAR DOLLARS PER ACRE) ");
  both("");
  if (e.NOMFLG) {
    both(fmt::X(7) + " REAL RATE " + fmt::X(10) + "NOMINAL RATE" + fmt::X(18) + "NPV");
  } else {
    both(fmt::X(15) + " REAL RATE " + fmt::X(28) + "NPV");
  }
  both(fmt::rep('-', 80));
  // From 10, the twelfth row brings the count to 22 and pauses; the 14 rows left after that end at
  // 16, short of a second pause.
  e.LINECT = 10;
  for (int p = 1; p <= NPROF; ++p) {
    both(profileRow(e.NOMFLG, e.PRRATE(p), e.GENINF, e.PRNPV(p)));
    if (++e.LINECT >= 22) {
      e.LINECT = 2;
      PAUSE(ctx, kContinue);
    }
  }
  both(fmt::rep('-', 78));
  PAUSE(ctx, kContinue);
  CLRSCR(ctx);
}

// The measures' lines of the performance report, from the rule below the heading to the
// payback line.
void measureLines(RunContext& ctx, Unit unit, const Measures& m) {
  const EconState& e = ctx.econ;
  auto w = [&](const std::string& rec) { ctx.out.write(unit, rec); };
  auto money = [&](const char* label, float v) {
    w(fmt::Line(fmt::X(7) + label).T(60) << " $" << fmt::F(v, 10, 2));
    w("");
  };
  auto undefined = [&](const char* label) {
    w(fmt::X(7) + label + " IS NOT DEFINED AT A REAL RATE OF 0%.");
    w("");
  };
  money(" NET PRESENT VALUE (NPV)", m.NPV);
  if (m.annualDefined) {
    money(" EQUIVALENT ANNUAL INCOME (EAI)", m.EAI);
    money(" SOIL EXPECTATION VALUE (SEV)", m.SEV);
  } else {
    undefined(" EQUIVALENT ANNUAL INCOME (EAI)");
    undefined(" SOIL EXPECTATION VALUE (SEV)");
  }
  // BCRAT carries codes as well as a ratio: -10 for costs worth next to nothing, -1 for no cost
  // entries. The test against -9 must come first, since -10 is also below 0. A ratio of 0, from a
  // diary without revenues, prints as a number. Above 99999 a text takes over, as the field of 8
  // holds at most 99999.99.
  if (m.BCRAT < -9.0f) {
    w(fmt::X(7) + " THERE WERE NO COST CASH FLOWS. BENEFIT/COST RATIO CANNOT BE COMPUTED.");
  } else if (m.BCRAT < 0.0f) {
    w(fmt::X(7) + " THERE WERE NO COST ACTIVITIES. BENEFIT/COST RATIO CANNOT BE COMPUTED.");
  } else if (m.BCRAT > 99999.0f) {
    w(fmt::X(7) + " BENEFIT/COST RATIO EXCEEDS 99999.");
  } else {
    w(fmt::Line(fmt::X(7) + " BENEFIT/COST RATIO").T(64) << fmt::F(m.BCRAT, 8, 2));
  }
  w("");
  // Only a negative value means no payback; 0 is a real result, payback in the base year. The
  // first year is not discounted, which is why the periods are one fewer than the years.
  if (m.NPAYBK < 0) {
    w(fmt::X(7) + " NO PAYBACK WITHIN LIFE OF INVESTMENT (" + fmt::I(e.NYRS - 1, 3) +
      " DISCOUNTING PERIODS)");
  } else {
    w(fmt::Line(fmt::X(7) + " YEARS TO PAY BACK AT DISCOUNT").T(63)
      << fmt::I(m.NPAYBK, 3) << " YEARS");
  }
}

// Steps 1 to 8 of the performance report on one unit. In a nominal analysis with several
// rates the screen pauses after the first real rate, also while the printer copy is made.
void performanceReport(RunContext& ctx, Unit unit, const Measures& m) {
  const EconState& e = ctx.econ;
  auto w = [&](const std::string& rec) { ctx.out.write(unit, rec); };
  w("1");
  w("");
  w("");
  w(fmt::X(23) + " INVESTMENT PERFORMANCE ANALYSIS");
  w("");
  w("");
  writeRateHeading(ctx, unit);
  w(fmt::rep('-', 78));
  measureLines(ctx, unit, m);
  const std::span<const float> rirr(e.RIRR.v);
  const std::vector<std::string> real = realRateLines(e.NIRR, rirr);
  // Rates fill RIRR from the front, so NORATE in the first slot means that none was found and
  // there is no rate to stop after.
  const bool pauseAfterFirst = e.NOMFLG && e.NIRR >= 2 && e.RIRR(1) != NORATE;
  for (std::size_t k = 0; k < real.size(); ++k) {
    w("");
    w(real[k]);
    if (k == 0 && pauseAfterFirst) PAUSE(ctx, kContinue);
  }
  // The search yields real rates, so only a nominal analysis needs the second list, which takes
  // the inflation rate as well.
  if (!e.NOMFLG) return;
  for (const std::string& line : nominalRateLines(e.NIRR, rirr, e.GENINF)) {
    w("");
    w(line);
  }
}

void notes(RunContext& ctx) {
  EconState& e = ctx.econ;
  auto both = [&](const std::string& rec) { ctx.out.both(rec, e.PRTEVL); };
  both("");
  for (const char* line :
       {"Soil Expectation Value (SEV) is the capitalized value of an infinitely long",
        "series of cash flows associated with a timber management alternative that",
        "starts with BARE LAND.  While a SEV was determined from the inputted cash",
        "flows, the calculated value is not appropriate for interpretation unless",
        "the base year for the analysis was set to the year of planting, all timber",
        "management cash flows were incorporated for the entire rotation, and all",
        "cash flows were in base year dollars.  Land purchase costs and land sale",
        "returns must be removed from the cash flow stream before SEV is computed."})
    both(fmt::X(3) + line);
  both("");
  // NIRR is the number of rates looked for, so this advice can appear even when the search found
  // fewer.
  if (e.NIRR > 1) {
    for (const char* line :
         {"When multiple internal rates of return are calculated, the user should look",
          "at the profile of net present values for the project at various discount",
          "rates (the previous table) to make an appropriate selection."})
      both(fmt::X(3) + line);
    both("");
  }
  PAUSE(ctx, kContinue);
  CLRSCR(ctx);
}

}  // namespace

// The first flow falls in the base year and is divided by d^0 = 1. Flows of -100, 0, 121 at d =
// 1.1 give -100 + 121 / 1.21 = 0, and an empty span gives 0.
float presentValue(std::span<const float> flows, float d) {
  float sum = 0.0f;
  for (std::size_t t = 0; t < flows.size(); ++t) sum += flows[t] / power(d, static_cast<int>(t));
  return sum;
}

// Guards the divisors of EAI and SEV in performanceMeasures. It tests the rounded single-precision
// power and not just the rate, because a tiny rate can vanish in 1 + i and leave P - 1 at exactly
// 0. With a single year the divisor is i itself.
bool annualMeasuresDefined(float realrt, int nyrs) {
  const float i = realrt / 100.0f;
  const int n = nyrs - 1;
  if (n <= 0) return i != 0.0f;
  return power(1.0f + i, n) - 1.0f != 0.0f;
}

Profile npvProfile(std::span<const float> net, float g) {
  Profile prof;
  for (int p = 0; p < NPROF; ++p) {
    // The profile runs from 0 % in steps of 2 %, independent of the user's own discount rate.
    const float r = static_cast<float>(2 * p);
    prof.rate[static_cast<std::size_t>(p)] = r;
    // The nominal factor of the real rate r under inflation g, written out term by term.
    const float D = 1.0f + r / 100.0f + g / 100.0f + r * g / 10000.0f;
    // For r = 4 and g = 3 the factor D is 1 + 0.04 + 0.03 + 0.0012 = 1.0712, the same product that
    // COMBRT shows as 7.12 %.
    prof.npv[static_cast<std::size_t>(p)] = presentValue(net, D);
  }
  return prof;
}

// Two rates are at work: discrt discounts the flows for NPV, the ratio and payback, while realrt
// spreads the NPV into the yearly and perpetual values EAI and SEV. The three spans must cover the
// same years from the base year on.
Measures performanceMeasures(std::span<const float> net, std::span<const float> cost,
                             std::span<const float> revenue, int ncost, int nrev, float discrt,
                             float realrt) {
  Measures m;
  const float d = 1.0f + discrt / 100.0f;
  const float i = realrt / 100.0f;
  const float dr = 1.0f + realrt / 100.0f;
  m.NPV = presentValue(net, d);

  // The 1 only marks that a ratio can be computed. The cost test comes last, so a diary with
  // neither costs nor revenues ends at -1.
  m.BCRAT = 1.0f;
  if (nrev == 0) m.BCRAT = 0.0f;
  if (ncost == 0) m.BCRAT = -1.0f;
  if (m.BCRAT > 0.0f) {
    const float pvc = presentValue(cost, d);
    const float pvr = presentValue(revenue, d);
    // Costs worth less than half a cent get the code -10, which also keeps a zero out of the
    // division. Costs of 200 against revenues of 500 give 2.5.
    m.BCRAT = pvc < 0.005f ? -10.0f : pvr / pvc;
  }

  const int n = static_cast<int>(net.size()) - 1;
  m.annualDefined = annualMeasuresDefined(realrt, n + 1);
  if (m.annualDefined) {
    // With one year there is no period to spread over: EAI is the NPV itself, and SEV repeats it
    // yearly for ever. An NPV of 100 at 5 % gives 100 x 1.05 / 0.05 = 2100.
    if (n <= 0) {
      m.EAI = m.NPV;
      m.SEV = m.NPV * dr / i;
    } else {
      // At 10 % over 2 periods P is 1.21, so an NPV of 210 gives an EAI of 0.1 x 1.21 / 0.21 x 210
      // = 121 and an SEV of 1210. EAI is thus i times SEV.
      const float P = power(dr, n);
      m.EAI = (i * P / (P - 1.0f)) * m.NPV;
      m.SEV = P * m.NPV / (P - 1.0f);
    }
  }

  m.NPAYBK = -1;
  if (nrev > 0) {
    float pvc = 0.0f, pvr = 0.0f;
    for (std::size_t t = 0; t < cost.size() && t < revenue.size(); ++t) {
      const float f = power(d, static_cast<int>(t));
      pvc += cost[t] / f;
      pvr += revenue[t] / f;
      // Without the test for revenue, leading years with no flows would count as paid back, since
      // 0 <= 0. A cost of 100 in slot 0 and a revenue of 150 in slot 2 at 10 % pay back at t = 2,
      // as 123.97 covers 100. The first such year stands, whatever costs follow.
      if (pvr != 0.0f && pvc <= pvr) {
        m.NPAYBK = static_cast<int>(t);
        break;
      }
    }
  }
  return m;
}

void writeRateHeading(RunContext& ctx, Unit unit) {
  const EconState& e = ctx.econ;
  auto w = [&](const std::string& rec) { ctx.out.write(unit, rec); };
  if (e.NOMFLG) {
    w(fmt::X(4) + " NOMINAL DISCOUNT RATE = " + fmt::F(e.DISCRT, 5, 2) + "%" + fmt::X(6) +
      " GENERAL INFLATION RATE = " + fmt::F(e.GENINF, 5, 2) + "%");
  } else {
    w(fmt::X(25) + " REAL DISCOUNT RATE = " + fmt::F(e.DISCRT, 5, 2) + "%");
  }
  w(fmt::X(23) + " (INVESTMENT LENGTH = " + fmt::I(e.NYRS, 3) + " YEARS)");
  w("");
  w(fmt::X(11) + " (ALL MONETARY VALUES ARE IN BASE YEAR DOLLARS PER ACRE)");
  w("");
}

// Computes from the state without changing it; storeEvaluation writes the results back. The flows
// must come from an earlier buildCashFlows.
Evaluation evaluateInvestment(const EconState& e) {
  Evaluation ev;
  // Keeps the spans below inside the tables; a negative length becomes an empty stream.
  const int nyrs = std::clamp(e.NYRS, 0, MAXYRS);
  const auto slots = static_cast<std::size_t>(nyrs);
  const std::span<const float> net(e.NETCF.v.data(), slots);
  const std::span<const float> cumnet(e.CUMNET.v.data(), slots);
  std::array<float, MAXYRS> cost{}, revenue{};
  for (int t = 1; t <= nyrs; ++t) {
    cost[static_cast<std::size_t>(t - 1)] = e.ANNCF(1, t);
    revenue[static_cast<std::size_t>(t - 1)] = e.ANNCF(2, t);
  }
  ev.profile = npvProfile(net, e.GENINF);
  // The count comes from the cumulative flows, the search from the yearly ones. Net flows of -100,
  // 50, 80 accumulate to -100, -50, 30: one change of sign, one rate to look for.
  ev.NIRR = countRates(cumnet);
  ev.RIRR.fill(0.0f);
  if (ev.NIRR > 0) ev.RIRR = IRRSRCH(net, ev.NIRR, e.GENINF);
  ev.measures = performanceMeasures(net, std::span<const float>(cost.data(), slots),
                                    std::span<const float>(revenue.data(), slots), e.NCOST,
                                    e.NREV, e.DISCRT, e.REALRT);
  return ev;
}

void storeEvaluation(EconState& e, const Evaluation& ev) {
  for (int p = 1; p <= NPROF; ++p) {
    e.PRRATE(p) = ev.profile.rate[static_cast<std::size_t>(p - 1)];
    e.PRNPV(p) = ev.profile.npv[static_cast<std::size_t>(p - 1)];
  }
  e.NIRR = ev.NIRR;
  // With no rates to look for RIRR keeps its earlier contents, so readers must go by NIRR before
  // using a slot.
  if (e.NIRR > 0) {
    for (int k = 1; k <= MAXIRR; ++k) e.RIRR(k) = ev.RIRR[static_cast<std::size_t>(k - 1)];
  }
  const Measures& m = ev.measures;
  e.NPV = m.NPV;
  e.EAI = m.EAI;
  e.SEV = m.SEV;
  e.BCRAT = m.BCRAT;
  e.NPAYBK = m.NPAYBK;
}

// Everything is computed before the first page appears, then stored in two stages around
// profilePage. The reports take the measures from ev but the rates from the state, so
// storeEvaluation has to precede them.
void investmentMeasures(RunContext& ctx) {
  EconState& e = ctx.econ;
  const Evaluation ev = evaluateInvestment(e);
  // The profile page shows the profile before the rates are searched for.
  for (int p = 1; p <= NPROF; ++p) {
    e.PRRATE(p) = ev.profile.rate[static_cast<std::size_t>(p - 1)];
    e.PRNPV(p) = ev.profile.npv[static_cast<std::size_t>(p - 1)];
  }
  profilePage(ctx);
  storeEvaluation(e, ev);
  const Measures& m = ev.measures;

  performanceReport(ctx, Unit::Screen, m);
  if (e.PRTEVL) performanceReport(ctx, Unit::Printer, m);
  ctx.out.both(fmt::rep('-', 78), e.PRTEVL);
  PAUSE(ctx, kContinue);
  notes(ctx);
}

}  // namespace varno
