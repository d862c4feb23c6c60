// Internal rates of return. The scan works on single-precision rates, as the forester types
// them, and tests each through a double-precision present value, so the last digit of every
// rate follows from where the 0.01 % bracket lies.
#include "econ/irr.h"

#include <cmath>
#include <cstddef>

namespace varno {

namespace {

// 127 ln 2: a term beyond it would exceed the largest single-precision power of two.
constexpr float MAXLOG = 88.0296936f;

// Collects the rates found into the next free slots and counts down the rates still wanted.
struct Results {
  std::array<float, MAXIRR> rate;
  std::size_t used = 0;
  int wanted;
  explicit Results(int k) : wanted(k) { rate.fill(NORATE); }
  // Stores a rate; true when no more are wanted.
  bool store(float r) {
    if (used < rate.size()) rate[used++] = r;
    return --wanted <= 0;
  }
};

}  // namespace

float COMBRT(float a, float b) {
  return ((1.0f + a / 100.0f) * (1.0f + b / 100.0f) - 1.0f) * 100.0f;
}

double PVLOG(std::span<const float> c, double x) {
  double sum = 0.0;
  const double lnx = std::log(x);
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] == 0.0f) continue;
    const float e = static_cast<float>(std::log(std::fabs(static_cast<double>(c[i]))) -
                                       static_cast<double>(i) * lnx);
    if (e > MAXLOG) return sum;
    const double term = std::exp(static_cast<double>(e));
    if (c[i] > 0.0f) {
      sum += term;
    } else {
      sum -= term;
    }
  }
  return sum;
}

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
  Results res(k);
  if (k <= 0) return res.rate;
  const double G = 1.0 + static_cast<double>(g) / 100.0;
  const double sgn0 = PVLOG(c, G) < 0.0 ? -1.0 : 1.0;
  double sgn = sgn0;
  // A sign change at the real factor f: the present value has crossed zero since the last root.
  auto changes = [&](float f) { return sgn * PVLOG(c, static_cast<double>(f) * G) < 0.0; };

  // Upward from 0 % to 200 %: 1 % steps, then 0.1 % and 0.01 % inside the bracket.
  for (int I = 1; I <= 200; ++I) {
    if (!changes(1.0f + static_cast<float>(I) / 100.0f)) continue;
    float R = 1.0f + static_cast<float>(I - 1) * 0.01f;
    bool found = false;
    for (int J = 1; J <= 10 && !found; ++J) {
      if (!changes(R + static_cast<float>(J) * 0.001f)) continue;
      // A finer scan without a change goes on with the next J from this R.
      R = R + static_cast<float>(J - 1) * 0.001f;
      for (int L = 1; L <= 10; ++L) {
        if (!changes(R + static_cast<float>(L) * 0.0001f)) continue;
        // The lower end of the 0.01 % bracket when the value was positive below the root,
        // the upper end when it was negative.
        float rate = (static_cast<float>(L - 1) * 0.0001f + R - 1.0f) * 100.0f;
        if (sgn < 0.0) rate += 0.01f;
        if (res.store(rate)) return res.rate;
        sgn = -sgn;
        found = true;
        break;
      }
    }
  }

  // Downward from 0 % to -40 %, the rate as the fraction T below zero.
  sgn = sgn0;
  for (int I = 1; I <= 40; ++I) {
    float T = static_cast<float>(I) * 0.01f;
    if (!changes(1.0f - T)) continue;
    float R = T - 0.01f;
    bool found = false;
    for (int J = 0; J <= 10 && !found; ++J) {
      T = static_cast<float>(J) * 0.001f + R;
      if (!changes(1.0f - T)) continue;
      R = R + static_cast<float>(J - 1) * 0.001f;
      for (int L = 0; L <= 10; ++L) {
        T = static_cast<float>(L) * 0.0001f + R;
        if (!changes(1.0f - T)) continue;
        // The end of the 0.01 % bracket away from zero, whichever side was positive: the
        // first rate at which the sign has changed.
        if (res.store(-(T * 100.0f))) return res.rate;
        sgn = -sgn;
        found = true;
        break;
      }
    }
  }
  return res.rate;
}

}  // namespace varno
