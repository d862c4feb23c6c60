// The diary listing and the analysis inputs.
#include "econ/input_report.h"

#include "platform/format.h"

namespace varno {

namespace {

using fmt::A;
using fmt::F;
using fmt::I;
using fmt::X;

// The stand and the analysis inputs, printer only.
void inputsBlock(RunContext& ctx, int endYear) {
  const EconState& e = ctx.econ;
  const StandState& s = ctx.stand;
  Output& out = ctx.out;
  for (int k = 0; k < 3; ++k) out.printer(" ");
  out.printer(X(8) + "ANALYSIS FOR STAND: " + s.STAND);
  out.printer(X(8) + "STAND AGE IN " + I(s.IYEAR, 4) + " IS " + I(s.IAGE, 3) + " YEARS");
  for (int k = 0; k < 3; ++k) out.printer(" ");
  out.printer(X(28) + "ECONOMIC ANALYSIS INPUTS");
  out.printer(" ");
  // A real analysis has no general inflation line. The blanks after each label make up for its
  // length, so that the numbers of this block, rates and years alike, end in the same column.
  if (e.NOMFLG) {
    out.printer(X(8) + "NOMINAL DISCOUNT RATE" + X(23) + F(e.DISCRT, 5, 2) + "%");
    out.printer(X(8) + "GENERAL INFLATION RATE" + X(22) + F(e.GENINF, 5, 2) + "%");
  } else {
    out.printer(X(8) + "REAL DISCOUNT RATE" + X(26) + F(e.DISCRT, 5, 2) + "%");
  }
  out.printer(X(8) + "STUMPAGE PRICE INFLATION RATE" + X(13) + F(e.STINFL, 7, 2) + "%");
  out.printer(X(8) + "BASE YEAR FOR THE ANALYSIS" + X(19) + I(e.BASEYR, 4));
  out.printer(X(8) + "END YEAR FOR THE ANALYSIS" + X(20) + I(endYear, 4));
  out.printer(" ");
}

// The cost and revenue columns and the rate of one line of entry j.
std::string amounts(const EconState& e, int j, float c) {
  // The position in the diary decides the column: with NCOST 3, entry 3 is a cost and entry 4 a
  // revenue. The other column shows 0.00.
  const bool cost = j <= e.NCOST;
  return F(cost ? c : 0.0f, 10, 2) + F(cost ? 0.0f : c, 10, 2) + X(5) + F(e.ACTINF(j), 7, 2);
}

void entryLines(RunContext& ctx, Unit unit, int j) {
  const EconState& e = ctx.econ;
  const std::string lead = X(2) + I(j, 2) + X(4) + A(e.ACTNAM(j), 12);
  if (e.NOCC(j) == 0) {
    // An annual entry, marked by NOCC 0, has the same flow in each year of its range, so the first
    // slot speaks for all. FRSTIX is 0 until a first year has been accepted, and slot 0 must not
    // be looked up.
    const float c = e.FRSTIX(j) >= 1 ? e.CFBASE(j, e.FRSTIX(j)) : 0.0f;
    ctx.out.write(
        unit, lead + X(3) + I(e.YEAR1(j), 4) + "-" + I(e.YEAR2(j), 4) + X(2) + amounts(e, j, c));
    return;
  }
  const int n = e.NOCC(j) < MAXOCC ? e.NOCC(j) : MAXOCC;
  for (int m = 1; m <= n; ++m) {
    // The flow is found through its slot, not its occurrence number. Two occurrences in one year
    // share a slot: 100 and then 40 typed for the same year list as 40.00 twice.
    const float c = e.CFBASE(j, e.OCCIDX(j, m));
    // The 25 blanks equal the width of lead and its 5 blanks, so later years stand under the
    // first.
    const std::string head = m == 1 ? lead + X(5) : X(25);
    ctx.out.write(unit, head + I(e.OCCYR(j, m), 4) + X(5) + amounts(e, j, c));
  }
}

}  // namespace

void ECNRPT(RunContext& ctx, Unit unit) {
  const EconState& e = ctx.econ;
  Output& out = ctx.out;
  // The base year counts as the first year: 1990 with 30 years ends in 2019.
  const int endYear = e.BASEYR + e.NYRS - 1;
  // An empty diary returns before inputsBlock, so the printer gets this one line without the stand
  // and the inputs.
  if (e.NACT == 0) {
    out.write(unit, " THERE ARE NO COST OR REVENUE ACTIVITIES SPECIFIED YET.");
    return;
  }
  if (unit == Unit::Printer) inputsBlock(ctx, endYear);
  out.write(unit, " ");
  out.write(unit, " ");
  out.write(unit, " DIARY OF COST AND REVENUE ACTIVITIES: ");
  out.write(unit, " ");
  out.write(unit, "           (ALL CASH FLOWS ARE IN BASE YEAR DOLLARS PER ACRE)");
  out.write(unit, " ");
  out.write(unit, " ENTRY      NAME        YEAR(S)       COST     REVENUE   INFLATION RATE");
  out.write(unit, " _____  ____________  ___________  _________  _________  ______________");
  for (int j = 1; j <= e.NACT; ++j) entryLines(ctx, unit, j);
  out.write(unit, " " + fmt::rep('-', 71));
  // This only tells the user; it is DIARYED that refuses to return to the menu while DUPFLG is
  // set.
  if (e.DUPFLG) {
    out.screen(" ");
    out.screen(" ");
    out.screen(" There is at least 1 periodic activity which occurs more than once in");
    out.screen(" the same year.  You must edit the data before performing the analysis.");
    out.screen(" The analysis cannot be performed with the data in this form.");
  }
}

}  // namespace varno
