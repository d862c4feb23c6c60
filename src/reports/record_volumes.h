// The body of a record's volumes, inline so that a tally taking them for every record pays
// for the arithmetic alone: no call, and the parts it does not ask for folded away. Only the
// volume function and the tallies of the reports include it.
#pragma once

#include "reports/volume.h"
#include "reports/volume_equation.h"

namespace varno {

// A table of volume equation coefficients b1..b4 by group.
using VolumeTable = Arr2<float, 4, NGRP>;

namespace record_volumes {

// The equation of group g in C from its site term and the record's stem base; inlined into
// each of a record's equations.
[[gnu::always_inline]] inline float groupEquation(double term, const VolumeTable& C, int g,
                                                  const StemBase& stem, float T) {
  return equation(term, C(1, g), C(4, g), stem, T);
}

// The stem base of one record's equations, taken again only for an equation of another b3
// (the delivered equations of a group share theirs): the same b3 and D give the same bits.
class RecordStem {
 public:
  explicit RecordStem(float D) : D_(D) {}
  [[gnu::always_inline]] const StemBase& of(const VolumeTable& C, int g) {
    const float b3 = C(3, g);
    if (!known_ || b3 != b3_) {
      stem_ = stemBase(b3, D_);
      b3_ = b3;
      known_ = true;
    }
    return stem_;
  }

 private:
  float D_;
  float b3_ = 0.0f;
  StemBase stem_;
  bool known_ = false;
};

// Key 1 from the record's V(CFV): an undesirable tree keeps its class factor of it.
inline float merchantable(const Coefficients& cf, const TreeRecord& rec, float cfv) {
  return rec.ITREECL == 30 ? cfv * cf.CLF(1, rec.ISG) : cfv;
}

// Key 2 from the record's V(BFV): under the second rule (run option H 2) times its ratio to
// the first.
inline float boardFeet(const Coefficients& cf, const TreeRecord& rec, float bfv, int rule) {
  if (rule == 2) bfv = bfv * cf.RATIO(ratioRow(rec.DIABH), rec.ISPP >= 300 ? 1 : 2);
  return bfv;
}

// Keys 4 and 5 with the weights they come from, in pounds per acre.
struct Residue {
  bool small = false;  // under 5 inches: from the small-tree weight equation
  float VOLN = 0.0f, BOBAWT = 0.0f, BOLEWT = 0.0f, TOPWT = 0.0f, TOTWT = 0.0f;
  float tons = 0.0f, cuft = 0.0f;
};

// cfv is the record's V(CFV), used from 5 inches on without the minimum or the class factor.
// Inlined: the tallies take it for every record and keep only its tons and cubic feet.
[[gnu::always_inline]] inline Residue residue(const Coefficients& cf, const TreeRecord& rec,
                                              float cfv) {
  const int g = rec.ISG;
  const float D = rec.DIABH;
  const float T = rec.TREEFAC;
  Residue w;
  if (D < 5.0f) {
    // Small trees: green weight per tree from the diameter alone.
    const float W = 3.912f * std::pow(D, 2.43239f);
    w.small = true;
    w.tons = T * W / 2000.0f;
    w.cuft = T * W / cf.WDEN(g);
    return w;
  }
  const float r = cf.BRC(1, g) + cf.BRC(2, g) * D;
  w.VOLN = cfv;
  w.BOBAWT = (1.1646f - r) * w.VOLN * 37.0f;
  w.BOLEWT = cf.WDEN(g) * w.VOLN * r;
  w.TOPWT = (w.BOLEWT + w.BOBAWT) * 0.4545f;
  if (rec.ITREECL == 20) {
    w.TOTWT = w.BOLEWT + w.BOBAWT + w.TOPWT;
  } else if (rec.ITREECL == 30) {
    w.TOTWT = cf.CLF(1, g) * (w.BOLEWT + w.BOBAWT) + w.TOPWT;
  } else {
    w.TOTWT = cf.CLF(2, g) * (w.BOLEWT + w.BOBAWT + w.TOPWT);
  }
  // A cull tree is residue in full, any other tree only in its tops and limbs.
  const float RES = rec.ITREECL == 40 ? w.TOTWT : w.TOPWT;
  w.tons = RES / 2000.0f;
  w.cuft = RES / (cf.WDEN(g) * r);
  return w;
}

// The volumes of recordVolumes (volume.h), every part in parts.
[[gnu::always_inline]] inline Volumes volumesOf(const Coefficients& cf, const VolumeSite& site,
                                                const TreeRecord& rec, int rule,
                                                unsigned parts) {
  Volumes v;
  const bool merch = isMerchantable(cf, rec);
  if (isSawtimber(cf, rec)) {
    v.kind = Merch::Sawtimber;
  } else if (merch) {
    v.kind = Merch::Pole;
  }
  if (rule == 0 || refusedByVOL(rec)) return v;
  const int g = rec.ISG;
  if (!site.ON(g)) indexFault("volume site terms", g, NGRP);
  const float D = rec.DIABH;
  const float T = rec.TREEFAC;
  const bool residueAsked = (parts & ResidueVolume) != 0;
  const bool splitAsked = (parts & SawlogAndPulp) != 0;
  // The merchantable stem is its own part and the whole of the sawlog and pulpwood split.
  const bool stemAsked = merch && (parts & (MerchantableVolume | SawlogAndPulp)) != 0;
  RecordStem base(D);
  // V(CFV) where key 1 or the bole-weight residue (from 5 inches) needs it.
  float cfv = 0.0f;
  if (stemAsked || (residueAsked && D >= 5.0f))
    cfv = groupEquation(site.CFV(g), cf.CFV, g, base.of(cf.CFV, g), T);
  if (residueAsked) {
    const Residue w = residue(cf, rec, cfv);
    v.resTons = w.tons;
    v.resCF = w.cuft;
  }
  const float merchCF = stemAsked ? merchantable(cf, rec, cfv) : 0.0f;
  if (parts & MerchantableVolume) v.merchCF = merchCF;
  if (v.kind == Merch::Sawtimber) {
    if (parts & BoardFeet)
      v.sawBF =
          boardFeet(cf, rec, groupEquation(site.BFV(g), cf.BFV, g, base.of(cf.BFV, g), T), rule);
    if (splitAsked) {
      float S = groupEquation(site.SCV(g), cf.SCV, g, base.of(cf.SCV, g), T);
      // The sawlog can never hold more than the merchantable stem; the rest above it is pulp.
      if (S > merchCF) S = merchCF;
      v.sawCF = S;
      v.pulpCF = merchCF - S;
    }
  } else if (v.kind == Merch::Pole && splitAsked) {
    v.pulpCF = merchCF;
  }
  v.pulpCords = v.pulpCF / 79.0f;
  return v;
}

}  // namespace record_volumes

// The volumes of recordVolumes, inlined where the parts are known.
[[gnu::always_inline]] inline Volumes inlineRecordVolumes(const Coefficients& cf,
                                                          const VolumeSite& site,
                                                          const TreeRecord& rec, int rule,
                                                          unsigned parts = AllVolumes) {
  return record_volumes::volumesOf(cf, site, rec, rule, parts);
}

}  // namespace varno
