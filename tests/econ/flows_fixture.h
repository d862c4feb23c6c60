// A diary and its yearly flows set straight into the economics state, as the evaluation
// leaves them before the measures run: costs first, then revenues, the flows already inflated.
#pragma once

#include <string>
#include <vector>

#include "frame/state.h"

namespace varno::test {

struct Entry {
  std::string name;
  std::vector<float> flows;  // slots 1.. (shorter than NYRS: the rest is 0)
};

inline void setDiary(EconState& e, const std::vector<Entry>& costs,
                     const std::vector<Entry>& revenues, int nyrs, float discrt,
                     float geninf = 0.0f) {
  e.BASEYR = 2000;
  e.NYRS = nyrs;
  e.DISCRT = discrt;
  e.GENINF = geninf;
  e.NOMFLG = geninf > 0.0f;
  e.REALRT = ((1.0f + discrt / 100.0f) / (1.0f + geninf / 100.0f) - 1.0f) * 100.0f;
  e.NCOST = static_cast<int>(costs.size());
  e.NREV = static_cast<int>(revenues.size());
  e.NACT = e.NCOST + e.NREV;
  e.CFINFL.fill(0.0f);
  std::vector<Entry> all = costs;
  all.insert(all.end(), revenues.begin(), revenues.end());
  for (int j = 1; j <= e.NACT; ++j) {
    const Entry& a = all[static_cast<std::size_t>(j - 1)];
    e.ACTNAM(j) = padded(a.name, 15);
    for (std::size_t t = 0; t < a.flows.size(); ++t)
      e.CFINFL(j, static_cast<int>(t) + 1) = a.flows[t];
  }
  for (int t = 1; t <= nyrs; ++t) {
    float c = 0.0f, r = 0.0f;
    for (int j = 1; j <= e.NCOST; ++j) c += e.CFINFL(j, t);
    for (int j = e.NCOST + 1; j <= e.NACT; ++j) r += e.CFINFL(j, t);
    e.ANNCF(1, t) = c;
    e.ANNCF(2, t) = r;
    e.CUMCF(1, t) = c + (t > 1 ? e.CUMCF(1, t - 1) : 0.0f);
    e.CUMCF(2, t) = r + (t > 1 ? e.CUMCF(2, t - 1) : 0.0f);
    e.NETCF(t) = r - c;
    e.CUMNET(t) = e.NETCF(t) + (t > 1 ? e.CUMNET(t - 1) : 0.0f);
  }
}

}  // namespace varno::test
