// Growth projection: one cycle of every live record in steps of the projection interval. Each
// step grows the diameters, takes out the year's mortality compounded over the step, then
// brings the stand totals, the ten-year basal area history and the crown ratios up to date.
#include "growth/grow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <string>

#include "frame/dialogue.h"
#include "growth/crown.h"
#include "platform/format.h"
#include "platform/stop.h"

namespace varno {

namespace {

constexpr float FLOOR = 0.000001f;  // smallest diameter and smallest annual growth
constexpr float TPAMIN = 0.1f;      // a record thinner than this dies as a whole
constexpr int PLANTSUB = 27;        // modifier group of red pine (group 2) in a plantation

// The upper bounds of the diameter classes for a step, copied out of the options so that the
// tally keeps them in registers. Classes past the last one in use get a bound no diameter is
// below, so every search makes the same fixed number of comparisons.
struct ClassLimits {
  int n;                              // classes in use, 1..MAXCLS
  std::array<float, MAXCLS - 1> lim;  // lim[j - 1] is DCLIM(j)
};

ClassLimits classLimits(const RunOptions& o) {
  ClassLimits c{std::clamp(o.NCLASS, 1, MAXCLS), {}};
  for (int j = 1; j < MAXCLS; ++j)
    c.lim[static_cast<std::size_t>(j - 1)] =
        j < c.n ? o.DCLIM(j) : -std::numeric_limits<float>::infinity();
  return c;
}

// The first diameter class whose upper bound exceeds d; the search never passes NCLASS.
// Scanned from the top without an early exit, which keeps it free of hard-to-predict jumps.
int diameterClass(const ClassLimits& c, float d) {
  int k = c.n;
  for (int j = MAXCLS - 1; j >= 1; --j) k = c.lim[static_cast<std::size_t>(j - 1)] > d ? j : k;
  return k;
}

// The new stand totals of a step, summed in record order.
struct StepTotals {
  float BA = 0.0f;
  float SUMDT = 0.0f;  // sum of DIABH * TREEFAC
  float TPA = 0.0f;
  bool finite = true;  // no record stored has a DIABH, TREEFAC or BATREE that is not finite
};

// Everything the formulas of a step take from a record's group, gathered once per step for
// each group with records: the record's own group G (potential and crown), its modifier group
// H (relative size and competition; group 27 for red pine in a plantation) and its
// adjustment, mortality and tally group M (group 2 for a group-27 record), all fixed by G.
// Products of a coefficient and a stand value that the record formulas form first, before
// any value of the record enters, are formed here once with the same operations, so every
// result is the same to the bit.
struct GroupStep {
  float POT1, POT2, POT3, POT5;
  float POT4SI;  // POTCF(4,G) * SI(G)
  float RS1, RS2, RS3, RS4;
  float SQBAQ;   // sqrt(max(0, BAMAX(H)/BATOT - 1))
  float DBARF;   // DBARCF(1,H) * (DBAR + 1)**DBARCF(2,H)
  float ADJ1, ADJ2, ADJ3;
  float DCMAX;   // the adjustment's diameter cap: 10 inches for groups 6 and 31, 20 others
  float MORT1, MORT2, MORT3, MORT4, MORT5, MORT6;
  float NMORT7;  // -MORTCF(7,M)
  float CR3, CR4;
  float CRBA;  // CRCOEF(1,G) / (1 + CRCOEF(2,G) * RUNABA), set when the step's RUNABA is known
  int M;
};

// The modifier group's stand terms of a step, shared by the groups that take it (group 2 in a
// plantation and group 27 both take group 27's).
struct ModifierTerms {
  Arr<float, NGRP> SQBAQ, DBARF;
  Arr<bool, NGRP> done;
};

GroupStep groupStep(const RunContext& ctx, int G, ModifierTerms& mt) {
  const Coefficients& c = ctx.coef;
  const StandState& s = ctx.stand;
  const int H = (G == 2 && s.IPLANT == 1) ? PLANTSUB : G;
  const int M = (G == PLANTSUB) ? 2 : G;
  GroupStep k;
  k.POT1 = c.POTCF(1, G);
  k.POT2 = c.POTCF(2, G);
  k.POT3 = c.POTCF(3, G);
  k.POT5 = c.POTCF(5, G);
  k.POT4SI = c.POTCF(4, G) * s.SI(G);
  k.RS1 = c.RSCF(1, H);
  k.RS2 = c.RSCF(2, H);
  k.RS3 = c.RSCF(3, H);
  k.RS4 = c.RSCF(4, H);
  if (!mt.done(H)) {
    mt.DBARF(H) = c.DBARCF(1, H) * powf(s.DBAR + 1.0f, c.DBARCF(2, H));
    float baq = c.BAMAX(H) / s.BATOT - 1.0f;
    if (baq < 0.0f) baq = 0.0f;
    mt.SQBAQ(H) = std::sqrt(baq);
    mt.done(H) = true;
  }
  k.DBARF = mt.DBARF(H);
  k.SQBAQ = mt.SQBAQ(H);
  k.ADJ1 = c.ADJCF(1, M);
  k.ADJ2 = c.ADJCF(2, M);
  k.ADJ3 = c.ADJCF(3, M);
  k.DCMAX = (M == 6 || M == 31) ? 10.0f : 20.0f;
  k.MORT1 = c.MORTCF(1, M);
  k.MORT2 = c.MORTCF(2, M);
  k.MORT3 = c.MORTCF(3, M);
  k.MORT4 = c.MORTCF(4, M);
  k.MORT5 = c.MORTCF(5, M);
  k.MORT6 = c.MORTCF(6, M);
  k.NMORT7 = -c.MORTCF(7, M);
  k.CR3 = c.CRCOEF(3, G);
  k.CR4 = c.CRCOEF(4, G);
  k.M = M;
  return k;
}

// The working values of one live record in a step. The step runs each stage of the
// formulas over all its records before the next stage, so the exponentials and powers of
// different records overlap in the processor instead of each waiting on the one before.
// Every field is set by its stage before a later stage reads it, so the table of a step is
// left uninitialised rather than cleared.
struct RecordWork {
  const GroupStep* k;  // the terms of the record's group
  int I;               // record number
  int G;               // own group
  float D, TREEFAC, CR;
  float POT;
  float ERS;  // the exponential of the relative size: SEXP(RSCF(2,H) * D / DBAR)
  float RSIZE, MOD, DADJ, GRO1, DBHMORT;
  float X;  // set only for records of 0.1 trees or more, the only ones that read it
  float PMRATE, PMSTEP;
  float CRDIA;  // the crown prediction's diameter term, CRCOEF(3,G) * (1 - EXP(CRCOEF(4,G) * D))
};

// The live records of a step with the terms of their groups.
struct StepWork {
  std::array<GroupStep, NGRP> groups;  // uninitialised: entry G - 1 is set when done(G)
  Arr<bool, NGRP> done;
  ModifierTerms modifiers;
  std::array<RecordWork, MAXTRS> rec;  // uninitialised: see RecordWork
  int n = 0;
};

// Potential growth, and the exponential inside the relative size.
void potential(float DBAR, RecordWork& w) {
  const GroupStep& k = *w.k;
  const float D = w.D;
  w.POT = k.POT1 + k.POT2 * powf(D, k.POT3) + k.POT4SI * w.CR * powf(D, k.POT5);
  if (w.POT < 0.0f) w.POT = 0.0f;
  if (DBAR > 0.0f) w.ERS = SEXP(k.RS2 * D / DBAR);
}

// Size of the tree relative to the stand's mean diameter: RSCF(1,H) * (1 - ERS)**RSCF(3,H)
// + RSCF(4,H), or 0 in a stand without a mean diameter.
void relativeSize(float DBAR, RecordWork& w) {
  const GroupStep& k = *w.k;
  w.RSIZE = 0.0f;
  if (DBAR > 0.0f) w.RSIZE = k.RS1 * powf(1.0f - w.ERS, k.RS3) + k.RS4;
}

// Competition modifier, adjustment, the year's growth and the new diameter.
void growth(int istep, RecordWork& w) {
  const GroupStep& k = *w.k;
  w.MOD = 1.0f - SEXP(-(k.SQBAQ * w.RSIZE * k.DBARF));
  float DC = std::min(w.D, k.DCMAX);
  w.DADJ = (k.ADJ2 * DC + k.ADJ1) * DC + k.ADJ3;
  w.GRO1 = w.POT * w.MOD + w.DADJ;
  if (w.GRO1 <= 0.0f) w.GRO1 = FLOOR;
  w.D = w.D + static_cast<float>(istep) * w.GRO1;
  w.DBHMORT = w.D - static_cast<float>(istep - 1) * w.GRO1;  // after the step's first year
}

// The survival logit X of the mortality model: a growth term and a size term.
void mortalityLogit(RecordWork& w) {
  if (w.TREEFAC < TPAMIN) return;
  const GroupStep& k = *w.k;
  float A = k.MORT3 * powf(w.GRO1, k.MORT4) + k.MORT2;
  float Z = w.DBHMORT - 1.0f;
  if (Z <= 0.0f) Z = FLOOR;
  float B = k.MORT5 * powf(Z, k.MORT6);
  w.X = B * SEXP(k.NMORT7 * (w.DBHMORT - 1.0f)) + A;  // DBHMORT - 1 unraised here
}

// Annual mortality rate and its compound over the step; a record thinner than a tenth of a
// tree dies as a whole.
void mortalityRate(RecordWork& w) {
  if (w.TREEFAC < TPAMIN) {
    w.PMRATE = 1.0f;
    w.PMSTEP = 1.0f;
    return;
  }
  w.PMRATE = 1.0f - (w.k->MORT1 - 1.0f / (1.0f + SEXP(w.X)));
}

// The annual rate compounded over the years of the step, and, for a record that lives on,
// the diameter term of its new crown ratio's prediction: it needs only the new diameter, so
// it is worked here beside the power rather than alone once the stand's average is known.
void compoundRate(int istep, RecordWork& w) {
  if (w.TREEFAC < TPAMIN) return;
  w.PMSTEP = 1.0f - powf(1.0f - w.PMRATE, static_cast<float>(istep));
  w.CRDIA = w.k->CR3 * (1.0f - std::exp(w.k->CR4 * w.D));
}

// The tree diagnostic of message levels other than 0, for the grown record in the buffer.
void treeDiagnostic(RunContext& ctx, int istep, const RecordWork& w) {
  using fmt::F;
  using fmt::I;
  const TreeRecord& r = ctx.stand.REC;
  ctx.both("0TREE INFO FOR TREE # " + I(w.I, 3) + ", TARPO CODE=" + I(w.G, 4));
  ctx.both(" **  CROWN=" + F(r.CR, 8, 5) + "  POT=" + F(w.POT, 8, 5) + "  MOD=" + F(w.MOD, 8, 5) +
           "  DBH ADJ=" + F(w.DADJ, 8, 5));
  ctx.both("     ACTUAL GROWTH (1 YR)=" + F(w.GRO1, 8, 5) + "  NEW DBH=" + F(r.DIABH, 8, 5));
  ctx.both(" **  DBHMORT=" + F(w.DBHMORT, 8, 5) + "  1 YR PMRATE=" + F(w.PMRATE, 8, 5) + "  " +
           I(istep, 2) + " YR PMRATE=" + F(w.PMSTEP, 8, 5));
  ctx.both("     NEW TPA=" + F(r.TREEFAC, 9, 5));
}

// Stores the grown record, tallies its dead and adds it to the new stand totals. The record
// number was checked when the record was collected, so its columns are written directly.
void store(StandState& s, const ClassLimits& classes, const RecordWork& w, StepTotals& tot) {
  TreeList& t = s.trees;
  const std::size_t i = static_cast<std::size_t>(w.I - 1);
  t.CAI.v[i] = w.GRO1;
  if (w.TREEFAC < TPAMIN) t.ISTAT.v[i] = 3;
  // The tally cell of the record's group and class: both are in range (the group checked
  // when the record was collected, the class at most MAXCLS), so it is read unchecked.
  const int k = diameterClass(classes, w.DBHMORT);
  const std::size_t cell = static_cast<std::size_t>((k - 1) * NGRP + (w.k->M - 1));
  float TDEAD = w.TREEFAC * w.PMSTEP;
  s.DEADTP.v[cell] += TDEAD;
  s.DEADBA.v[cell] += basalArea(w.DBHMORT, TDEAD);
  const float TREEFAC = w.TREEFAC - TDEAD;

  const float D = w.D;
  const float BATREE = basalArea(D, TREEFAC);
  t.TREEFAC.v[i] = TREEFAC;
  t.DIABH.v[i] = D;
  t.BATREE.v[i] = BATREE;
  tot.BA += BATREE;
  tot.SUMDT += D * TREEFAC;
  tot.TPA += TREEFAC;
  // A screen for checkFinite, which looks closer: a value that is not finite makes the sum
  // not finite (so does, harmlessly, a sum that overflows).
  tot.finite &= std::isfinite(D + TREEFAC + BATREE);
}

// Grows every live record by one step of istep years. Every record sees the stand as it
// was at the start of the step; the totals are summed in record order.
StepTotals growRecords(RunContext& ctx, int istep, StepWork& sw) {
  StandState& s = ctx.stand;
  const TreeList& t = s.trees;
  // Collect the live records by a look at the columns, with the terms of their groups.
  sw.n = 0;
  const int n = std::min(s.NUMTRS, MAXTRS);
  for (int i = 1; i <= n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    if (!isLive(t.ISTAT.v[k])) continue;
    RecordWork& w = sw.rec[static_cast<std::size_t>(sw.n++)];
    w.I = i;
    w.G = t.ISG.v[k];
    if (w.G < 1 || w.G > NGRP) indexFault("species group", w.G, NGRP);
    GroupStep& g = sw.groups[static_cast<std::size_t>(w.G - 1)];
    if (!sw.done(w.G)) {
      g = groupStep(ctx, w.G, sw.modifiers);
      sw.done(w.G) = true;
    }
    w.k = &g;
    w.D = t.DIABH.v[k] <= 0.0f ? FLOOR : t.DIABH.v[k];
    w.TREEFAC = t.TREEFAC.v[k];
    w.CR = t.CR.v[k];
  }
  if (s.NUMTRS > MAXTRS) indexFault("table", MAXTRS + 1, MAXTRS);
  if (sw.n == 0) return {};
  const auto recs = std::span(sw.rec.data(), static_cast<std::size_t>(sw.n));
  const float DBAR = s.DBAR;
  for (RecordWork& w : recs) potential(DBAR, w);
  for (RecordWork& w : recs) relativeSize(DBAR, w);
  for (RecordWork& w : recs) growth(istep, w);
  for (RecordWork& w : recs) mortalityLogit(w);
  for (RecordWork& w : recs) mortalityRate(w);
  for (RecordWork& w : recs) compoundRate(istep, w);
  StepTotals tot;  // kept apart from the stand so the sums can stay in registers
  const ClassLimits classes = classLimits(ctx.opts);
  for (const RecordWork& w : recs) store(s, classes, w, tot);
  // The diagnostics in record order, each from the record buffer as stored (storing a record
  // changes no other); the buffer then holds the last record stored.
  if (ctx.opts.IOPT(6) != 0) {
    for (const RecordWork& w : recs) {
      GETREC(s, w.I);
      treeDiagnostic(ctx, istep, w);
    }
  }
  GETREC(s, recs.back().I);
  return tot;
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

// The crown diagnostic of message levels other than 0, for record i in the buffer.
void crownDiagnostic(RunContext& ctx, int i) {
  const TreeRecord& r = ctx.stand.REC;
  ctx.both(" CR=" + fmt::F(r.CR, 8, 5) + " FOR TREE#" + fmt::I(i, 2) +
           " FOR DBH=" + fmt::F(r.DIABH, 8, 5) + ", RUNABA=" + fmt::F(ctx.stand.RUNABA, 8, 4) +
           ", CRC=" + fmt::F(r.CRC, 8, 5));
}

// Every live record's crown ratio: its correction on top of the prediction for the running
// average basal area, held within 0.5..9.5. The live records are those of the step that did
// not die whole. Only the crown ratio column changes; the record buffer is filled for the
// diagnostics, and at the end holds the last record, as when every record went through it.
void updateCrowns(RunContext& ctx, StepWork& sw) {
  StandState& s = ctx.stand;
  TreeList& t = s.trees;
  const Coefficients& c = ctx.coef;
  for (int G = 1; G <= NGRP; ++G) {
    if (sw.done(G))
      sw.groups[static_cast<std::size_t>(G - 1)].CRBA =
          c.CRCOEF(1, G) / (1.0f + c.CRCOEF(2, G) * s.RUNABA);
  }
  const auto recs = std::span(sw.rec.data(), static_cast<std::size_t>(sw.n));
  for (const RecordWork& w : recs) {
    if (w.TREEFAC < TPAMIN) continue;
    const std::size_t i = static_cast<std::size_t>(w.I - 1);
    const float P = w.k->CRBA + w.CRDIA;
    float CR = t.CRC.v[i] + P;
    if (CR < 0.5f) {
      CR = 0.5f;
    } else if (CR > 9.5f) {
      CR = 9.5f;
    }
    t.CR.v[i] = CR;
  }
  // The diagnostics in record order, each from the record buffer with its new crown ratio.
  if (ctx.opts.IOPT(6) != 0) {
    for (const RecordWork& w : recs) {
      if (w.TREEFAC < TPAMIN) continue;
      GETREC(s, w.I);
      crownDiagnostic(ctx, w.I);
    }
  }
  if (s.NUMTRS >= 1) GETREC(s, std::min(s.NUMTRS, MAXTRS + 1));
}

// A coefficient set that makes the formulas fail (a power of a negative number, a stray blank
// that shifted a section) gives diameters or trees per acre that are not numbers. Every later
// report and the written tree list would be nonsense, so the run stops at the first record
// that shows it, naming the groups whose coefficients it was grown with.
void checkFinite(RunContext& ctx) {
  StandState& s = ctx.stand;
  const TreeList& t = s.trees;
  for (int i = 1; i <= s.NUMTRS; ++i) {
    if (!isLive(t.ISTAT(i))) continue;
    const char* field = nullptr;
    float v = 0.0f;
    if (!std::isfinite(t.DIABH(i))) {
      field = "DIABH";
      v = t.DIABH(i);
    } else if (!std::isfinite(t.TREEFAC(i))) {
      field = "TREEFAC";
      v = t.TREEFAC(i);
    } else if (!std::isfinite(t.BATREE(i))) {
      field = "BATREE";
      v = t.BATREE(i);
    }
    if (field == nullptr) continue;
    const int G = t.ISG(i);
    const int H = (G == 2 && s.IPLANT == 1) ? PLANTSUB : G;
    const int M = (G == PLANTSUB) ? 2 : G;
    std::string groups = "GROUP " + std::to_string(G);
    if (H != G) groups += " AND GROUP " + std::to_string(H);
    if (M != G) groups += " AND GROUP " + std::to_string(M);
    std::string name = ctx.species.GRPNAM(G);
    name = name.substr(0, static_cast<std::size_t>(LENTRIM(name)));
    ctx.out.screen(" GROWTH TO " + std::to_string(s.IYEAR) + " GAVE TREE #" + std::to_string(i) +
                   " (GROUP " + std::to_string(G) + ", " + fmt::visible(name) + ") " + field +
                   " = " + fmt::number(v, 1) + ", WHICH IS NOT A FINITE NUMBER.");
    ctx.out.screen(" CHECK THE GROWTH AND MORTALITY COEFFICIENTS OF " + groups +
                   " IN LSVARNO.DAT.  PROGRAM ENDS.");
    stopProgram(1);
  }
}

void growStep(RunContext& ctx, int istep) {
  StandState& s = ctx.stand;
  s.IYEAR += istep;
  s.IAGE += istep;
  if (ctx.opts.IOPT(6) != 0)
    ctx.both(" BATOT=" + fmt::F(s.BATOT, 8, 4) + "  DBAR=" + fmt::F(s.DBAR, 8, 4));

  StepTotals tot;
  StepWork sw;
  if (s.BATOT <= 0.0f) {
    ctx.out.screen(" PROJECTION NOT DONE IN YEAR" + fmt::I(s.IYEAR, 5) + " BECAUSE BATOT <= 0.0");
  } else {
    tot = growRecords(ctx, istep, sw);
    if (!tot.finite) checkFinite(ctx);
  }

  s.TPATOT = tot.TPA;
  if (s.TPATOT > 0.0f) s.DBAR = tot.SUMDT / s.TPATOT;
  s.BATOT = tot.BA;

  if (s.BATOT <= 0.0f) {
    s.BAHIST.fill(0.0f);
    s.RUNABA = 0.0f;
    return;
  }
  shiftHistory(s, istep);
  updateCrowns(ctx, sw);
}

}  // namespace

float SEXP(float x) {
  // Two selects rather than branches (a value that is not a number passes both, as before).
  x = x < -88.0f ? -88.0f : x;
  x = x > 88.0f ? 88.0f : x;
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

  for (int i = 1; i <= s.NUMTRS; ++i) s.trees.CAI(i) = 0.0f;  // live or not

  int years = 0;
  for (int L = 1; L <= NINTV; ++L) {
    int ISTEP = (L == NINTV && IREM != 0) ? IREM : step;
    const bool bare = s.BATOT <= 0.0f;
    growStep(ctx, ISTEP);
    years += ISTEP;
    if (bare) {
      // A stand without basal area stays as it is for the rest of the cycle: its year and
      // age move on by the remaining steps at once, and the message is said once a cycle.
      s.IYEAR += cycle - years;
      s.IAGE += cycle - years;
      break;
    }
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
