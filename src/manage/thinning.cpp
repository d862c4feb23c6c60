// Thinning actions B and C: the dialogue for the method, the reserved or favored species,
// the targets and the diameter limits; the selection of the cuts, the critical values, and
// the cuts carried out through the bookkeeping.
#include "manage/thinning.h"

#include <string>
#include <vector>

#include "frame/dialogue.h"
#include "manage/apply.h"
#include "manage/cuts.h"
#include "manage/selection.h"
#include "platform/format.h"

namespace varno {

namespace {

// What the dialogue has gathered of one thinning, with the totals it shows while asking.
struct Thin {
  // The only part handed to the selection, the critical values and the bookkeeping; the other
  // fields serve the dialogue.
  ThinningRequest q;
  // For a class these limits only feed the totals shown to the user, as the selection looks the
  // class limits up again. For the whole stand they are copied into the request.
  float lower = 0.0f, upper = kNoUpperLimit;  // as chosen or typed, before rounding
  float curBA = 0.0f, curTPA = 0.0f;
};

// Diameter class dialogue of action C; false when the run has no diameter classes.
bool chooseClass(RunContext& ctx, Thin& t) {
  const RunOptions& o = ctx.opts;
  // Has to be tested before the table is shown, because without classes there is nothing valid to
  // choose and the question could not be answered.
  if (o.IOPT(9) == 0) {
    ctx.out.screen("0ERROR!!  YOU CHOSE THE \"NO DIAMETER CLASS\" RUN OPTION.");
    ctx.out.screen(" THEREFORE YOU CANNOT THIN BY DIAMETER CLASS.");
    PAUSE(ctx, " Press <ENTER> to continue:");
    return false;
  }
  // Class k runs from dclim(k - 1) to dclim(k). The first class starts at 0 without DCLIM being
  // read at index 0.
  auto dclim = [&](int k) { return k == 0 ? 0.0f : o.DCLIM(k); };
  ctx.out.screen(" ");
  ctx.out.screen(" ");
  ctx.out.screen("  --------------------------");
  ctx.out.screen("  DIAMETER CLASS (IN INCHES)");
  ctx.out.screen("  --------------------------");
  // The upper limit is exclusive, so it is shown a tenth lower: limits of 5.0 and 10.0 read as 5.0
  // - 9.9. The last class is left to the line after the loop, which shows it as open-ended.
  for (int k = 1; k <= o.NCLASS - 1; ++k)
    ctx.out.screen("  " + fmt::I(k, 2) + ")  " + fmt::F(dclim(k - 1), 4, 1) + " - " +
                   fmt::F(dclim(k) - 0.1f, 4, 1));
  ctx.out.screen("  " + fmt::I(o.NCLASS, 2) + ")  " + fmt::F(dclim(o.NCLASS - 1), 4, 1) + " - +");
  const int k =
      askInt(ctx, {.prompt = {"0Please enter class number "},
                   .lo = 1,
                   .hi = o.NCLASS,
                   .empty = -1,
                   .refusal = {" PLEASE ENTER A NUMBER FROM 1 TO" + fmt::I(o.NCLASS, 2)}});
  t.q.diameterClass = k;
  // The result needs no test: IOPT(9) was checked above and the question was limited to 1 to
  // NCLASS, the two things classLimits can refuse.
  classLimits(o, k, t.lower, t.upper);
  return true;
}

// One list of up to six NATL species codes, each one the species table knows.
void readSpeciesList(RunContext& ctx, const char* label, std::vector<int>& list) {
  list.clear();
  // Counts accepted codes rather than attempts, so a refused code does not use up a place and the
  // same number is asked again.
  while (static_cast<int>(list.size()) < kMaxSpeciesList) {
    ctx.out.screen(std::string(" ") + label + " species #" +
                   fmt::I(static_cast<int>(list.size()) + 1, 1) + "  NATL species code: ");
    // The preset -1 marks the end of the list: it remains when no code is entered, and typing -1
    // has the same effect.
    int code = -1;
    INTIN(ctx, code);
    if (code == -1) return;
    if (speciesEntry(ctx.species, code) == 0) {
      ctx.out.screen(" VARNO DOES NOT RECOGNIZE THIS SPECIES CODE.  TRY AGAIN.");
      continue;
    }
    // Codes are kept in the order typed, which matters for the favored list. A code typed twice
    // takes two of the six places.
    list.push_back(code);
  }
}

void speciesLists(RunContext& ctx, Thin& t) {
  CLRSCR(ctx);
  ctx.out.screen("1Type either reserved species (NATL code) or favored species, but NOT both:");
  ctx.out.screen(" ");
  ctx.out.screen(" ");
  ctx.out.screen(" Type up to 6 reserved NATL species codes, pressing <ENTER> after each entry.");
  ctx.out.screen(" Press <ENTER> again when finished:  ");
  readSpeciesList(ctx, "Reserved", t.q.reserved);
  // Any reserved species rules out the favored question, so at most one of the two lists is
  // filled. The selection and the critical values both give the reserved list precedence.
  if (!t.q.reserved.empty()) return;
  ctx.out.screen("0Favored species are to be entered in the order of most to least favored.");
  ctx.out.screen(" The most favored species will be the last to be considered for cut.");
  ctx.out.screen(" ");
  ctx.out.screen(" Type up to 6 favored NATL species codes, pressing <ENTER> after each entry.");
  ctx.out.screen(" Press <ENTER> again when finished:  ");
  // The selection releases species from the end of this list, one after each pass that misses its
  // target. With three codes the first pass protects all three, the second the first two, and the
  // fourth none.
  readSpeciesList(ctx, "Favored", t.q.favored);
}

void readTarget(RunContext& ctx, const std::string& has, const std::string& ask, float& v) {
  ctx.out.screen(has);
  ctx.out.screen(" ");
  ctx.out.screen(ask);
  ctx.out.screen(" (or just press <ENTER> if not applicable):  ");
  // Negative stands for not applicable and is what remains without an answer. Zero is a real
  // target: it asks for nothing to be left.
  v = -1.0f;
  REALIN(ctx, v);
}

// Fills the targets of the request, and the diameter limits for the whole stand. If both targets
// are given, the cut ends at whichever is met first: with 80 and 250 it stops once basal area is
// down to 80.1 or trees to 250.1. With neither, every unprotected live tree within the limits is
// cut.
void targets(RunContext& ctx, Thin& t) {
  CLRSCR(ctx);
  ctx.out.screen("1Thinning Criteria.");
  if (t.q.diameterClass != 0) {
    ctx.out.screen(" (Any combination of basal area or number of trees/acre for thin)");
    ctx.out.screen(" ");
    ctx.out.screen(" ");
    readTarget(ctx, " This diameter class has" + fmt::F(t.curBA, 8, 1) + " sqft of basal area.",
               " Type basal area left in this diameter class after thin,", t.q.residualBA);
    readTarget(ctx, "0This diameter class has" + fmt::F(t.curTPA, 8, 1) + " trees/acre.",
               " Type trees/acre left in this diameter class after thin,", t.q.residualTPA);
    // A class brings its own limits, so no diameter question follows. The request keeps its
    // default limits, which the selection ignores when a class is set.
    return;
  }
  ctx.out.screen(
      " (Any combination of basal area, number of trees/acre or diameter limit for thin)");
  ctx.out.screen(" ");
  ctx.out.screen(" ");
  readTarget(ctx, " The stand has" + fmt::F(t.curBA, 8, 1) + " sqft of basal area.",
             " Type basal area left in stand after thin,", t.q.residualBA);
  readTarget(ctx, "0The stand has" + fmt::F(t.curTPA, 8, 1) + " trees/acre.",
             " Type trees/acre left in stand after thin,", t.q.residualTPA);
  for (;;) {
    // Restored on each attempt, so that pressing enter after a refused pair means no limit again
    // and not the value typed before.
    t.lower = 0.0f;
    t.upper = kNoUpperLimit;
    ctx.out.screen("0Type lower diameter limit for cut (inclusive),");
    ctx.out.screen(" (or just press <ENTER> if no lower limit): ");
    REALIN(ctx, t.lower);
    ctx.out.screen("0Type upper diameter limit for cut (exclusive),");
    ctx.out.screen(" (or just press <ENTER> if no upper limit):  ");
    REALIN(ctx, t.upper);
    if (t.upper >= t.lower) break;
    ctx.out.screen(" ERROR:  UPPER LIMIT < LOWER LIMIT.  TRY AGAIN.");
  }
  // Passed on unrounded; the selection rounds to the nearest tenth, so 5.96 cuts from 6.0 inches
  // up.
  t.q.dbhMin = t.lower;
  t.q.dbhMax = t.upper;
}

// Uses the same sign test as the selection, so a target printed as N/A is one the cut ignores, and
// a target of zero prints as 0.0.
std::string targetField(float v) { return v < 0.0f ? "  N/A    " : fmt::F(v, 8, 1); }

// Relies on the codes having passed readSpeciesList: an unknown code would give entry 0, which is
// no position in the table.
void speciesNames(RunContext& ctx, const std::vector<int>& codes) {
  for (int code : codes)
    ctx.out.write(ctx.LURSLT,
                  fmt::X(10) + fmt::A(ctx.species.SPNAME(speciesEntry(ctx.species, code)), 12));
}

// Reports the limits from the result, not from the request, so the lines show the rounded values
// the cuts were really chosen by.
void criticalValues(RunContext& ctx, const ThinningRequest& q, const ThinningResult& r) {
  const Unit u = ctx.LURSLT;
  const int year = ctx.stand.IYEAR;
  const bool byClass = q.diameterClass != 0;
  // The exact comparison works because 10000 comes through the rounding to a tenth unchanged. The
  // flag also serves the whole stand, where it means that no upper limit was set.
  const bool lastClass = r.upper == kNoUpperLimit;
  if (byClass) {
    ctx.out.write(
        u, "0========== Diameter class thin in year" + fmt::I(year, 5) + ".  Critical values are:");
    ctx.out.write(u, " ");
    ctx.out.write(u, " Diameter Class=" + fmt::I(q.diameterClass, 2) + " (" +
                         fmt::F(r.lower, 4, 1) + " - " +
                         (lastClass ? std::string(" +") : fmt::F(r.upper, 4, 1)) + " )");
  } else {
    ctx.out.write(u, "0========== Thin In Year " + fmt::I(year, 5) + ".  Critical values are:");
  }
  ctx.out.write(u, q.order == ThinOrder::FromAbove   ? " Thin from above with "
                   : q.order == ThinOrder::FromBelow ? " Thin from below with "
                                                     : " Thin using tree list order with ");
  if (!q.reserved.empty()) {
    ctx.out.write(u, "   reserved species ");
    speciesNames(ctx, q.reserved);
  } else if (!q.favored.empty()) {
    ctx.out.write(u, "   favored species (most to least favored):");
    speciesNames(ctx, q.favored);
  } else {
    ctx.out.write(u, "  No reserved or favored species.");
  }
  if (byClass) {
    ctx.out.write(u, "0========== BA, trees for cut are:  " + targetField(q.residualBA) +
                         targetField(q.residualTPA) + " ");
    return;
  }
  // The lower limit is compared after rounding, so a typed 0.04 becomes 0.0 and prints as NONE.
  ctx.out.write(u, "0========== BA, trees, DBH limits for cut are: " + targetField(q.residualBA) +
                       targetField(q.residualTPA) + " [" +
                       (r.lower == 0.0f ? std::string(" NONE") : fmt::F(r.lower, 4, 1)) + " ," +
                       (lastClass ? std::string(" NONE") : fmt::F(r.upper, 4, 1)) + " ] ");
  ctx.out.write(u, " ");
  ctx.out.write(u, " ");
}

void thin(RunContext& ctx, bool byClass) {
  StandState& s = ctx.stand;
  Thin t;
  ctx.both(byClass ? " ***  Management Action:  Thin by diameter class."
                   : " ***  Management Action:  Thin.");
  ctx.both(" ");
  // The class must be settled first, since the totals, the targets and the cut all depend on it.
  // Giving up here releases the slot, as no cut will follow.
  if (byClass && !chooseClass(ctx, t)) {
    releaseSlot(ctx);
    return;
  }
  ctx.out.screen("0Select One of the Following Options:");
  ctx.out.screen(" ");
  ctx.out.screen("    A:  Thin from above.");
  ctx.out.screen("    B:  Thin from below.");
  ctx.out.screen("    C:  Thin using tree list order.");
  ctx.out.screen(" ? ");
  const char method = CHOICE(ctx, "ABC");
  t.q.order = method == 'A'   ? ThinOrder::FromAbove
              : method == 'B' ? ThinOrder::FromBelow
                              : ThinOrder::TreeList;
  // The totals have to be ready before targets shows them. For a class they cover live records
  // between its unrounded limits, the same basis the selection starts from.
  if (byClass) {
    liveTotals(s, t.lower, t.upper, t.curBA, t.curTPA);
  } else {
    t.curBA = s.BATOT;
    t.curTPA = s.TPATOT;
  }
  speciesLists(ctx, t);
  targets(ctx, t);
  // The selection leaves the stand as it is, so the critical values can be written before
  // applyThinning changes any record.
  const ThinningResult r = thinningCuts(s, ctx.opts, t.q);
  criticalValues(ctx, t.q, r);
  applyThinning(ctx, t.q, r);
}

}  // namespace

void thinStand(RunContext& ctx) { thin(ctx, false); }

void thinDiameterClass(RunContext& ctx) { thin(ctx, true); }

}  // namespace varno
