// Growth projection: one cycle of every live record in steps of the projection interval. Each
// step grows the diameters, takes out the year's mortality compounded over the step, then
// brings the stand totals, the ten-year basal area history and the crown ratios up to date.
#include "growth/grow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "datafiles/tree_list_reader.h"
#include "platform/format.h"

namespace varno {

namespace {

constexpr float BAFAC = 0.005454f;   // square feet per acre from inches squared per tree
constexpr float FLOOR = 0.000001f;   // smallest diameter and smallest annual growth
constexpr float TPAMIN = 0.1f;       // a record thinner than this dies as a whole
constexpr int PLANTSUB = 27;         // modifier group of red pine (group 2) in a plantation

// Stand values of one step that depend only on the modifier group: computed once per step
// with exactly the operations the record formula would use, so every result is unchanged.
struct GroupTerms {
  Arr<float, NGRP> DBARF;   // DBARCF(1,H) * (DBAR + 1)**DBARCF(2,H)
  Arr<float, NGRP> SQBAQ;   // sqrt(max(0, BAMAX(H)/BATOT - 1))
};

// Accumulators of the new stand totals of a step.
struct StepTotals {
  float BA = 0.0f;
  float SUMDT = 0.0f;
};

void groupTerms(const RunContext& ctx, GroupTerms& t) {
  const Coefficients& c = ctx.coef;
  const StandState& s = ctx.stand;
  for (int h = 1; h <= NGRP; ++h) {
    t.DBARF(h) = c.DBARCF(1, h) * powf(s.DBAR + 1.0f, c.DBARCF(2, h));
    float baq = c.BAMAX(h) / s.BATOT - 1.0f;
    if (baq < 0.0f) baq = 0.0f;
    t.SQBAQ(h) = std::sqrt(baq);
  }
}

// The first diameter class whose upper bound exceeds d; the search never passes NCLASS.
int diameterClass(const RunOptions& o, float d) {
  int n = std::clamp(o.NCLASS, 1, MAXCLS);
  for (int k = 1; k < n; ++k)
    if (o.DCLIM(k) > d) return k;
  return n;
}

// Grows the record in the buffer by one step of istep years (record number i, for the
// diagnostic) and adds it to the step's totals.
void growRecord(RunContext& ctx, int i, int istep, const GroupTerms& gt, StepTotals& tot) {
  const Coefficients& c = ctx.coef;
  StandState& s = ctx.stand;
  TreeRecord& r = s.REC;
  const int G = r.ISG;

  float D = r.DIABH;
  if (D <= 0.0f) D = FLOOR;

  float POT = c.POTCF(1, G) + c.POTCF(2, G) * powf(D, c.POTCF(3, G)) +
              c.POTCF(4, G) * s.SI(G) * r.CR * powf(D, c.POTCF(5, G));
  if (POT < 0.0f) POT = 0.0f;

  // Competition: a red pine plantation competes like group 27.
  const int H = (G == 2 && s.IPLANT == 1) ? PLANTSUB : G;
  float RSIZE = 0.0f;
  if (s.DBAR > 0.0f)
    RSIZE = c.RSCF(1, H) * powf(1.0f - SEXP(c.RSCF(2, H) * D / s.DBAR), c.RSCF(3, H)) +
            c.RSCF(4, H);
  float MOD = 1.0f - SEXP(-(gt.SQBAQ(H) * RSIZE * gt.DBARF(H)));

  // Adjustment and mortality: group 27 trees adjust, die and are tallied as group 2.
  const int M = (G == PLANTSUB) ? 2 : G;
  float DC = std::min(D, (M == 6 || M == 31) ? 10.0f : 20.0f);
  float DADJ = (c.ADJCF(2, M) * DC + c.ADJCF(1, M)) * DC + c.ADJCF(3, M);

  float GRO1 = POT * MOD + DADJ;
  if (GRO1 <= 0.0f) GRO1 = FLOOR;
  r.CAI = GRO1;

  D = D + static_cast<float>(istep) * GRO1;
  float DBHMORT = D - static_cast<float>(istep - 1) * GRO1;

  float PMRATE = 1.0f;
  float PMSTEP = 1.0f;
  if (r.TREEFAC < TPAMIN) {
    r.ISTAT = 3;
  } else {
    float A = c.MORTCF(3, M) * powf(GRO1, c.MORTCF(4, M)) + c.MORTCF(2, M);
    float Z = DBHMORT - 1.0f;
    if (Z <= 0.0f) Z = FLOOR;
    float B = c.MORTCF(5, M) * powf(Z, c.MORTCF(6, M));
    float X = B * SEXP(-c.MORTCF(7, M) * (DBHMORT - 1.0f)) + A;
    PMRATE = 1.0f - (c.MORTCF(1, M) - 1.0f / (1.0f + SEXP(X)));
    PMSTEP = 1.0f - powf(1.0f - PMRATE, static_cast<float>(istep));
  }

  int k = diameterClass(ctx.opts, DBHMORT);
  float TDEAD = r.TREEFAC * PMSTEP;
  s.DEADTP(M, k) += TDEAD;
  s.DEADBA(M, k) += DBHMORT * DBHMORT * TDEAD * BAFAC;
  r.TREEFAC = r.TREEFAC - TDEAD;

  r.DIABH = D;
  r.BATREE = D * D * r.TREEFAC * BAFAC;
  tot.BA += r.BATREE;
  tot.SUMDT += D * r.TREEFAC;
  s.TPATOT += r.TREEFAC;

  if (ctx.opts.IOPT(6) != 0) {
    using fmt::F;
    using fmt::I;
    ctx.both("0TREE INFO FOR TREE # " + I(i, 3) + ", TARPO CODE=" + I(G, 4));
    ctx.both(" **  CROWN=" + F(r.CR, 8, 5) + "  POT=" + F(POT, 8, 5) + "  MOD=" + F(MOD, 8, 5) +
             "  DBH ADJ=" + F(DADJ, 8, 5));
    ctx.both("     ACTUAL GROWTH (1 YR)=" + F(GRO1, 8, 5) + "  NEW DBH=" + F(D, 8, 5));
    ctx.both(" **  DBHMORT=" + F(DBHMORT, 8, 5) + "  1 YR PMRATE=" + F(PMRATE, 8, 5) + "  " +
             I(istep, 2) + " YR PMRATE=" + F(PMSTEP, 8, 5));
    ctx.both("     NEW TPA=" + F(r.TREEFAC, 9, 5));
  }
}

// Ten years of basal area, newest first: each year of the step takes the basal area at its
// end. A step of more than ten years (only from a hand-edited options file) fills all ten.
void shiftHistory(StandState& s, int istep) {
  const int n = std::min(istep, NHIST);
  for (int k = NHIST; k >= n + 1; --k) s.BAHIST(k) = s.BAHIST(k - n);
  for (int k = 1; k <= n; ++k) s.BAHIST(k) = s.BATOT;
  float sum = 0.0f;
  int count = 0;
  for (int k = 1; k <= NHIST; ++k) {
    if (s.BAHIST(k) > 0.0f) {
      sum += s.BAHIST(k);
      ++count;
    }
  }
  s.RUNABA = count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

// Every live record's crown ratio: its correction on top of the prediction for the running
// average basal area, held within 0.5..9.5.
void updateCrowns(RunContext& ctx) {
  StandState& s = ctx.stand;
  TreeRecord& r = s.REC;
  for (int i = 1; i <= s.NUMTRS; ++i) {
    GETREC(s, i);
    if (!isLive(r.ISTAT)) continue;
    float P = CRPRED(ctx.coef, r.ISG, r.DIABH, s.RUNABA);
    r.CR = r.CRC + P;
    if (r.CR < 0.5f) {
      r.CR = 0.5f;
    } else if (r.CR > 9.5f) {
      r.CR = 9.5f;
    }
    if (ctx.opts.IOPT(6) != 0)
      ctx.both(" CR=" + fmt::F(r.CR, 8, 5) + " FOR TREE#" + fmt::I(i, 2) +
               " FOR DBH=" + fmt::F(r.DIABH, 8, 5) + ", RUNABA=" + fmt::F(s.RUNABA, 8, 4) +
               ", CRC=" + fmt::F(r.CRC, 8, 5));
    PUTREC(s, i);
  }
}

void growStep(RunContext& ctx, int istep) {
  StandState& s = ctx.stand;
  s.IYEAR += istep;
  s.IAGE += istep;
  if (ctx.opts.IOPT(6) != 0)
    ctx.both(" BATOT=" + fmt::F(s.BATOT, 8, 4) + "  DBAR=" + fmt::F(s.DBAR, 8, 4));

  StepTotals tot;
  s.TPATOT = 0.0f;
  if (s.BATOT <= 0.0f) {
    ctx.out.screen(" PROJECTION NOT DONE IN YEAR" + fmt::I(s.IYEAR, 5) +
                   " BECAUSE BATOT <= 0.0");
  } else {
    // Every record of the step sees the stand as it was at the start of the step.
    GroupTerms gt;
    groupTerms(ctx, gt);
    for (int i = 1; i <= s.NUMTRS; ++i) {
      GETREC(s, i);
      if (!isLive(s.REC.ISTAT)) continue;
      growRecord(ctx, i, istep, gt, tot);
      PUTREC(s, i);
    }
  }

  if (s.TPATOT > 0.0f) s.DBAR = tot.SUMDT / s.TPATOT;
  s.BATOT = tot.BA;

  if (s.BATOT <= 0.0f) {
    s.BAHIST.fill(0.0f);
    s.RUNABA = 0.0f;
    return;
  }
  shiftHistory(s, istep);
  updateCrowns(ctx);
}

}  // namespace

float SEXP(float x) {
  if (x < -88.0f) {
    x = -88.0f;
  } else if (x > 88.0f) {
    x = 88.0f;
  }
  return expf(x);
}

void GROW(RunContext& ctx) {
  StandState& s = ctx.stand;
  const int interval = ctx.opts.IOPT(1);
  const int cycle = ctx.opts.IOPT(2);

  // An interval below one year can only come from a hand-edited options file; it is taken as
  // one year rather than divided by.
  const int step = std::max(interval, 1);
  int NINTV = 0;
  int IREM = 0;
  if (cycle > 0) {
    NINTV = cycle / step;
    IREM = cycle % step;
    if (IREM != 0) ++NINTV;
  }
  ctx.both(" Trees will be projected in " + fmt::I(NINTV, 3) + " intervals for a total of " +
           fmt::I(cycle, 3) + " years.");

  for (int i = 1; i <= s.NUMTRS; ++i) {
    GETREC(s, i);
    s.REC.CAI = 0.0f;
    PUTREC(s, i);
  }

  for (int L = 1; L <= NINTV; ++L) {
    int ISTEP = (L == NINTV && IREM != 0) ? IREM : step;
    growStep(ctx, ISTEP);
  }

  ctx.out.screen(" ");
  ctx.out.screen(" ");
  ctx.out.screen(" Projection for cycle " + fmt::I(s.KCYCLE, 2) + " finished.");

  // The trajectory keeps 50 points; once it is full the user hears so once per stand (the
  // first cycle of a stand clears the note).
  if (s.KCYCLE <= 1) s.TRJNOTE = false;
  if (!addTrajectoryPoint(s, s.KCYCLE, s.BATOT, s.TPATOT) && !s.TRJNOTE) {
    ctx.out.screen(" The stand trajectory is full (" + std::to_string(MAXTRJ) +
                   " points): later cycles are not added to the stocking guides.");
    s.TRJNOTE = true;
  }
}

}  // namespace varno
