// The bracket search of the internal rates of return over any present value function of the
// nominal discount factor. It works on single-precision rates, as the forester types them, and
// tests each through a double-precision present value, so the last digit of every rate follows
// from where the 0.01 % bracket lies. IRRSRCH runs it on PVLOG; the benchmark also counts its
// evaluations through it.
#pragma once

#include <array>
#include <cstddef>

#include "econ/irr.h"

namespace varno {

namespace irrscan {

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

}  // namespace irrscan

// Looks for up to k real rates (percent) where pv(x) changes sign, x = (1 + rate) x (1 + g/100),
// as IRRSRCH describes.
template <class PresentValue>
std::array<float, MAXIRR> scanRates(PresentValue pv, int k, float g) {
  using irrscan::Results;
  Results res(k);
  if (k <= 0) return res.rate;
  const double G = 1.0 + static_cast<double>(g) / 100.0;
  const double sgn0 = pv(G) < 0.0 ? -1.0 : 1.0;
  double sgn = sgn0;
  // A sign change at the real factor f: the present value has crossed zero since the last root.
  auto changes = [&](float f) { return sgn * pv(static_cast<double>(f) * G) < 0.0; };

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
