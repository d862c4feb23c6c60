// Cost of the internal-rate search of a full evaluation against its floor: a 120-year diary
// whose cumulative net revenue changes sign five times, searched through every scan (fewer
// roots lie in range than are looked for, so no scan ends early), against the same present
// values at the same factors computed the cheapest way that gives them bit for bit.
#include <benchmark/benchmark.h>

#include <cmath>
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

// The discount factors at which the search evaluates its present value, in its order.
std::vector<double> searchedFactors(const Diary& d) {
  std::vector<double> xs;
  scanRates(
      [&](double x) {
        xs.push_back(x);
        return PVLOG(d.net, x);
      },
      countRates(d.cumnet), kInflation);
  return xs;
}

void BM_IrrSearch(benchmark::State& state) {
  const Diary d;
  for (auto _ : state) {
    const int k = countRates(d.cumnet);
    auto rates = IRRSRCH(d.net, k, kInflation);
    benchmark::DoNotOptimize(rates);
  }
  int found = 0;
  for (float r : IRRSRCH(d.net, countRates(d.cumnet), kInflation)) found += r != NORATE;
  state.counters["rates_sought"] = countRates(d.cumnet);
  state.counters["rates_found"] = found;
  state.counters["evaluations"] = static_cast<double>(searchedFactors(d).size());
}

// The floor: the same present values at the same factors, bit for bit, at the least cost
// they can have. The logarithms of the flows are taken once (they never change during a
// search); each evaluation takes the logarithm of its factor and, per non-zero flow, rounds
// the term's exponent to single precision, checks it against 127 ln 2 and adds or subtracts
// its exponential.
struct HoistedFlows {
  std::vector<double> lnc, period, sign;
  explicit HoistedFlows(const std::vector<float>& c) {
    for (std::size_t i = 0; i < c.size(); ++i) {
      if (c[i] == 0.0f) continue;
      lnc.push_back(std::log(std::fabs(static_cast<double>(c[i]))));
      period.push_back(static_cast<double>(i));
      sign.push_back(c[i] > 0.0f ? 1.0 : -1.0);
    }
  }
  double pv(double x) const {
    const double lnx = std::log(x);
    double sum = 0.0;
    for (std::size_t j = 0; j < lnc.size(); ++j) {
      const float e = static_cast<float>(lnc[j] - period[j] * lnx);
      if (e > 88.0296936f) break;
      sum += sign[j] * std::exp(static_cast<double>(e));  // +-1 times a term is exact
    }
    return sum;
  }
};

void BM_HoistedLogFloor(benchmark::State& state) {
  const Diary d;
  const std::vector<double> xs = searchedFactors(d);
  const HoistedFlows h(d.net);
  for (double x : xs)
    if (h.pv(x) != PVLOG(d.net, x)) state.SkipWithError("the floor's present values differ");
  for (auto _ : state) {
    double acc = 0.0;
    for (double x : xs) acc += h.pv(x);
    benchmark::DoNotOptimize(acc);
  }
  state.counters["evaluations"] = static_cast<double>(xs.size());
  state.counters["exps"] = static_cast<double>(xs.size() * h.lnc.size());
}

}  // namespace

BENCHMARK(BM_IrrSearch)->Apply(bench::fastest);
BENCHMARK(BM_HoistedLogFloor)->Apply(bench::fastest);

int main(int argc, char** argv) {
  return varno::bench::runWithRatio(argc, argv, {"BM_IrrSearch", "IRR search"},
                                    {"BM_HoistedLogFloor", "hoisted logarithms"},
                                    "goal at most 1.20");
}
