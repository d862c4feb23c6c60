// Tree volume and weight from the per-group volume equations: merchantable and sawlog
// volume, board feet by either log rule, residue by the bole-weight route, and the one
// merchandising rule that splits a record into sawlog, pulpwood and residue.
#include "reports/volume.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"

namespace varno {

namespace {

// SI^b2 x (1 - e^(-b3 D))^b4 x b1 x T. The two powers are kept in double precision until
// the product is stored, as the volume tables were fitted; everything else is single.
float equation(const Arr2<float, 4, NGRP>& C, int g, float si, float D, float T) {
  float base = 1.0f - std::exp(-C(3, g) * D);
  double p1 = std::pow(static_cast<double>(si), static_cast<double>(C(2, g)));
  double p2 = std::pow(static_cast<double>(base), static_cast<double>(C(4, g)));
  double v = p1 * p2;
  v = v * static_cast<double>(C(1, g));
  v = v * static_cast<double>(T);
  return static_cast<float>(v);
}

// A record the volume function refuses: no diameter, or dead.
bool refused(const TreeRecord& rec) { return rec.DIABH <= 0.0f || rec.ISTAT == 3; }

// Key 1 from the record's V(CFV): an undesirable tree keeps its class factor of it.
float merchantable(const Coefficients& cf, const TreeRecord& rec, float cfv) {
  return rec.ITREECL == 30 ? cfv * cf.CLF(1, rec.ISG) : cfv;
}

// Key 2: V(BFV), under the second rule (run option H 2) times its ratio to the first.
float boardFeet(const Coefficients& cf, const TreeRecord& rec, float si, int rule) {
  float bf = equation(cf.BFV, rec.ISG, si, rec.DIABH, rec.TREEFAC);
  if (rule == 2) bf = bf * cf.RATIO(ratioRow(rec.DIABH), rec.ISPP >= 300 ? 1 : 2);
  return bf;
}

// Keys 4 and 5 with the weights they come from, in pounds per acre.
struct Residue {
  bool small = false;  // under 5 inches: from the small-tree weight equation
  float VOLN = 0.0f, BOBAWT = 0.0f, BOLEWT = 0.0f, TOPWT = 0.0f, TOTWT = 0.0f;
  float tons = 0.0f, cuft = 0.0f;
};

// cfv is the record's V(CFV), used from 5 inches on without the minimum or the class factor.
Residue residue(const Coefficients& cf, const TreeRecord& rec, float cfv) {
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

// V(CFV) where key 1 or the bole-weight residue needs it, else 0.
float stemVolume(const Coefficients& cf, const TreeRecord& rec, float si, bool needed) {
  return needed ? equation(cf.CFV, rec.ISG, si, rec.DIABH, rec.TREEFAC) : 0.0f;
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

Volumes recordVolumes(const Coefficients& cf, const TreeRecord& rec, float si, int rule) {
  Volumes v;
  const bool merch = isMerchantable(cf, rec);
  if (isSawtimber(cf, rec)) {
    v.kind = Merch::Sawtimber;
  } else if (merch) {
    v.kind = Merch::Pole;
  }
  if (rule == 0 || refused(rec)) return v;
  const float cfv = stemVolume(cf, rec, si, merch || rec.DIABH >= 5.0f);
  const Residue w = residue(cf, rec, cfv);
  v.resTons = w.tons;
  v.resCF = w.cuft;
  if (merch) v.merchCF = merchantable(cf, rec, cfv);
  if (v.kind == Merch::Sawtimber) {
    v.sawBF = boardFeet(cf, rec, si, rule);
    float S = equation(cf.SCV, rec.ISG, si, rec.DIABH, rec.TREEFAC);
    // The sawlog can never hold more than the merchantable stem; the rest above it is pulp.
    if (S > v.merchCF) S = v.merchCF;
    v.sawCF = S;
    v.pulpCF = v.merchCF - S;
  } else if (v.kind == Merch::Pole) {
    v.pulpCF = v.merchCF;
  }
  v.pulpCords = v.pulpCF / 79.0f;
  return v;
}

Volumes recordVolumes(const RunContext& ctx, const TreeRecord& rec) {
  return recordVolumes(ctx.coef, rec, ctx.stand.SI(rec.ISG), ctx.opts.IOPT(8));
}

float VOL(Output& out, const RunOptions& opts, const Coefficients& cf, const TreeRecord& rec,
          float si, int KEY) {
  const bool debug = opts.IOPT(6) != 0;
  // A diagnostic line to the screen, and to the printer when printing is on.
  auto debugLine = [&](const std::string& line) {
    out.screen(line);
    if (opts.IOPT(7) == 1) out.printer(line);
  };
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
        if (isMerchantable(cf, rec)) result = merchantable(cf, rec, stemVolume(cf, rec, si, true));
        break;
      case 2:
        if (isSawtimber(cf, rec)) result = boardFeet(cf, rec, si, opts.IOPT(8));
        break;
      case 3:
        if (isSawtimber(cf, rec)) result = equation(cf.SCV, rec.ISG, si, rec.DIABH, rec.TREEFAC);
        break;
      default: {
        const Residue w = residue(cf, rec, stemVolume(cf, rec, si, rec.DIABH >= 5.0f));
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

void traceVolume(RunContext& ctx, const TreeRecord& rec, std::initializer_list<int> keys) {
  if (ctx.opts.IOPT(6) == 0 && !refused(rec)) return;
  for (int KEY : keys) VOL(ctx.out, ctx.opts, ctx.coef, rec, ctx.stand.SI(rec.ISG), KEY);
}

}  // namespace varno
