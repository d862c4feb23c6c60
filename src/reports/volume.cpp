// Tree volume and weight from the per-group volume equations: merchantable and sawlog
// volume, board feet by either log rule, residue by the bole-weight route, and the one
// merchandising rule that splits a record into sawlog, pulpwood and residue.
#include "reports/volume.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"
#include "reports/record_volumes.h"
#include "reports/volume_equation.h"

namespace varno {

namespace {

using Table = VolumeTable;
using namespace record_volumes;

// The equation is SI^b2 x (1 - e^(-b3 D))^b4 x b1 x T (volume_equation.h). Its terms are
// taken apart so that each is taken only once where it repeats: SI^b2 once a tally for a
// group, the stem base and its logarithm once a record for each b3.

// SI^b2 of group g's equation in C.
double siteTerm(const Table& C, int g, float si) {
  return std::pow(static_cast<double>(si), static_cast<double>(C(2, g)));
}

// The equation at site index si, all its terms taken anew (the key-by-key function).
float groupEquation(const Table& C, int g, float si, float D, float T) {
  return record_volumes::groupEquation(siteTerm(C, g, si), C, g, stemBase(C(3, g), D), T);
}

// A group's site term of the equation in C, shared with the cubic equation's when both
// have the same b2.
double sharedTerm(const Coefficients& cf, const Table& C, int g, float si, double cfvTerm) {
  return C(2, g) == cf.CFV(2, g) ? cfvTerm : siteTerm(C, g, si);
}

}  // namespace

void takeSiteTerms(VolumeSite& site, const Coefficients& cf, int g, float si) {
  site.CFV(g) = siteTerm(cf.CFV, g, si);
  site.BFV(g) = sharedTerm(cf, cf.BFV, g, si, site.CFV(g));
  site.SCV(g) = sharedTerm(cf, cf.SCV, g, si, site.CFV(g));
  site.ON(g) = true;
}

int ratioRow(float D) {
  int k = static_cast<int>(std::min(D, 33.0f) - 9.0f) / 2 + 1;
  // Below 9 inches the truncations give row 0 or less, outside the table.
  return k < 1 ? 1 : k;
}

VolumeSite volumeSite(const Coefficients& cf, int g, float si) {
  VolumeSite site;
  takeSiteTerms(site, cf, g, si);
  return site;
}

VolumeSite volumeSite(const RunContext& ctx) {
  VolumeSite site;
  if (ctx.opts.IOPT(8) == 0) return site;
  const StandState& s = ctx.stand;
  for (int i = 1; i <= s.NUMTRS; ++i) {
    const int g = s.trees.ISG(i);
    if (!site.ON(g)) takeSiteTerms(site, ctx.coef, g, s.SI(g));
  }
  return site;
}

Volumes recordVolumes(const Coefficients& cf, const VolumeSite& site, const TreeRecord& rec,
                      int rule, unsigned parts) {
  return volumesOf(cf, site, rec, rule, parts);
}

Volumes recordVolumes(const Coefficients& cf, const TreeRecord& rec, float si, int rule) {
  if (rule == 0 || refusedByVOL(rec)) return recordVolumes(cf, VolumeSite{}, rec, rule);
  return recordVolumes(cf, volumeSite(cf, rec.ISG, si), rec, rule);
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
  if (KEY < 1 || KEY > 5 || refusedByVOL(rec)) {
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
