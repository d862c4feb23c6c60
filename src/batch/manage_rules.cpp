// A regime's management rules carried out in one projection year, through thinningCuts and
// removalCuts and the cut bookkeeping, in the order MANAGE carries out menu actions.
#include "batch/manage_rules.h"

#include "manage/apply.h"
#include "manage/selection.h"
#include "reports/stand_table.h"
#include "reports/statistics.h"
#include "value/harvest_value.h"

namespace varno::batch {

namespace {

ThinOrder thinOrder(RegimeThinOrder o) {
  switch (o) {
    case RegimeThinOrder::Above:
      return ThinOrder::FromAbove;
    case RegimeThinOrder::List:
      return ThinOrder::TreeList;
    default:
      return ThinOrder::FromBelow;
  }
}

ThinningRequest thinningRequest(const ManageRule& r, const RunOptions& o) {
  ThinningRequest q;
  q.order = thinOrder(r.order);
  if (r.classDbh) q.diameterClass = diameterClass(o, *r.classDbh);
  q.residualBA = r.residualBA;
  q.residualTPA = r.residualTPA;
  q.dbhMin = r.dbhMin;
  q.dbhMax = r.dbhMax;
  q.reserved = r.reserve;
  q.favored = r.favor;
  return q;
}

// The removal requests of a rule: one, or one per species code.
std::vector<RemovalRequest> removalRequests(const ManageRule& r) {
  RemovalRequest q;
  switch (r.action) {
    case RegimeAction::Clearcut:
      q.what = Removal::Clearcut;
      break;
    case RegimeAction::TreeClass:
      q.what = Removal::TreeClass;
      q.treeClass = r.treeClass;
      break;
    case RegimeAction::Softwoods:
      q.what = Removal::Softwoods;
      break;
    case RegimeAction::Hardwoods:
      q.what = Removal::Hardwoods;
      break;
    case RegimeAction::Size:
      q.what = Removal::SizeClass;
      q.dbhMin = r.dbhMin;
      q.dbhMax = r.dbhMax;
      break;
    case RegimeAction::Marked:
      q.what = Removal::Marked;
      q.mark = r.markedStatus;
      break;
    case RegimeAction::Rows:
      q.what = Removal::Rows;
      q.row = r.rowAnswer;
      break;
    case RegimeAction::Species: {
      std::vector<RemovalRequest> all;
      for (int code : r.codes) {
        q.what = Removal::Species;
        q.species = code;
        all.push_back(q);
      }
      return all;
    }
    case RegimeAction::Thin:
      return {};
  }
  return {q};
}

// The statistics shown before every menu: the totals from the tree list, and this year's
// trajectory point following the stand.
void statistics(RunContext& ctx, bool& cutThisYear) {
  StandState& s = ctx.stand;
  cutThisYear = updateStandTotals(ctx);
  if (s.TRJMGT && s.NTRAJ >= 1) {
    s.TRBA(s.NTRAJ) = s.BATOT;
    s.TRTPA(s.NTRAJ) = s.TPATOT;
  }
}

// The menu letter of an action, as the management history records it.
char menuLetter(const ManageRule& r) {
  switch (r.action) {
    case RegimeAction::Thin:
      return r.classDbh ? 'C' : 'B';
    case RegimeAction::Clearcut:
      return 'A';
    case RegimeAction::TreeClass:
      return 'D';
    case RegimeAction::Softwoods:
    case RegimeAction::Hardwoods:
      return 'E';
    case RegimeAction::Species:
      return 'F';
    case RegimeAction::Size:
      return 'G';
    case RegimeAction::Marked:
      return 'M';
    case RegimeAction::Rows:
      return 'I';
  }
  return ' ';
}

// One menu action, with the menu's start of an action (nothing cut yet); the history line it
// keeps is marked with its menu letter.
void carryOut(RunContext& ctx, const ManageRule& rule, const RemovalRequest* removal) {
  StandState& s = ctx.stand;
  s.NOCUT = true;
  const int lines = s.NMGT;
  if (removal == nullptr) {
    manageThinning(ctx, thinningRequest(rule, ctx.opts));
  } else {
    manageRemoval(ctx, *removal);
  }
  if (s.NMGT > lines) s.MGTACT(s.NMGT) = menuLetter(rule);
}

}  // namespace

bool ruleDue(const ManageRule& rule, int year, int firstYear) {
  if (rule.year) return year == *rule.year;
  if (rule.every) {
    const int from = rule.from.value_or(firstYear);
    if (year < from || (rule.until && year > *rule.until)) return false;
    return (year - from) % *rule.every == 0;
  }
  if (rule.from && year < *rule.from) return false;
  if (rule.until && year > *rule.until) return false;
  return true;
}

bool triggersHold(const ManageRule& rule, const StandState& s) {
  if (rule.minBA && !(s.BATOT > *rule.minBA)) return false;
  if (rule.minTPA && !(s.TPATOT > *rule.minTPA)) return false;
  return true;
}

bool manageYear(RunContext& ctx, const Regime& regime, bool valueHarvests, bool& cutThisYear) {
  StandState& s = ctx.stand;
  bool entered = false;
  for (const ManageRule& rule : regime.manage) {
    if (!ruleDue(rule, s.IYEAR, s.INVYR)) continue;
    if (!entered) {
      entered = true;
      // The year's history count runs on when management is entered again in the year.
      if (s.IYEAR != s.MGTYEAR) {
        s.NMGTYR = 0;
        s.MGTYEAR = s.IYEAR;
      }
    }
    if (rule.action == RegimeAction::Thin) {
      statistics(ctx, cutThisYear);
      if (s.BATOT <= 0.0f || !triggersHold(rule, s)) continue;
      carryOut(ctx, rule, nullptr);
      continue;
    }
    for (const RemovalRequest& q : removalRequests(rule)) {
      statistics(ctx, cutThisYear);
      if (s.BATOT <= 0.0f || !triggersHold(rule, s)) break;
      carryOut(ctx, rule, &q);
    }
  }
  if (!entered) return false;
  statistics(ctx, cutThisYear);  // before the Z that ends the year's management
  if (valueHarvests && ctx.opts.IOPT(5) == 1 && ctx.opts.IOPT(8) != 0)
    recordSaleIncome(ctx, valueAtStumpage(ctx).cut.total());
  return true;
}

}  // namespace varno::batch
