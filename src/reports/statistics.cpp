// Current stand statistics: the live stand and this year's cut, basal area split into
// sawtimber, poletimber and sapling sizes, mean diameters and merchantable volumes.
#include "reports/statistics.h"

#include "frame/dialogue.h"
#include "platform/format.h"
#include "reports/volume.h"

namespace varno {

namespace {

// The sums of one line of the table.
struct StatLine {
  float trees = 0.0f, ba = 0.0f, basaw = 0.0f, bapole = 0.0f, basap = 0.0f;
  float bdft = 0.0f, cuft = 0.0f;
  float merchTrees = 0.0f, merchDiam = 0.0f;  // trees and DBH x trees at pulpwood size
};

// Adds the record in the buffer to a line: board feet of sawtimber and the merchantable
// cubic feet, as the merchandising rule gives them (nothing from cull or small trees).
void accumulate(RunContext& ctx, const VolumeSite& site, StatLine& l, bool live, bool volumes) {
  const TreeRecord& r = ctx.stand.REC;
  const float sawmin = ctx.coef.SAWMIN(r.ISG);
  const float merchmin = ctx.coef.MERCHMIN(r.ISG);
  l.trees += r.TREEFAC;
  l.ba += r.BATREE;
  if (r.DIABH >= sawmin) l.basaw += r.BATREE;
  if (r.DIABH >= merchmin && r.DIABH < sawmin) l.bapole += r.BATREE;
  if (r.DIABH < merchmin) l.basap += r.BATREE;
  if (r.DIABH >= merchmin) {
    l.merchTrees += r.TREEFAC;
    l.merchDiam += r.DIABH * r.TREEFAC;
  }
  if (!volumes) return;
  const Volumes v = recordVolumes(ctx, site, r, BoardFeet | MerchantableVolume);
  // The debug trace shows the keys this line has always asked for: the cut line asks by
  // size alone, whatever the tree class.
  if (live ? isSawtimber(ctx.coef, r) : r.DIABH >= sawmin) traceVolume(ctx, r, {2});
  if (live ? isMerchantable(ctx.coef, r) : r.DIABH >= merchmin) traceVolume(ctx, r, {1});
  l.bdft += v.sawBF;
  l.cuft += v.merchCF;
}

void noLiveTreesMessage(RunContext& ctx) {
  Output& out = ctx.out;
  const StandState& s = ctx.stand;
  for (int i = 0; i < 3; ++i) out.screen(" ");
  if (s.LASTCUT == s.IYEAR) {
    out.screen(" No live trees exist on this stand.  Your only management");
    out.screen(" options are to uncut trees or list the tree list.");
  } else {
    out.screen(" No live trees exist on this stand.");
  }
  out.screen(" ");
  out.screen(" If you plan to establish a new stand using the ingrowth option that will");
  out.screen(" appear after management/economics, the current tree list will be destroyed.");
  out.screen(" ");
  out.screen(" Consequently, you may want to list the current tree list now.");
}

// The rule of the board foot volumes as the note names it.
std::string ruleText(const RunContext& ctx) {
  if (ctx.opts.IOPT(8) == 1) return "INT. 1/4\"";
  return fmt::A(ctx.coef.RULE2, 8);
}

// The live and cut lines from the tree list, the stand totals set from the live line.
void tallyLines(RunContext& ctx, bool volumes, StatLine& live, StatLine& cut) {
  StandState& s = ctx.stand;
  float sumDiam = 0.0f;
  s.BATOT = 0.0f;
  s.TPATOT = 0.0f;
  s.DBAR = 0.0f;
  const VolumeSite site = volumes ? volumeSite(ctx) : VolumeSite{};
  for (int i = 1; i <= s.NUMTRS; ++i) {
    GETREC(s, i);
    const TreeRecord& r = s.REC;
    if (isLive(r.ISTAT)) {
      accumulate(ctx, site, live, true, volumes);
      sumDiam += r.DIABH * r.TREEFAC;
    } else if (r.ISTAT == 2 && r.IYRCUT == s.IYEAR) {
      accumulate(ctx, site, cut, false, volumes);
    }
  }
  s.BATOT = live.ba;
  s.TPATOT = live.trees;
  if (s.TPATOT > 0.0f) s.DBAR = sumDiam / s.TPATOT;
}

}  // namespace

bool updateStandTotals(RunContext& ctx) {
  StatLine live, cut;
  tallyLines(ctx, false, live, cut);
  return cut.ba > 0.0f;
}

void STANDSTAT(RunContext& ctx, bool& cutThisYear) {
  StandState& s = ctx.stand;
  const bool volumes = ctx.opts.IOPT(8) != 0;
  StatLine live, cut;
  tallyLines(ctx, volumes, live, cut);
  const float dbh5 = live.merchTrees > 0.0f ? live.merchDiam / live.merchTrees : 0.0f;
  cutThisYear = cut.ba > 0.0f;

  if (s.BATOT <= 0.0f) noLiveTreesMessage(ctx);
  PAUSE(ctx, "0Press <ENTER> for management menu:");
  CLRSCR(ctx);

  const std::string heading = "CURRENT STAND STATISTICS:" + fmt::I(s.IYEAR, 5) + ", CYCLE" +
                              fmt::I(s.KCYCLE, 3) + " FOR STAND \"" + s.STAND + "\".";
  Output& out = ctx.out;
  out.screen("1 " + heading);
  if (ctx.printing()) {
    for (int i = 0; i < 4; ++i) out.printer(" ");
    out.printer(" " + fmt::rep('*', 78));
    out.printer("  " + heading);
    out.printer(" " + fmt::rep('*', 78));
    out.printer(" ");
  }

  ctx.both(fmt::X(43) + "___ _____  SAWLOG  [ TOTAL MERCH.]");
  ctx.both(fmt::X(8) + "TREES/AC BATOT BASAW BAPOLE BASAP  DBH DBH>5    BDFT    CUFT   CORDS");
  // I9, F6.1, F6.1, F7.1, F6.1, then F5.1, F6.1 on the live line or 11X on the cut line,
  // then I8, I8, F8.1.
  auto common = [](const StatLine& l) {
    return fmt::Iround(l.trees, 9) + fmt::F(l.ba, 6, 1) + fmt::F(l.basaw, 6, 1) +
           fmt::F(l.bapole, 7, 1) + fmt::F(l.basap, 6, 1);
  };
  auto volumeFields = [](const StatLine& l) {
    return fmt::Iround(l.bdft, 8) + fmt::Iround(l.cuft, 8) + fmt::F(l.cuft / 79.0f, 8, 1);
  };
  ctx.both("  LIVE:" + common(live) + fmt::F(s.DBAR, 5, 1) + fmt::F(dbh5, 6, 1) +
           volumeFields(live));
  ctx.both("  CUT :" + common(cut) + fmt::X(11) + volumeFields(cut));
  if (volumes) {
    ctx.both(" * BDFT VOLUMES ARE IN " + ruleText(ctx) + ".  CUT VALUES ARE FOR THIS YEAR ONLY.");
    ctx.both(" * TOTAL MERCH. IS FOR TREES >= 5\" DBH TO A 4\" TOP DOB.");
  }
}

}  // namespace varno
