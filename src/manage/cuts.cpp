// Cut bookkeeping: whole and partial cuts of tree records, the diameter order of an index
// list, the uncut of one record, and the management history slots.
#include "manage/cuts.h"

#include "frame/dialogue.h"
#include "manage/selection.h"
#include "platform/format.h"

namespace varno {

namespace {

const std::string kBlankLine(77, ' ');

// Trees and basal area per acre cut in the current year, over the whole tree list.
void cutThisYear(const StandState& s, float& tpa, float& ba) {
  tpa = 0.0f;
  ba = 0.0f;
  for (int i = 1; i <= s.NUMTRS; ++i) {
    if (s.trees.ISTAT(i) != 2 || s.trees.IYRCUT(i) != s.IYEAR) continue;
    tpa += s.trees.TREEFAC(i);
    ba += s.trees.BATREE(i);
  }
}
}  // namespace

void CUTREC(RunContext& ctx, int i, float& tpaTotal, float& baTotal) {
  StandState& s = ctx.stand;
  TreeRecord& r = s.REC;
  r.ISTAT = 2;
  r.IYRCUT = s.IYEAR;
  tpaTotal -= r.TREEFAC;
  baTotal -= r.BATREE;
  s.NOCUT = false;
  // " TREE" I3 ",  " A12 ", DBH=" F5.1 "    CUT VALUES: TREES/AC=" F6.1 ", BA/AC=" F6.1
  const std::string name = r.ISG >= 1 && r.ISG <= NGRP ? ctx.species.GRPNAM(r.ISG) : "";
  ctx.both(
      " TREE" + fmt::I(r.ISEQ, 3) + ",  " + fmt::A(name, 12) + ", DBH=" + fmt::F(r.DIABH, 5, 1) +
      "    CUT VALUES: TREES/AC=" + fmt::F(r.TREEFAC, 6, 1) + ", BA/AC=" + fmt::F(r.BATREE, 6, 1));
  PUTREC(s, i);
}

void SPLITCUT(RunContext& ctx, int i, float c, float& tpaTotal, float& baTotal) {
  StandState& s = ctx.stand;
  TreeRecord& r = s.REC;
  if (c > r.TREEFAC) {
    ctx.out.screen(" This tree has only" + fmt::F(r.TREEFAC, 6, 1) +
                   " trees/ac.  All of it will be cut.");
    CUTREC(ctx, i, tpaTotal, baTotal);
    return;
  }
  if (s.NUMTRS >= MAXTRS) {
    const std::string warn = " WARNING: Tree list full.  No more trees will be cut.";
    ctx.out.screen(warn);
    if (ctx.printing()) {
      ctx.out.printer(warn);
    } else {
      PAUSE(ctx, " Press <ENTER> to continue:");
    }
    return;
  }
  // The residual stays at position i with its status; the cut part is appended.
  r.TREEFAC = r.TREEFAC - c;
  r.BATREE = cutBasalArea(r.DIABH, r.TREEFAC);
  PUTREC(s, i);
  s.NUMTRS = s.NUMTRS + 1;
  r.TREEFAC = c;
  r.BATREE = cutBasalArea(r.DIABH, c);
  r.ISEQ = s.NUMTRS;
  CUTREC(ctx, s.NUMTRS, tpaTotal, baTotal);
}

void SORTIDX(const StandState& s, Arr<int, MAXTRS>& IDX, int n, SortOrder order) {
  // The exchange ordering: each position in turn takes the extreme of the rest, swapping as
  // it goes; equal diameters are never exchanged. Its tie order is part of the cutting order.
  for (int i = 1; i <= n - 1; ++i) {
    for (int k = i + 1; k <= n; ++k) {
      const float dk = s.trees.DIABH(IDX(k));
      const float di = s.trees.DIABH(IDX(i));
      const bool swap = order == SortOrder::Descending ? dk > di : dk < di;
      if (swap) {
        const int t = IDX(i);
        IDX(i) = IDX(k);
        IDX(k) = t;
      }
    }
  }
}

bool UNCUTREC(RunContext& ctx, int i) {
  StandState& s = ctx.stand;
  TreeList& t = s.trees;
  if (t.ISTAT(i) != 2 || t.IYRCUT(i) != s.IYEAR) return false;
  // A marked tree comes back as plain live: the mark is not kept through a cut.
  t.ISTAT(i) = 1;
  t.IYRCUT(i) = 0;
  s.BATOT += t.BATREE(i);
  s.TPATOT += t.TREEFAC(i);
  return true;
}

void reserveSlot(RunContext& ctx) {
  StandState& s = ctx.stand;
  s.NOCUT = true;
  if (s.NMGT >= MAXMGT) {
    // The history is full: the action still runs, but its line cannot be kept.
    s.SLOTHELD = false;
    if (!s.MGTNOTE) {
      s.MGTNOTE = true;
      ctx.both(" NOTE: The management history is full (" + std::to_string(MAXMGT) + " lines).");
      ctx.both(" This action and later ones on this stand are carried out but not listed");
      ctx.both(" in the summary report.");
    }
    return;
  }
  s.NMGT += 1;
  s.NMGTYR += 1;
  s.MGTLINE(s.NMGT) = kBlankLine;
  s.MGTYR(s.NMGT) = s.IYEAR;
  s.MGTACT(s.NMGT) = ' ';
  s.MGTTPA(s.NMGT) = 0.0f;
  s.MGTBA(s.NMGT) = 0.0f;
  cutThisYear(s, s.SLOTTPA, s.SLOTBA);
  s.SLOTHELD = true;
}

void releaseSlot(RunContext& ctx) {
  StandState& s = ctx.stand;
  if (!s.SLOTHELD) return;
  s.MGTLINE(s.NMGT) = kBlankLine;
  s.NMGT -= 1;
  s.NMGTYR -= 1;
  s.SLOTHELD = false;
}

void completeSlot(RunContext& ctx, const std::string& line) {
  StandState& s = ctx.stand;
  if (s.SLOTHELD) s.MGTLINE(s.NMGT) = padded(line, 77);
  if (s.NOCUT) {
    ctx.both("0No Trees Cut For This Action.");
    releaseSlot(ctx);
    return;
  }
  s.LASTCUT = s.IYEAR;
  if (s.SLOTHELD) {
    float tpa = 0.0f, ba = 0.0f;
    cutThisYear(s, tpa, ba);
    s.MGTTPA(s.NMGT) = tpa - s.SLOTTPA;
    s.MGTBA(s.NMGT) = ba - s.SLOTBA;
  }
  s.SLOTHELD = false;
}

void withdrawYearHistory(RunContext& ctx) {
  StandState& s = ctx.stand;
  if (s.NMGTYR > s.NMGT) s.NMGTYR = s.NMGT;
  for (int k = s.NMGT - s.NMGTYR + 1; k <= s.NMGT; ++k) s.MGTLINE(k) = kBlankLine;
  s.NMGT -= s.NMGTYR;
  s.NMGTYR = 0;
}

}  // namespace varno
