// Internal rates of return: the present value through logarithms, the rate count, and the
// search over that present value.
#include "econ/irr.h"

#include <cmath>
#include <cstddef>

#include "econ/irr_scan.h"

namespace varno {

namespace {

// 127 ln 2: a term beyond it would exceed the largest single-precision power of two.
constexpr float MAXLOG = 88.0296936f;

}  // namespace

float COMBRT(float a, float b) {
  return ((1.0f + a / 100.0f) * (1.0f + b / 100.0f) - 1.0f) * 100.0f;
}

FlowLogs::FlowLogs(std::span<const float> c) {
  terms.reserve(c.size());
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] == 0.0f) continue;
    terms.push_back({std::log(std::fabs(static_cast<double>(c[i]))), static_cast<double>(i),
                     c[i] > 0.0f ? 1.0 : -1.0});
  }
}

double PVLOG(const FlowLogs& f, double x) {
  double sum = 0.0;
  const double lnx = std::log(x);
  for (const FlowLogs::Term& t : f.terms) {
    const float e = static_cast<float>(t.LNC - t.period * lnx);
    if (e > MAXLOG) return sum;
    // A term times +1 or -1 is exact, so adding it is adding or subtracting the term.
    sum += t.sign * std::exp(static_cast<double>(e));
  }
  return sum;
}

double PVLOG(std::span<const float> c, double x) { return PVLOG(FlowLogs(c), x); }

int countRates(std::span<const float> cumnet) {
  std::size_t t = 0;
  while (t < cumnet.size() && cumnet[t] == 0.0f) ++t;
  if (t == cumnet.size()) return 0;
  // Cumulative flows that only begin after the base year change sign once before them.
  int n = t == 0 ? 0 : 1;
  int sign = cumnet[t] > 0.0f ? 1 : -1;
  for (std::size_t s = t + 1; s < cumnet.size(); ++s) {
    if (cumnet[s] > 0.0f && sign == -1) {
      ++n;
      sign = 1;
    } else if (cumnet[s] < 0.0f && sign == 1) {
      ++n;
      sign = -1;
    }
  }
  return n > MAXIRR ? MAXIRR : n;
}

std::array<float, MAXIRR> IRRSRCH(std::span<const float> c, int k, float g) {
  // The flows stay the same through the search, so their logarithms are taken once.
  const FlowLogs logs(c);
  return scanRates([&logs](double x) { return PVLOG(logs, x); }, k, g);
}

}  // namespace varno
