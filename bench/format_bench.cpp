// Cost of the Fw.d field against the C library's own fixed-point printing: F and snprintf
// with the same width and decimals on the same values, the reports' reals (floats widened
// to double) in the fields the reports use. F rounds on the exact value with halves away from
// zero, which snprintf does not; it is expected to cost less than snprintf all the same.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/format.h"

namespace {

using namespace varno;

struct Case {
  double v;
  int w, d;
};

// The fields of the stand and volume reports, each as often as the reports write it in a
// row: basal areas and diameters in F8.1 and F6.1, increments in F6.2, money in F10.2.
constexpr struct {
  int w, d, weight;
} kFields[] = {{8, 1, 6}, {6, 1, 6}, {6, 2, 4},  {4, 1, 3}, {5, 2, 2}, {5, 1, 2},
               {8, 2, 2}, {9, 1, 2}, {10, 2, 1}, {7, 2, 1}, {8, 5, 1}, {11, 2, 1}};

// 4,096 values of the sizes the reports show (0.001 to 100,000), each in a field of the mix.
std::vector<Case> cases() {
  std::vector<std::pair<int, int>> fields;
  for (const auto& f : kFields)
    for (int i = 0; i < f.weight; ++i) fields.emplace_back(f.w, f.d);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> exponent(-3.0, 5.0);
  std::vector<Case> v;
  for (int i = 0; i < 4096; ++i) {
    const auto [w, d] = fields[rng() % fields.size()];
    const float x = static_cast<float>(std::pow(10.0, exponent(rng)));
    v.push_back({rng() % 8 == 0 ? -x : x, w, d});
  }
  return v;
}

void BM_F(benchmark::State& state) {
  const std::vector<Case> v = cases();
  for (auto _ : state) {
    for (const Case& c : v) {
      std::string s = fmt::F(c.v, c.w, c.d);
      benchmark::DoNotOptimize(s.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(v.size()));
}
BENCHMARK(BM_F)->Apply(bench::fastest);

// The floor: snprintf's own %w.df into a buffer on the stack.
void BM_Snprintf(benchmark::State& state) {
  const std::vector<Case> v = cases();
  for (auto _ : state) {
    for (const Case& c : v) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%*.*f", c.w, c.d, c.v);
      benchmark::DoNotOptimize(buf);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(v.size()));
}
BENCHMARK(BM_Snprintf)->Apply(bench::fastest);

}  // namespace

int main(int argc, char** argv) {
  return varno::bench::runWithRatio(argc, argv, {"BM_F", "F"}, {"BM_Snprintf", "snprintf"},
                                    "goal below 1.00");
}
