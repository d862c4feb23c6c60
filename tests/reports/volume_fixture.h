// Volume coefficients for tests worked by hand: every group gets V = SI^0.5 x (1 - e^(-50 D))
// x b1 x T with SI 64, so a tree of 4 inches and more gives 8 b1 per tree: merchantable
// cubic feet b1 = 0.25 (2 a tree), board feet b1 = 1 (8), sawlog cubic feet b1 = 0.125 (1);
// sawlog from 9 inches, merchantable from 5; bark 0.8 + 0.01 D; crown 0.8 and 0.5; wood of
// 30 pounds a cubic foot.
#pragma once

#include "frame/run_context.h"

namespace varno::test {

// One of the three volume tables for group g: b1, then 0.5, 50 and 1.
inline void setVolumeTable(Arr2<float, 4, NGRP>& t, int g, float b1) {
  t(1, g) = b1;
  t(2, g) = 0.5f;
  t(3, g) = 50.0f;
  t(4, g) = 1.0f;
}

// The coefficients above for all 31 groups.
inline void setPlainVolumes(Coefficients& cf) {
  for (int g = 1; g <= NGRP; ++g) {
    setVolumeTable(cf.CFV, g, 0.25f);
    setVolumeTable(cf.BFV, g, 1.0f);
    setVolumeTable(cf.SCV, g, 0.125f);
    cf.MERCHMIN(g) = 5.0f;
    cf.SAWMIN(g) = 9.0f;
    cf.BRC(1, g) = 0.8f;
    cf.BRC(2, g) = 0.01f;
    cf.CLF(1, g) = 0.8f;
    cf.CLF(2, g) = 0.5f;
    cf.WDEN(g) = 30.0f;
  }
}

// The coefficients above for all 31 groups, and site index 64 for each.
inline void setPlainVolumes(RunContext& x) {
  setPlainVolumes(x.coef);
  for (int g = 1; g <= NGRP; ++g) x.stand.SI(g) = 64.0f;
}

// A tree record of the fields the volume function reads.
inline TreeRecord plainTree(int g, int spp, int cls, float d, float t, int stat = 1) {
  TreeRecord r;
  r.ISEQ = 1;
  r.ISG = g;
  r.ISPP = spp;
  r.ITREECL = cls;
  r.DIABH = d;
  r.TREEFAC = t;
  r.ISTAT = stat;
  return r;
}

}  // namespace varno::test
