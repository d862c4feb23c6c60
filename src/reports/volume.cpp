// Tree volume and weight from the per-group volume equations: merchantable and sawlog
// volume, board feet by either log rule, and residue by the bole-weight route.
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

// A diagnostic line to the screen, and to the printer when printing is on.
void debugLine(RunContext& ctx, const std::string& rec) {
  ctx.out.screen(rec);
  if (ctx.opts.IOPT(7) == 1) ctx.out.printer(rec);
}

float residue(RunContext& ctx, int KEY, bool debug) {
  const TreeRecord& rec = ctx.stand.REC;
  const Coefficients& cf = ctx.coef;
  const int g = rec.ISG;
  const float D = rec.DIABH;
  const float T = rec.TREEFAC;
  if (D < 5.0f) {
    // Small trees: green weight per tree from the diameter alone.
    float W = 3.912f * std::pow(D, 2.43239f);
    return KEY == 4 ? T * W / 2000.0f : T * W / cf.WDEN(g);
  }
  float r = cf.BRC(1, g) + cf.BRC(2, g) * D;
  float VOLN = equation(cf.CFV, g, ctx.stand.SI(g), D, T);
  float BOBAWT = (1.1646f - r) * VOLN * 37.0f;
  float BOLEWT = cf.WDEN(g) * VOLN * r;
  float TOPWT = (BOLEWT + BOBAWT) * 0.4545f;
  float TOTWT;
  if (rec.ITREECL == 20) {
    TOTWT = BOLEWT + BOBAWT + TOPWT;
  } else if (rec.ITREECL == 30) {
    TOTWT = cf.CLF(1, g) * (BOLEWT + BOBAWT) + TOPWT;
  } else {
    TOTWT = cf.CLF(2, g) * (BOLEWT + BOBAWT + TOPWT);
  }
  if (debug) {
    // Two records, so that the line keeps within 80 columns.
    debugLine(ctx, fmt::Line(fmt::X(6))
                       << "VOLN=" << fmt::F(VOLN, 8, 1) << ", BOBAWT=" << fmt::F(BOBAWT, 8, 1)
                       << ", BOLEWT=" << fmt::F(BOLEWT, 8, 1) << ", TOPWT=" << fmt::F(TOPWT, 8, 1)
                       << ",");
    debugLine(ctx, fmt::Line(fmt::X(6)) << "TOTWT=" << fmt::F(TOTWT, 8, 1));
  }
  // A cull tree is residue in full, any other tree only in its tops and limbs.
  float RES = rec.ITREECL == 40 ? TOTWT : TOPWT;
  return KEY == 4 ? RES / 2000.0f : RES / (cf.WDEN(g) * r);
}

}  // namespace

int ratioRow(float D) {
  int k = static_cast<int>(std::min(D, 33.0f) - 9.0f) / 2 + 1;
  // Below 9 inches the truncations give row 0 or less, outside the table.
  return k < 1 ? 1 : k;
}

float VOL(RunContext& ctx, int KEY) {
  const TreeRecord& rec = ctx.stand.REC;
  const Coefficients& cf = ctx.coef;
  const bool debug = ctx.opts.IOPT(6) != 0;
  float result = 0.0f;
  if (KEY < 1 || KEY > 5 || rec.DIABH <= 0.0f || rec.ISTAT == 3) {
    ctx.out.screen(" ERROR IN FUNCTION VOL.  VOLUME SET TO 0");
  } else {
    const int g = rec.ISG;
    const float D = rec.DIABH;
    const float T = rec.TREEFAC;
    const float si = ctx.stand.SI(g);
    if (debug) {
      debugLine(ctx, fmt::Line(fmt::X(6)) << "KEY=" << fmt::I(KEY, 3) << ", ISG=" << fmt::I(g, 3)
                                          << ", ISPP=" << fmt::I(rec.ISPP, 4) << ", DIABH="
                                          << fmt::F(D, 8, 1) << ", TREEFAC=" << fmt::F(T, 8, 1)
                                          << ", ITREECL=" << fmt::I(rec.ITREECL, 3));
    }
    switch (KEY) {
      case 1:
        if (rec.ITREECL != 40 && !(cf.MERCHMIN(g) > D)) {
          result = equation(cf.CFV, g, si, D, T);
          if (rec.ITREECL == 30) result = result * cf.CLF(1, g);
        }
        break;
      case 2:
        if (rec.ITREECL == 20 && !(cf.SAWMIN(g) > D)) {
          result = equation(cf.BFV, g, si, D, T);
          if (ctx.opts.IOPT(8) == 2) {
            int t = rec.ISPP >= 300 ? 1 : 2;
            result = result * cf.RATIO(ratioRow(D), t);
          }
        }
        break;
      case 3:
        if (rec.ITREECL == 20 && !(cf.SAWMIN(g) > D)) result = equation(cf.SCV, g, si, D, T);
        break;
      default:
        result = residue(ctx, KEY, debug);
        break;
    }
  }
  if (debug) debugLine(ctx, fmt::Line(fmt::X(6)) << "VOLUME = " << fmt::F(result, 8, 2));
  return result;
}

}  // namespace varno
