// Cost of the internal-rate search of a full evaluation against its floor: a 120-year diary
// whose cumulative net revenue changes sign five times, searched through every scan (fewer
// roots lie in range than are looked for, so no scan ends early), against the logarithms and
// exponentials its present values call, made alone with the same count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/ratio_reporter.h"
#include "econ/irr.h"
#include "econ/irr_scan.h"

namespace {

using namespace varno;

constexpr float kInflation = 3.0f;  // a nominal analysis

// Net flows: -500 in the base year, then blocks of ten years of +100 and -100 that carry the
// cumulative net revenue across zero five times, then small positive flows to year 120.
struct Diary {
  std::vector<float> net, cumnet;
  Diary() : net(MAXYRS), cumnet(MAXYRS) {
    net[0] = -500.0f;
    for (int t = 1; t < MAXYRS; ++t) {
      const int block = (t - 1) / 10;
      net[static_cast<std::size_t>(t)] = t <= 50 ? (block % 2 == 0 ? 100.0f : -100.0f) : 1.0f;
    }
    float cum = 0.0f;
    for (std::size_t t = 0; t < net.size(); ++t) cumnet[t] = cum += net[t];
  }
};

// What the search's present values cost in transcendental calls.
struct Count {
  long evaluations = 0, logs = 0, exps = 0;
  int found = 0;
};

Count countCalls(const Diary& d) {
  Count n;
  const int k = countRates(d.cumnet);
  const auto rates = scanRates(
      [&](double x) {
        ++n.evaluations;
        return PVLOG(d.net, x);
      },
      k, kInflation);
  long nonzero = 0;
  for (float c : d.net) nonzero += c != 0.0f;
  n.logs = n.evaluations * (1 + nonzero);  // ln x once, ln |c| per term
  n.exps = n.evaluations * nonzero;
  for (float r : rates) n.found += r != NORATE;
  return n;
}

void BM_IrrSearch(benchmark::State& state) {
  const Diary d;
  for (auto _ : state) {
    const int k = countRates(d.cumnet);
    auto rates = IRRSRCH(d.net, k, kInflation);
    benchmark::DoNotOptimize(rates);
  }
  const Count n = countCalls(d);
  state.counters["rates_sought"] = countRates(d.cumnet);
  state.counters["rates_found"] = n.found;
  state.counters["evaluations"] = static_cast<double>(n.evaluations);
}

// The floor: per evaluation one logarithm of the factor and, per slot, the logarithm of the
// flow and the exponential of the discounted term, over factors like the scan's.
void BM_LogExpFloor(benchmark::State& state) {
  const Diary d;
  const Count n = countCalls(d);
  std::vector<double> mag(d.net.size());
  for (std::size_t i = 0; i < mag.size(); ++i) mag[i] = std::fabs(static_cast<double>(d.net[i]));
  for (auto _ : state) {
    double acc = 0.0;
    for (long ev = 0; ev < n.evaluations; ++ev) {
      // The flows are read afresh for every evaluation, as the search reads them.
      benchmark::DoNotOptimize(mag.data());
      benchmark::ClobberMemory();
      const double lx = std::log(0.6 + 0.01 * static_cast<double>(ev % 240));
      for (std::size_t i = 0; i < mag.size(); ++i)
        acc += std::exp(std::log(mag[i]) - static_cast<double>(i) * lx);
    }
    benchmark::DoNotOptimize(acc);
  }
  state.counters["logs"] = static_cast<double>(n.logs);
  state.counters["exps"] = static_cast<double>(n.exps);
}

}  // namespace

BENCHMARK(BM_IrrSearch)->Apply(bench::fastest);
BENCHMARK(BM_LogExpFloor)->Apply(bench::fastest);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::FastestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double search = reporter.time("BM_IrrSearch");
  const double floor = reporter.time("BM_LogExpFloor");
  if (search > 0.0 && floor > 0.0)
    std::printf("\nsearch / floor = %.2f (fastest of %d each)\n", search / floor,
                bench::kRepetitions);
  benchmark::Shutdown();
  return 0;
}
