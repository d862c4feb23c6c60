// Investment measures of the economic evaluation: the NPV profile, the internal rates of
// return, NPV, EAI, SEV, the benefit/cost ratio, payback, the performance report and notes.
#pragma once

#include <array>
#include <span>
#include <string>

#include "frame/run_context.h"

namespace varno {

// Runs the measures on the yearly flows the evaluation has built (ANNCF, CUMCF, NETCF,
// CUMNET over NYRS slots), fills PRRATE, PRNPV, NIRR, RIRR, NPV, EAI, SEV, BCRAT and NPAYBK,
// and writes the profile page, the performance report and its notes.
void investmentMeasures(RunContext& ctx);

// Sum of flows(t) / d^(t - 1) over the slots given, in single precision.
float presentValue(std::span<const float> flows, float d);

// EAI and SEV exist unless the real rate is zero: with one year the SEV divides by the real
// rate, with more the capitalisation divides by (1 + rate)^(NYRS - 1) - 1.
bool annualMeasuresDefined(float realrt, int nyrs);

// NPV of the net flows at each profile rate 0, 2, .., 50 % real with the general inflation g.
struct Profile {
  std::array<float, NPROF> rate{}, npv{};
};
Profile npvProfile(std::span<const float> net, float g);

// The measures at the user's rate. BCRAT carries the codes 0 (no revenue entries), -1 (no
// cost entries) and -10 (costs that discount to less than half a cent); NPAYBK -1 is no
// payback. EAI and SEV are 0 when annualDefined is false.
struct Measures {
  float NPV = 0.0f, EAI = 0.0f, SEV = 0.0f, BCRAT = 0.0f;
  int NPAYBK = -1;
  bool annualDefined = true;
};
Measures performanceMeasures(std::span<const float> net, std::span<const float> cost,
                             std::span<const float> revenue, int ncost, int nrev, float discrt,
                             float realrt);

// Everything the evaluation computes from the yearly flows (ANNCF, CUMCF, NETCF, CUMNET over
// NYRS slots) without writing: the profile, the count of rates looked for and the real rates
// found (NORATE where none; all 0 when none was looked for), and the measures.
struct Evaluation {
  Profile profile;
  int NIRR = 0;
  std::array<float, MAXIRR> RIRR{};
  Measures measures;
};
Evaluation evaluateInvestment(const EconState& e);
// The evaluation kept in the state as the report leaves it: PRRATE, PRNPV, NIRR, RIRR (when
// rates were looked for), NPV, EAI, SEV, BCRAT and NPAYBK.
void storeEvaluation(EconState& e, const Evaluation& ev);

// The rate line and the investment length lines that head the performance, sensitivity and
// risk pages, written to one unit.
void writeRateHeading(RunContext& ctx, Unit unit);

}  // namespace varno
