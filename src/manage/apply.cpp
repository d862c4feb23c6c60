// Carrying out thinnings and removals through the cut bookkeeping, and their history lines.
#include "manage/apply.h"

#include "manage/cuts.h"
#include "platform/format.h"

namespace varno {

// Turns a list of chosen cuts into changed tree records, debited stand totals and one history
// line. manageThinning and manageRemoval reserve the history slot, let the selection choose the
// cuts, and pass them to applyThinning or applyRemoval, which end in completeSlot. The slot has to
// be reserved before the first cut, because reserveSlot sets NOCUT and notes what was already cut
// this year, and completeSlot relies on both. Records travel through the one shared buffer in the
// stand state, so each is loaded just before it is cut.
void applyCuts(RunContext& ctx, const Cuts& cuts, float& tpaTotal, float& baTotal) {
  for (const Cut& c : cuts) {
    GETREC(ctx.stand, c.record);
    if (c.split) {
      SPLITCUT(ctx, c.record, c.asked, tpaTotal, baTotal);
    } else {
      CUTREC(ctx, c.record, tpaTotal, baTotal);
    }
  }
}

std::string thinningHistory(const ThinningRequest& q, float lower, float upper, float residualBA,
                            int year) {
  const std::string ba = fmt::Iround(residualBA, 3);
  const std::string yr = fmt::I(year, 4);
  const ThinOrder o = q.order;
  if (q.diameterClass == 0) {
    const char* how = o == ThinOrder::FromAbove   ? " Thin, from above to "
                      : o == ThinOrder::FromBelow ? " Thin, from below to "
                                                  : " Thin, by the tree list to ";
    return how + ba + " square feet of basal area in " + yr;
  }
  const char* how = o == ThinOrder::FromAbove   ? "from above, to "
                    : o == ThinOrder::FromBelow ? "from below, to "
                                                : "by the tree list, to ";
  std::string range = " Thin, diameter class " + fmt::F(lower, 4, 1);
  // The open upper limit is matched by exact comparison, so the caller has to pass kNoUpperLimit
  // through unchanged.
  range += upper == kNoUpperLimit ? std::string(" +, ") : "-" + fmt::F(upper, 4, 1) + " ";
  return range + how + ba + " sqft of BA in " + yr;
}

std::string removalHistory(const RemovalRequest& q, const SpeciesTable& sp, int year) {
  const std::string yr = fmt::I(year, 4);
  switch (q.what) {
    case Removal::Clearcut:
      // The field width of 5 supplies the blank before a four-digit year; the other lines carry
      // that blank in their text.
      return " Clearcut in" + fmt::I(year, 5);
    case Removal::TreeClass:
      return " Remove all of tree class " + fmt::I(q.treeClass, 2) + " in " + yr;
    case Removal::Softwoods:
      return " Remove all softwoods in " + yr;
    case Removal::Hardwoods:
      return " Remove all hardwoods in " + yr;
    case Removal::Species: {
      // Entry 0 means the species was not found, so an empty name is used and SPNAME is not read
      // at 0.
      const int e = speciesEntry(sp, q.species);
      return " Remove all " + fmt::A(e == 0 ? std::string() : sp.SPNAME(e), 12) + " in " + yr;
    }
    case Removal::SizeClass:
      return " Remove all trees between " + fmt::F(q.dbhMin, 4, 1) + " and " +
             fmt::F(q.dbhMax, 4, 1) + " in " + yr;
    case Removal::Marked:
      return " Remove marked trees with status code " + fmt::I(q.mark, 2) + " in " + yr;
    case Removal::Rows:
      return " Remove " + fmt::F(100.0f * rowProportion(q.row), 4, 1) +
             " percent of the stand in " + yr;
  }
  return "";
}

void applyThinning(RunContext& ctx, const ThinningRequest& q, const ThinningResult& r) {
  StandState& s = ctx.stand;
  float ba = r.startBA, tpa = r.startTPA;
  applyCuts(ctx, r.cuts, tpa, ba);
  // The working totals took every cut; the stand totals take the same amounts so they stay
  // those of the tree list.
  s.BATOT -= r.startBA - ba;
  // With 300 trees at the start and 180 left in the working total, 120 are debited here, whatever
  // TPATOT held before.
  s.TPATOT -= r.startTPA - tpa;
  ctx.both(" Thinning is complete for year" + fmt::I(s.IYEAR, 5));
  // By now ba is the residual basal area. With an empty cut list NOCUT is still true, and
  // completeSlot gives the slot back.
  completeSlot(ctx, thinningHistory(q, r.lower, r.upper, ba, s.IYEAR));
}

void applyRemoval(RunContext& ctx, const RemovalRequest& q, const Cuts& cuts) {
  StandState& s = ctx.stand;
  if (q.what == Removal::Clearcut) {
    // A clearcut always counts as a cut and writes no cut lines; the stand totals follow
    // the tree list.
    s.NOCUT = false;
    for (const Cut& c : cuts) {
      GETREC(s, c.record);
      // The same status and year that CUTREC sets, so completeSlot finds these records when it
      // sums this year's cuts.
      s.REC.ISTAT = 2;
      s.REC.IYRCUT = s.IYEAR;
      PUTREC(s, c.record);
    }
    float trees = 0.0f, ba = 0.0f;
    cutTotals(cuts, trees, ba);
    s.TPATOT -= trees;
    s.BATOT -= ba;
  } else {
    applyCuts(ctx, cuts, s.TPATOT, s.BATOT);
  }
  completeSlot(ctx, removalHistory(q, ctx.species, s.IYEAR));
}

namespace {

// What the menu does before any cutting action: the result unit and the history slot.
void prepare(RunContext& ctx) {
  ctx.LURSLT = ctx.printing() ? Unit::Printer : Unit::Screen;
  reserveSlot(ctx);
}

}  // namespace

ThinningResult manageThinning(RunContext& ctx, const ThinningRequest& q) {
  prepare(ctx);
  const ThinningResult r = thinningCuts(ctx.stand, ctx.opts, q);
  if (!r.done) {
    // Without this the reserved blank line would stay counted in the history.
    releaseSlot(ctx);
    return r;
  }
  applyThinning(ctx, q, r);
  return r;
}

Cuts manageRemoval(RunContext& ctx, const RemovalRequest& q) {
  prepare(ctx);
  // Tested before any selection, so a refused row thinning leaves the tree list and totals as they
  // were.
  if (q.what == Removal::Rows && (ctx.stand.NUMTRS >= MAXTRS || q.row <= 0.0f)) {
    releaseSlot(ctx);
    return {};
  }
  const Cuts cuts = removalCuts(ctx.stand, q);
  applyRemoval(ctx, q, cuts);
  return cuts;
}

}  // namespace varno
