// The growth cycle against the one it replaced, kept here as it was: the same stands grown by
// both must leave every figure the same to the bit (every column of every record, the
// mortality tally, the stand totals, the basal area history, the record buffer) and the same
// screen and diagnostics, on a table of hard stands and on many random ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <string>

#include "frame/dialogue.h"
#include "growth/crown.h"
#include "growth/grow.h"
#include "growth/growth_coefficients.h"
#include "platform/format.h"
#include "platform/stop.h"
#include "test_support.h"

namespace varno {

// The former cycle: records staged through the formulas with each group's coefficients read
// from the tables by record, the crowns updated by a scan of the tree list.
namespace former {


namespace {

constexpr float FLOOR = 0.000001f;  // smallest diameter and smallest annual growth
constexpr float TPAMIN = 0.1f;      // a record thinner than this dies as a whole
constexpr int kGroup27 = 27;        // modifier group of red pine (group 2) in a plantation

// Stand values of one step that depend only on the modifier group: computed once per step
// with exactly the operations the record formula would use, so every result is unchanged.
struct GroupTerms {
  Arr<float, NGRP> DBARF;  // DBARCF(1,H) * (DBAR + 1)**DBARCF(2,H)
  Arr<float, NGRP> SQBAQ;  // sqrt(max(0, BAMAX(H)/BATOT - 1))
  Arr<bool, NGRP> done;    // the group's terms are computed for this step
};

void groupTerms(const RunContext& ctx, int h, GroupTerms& t) {
  const Coefficients& c = ctx.coef;
  const StandState& s = ctx.stand;
  t.DBARF(h) = c.DBARCF(1, h) * powf(s.DBAR + 1.0f, c.DBARCF(2, h));
  float baq = c.BAMAX(h) / s.BATOT - 1.0f;
  if (baq < 0.0f) baq = 0.0f;
  t.SQBAQ(h) = std::sqrt(baq);
}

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

// The coefficients of one group of a table: P(i) is TABLE(i, g). The groups of a step's
// records are checked once when the records are collected, so these reads go unchecked.
struct GroupCoef {
  const float* p;
  float operator()(int i) const { return p[i - 1]; }
};

template <int N1, int N2>
GroupCoef of(const Arr2<float, N1, N2>& table, int g) {
  return {table.v.data() + static_cast<std::ptrdiff_t>(g - 1) * N1};
}

// Entry g of a table by group, for a group already checked.
template <int N>
float ofGroup(const Arr<float, N>& table, int g) {
  return table.v[static_cast<std::size_t>(g - 1)];
}

// The new stand totals of a step, summed in record order.
struct StepTotals {
  float BA = 0.0f;
  float SUMDT = 0.0f;  // sum of DIABH * TREEFAC
  float TPA = 0.0f;
  bool finite = true;  // no record stored has a DIABH, TREEFAC or BATREE that is not finite
};

// The working values of one live record in a step. The step runs each stage of the
// formulas over all its records before the next stage, so the exponentials and powers of
// different records overlap in the processor instead of each waiting on the one before.
// Every field is set by its stage before a later stage reads it, so the table of a step is
// left uninitialised rather than cleared.
struct RecordWork {
  int I;  // record number
  int G;  // own group: potential and crown
  int H;  // modifier group: group 27 for red pine in a plantation
  int M;  // adjustment, mortality and tally group: group 2 for a group-27 record
  float D, TREEFAC, CR;
  float POT;
  float ERS;  // the exponential of the relative size: SEXP(RSCF(2,H) * D / DBAR)
  float RSIZE, MOD, DADJ, GRO1, DBHMORT;
  float X;  // set only for records of 0.1 trees or more, the only ones that read it
  float PMRATE, PMSTEP;
};

// The live records of a step with the terms of their modifier groups.
struct StepWork {
  GroupTerms gt;
  std::array<RecordWork, MAXTRS> rec;  // uninitialised: see RecordWork
  int n = 0;
};

// Potential growth, and the exponential inside the relative size.
void potential(const RunContext& ctx, RecordWork& w) {
  const GroupCoef POTCF = of(ctx.coef.POTCF, w.G);
  const float D = w.D;
  w.POT = POTCF(1) + POTCF(2) * powf(D, POTCF(3)) +
          POTCF(4) * ofGroup(ctx.stand.SI, w.G) * w.CR * powf(D, POTCF(5));
  if (w.POT < 0.0f) w.POT = 0.0f;
  const float DBAR = ctx.stand.DBAR;
  if (DBAR > 0.0f) w.ERS = SEXP(of(ctx.coef.RSCF, w.H)(2) * D / DBAR);
}

// Size of the tree relative to the stand's mean diameter: RSCF(1,H) * (1 - ERS)**RSCF(3,H)
// + RSCF(4,H), or 0 in a stand without a mean diameter.
void relativeSize(const RunContext& ctx, RecordWork& w) {
  const GroupCoef RSCF = of(ctx.coef.RSCF, w.H);
  w.RSIZE = 0.0f;
  if (ctx.stand.DBAR > 0.0f) w.RSIZE = RSCF(1) * powf(1.0f - w.ERS, RSCF(3)) + RSCF(4);
}

// Competition modifier, adjustment, the year's growth and the new diameter.
void growth(const RunContext& ctx, const GroupTerms& gt, int istep, RecordWork& w) {
  const Coefficients& c = ctx.coef;
  w.MOD = 1.0f - SEXP(-(ofGroup(gt.SQBAQ, w.H) * w.RSIZE * ofGroup(gt.DBARF, w.H)));
  const GroupCoef ADJCF = of(c.ADJCF, w.M);
  float DC = std::min(w.D, (w.M == 6 || w.M == 31) ? 10.0f : 20.0f);
  w.DADJ = (ADJCF(2) * DC + ADJCF(1)) * DC + ADJCF(3);
  w.GRO1 = w.POT * w.MOD + w.DADJ;
  if (w.GRO1 <= 0.0f) w.GRO1 = FLOOR;
  w.D = w.D + static_cast<float>(istep) * w.GRO1;
  w.DBHMORT = w.D - static_cast<float>(istep - 1) * w.GRO1;  // after the step's first year
}

// The survival logit X of the mortality model: a growth term and a size term.
void mortalityLogit(const RunContext& ctx, RecordWork& w) {
  if (w.TREEFAC < TPAMIN) return;
  const GroupCoef MORTCF = of(ctx.coef.MORTCF, w.M);
  float A = MORTCF(3) * powf(w.GRO1, MORTCF(4)) + MORTCF(2);
  float Z = w.DBHMORT - 1.0f;
  if (Z <= 0.0f) Z = FLOOR;
  float B = MORTCF(5) * powf(Z, MORTCF(6));
  w.X = B * SEXP(-MORTCF(7) * (w.DBHMORT - 1.0f)) + A;  // DBHMORT - 1 unraised here
}

// Annual mortality rate and its compound over the step; a record thinner than a tenth of a
// tree dies as a whole.
void mortalityRate(const RunContext& ctx, RecordWork& w) {
  if (w.TREEFAC < TPAMIN) {
    w.PMRATE = 1.0f;
    w.PMSTEP = 1.0f;
    return;
  }
  w.PMRATE = 1.0f - (of(ctx.coef.MORTCF, w.M)(1) - 1.0f / (1.0f + SEXP(w.X)));
}

// The annual rate compounded over the years of the step.
void compoundRate(int istep, RecordWork& w) {
  if (w.TREEFAC < TPAMIN) return;
  w.PMSTEP = 1.0f - powf(1.0f - w.PMRATE, static_cast<float>(istep));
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
  const std::size_t cell = static_cast<std::size_t>((k - 1) * NGRP + (w.M - 1));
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
  // Collect the live records by a look at the columns.
  sw.n = 0;
  const int n = std::min(s.NUMTRS, MAXTRS);
  const bool plantation = s.IPLANT == 1;
  for (int i = 1; i <= n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    if (!isLive(t.ISTAT.v[k])) continue;
    RecordWork& w = sw.rec[static_cast<std::size_t>(sw.n++)];
    w.I = i;
    w.G = t.ISG.v[k];
    if (w.G < 1 || w.G > NGRP) indexFault("species group", w.G, NGRP);
    w.H = (w.G == 2 && plantation) ? kGroup27 : w.G;
    w.M = (w.G == kGroup27) ? 2 : w.G;
    w.D = t.DIABH.v[k] <= 0.0f ? FLOOR : t.DIABH.v[k];
    w.TREEFAC = t.TREEFAC.v[k];
    w.CR = t.CR.v[k];
  }
  if (s.NUMTRS > MAXTRS) indexFault("table", MAXTRS + 1, MAXTRS);
  if (sw.n == 0) return {};
  for (const RecordWork& w : std::span(sw.rec.data(), static_cast<std::size_t>(sw.n))) {
    if (sw.gt.done(w.H)) continue;
    groupTerms(ctx, w.H, sw.gt);
    sw.gt.done(w.H) = true;
  }
  const auto recs = std::span(sw.rec.data(), static_cast<std::size_t>(sw.n));
  for (RecordWork& w : recs) potential(ctx, w);
  for (RecordWork& w : recs) relativeSize(ctx, w);
  for (RecordWork& w : recs) growth(ctx, sw.gt, istep, w);
  for (RecordWork& w : recs) mortalityLogit(ctx, w);
  for (RecordWork& w : recs) mortalityRate(ctx, w);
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
// average basal area, held within 0.5..9.5. Only the crown ratio column changes; the record
// buffer is filled for the diagnostics, and at the end holds the last record, as when every
// record went through it.
void updateCrowns(RunContext& ctx) {
  StandState& s = ctx.stand;
  TreeList& t = s.trees;
  const bool diagnose = ctx.opts.IOPT(6) != 0;
  const int n = std::min(s.NUMTRS, MAXTRS);
  for (int I = 1; I <= n; ++I) {
    const std::size_t i = static_cast<std::size_t>(I - 1);
    if (!isLive(t.ISTAT.v[i])) continue;
    float P = CRPRED(ctx.coef, t.ISG.v[i], t.DIABH.v[i], s.RUNABA);
    float CR = t.CRC.v[i] + P;
    if (CR < 0.5f) {
      CR = 0.5f;
    } else if (CR > 9.5f) {
      CR = 9.5f;
    }
    t.CR.v[i] = CR;
  }
  // The diagnostics in record order, each from the record buffer with its new crown ratio.
  if (diagnose) {
    for (int I = 1; I <= n; ++I) {
      if (!isLive(t.ISTAT.v[static_cast<std::size_t>(I - 1)])) continue;
      GETREC(s, I);
      crownDiagnostic(ctx, I);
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
    const int H = (G == 2 && s.IPLANT == 1) ? kGroup27 : G;
    const int M = (G == kGroup27) ? 2 : G;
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
  if (s.BATOT <= 0.0f) {
    ctx.out.screen(" PROJECTION NOT DONE IN YEAR" + fmt::I(s.IYEAR, 5) + " BECAUSE BATOT <= 0.0");
  } else {
    StepWork sw;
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
  updateCrowns(ctx);
}

}  // namespace

float SEXP(float x) {
  // Two selects rather than branches (a value that is not a number passes both, as before).
  x = x < -88.0f ? -88.0f : x;
  x = x > 88.0f ? 88.0f : x;
  return expf(x);
}

// The former GROW.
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

}  // namespace former

namespace {

// Two run contexts given the same stand, one grown by each cycle.
struct Pair {
  test::Console now, old;

  // Applies a setting to both contexts.
  template <class Fn>
  void both(Fn fn) {
    fn(now.ctx);
    fn(old.ctx);
  }
};

// The exit status of a cycle, or -1 when it did not stop the run.
template <class Fn>
int run(Fn grow, RunContext& ctx) {
  try {
    grow(ctx);
  } catch (const ProgramStop& stop) {
    return stop.status;
  }
  return -1;
}

// The first entry of two tables whose bits differ, or the table's size when none does.
template <class T, std::size_t N>
std::size_t firstDifference(const std::array<T, N>& a, const std::array<T, N>& b) {
  for (std::size_t i = 0; i < N; ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(T)) != 0) return i;
  return N;
}

::testing::AssertionResult sameStand(const StandState& a, const StandState& b) {
  auto differs = [](const char* name, std::size_t i) {
    return ::testing::AssertionFailure() << name << " differs at entry " << i + 1;
  };
#define VARNO_SAME_TABLE(name, x, y)                        \
  if (std::size_t i = firstDifference((x).v, (y).v); i < (x).v.size()) \
    return differs(name, i);
  VARNO_SAME_TABLE("DIABH", a.trees.DIABH, b.trees.DIABH)
  VARNO_SAME_TABLE("TREEFAC", a.trees.TREEFAC, b.trees.TREEFAC)
  VARNO_SAME_TABLE("BATREE", a.trees.BATREE, b.trees.BATREE)
  VARNO_SAME_TABLE("CR", a.trees.CR, b.trees.CR)
  VARNO_SAME_TABLE("CRC", a.trees.CRC, b.trees.CRC)
  VARNO_SAME_TABLE("CAI", a.trees.CAI, b.trees.CAI)
  VARNO_SAME_TABLE("ISTAT", a.trees.ISTAT, b.trees.ISTAT)
  VARNO_SAME_TABLE("DEADTP", a.DEADTP, b.DEADTP)
  VARNO_SAME_TABLE("DEADBA", a.DEADBA, b.DEADBA)
  VARNO_SAME_TABLE("BAHIST", a.BAHIST, b.BAHIST)
  VARNO_SAME_TABLE("TRBA", a.TRBA, b.TRBA)
  VARNO_SAME_TABLE("TRTPA", a.TRTPA, b.TRTPA)
#undef VARNO_SAME_TABLE
  const std::array<float, 10> fa = {a.BATOT, a.TPATOT, a.DBAR, a.RUNABA, a.REC.DIABH,
                                    a.REC.TREEFAC, a.REC.BATREE, a.REC.CR, a.REC.CRC, a.REC.CAI};
  const std::array<float, 10> fb = {b.BATOT, b.TPATOT, b.DBAR, b.RUNABA, b.REC.DIABH,
                                    b.REC.TREEFAC, b.REC.BATREE, b.REC.CR, b.REC.CRC, b.REC.CAI};
  if (std::size_t i = firstDifference(fa, fb); i < fa.size())
    return differs("BATOT, TPATOT, DBAR, RUNABA or the record buffer", i);
  if (a.IYEAR != b.IYEAR || a.IAGE != b.IAGE || a.NTRAJ != b.NTRAJ || a.REC.ISEQ != b.REC.ISEQ)
    return ::testing::AssertionFailure() << "year, age, trajectory or buffer record differs";
  return ::testing::AssertionSuccess();
}

// Grows the pair's stand one cycle with each cycle and compares everything they leave.
void expectSameCycle(Pair& p) {
  const int sNow = run([](RunContext& c) { GROW(c); }, p.now.ctx);
  const int sOld = run([](RunContext& c) { former::GROW(c); }, p.old.ctx);
  EXPECT_EQ(sNow, sOld);
  EXPECT_TRUE(sameStand(p.now.ctx.stand, p.old.ctx.stand));
  EXPECT_EQ(p.now.screen(true), p.old.screen(true));
}

// Record i of a stand: group, diameter, crown, trees per acre, status and crown correction.
void record(StandState& s, int isg, float d, float cr, float tpa, int istat = 1, float crc = 0.0f) {
  const int i = ++s.NUMTRS;
  s.trees.ISEQ(i) = i;
  s.trees.ISG(i) = isg;
  s.trees.ISPP(i) = 100;
  s.trees.ISTAT(i) = istat;
  s.trees.ITREECL(i) = 20;
  s.trees.DIABH(i) = d;
  s.trees.CR(i) = cr;
  s.trees.CRC(i) = crc;
  s.trees.TREEFAC(i) = tpa;
  s.trees.BATREE(i) = basalArea(d, tpa);
}

// The stand totals as the tree list reader leaves them.
void totals(StandState& s) {
  float ba = 0.0f, tpa = 0.0f, sumdt = 0.0f;
  for (int i = 1; i <= s.NUMTRS; ++i) {
    if (!isLive(s.trees.ISTAT(i))) continue;
    ba += s.trees.BATREE(i);
    tpa += s.trees.TREEFAC(i);
    sumdt += s.trees.DIABH(i) * s.trees.TREEFAC(i);
  }
  s.BATOT = ba;
  s.TPATOT = tpa;
  s.DBAR = tpa > 0.0f ? sumdt / tpa : 0.0f;
  s.BAHIST.fill(0.0f);
  s.BAHIST(1) = ba;
}

// The growth tests' coefficients for every group, and options of a cycle of `cycle` years in
// steps of `interval`, with three diameter classes.
void standard(RunContext& c, int interval, int cycle) {
  for (int g = 1; g <= NGRP; ++g) test::setGrowthGroup(c.coef, g);
  RunOptions& o = c.opts;
  o.IOPT.fill(0);
  o.IOPT(1) = interval;
  o.IOPT(2) = cycle;
  o.NCLASS = 3;
  o.DCLIM(1) = 5.0f;
  o.DCLIM(2) = 11.0f;
  o.DCLIM(3) = 10000.0f;
  StandState& s = c.stand;
  s.SI.fill(60.0f);
  s.IYEAR = 2000;
  s.IAGE = 40;
  s.KCYCLE = 1;
  s.NTRAJ = 1;
}

constexpr int kGroup27 = 27;  // red pine in a plantation takes this group's modifiers

struct HardStand {
  const char* name;
  void (*make)(RunContext&);
};

// Stands at the edges of the formulas: floored diameters and growth, records that die whole,
// the diameter caps of the adjustment, the plantation and group-27 substitutions, a stand
// without a mean diameter or above its groups' maximum, steps of every length, crowns at
// their limits, records that are not live, a stand that dies out, diagnostics, a non-number.
const HardStand kHard[] = {
    {"diameters of zero and below, floored", [](RunContext& c) {
       standard(c, 5, 10);
       record(c.stand, 5, 0.0f, 5.0f, 50.0f);
       record(c.stand, 5, -1.0f, 5.0f, 50.0f);
       record(c.stand, 5, 8.0f, 5.0f, 200.0f);
       totals(c.stand);
     }},
    {"records below a tenth of a tree die whole", [](RunContext& c) {
       standard(c, 5, 10);
       record(c.stand, 9, 6.0f, 4.0f, 0.05f);
       record(c.stand, 9, 6.0f, 4.0f, 0.1f);
       record(c.stand, 9, 7.0f, 4.0f, 0.0999999f);
       record(c.stand, 9, 7.0f, 4.0f, 120.0f);
       totals(c.stand);
     }},
    {"adjustment caps at 10 and 20 inches", [](RunContext& c) {
       standard(c, 5, 5);
       for (float d : {9.9f, 10.0f, 10.1f, 19.9f, 20.0f, 30.0f}) {
         record(c.stand, 6, d, 5.0f, 10.0f);
         record(c.stand, 31, d, 5.0f, 10.0f);
         record(c.stand, 12, d, 5.0f, 10.0f);
       }
       totals(c.stand);
     }},
    {"plantation red pine and group 27", [](RunContext& c) {
       standard(c, 5, 10);
       c.stand.IPLANT = 1;
       c.coef.RSCF(1, kGroup27) = 1.3f;
       c.coef.DBARCF(2, kGroup27) = 0.3f;
       c.coef.BAMAX(kGroup27) = 90.0f;
       c.coef.MORTCF(2, 2) = 2.0f;
       record(c.stand, 2, 7.0f, 5.0f, 100.0f);
       record(c.stand, kGroup27, 9.0f, 6.0f, 80.0f);
       record(c.stand, 3, 4.0f, 3.0f, 60.0f);
       totals(c.stand);
     }},
    {"no mean diameter", [](RunContext& c) {
       standard(c, 5, 5);
       record(c.stand, 4, 6.0f, 5.0f, 100.0f);
       totals(c.stand);
       c.stand.DBAR = 0.0f;
     }},
    {"basal area above every group's maximum", [](RunContext& c) {
       standard(c, 5, 10);
       for (int i = 0; i < 40; ++i) record(c.stand, 1 + i % 8, 12.0f + 0.1f * i, 5.0f, 40.0f);
       totals(c.stand);
     }},
    {"cycle of 12 years in steps of 5, 5 and 2", [](RunContext& c) {
       standard(c, 5, 12);
       record(c.stand, 5, 8.0f, 5.0f, 200.0f);
       record(c.stand, 7, 3.0f, 2.0f, 300.0f);
       totals(c.stand);
     }},
    {"one-year steps", [](RunContext& c) {
       standard(c, 1, 4);
       record(c.stand, 5, 8.0f, 5.0f, 200.0f);
       record(c.stand, 11, 15.0f, 7.0f, 30.0f);
       totals(c.stand);
     }},
    {"a step of 15 years", [](RunContext& c) {
       standard(c, 15, 15);
       record(c.stand, 5, 8.0f, 5.0f, 200.0f);
       record(c.stand, 11, 15.0f, 7.0f, 30.0f);
       totals(c.stand);
     }},
    {"crowns held at 0.5 and 9.5", [](RunContext& c) {
       standard(c, 5, 10);
       record(c.stand, 5, 8.0f, 1.0f, 100.0f, 1, -9.0f);
       record(c.stand, 5, 8.0f, 9.0f, 100.0f, 1, 9.0f);
       record(c.stand, 5, 8.0f, 5.0f, 100.0f, 1, 0.3f);
       totals(c.stand);
     }},
    {"records that are not live, and live statuses 6 and above", [](RunContext& c) {
       standard(c, 5, 10);
       for (int st = 1; st <= 9; ++st) record(c.stand, 5, 5.0f + st, 5.0f, 20.0f, st);
       totals(c.stand);
     }},
    {"a stand that dies out", [](RunContext& c) {
       standard(c, 5, 15);
       const float mort[7] = {2.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
       for (int i = 1; i <= 7; ++i) c.coef.MORTCF(i, 5) = mort[i - 1];
       record(c.stand, 5, 8.0f, 5.0f, 5.0f);
       totals(c.stand);
     }},
    {"diagnostics of several groups", [](RunContext& c) {
       standard(c, 5, 10);
       c.opts.IOPT(6) = 1;
       record(c.stand, 5, 8.0f, 5.0f, 200.0f);
       record(c.stand, 6, 12.0f, 4.0f, 0.05f);
       record(c.stand, 2, 4.0f, 6.0f, 90.0f, 3);
       record(c.stand, 31, 22.0f, 3.0f, 15.0f, 7);
       totals(c.stand);
     }},
    {"a power of a negative number", [](RunContext& c) {
       standard(c, 5, 5);
       c.coef.RSCF(2, 5) = 2.0f;
       record(c.stand, 9, 6.0f, 5.0f, 50.0f);
       record(c.stand, 5, 8.0f, 5.0f, 200.0f);
       totals(c.stand);
     }},
    {"a bare stand", [](RunContext& c) {
       standard(c, 5, 10);
       record(c.stand, 5, 8.0f, 5.0f, 200.0f, 2);
       totals(c.stand);
     }},
};

TEST(GrowReference, HardStandsGrowTheSameToTheBit) {
  for (const HardStand& h : kHard) {
    SCOPED_TRACE(h.name);
    Pair p;
    p.both(h.make);
    expectSameCycle(p);
    // A second cycle from what the first left.
    p.both([](RunContext& c) { ++c.stand.KCYCLE; });
    expectSameCycle(p);
  }
}

// Random coefficients for every group, random options and up to 200 random records of every
// group, status and size, grown three cycles.
TEST(GrowReference, RandomStandsGrowTheSameToTheBit) {
  std::mt19937 rng(19);
  auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    Coefficients k;
    for (int g = 1; g <= NGRP; ++g) {
      const float pot[5] = {u(-0.05f, 0.1f), u(0.0f, 0.05f), u(0.2f, 1.2f), u(0.0f, 0.001f),
                            u(0.0f, 0.8f)};
      const float rs[4] = {u(0.5f, 1.5f), u(-3.0f, -0.5f), u(0.5f, 2.0f), u(0.0f, 0.3f)};
      const float adj[3] = {u(-0.01f, 0.01f), u(-0.001f, 0.0005f), u(-0.05f, 0.05f)};
      const float mort[7] = {u(0.9f, 1.0f), u(1.0f, 5.0f), u(1.0f, 8.0f), u(0.2f, 1.0f),
                             u(0.0f, 0.5f), u(0.5f, 1.5f), u(0.0f, 0.3f)};
      const float cr[4] = {u(3.0f, 8.0f), u(0.0f, 0.02f), u(-3.0f, 0.0f), u(-0.2f, -0.01f)};
      for (int i = 1; i <= 5; ++i) k.POTCF(i, g) = pot[i - 1];
      for (int i = 1; i <= 4; ++i) k.RSCF(i, g) = rs[i - 1];
      for (int i = 1; i <= 3; ++i) k.ADJCF(i, g) = adj[i - 1];
      for (int i = 1; i <= 7; ++i) k.MORTCF(i, g) = mort[i - 1];
      for (int i = 1; i <= 4; ++i) k.CRCOEF(i, g) = cr[i - 1];
      k.DBARCF(1, g) = u(0.2f, 1.0f);
      k.DBARCF(2, g) = u(0.0f, 0.5f);
      k.BAMAX(g) = u(60.0f, 250.0f);
    }
    const int steps[5] = {1, 3, 5, 10, 12};
    const int interval = steps[pick(0, 4)];
    const int cycle = steps[pick(0, 4)] + pick(0, 8);
    const int nclass = pick(1, 5);
    std::array<float, 5> lim{};
    float bound = 0.0f;
    for (float& l : lim) l = bound += u(1.0f, 8.0f);
    const int plant = pick(0, 1);
    const int diagnose = pick(0, 9) == 0 ? 1 : 0;
    const int nrec = pick(1, MAXTRS);
    Pair p;
    p.both([&](RunContext& c) {
      c.coef = k;
      standard(c, interval, cycle);
      c.coef = k;
      c.opts.NCLASS = nclass;
      for (int j = 1; j <= nclass; ++j) c.opts.DCLIM(j) = lim[static_cast<std::size_t>(j - 1)];
      c.opts.IOPT(6) = diagnose;
      c.stand.IPLANT = plant;
    });
    std::mt19937 recs(static_cast<unsigned>(trial));
    for (RunContext* c : {&p.now.ctx, &p.old.ctx}) {
      recs.seed(static_cast<unsigned>(trial));
      auto ru = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(recs);
      };
      auto ri = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(recs); };
      for (int g = 1; g <= NGRP; ++g) c->stand.SI(g) = ru(30.0f, 90.0f);
      for (int i = 0; i < nrec; ++i) {
        const int st = ri(0, 9) < 8 ? 1 : ri(2, 9);
        const float d = ri(0, 30) == 0 ? (ri(0, 1) == 0 ? 0.0f : -ru(0.0f, 2.0f)) : ru(0.1f, 40.0f);
        const float tpa = ri(0, 15) == 0 ? ru(0.0f, 0.2f) : ru(0.2f, 300.0f);
        record(c->stand, ri(1, NGRP), d, ru(0.5f, 9.5f), tpa, st, ru(-2.0f, 2.0f));
      }
      totals(c->stand);
    }
    for (int k2 = 1; k2 <= 3; ++k2) {
      p.both([&](RunContext& c) { c.stand.KCYCLE = k2; });
      expectSameCycle(p);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace varno
