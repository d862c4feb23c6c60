// Tree volume and weight from the per-group volume equations: merchantable and sawlog
// volume, board feet by either log rule, residue by the bole-weight route, and the one
// merchandising rule that splits a record into sawlog, pulpwood and residue.
#include "reports/volume.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"
#include "reports/volume_equation.h"

namespace varno {

namespace {

using Table = Arr2<float, 4, NGRP>;

// The equation is SI^b2 x (1 - e^(-b3 D))^b4 x b1 x T (volume_equation.h). Its terms are
// taken apart so that each is taken only once where it repeats: SI^b2 once a tally for a
// group, the stem base and its logarithm once a record for each b3.

// SI^b2 of group g's equation in C.
double siteTerm(const Table& C, int g, float si) {
  return std::pow(static_cast<double>(si), static_cast<double>(C(2, g)));
}

// The equation of group g in C from its site term and the record's stem base; inlined into
// each of a record's equations.
[[gnu::always_inline]] inline float groupEquation(double term, const Table& C, int g,
                                                  const StemBase& stem, float T) {
  return equation(term, C(1, g), C(4, g), stem, T);
}

// The equation at site index si, all its terms taken anew (the key-by-key function).
float groupEquation(const Table& C, int g, float si, float D, float T) {
  return groupEquation(siteTerm(C, g, si), C, g, stemBase(C(3, g), D), T);
}

// The stem base of one record's equations, taken again only for an equation of another b3
// (the delivered equations of a group share theirs): the same b3 and D give the same bits.
class RecordStem {
 public:
  explicit RecordStem(float D) : D_(D) {}
  const StemBase& of(const Table& C, int g) {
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

// A record the volume function refuses: no diameter, or dead.
bool refused(const TreeRecord& rec) { return refusedByVOL(rec); }

// Key 1 from the record's V(CFV): an undesirable tree keeps its class factor of it.
float merchantable(const Coefficients& cf, const TreeRecord& rec, float cfv) {
  return rec.ITREECL == 30 ? cfv * cf.CLF(1, rec.ISG) : cfv;
}

// Key 2 from the record's V(BFV): under the second rule (run option H 2) times its ratio to
// the first.
float boardFeet(const Coefficients& cf, const TreeRecord& rec, float bfv, int rule) {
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

// A group's site term of the equation in C, shared with the cubic equation's when both
// have the same b2.
double sharedTerm(const Coefficients& cf, const Table& C, int g, float si, double cfvTerm) {
  return C(2, g) == cf.CFV(2, g) ? cfvTerm : siteTerm(C, g, si);
}

void takeTerms(VolumeSite& site, const Coefficients& cf, int g, float si) {
  site.CFV(g) = siteTerm(cf.CFV, g, si);
  site.BFV(g) = sharedTerm(cf, cf.BFV, g, si, site.CFV(g));
  site.SCV(g) = sharedTerm(cf, cf.SCV, g, si, site.CFV(g));
  site.ON(g) = true;
}

}  // namespace

int ratioRow(float D) {
  int k = static_cast<int>(std::min(D, 33.0f) - 9.0f) / 2 + 1;
  // Below 9 inches the truncations give row 0 or less, outside the table.
  return k < 1 ? 1 : k;
}

bool isSawtimber(const Coefficients& cf, const TreeRecord& rec) {
  return rec.ITREECL == 20 && rec.DIABH >= cf.SAWMIN(rec.ISG);
}

bool isMerchantable(const Coefficients& cf, const TreeRecord& rec) {
  return rec.ITREECL != 40 && rec.DIABH >= cf.MERCHMIN(rec.ISG);
}

VolumeSite volumeSite(const Coefficients& cf, int g, float si) {
  VolumeSite site;
  takeTerms(site, cf, g, si);
  return site;
}

VolumeSite volumeSite(const RunContext& ctx) {
  VolumeSite site;
  if (ctx.opts.IOPT(8) == 0) return site;
  const StandState& s = ctx.stand;
  for (int i = 1; i <= s.NUMTRS; ++i) {
    const int g = s.trees.ISG(i);
    if (!site.ON(g)) takeTerms(site, ctx.coef, g, s.SI(g));
  }
  return site;
}

Volumes recordVolumes(const Coefficients& cf, const VolumeSite& site, const TreeRecord& rec,
                      int rule, unsigned parts) {
  Volumes v;
  const bool merch = isMerchantable(cf, rec);
  if (isSawtimber(cf, rec)) {
    v.kind = Merch::Sawtimber;
  } else if (merch) {
    v.kind = Merch::Pole;
  }
  if (rule == 0 || refused(rec)) return v;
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

Volumes recordVolumes(const Coefficients& cf, const TreeRecord& rec, float si, int rule) {
  if (rule == 0 || refused(rec)) return recordVolumes(cf, VolumeSite{}, rec, rule);
  return recordVolumes(cf, volumeSite(cf, rec.ISG, si), rec, rule);
}

Volumes recordVolumes(const RunContext& ctx, const VolumeSite& site, const TreeRecord& rec,
                      unsigned parts) {
  return recordVolumes(ctx.coef, site, rec, ctx.opts.IOPT(8), parts);
}

float VOL(Output& out, const RunOptions& opts, const Coefficients& cf, const TreeRecord& rec,
          float si, int KEY) {
  const bool debug = opts.IOPT(6) != 0;
  // A diagnostic line to the screen, and to the printer when printing is on.
  auto debugLine = [&](const std::string& line) {
    out.screen(line);
    if (opts.IOPT(7) == 1) out.printer(line);
  };
  // The record's equation in C at site index si.
  auto V = [&](const Table& C) { return groupEquation(C, rec.ISG, si, rec.DIABH, rec.TREEFAC); };
  float result = 0.0f;
  if (KEY < 1 || KEY > 5 || refused(rec)) {
    out.screen(" ERROR IN FUNCTION VOL.  VOLUME SET TO 0");
  } else {
    if (debug) {
      debugLine(fmt::Line(fmt::X(6))
                << "KEY=" << fmt::I(KEY, 3) << ", ISG=" << fmt::I(rec.ISG, 3)
                << ", ISPP=" << fmt::I(rec.ISPP, 4) << ", DIABH=" << fmt::F(rec.DIABH, 8, 1)
                << ", TREEFAC=" << fmt::F(rec.TREEFAC, 8, 1)
                << ", ITREECL=" << fmt::I(rec.ITREECL, 3));
    }
    switch (KEY) {
      case 1:
        if (isMerchantable(cf, rec)) result = merchantable(cf, rec, V(cf.CFV));
        break;
      case 2:
        if (isSawtimber(cf, rec)) result = boardFeet(cf, rec, V(cf.BFV), opts.IOPT(8));
        break;
      case 3:
        if (isSawtimber(cf, rec)) result = V(cf.SCV);
        break;
      default: {
        const Residue w = residue(cf, rec, rec.DIABH >= 5.0f ? V(cf.CFV) : 0.0f);
        if (debug && !w.small) {
          // Two records, so that the line keeps within 80 columns.
          debugLine(fmt::Line(fmt::X(6))
                    << "VOLN=" << fmt::F(w.VOLN, 8, 1) << ", BOBAWT=" << fmt::F(w.BOBAWT, 8, 1)
                    << ", BOLEWT=" << fmt::F(w.BOLEWT, 8, 1) << ", TOPWT=" << fmt::F(w.TOPWT, 8, 1)
                    << ",");
          debugLine(fmt::Line(fmt::X(6)) << "TOTWT=" << fmt::F(w.TOTWT, 8, 1));
        }
        result = KEY == 4 ? w.tons : w.cuft;
        break;
      }
    }
  }
  if (debug) debugLine(fmt::Line(fmt::X(6)) << "VOLUME = " << fmt::F(result, 8, 2));
  return result;
}

void traceVolumeKeys(RunContext& ctx, const TreeRecord& rec, std::initializer_list<int> keys) {
  for (int KEY : keys) VOL(ctx.out, ctx.opts, ctx.coef, rec, ctx.stand.SI(rec.ISG), KEY);
}

}  // namespace varno
