// The growth coefficients of the growth tests and the benchmark, one group at a time:
//   POTCF 0.05 0.02 0.5 0.0004 0.3    RSCF 1.0 -2.0 1.5 0.1    DBARCF 0.5 0.2
//   BAMAX 150    ADJCF 0.001 -0.0001 -0.01    MORTCF 1.0 3.0 5.0 0.5 0.2 1.0 0.1
//   CRCOEF 6.0 0.01 -2.0 -0.1
#pragma once

#include "frame/state.h"

namespace varno::test {

inline void setGrowthGroup(Coefficients& k, int g) {
  const float pot[5] = {0.05f, 0.02f, 0.5f, 0.0004f, 0.3f};
  const float rs[4] = {1.0f, -2.0f, 1.5f, 0.1f};
  const float adj[3] = {0.001f, -0.0001f, -0.01f};
  const float mort[7] = {1.0f, 3.0f, 5.0f, 0.5f, 0.2f, 1.0f, 0.1f};
  const float cr[4] = {6.0f, 0.01f, -2.0f, -0.1f};
  for (int i = 1; i <= 5; ++i) k.POTCF(i, g) = pot[i - 1];
  for (int i = 1; i <= 4; ++i) k.RSCF(i, g) = rs[i - 1];
  for (int i = 1; i <= 3; ++i) k.ADJCF(i, g) = adj[i - 1];
  for (int i = 1; i <= 7; ++i) k.MORTCF(i, g) = mort[i - 1];
  for (int i = 1; i <= 4; ++i) k.CRCOEF(i, g) = cr[i - 1];
  k.DBARCF(1, g) = 0.5f;
  k.DBARCF(2, g) = 0.2f;
  k.BAMAX(g) = 150.0f;
}

}  // namespace varno::test
