// Cost of one growth cycle of a full 200-record stand against its floor: the exponentials
// and powers the growth formulas call, made alone with the same count and like arguments.
// A cycle is expected to stay within 1.6 times that floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/quiet_context.h"
#include "bench/ratio_reporter.h"
#include "growth/grow.h"
#include "growth/growth_coefficients.h"

namespace {

using namespace varno;

constexpr int NREC = MAXTRS;
constexpr int NSTEP = 2;  // a 10-year cycle of two 5-year steps
// Per record and step: 6 powers (two in the potential, one in the relative size, two in the
// mortality terms, one compounding the rate) and 5 exponentials (relative size, modifier,
// two in the mortality, one in the crown prediction). Per step and group: one power (DBARF).
constexpr int POW_PER_REC = 6;
constexpr int EXP_PER_REC = 5;
constexpr int NGROUPS = 5;  // modifier groups in the stand: 5, 6, 10, 31 and 27 (also for 2)

// The cycle's screen output is discarded.
struct Fixture : bench::QuietContext {
  StandState base;

  Fixture() {
    for (int g = 1; g <= NGRP; ++g) test::setGrowthGroup(ctx.coef, g);
    RunOptions& o = ctx.opts;
    o.IOPT.fill(0);
    o.IOPT(1) = 5;
    o.IOPT(2) = 10;
    o.NCLASS = 5;
    const float lim[5] = {3.0f, 5.0f, 11.0f, 17.0f, 10000.0f};
    for (int i = 1; i <= 5; ++i) o.DCLIM(i) = lim[i - 1];

    StandState& s = ctx.stand;
    s.SI.fill(60.0f);
    s.IPLANT = 1;
    s.IYEAR = 2000;
    s.KCYCLE = 1;
    s.NTRAJ = 1;
    const int groups[6] = {2, 5, 6, 10, 27, 31};
    float ba = 0.0f, tpa = 0.0f, sumdt = 0.0f;
    for (int i = 1; i <= NREC; ++i) {
      TreeList& t = s.trees;
      t.ISEQ(i) = i;
      t.ISG(i) = groups[i % 6];
      t.ISTAT(i) = 1;
      t.ITREECL(i) = 20;
      t.DIABH(i) = 2.0f + 0.09f * static_cast<float>(i);
      t.CR(i) = 2.0f + static_cast<float>(i % 7);
      t.TREEFAC(i) = 0.7f;
      t.BATREE(i) = basalArea(t.DIABH(i), t.TREEFAC(i));
      ba += t.BATREE(i);
      tpa += t.TREEFAC(i);
      sumdt += t.DIABH(i) * t.TREEFAC(i);
    }
    s.NUMTRS = NREC;
    s.BATOT = ba;
    s.TPATOT = tpa;
    s.DBAR = sumdt / tpa;
    s.BAHIST(1) = ba;
    base = s;
  }
};

void BM_GrowCycle(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.ctx.stand = f.base;
    GROW(f.ctx);
    benchmark::DoNotOptimize(f.ctx.stand.BATOT);
  }
}
BENCHMARK(BM_GrowCycle)->Apply(bench::fastest);

// The stand reset that the cycle benchmark pays in every iteration.
void BM_StandReset(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.ctx.stand = f.base;
    benchmark::DoNotOptimize(f.ctx.stand.BATOT);
  }
}
BENCHMARK(BM_StandReset)->Apply(bench::fastest);

// The exponents of the formulas' powers, read from the fixture at run time.
struct Exponents {
  float p3, p5, r3, db2, m4, m6, years;
};

Exponents exponents(const Fixture& f) {
  const Coefficients& k = f.ctx.coef;
  return {k.POTCF(3, 5),
          k.POTCF(5, 5),
          k.RSCF(3, 5),
          k.DBARCF(2, 5),
          k.MORTCF(4, 5),
          k.MORTCF(6, 5),
          static_cast<float>(f.ctx.opts.IOPT(1))};
}

// The floor: the same count of powf and expf calls, with arguments of the sizes the cycle
// meets (diameters, bases in 0..1, growth rates, exponents of the coefficients).
void BM_ExpPowFloor(benchmark::State& state) {
  Fixture f;
  std::vector<float> d(NREC), b(NREC), g(NREC), x(NREC);
  for (int i = 0; i < NREC; ++i) {
    d[static_cast<std::size_t>(i)] = f.base.trees.DIABH(i + 1);
    b[static_cast<std::size_t>(i)] = 0.5f + 0.002f * static_cast<float>(i);
    g[static_cast<std::size_t>(i)] = 0.05f + 0.001f * static_cast<float>(i);
    x[static_cast<std::size_t>(i)] = -3.0f + 0.04f * static_cast<float>(i);
  }
  // Exponents come from the coefficient table at run time, as in the cycle, so that the
  // compiler cannot fold a power such as x**1.0 away.
  const auto [p3, p5, r3, db2, m4, m6, years] = exponents(f);
  for (auto _ : state) {
    float acc = 0.0f;
    for (int step = 0; step < NSTEP; ++step) {
      for (int h = 0; h < NGROUPS; ++h) acc += powf(9.0f + static_cast<float>(h) * 0.01f, db2);
      for (std::size_t i = 0; i < static_cast<std::size_t>(NREC); ++i) {
        float di = d[i] + static_cast<float>(step);
        acc += powf(di, p3) + powf(di, p5) + powf(b[i], r3) + powf(g[i], m4) + powf(di - 1.0f, m6) +
               powf(b[i], years);
        acc += expf(x[i]) + expf(-x[i] * 0.5f) + expf(-0.1f * di) + expf(x[i] + 5.0f) +
               expf(-0.1f * di + 0.01f);
      }
    }
    benchmark::DoNotOptimize(acc);
  }
  state.counters["calls"] = NSTEP * (NREC * (POW_PER_REC + EXP_PER_REC) + NGROUPS);
}
BENCHMARK(BM_ExpPowFloor)->Apply(bench::fastest);

// The same calls with the data dependence the formulas give them: within a record each
// stage waits on the one before, as it must in the cycle. Staged over all records.
void BM_ExpPowChained(benchmark::State& state) {
  Fixture f;
  std::vector<float> d(NREC), a(NREC), b(NREC), g(NREC);
  for (int i = 0; i < NREC; ++i) d[static_cast<std::size_t>(i)] = f.base.trees.DIABH(i + 1);
  const auto [p3, p5, r3, db2, m4, m6, years] = exponents(f);
  for (auto _ : state) {
    float acc = 0.0f;
    for (int step = 0; step < NSTEP; ++step) {
      for (int h = 0; h < NGROUPS; ++h) acc += powf(9.0f + static_cast<float>(h) * 0.01f, db2);
      for (std::size_t i = 0; i < d.size(); ++i) a[i] = powf(d[i], p3) + powf(d[i], p5);
      for (std::size_t i = 0; i < d.size(); ++i) b[i] = powf(1.0f - expf(-2.0f * d[i] / 11.0f), r3);
      for (std::size_t i = 0; i < d.size(); ++i) g[i] = a[i] * (1.0f - expf(-0.5f * b[i])) + 0.001f;
      for (std::size_t i = 0; i < d.size(); ++i)
        b[i] = powf(g[i], m4) + powf(d[i] - 1.0f, m6) * expf(-0.1f * d[i]);
      for (std::size_t i = 0; i < d.size(); ++i)
        a[i] = powf(1.0f - 1.0f / (1.0f + expf(b[i] + 4.0f)), years);
      for (std::size_t i = 0; i < d.size(); ++i) acc += a[i] + expf(-0.1f * d[i]);
    }
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_ExpPowChained);

}  // namespace

int main(int argc, char** argv) {
  return varno::bench::runWithRatio(argc, argv, {"BM_GrowCycle", "growth cycle"},
                                    {"BM_ExpPowFloor", "exp and pow"}, "goal at most 1.60");
}
