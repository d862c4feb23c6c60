// Thinning actions B and C: the dialogue for the method, the reserved or favored species,
// the targets and the diameter limits, then the passes over the records in cutting order.
#include "manage/thinning.h"

#include <cmath>
#include <string>

#include "frame/dialogue.h"
#include "manage/cuts.h"
#include "platform/format.h"

namespace varno {

namespace {

constexpr float kNoUpper = 10000.0f;
constexpr int kMaxList = 6;

// The working values of one thinning.
struct Thin {
  bool byClass = false;                  // action C
  int klass = 0;                         // the diameter class of action C
  char method = 'A';                     // A from above, B from below, C tree-list order
  Arr<int, kMaxList> reserved, favored;  // species-table entries
  int nres = 0, nfavEntered = 0, nfav = 0;
  float targetBA = -1.0f, targetTPA = -1.0f;
  float lower = 0.0f, upper = kNoUpper;
  float curBA = 0.0f, curTPA = 0.0f;
};

// Species-table entry of a NATL code, 0 when the code is not in the table.
int speciesEntry(const SpeciesTable& sp, int code) {
  for (int k = 1; k <= sp.NSPEC; ++k)
    if (sp.ISPCOD(k) == code) return k;
  return 0;
}

// To the nearest tenth of an inch, halves away from zero. Rounded as a real so that a huge
// limit typed by the user cannot overflow an integer.
float nearestTenth(float x) { return std::round(x * 10.0f) / 10.0f; }

// Diameter class dialogue of action C; false when the run has no diameter classes.
bool chooseClass(RunContext& ctx, Thin& t) {
  const RunOptions& o = ctx.opts;
  if (o.IOPT(9) == 0) {
    ctx.out.screen("0ERROR!!  YOU CHOSE THE \"NO DIAMETER CLASS\" RUN OPTION.");
    ctx.out.screen(" THEREFORE YOU CANNOT THIN BY DIAMETER CLASS.");
    PAUSE(ctx, " Press <ENTER> to continue:");
    return false;
  }
  auto dclim = [&](int k) { return k == 0 ? 0.0f : o.DCLIM(k); };
  ctx.out.screen(" ");
  ctx.out.screen(" ");
  ctx.out.screen("  --------------------------");
  ctx.out.screen("  DIAMETER CLASS (IN INCHES)");
  ctx.out.screen("  --------------------------");
  for (int k = 1; k <= o.NCLASS - 1; ++k)
    ctx.out.screen("  " + fmt::I(k, 2) + ")  " + fmt::F(dclim(k - 1), 4, 1) + " - " +
                   fmt::F(dclim(k) - 0.1f, 4, 1));
  ctx.out.screen("  " + fmt::I(o.NCLASS, 2) + ")  " + fmt::F(dclim(o.NCLASS - 1), 4, 1) + " - +");
  int k = -1;
  ctx.out.screen("0Please enter class number ");
  INTIN(ctx, k);
  while (k < 1 || k > o.NCLASS) {
    ctx.out.screen(" PLEASE ENTER A NUMBER FROM 1 TO" + fmt::I(o.NCLASS, 2));
    k = -1;
    ctx.out.screen("0Please enter class number ");
    INTIN(ctx, k);
  }
  t.klass = k;
  t.lower = dclim(k - 1);
  t.upper = dclim(k);
  return true;
}

// One list of up to six species codes; entries go into list, the count into n.
void readSpeciesList(RunContext& ctx, const char* label, Arr<int, kMaxList>& list, int& n) {
  n = 0;
  while (n < kMaxList) {
    ctx.out.screen(std::string(" ") + label + " species #" + fmt::I(n + 1, 1) +
                   "  NATL species code: ");
    int code = -1;
    INTIN(ctx, code);
    if (code == -1) return;
    const int e = speciesEntry(ctx.species, code);
    if (e == 0) {
      ctx.out.screen(" VARNO DOES NOT RECOGNIZE THIS SPECIES CODE.  TRY AGAIN.");
      continue;
    }
    list(++n) = e;
  }
}

void speciesLists(RunContext& ctx, Thin& t) {
  CLRSCR(ctx);
  ctx.out.screen("1Type either reserved species (NATL code) or favored species, but NOT both:");
  ctx.out.screen(" ");
  ctx.out.screen(" ");
  ctx.out.screen(" Type up to 6 reserved NATL species codes, pressing <ENTER> after each entry.");
  ctx.out.screen(" Press <ENTER> again when finished:  ");
  readSpeciesList(ctx, "Reserved", t.reserved, t.nres);
  if (t.nres > 0) return;
  ctx.out.screen("0Favored species are to be entered in the order of most to least favored.");
  ctx.out.screen(" The most favored species will be the last to be considered for cut.");
  ctx.out.screen(" ");
  ctx.out.screen(" Type up to 6 favored NATL species codes, pressing <ENTER> after each entry.");
  ctx.out.screen(" Press <ENTER> again when finished:  ");
  readSpeciesList(ctx, "Favored", t.favored, t.nfavEntered);
  t.nfav = t.nfavEntered;
}

void readTarget(RunContext& ctx, const std::string& has, const std::string& ask, float& v) {
  ctx.out.screen(has);
  ctx.out.screen(" ");
  ctx.out.screen(ask);
  ctx.out.screen(" (or just press <ENTER> if not applicable):  ");
  v = -1.0f;
  REALIN(ctx, v);
}

void targets(RunContext& ctx, Thin& t) {
  CLRSCR(ctx);
  ctx.out.screen("1Thinning Criteria.");
  if (t.byClass) {
    ctx.out.screen(" (Any combination of basal area or number of trees/acre for thin)");
    ctx.out.screen(" ");
    ctx.out.screen(" ");
    readTarget(ctx, " This diameter class has" + fmt::F(t.curBA, 8, 1) + " sqft of basal area.",
               " Type basal area left in this diameter class after thin,", t.targetBA);
    readTarget(ctx, "0This diameter class has" + fmt::F(t.curTPA, 8, 1) + " trees/acre.",
               " Type trees/acre left in this diameter class after thin,", t.targetTPA);
    return;
  }
  ctx.out.screen(
      " (Any combination of basal area, number of trees/acre or diameter limit for thin)");
  ctx.out.screen(" ");
  ctx.out.screen(" ");
  readTarget(ctx, " The stand has" + fmt::F(t.curBA, 8, 1) + " sqft of basal area.",
             " Type basal area left in stand after thin,", t.targetBA);
  readTarget(ctx, "0The stand has" + fmt::F(t.curTPA, 8, 1) + " trees/acre.",
             " Type trees/acre left in stand after thin,", t.targetTPA);
  for (;;) {
    t.lower = 0.0f;
    t.upper = kNoUpper;
    ctx.out.screen("0Type lower diameter limit for cut (inclusive),");
    ctx.out.screen(" (or just press <ENTER> if no lower limit): ");
    REALIN(ctx, t.lower);
    ctx.out.screen("0Type upper diameter limit for cut (exclusive),");
    ctx.out.screen(" (or just press <ENTER> if no upper limit):  ");
    REALIN(ctx, t.upper);
    if (t.upper >= t.lower) return;
    ctx.out.screen(" ERROR:  UPPER LIMIT < LOWER LIMIT.  TRY AGAIN.");
  }
}

std::string targetField(float v) { return v < 0.0f ? "  N/A    " : fmt::F(v, 8, 1); }

void criticalValues(RunContext& ctx, const Thin& t) {
  const Unit u = ctx.LURSLT;
  const int year = ctx.stand.IYEAR;
  const bool lastClass = t.upper == kNoUpper;
  if (t.byClass) {
    ctx.out.write(
        u, "0========== Diameter class thin in year" + fmt::I(year, 5) + ".  Critical values are:");
    ctx.out.write(u, " ");
    ctx.out.write(u, " Diameter Class=" + fmt::I(t.klass, 2) + " (" + fmt::F(t.lower, 4, 1) +
                         " - " + (lastClass ? std::string(" +") : fmt::F(t.upper, 4, 1)) + " )");
  } else {
    ctx.out.write(u, "0========== Thin In Year " + fmt::I(year, 5) + ".  Critical values are:");
  }
  ctx.out.write(u, t.method == 'A'   ? " Thin from above with "
                   : t.method == 'B' ? " Thin from below with "
                                     : " Thin using tree list order with ");
  if (t.nres > 0) {
    ctx.out.write(u, "   reserved species ");
    for (int k = 1; k <= t.nres; ++k)
      ctx.out.write(u, fmt::X(10) + fmt::A(ctx.species.SPNAME(t.reserved(k)), 12));
  } else if (t.nfavEntered > 0) {
    ctx.out.write(u, "   favored species (most to least favored):");
    for (int k = 1; k <= t.nfavEntered; ++k)
      ctx.out.write(u, fmt::X(10) + fmt::A(ctx.species.SPNAME(t.favored(k)), 12));
  } else {
    ctx.out.write(u, "  No reserved or favored species.");
  }
  if (t.byClass) {
    ctx.out.write(u, "0========== BA, trees for cut are:  " + targetField(t.targetBA) +
                         targetField(t.targetTPA) + " ");
    return;
  }
  ctx.out.write(u, "0========== BA, trees, DBH limits for cut are: " + targetField(t.targetBA) +
                       targetField(t.targetTPA) + " [" +
                       (t.lower == 0.0f ? std::string(" NONE") : fmt::F(t.lower, 4, 1)) + " ," +
                       (lastClass ? std::string(" NONE") : fmt::F(t.upper, 4, 1)) + " ] ");
  ctx.out.write(u, " ");
  ctx.out.write(u, " ");
}

// True when the record's species is protected in this pass.
bool isProtected(const RunContext& ctx, const Thin& t, int ispp) {
  for (int k = 1; k <= t.nres; ++k)
    if (ctx.species.ISPCOD(t.reserved(k)) == ispp) return true;
  for (int k = 1; k <= t.nfav; ++k)
    if (ctx.species.ISPCOD(t.favored(k)) == ispp) return true;
  return false;
}

// The passes: cut in order until a target is within a tenth of the current value; each
// pass that ends without reaching it releases the least favored species still protected.
void cutPasses(RunContext& ctx, Thin& t) {
  StandState& s = ctx.stand;
  Arr<int, MAXTRS> idx;
  for (int i = 1; i <= s.NUMTRS; ++i) idx(i) = i;
  if (t.method == 'A') SORTIDX(s, idx, s.NUMTRS, SortOrder::Descending);
  if (t.method == 'B') SORTIDX(s, idx, s.NUMTRS, SortOrder::Ascending);
  const int nsave = s.NUMTRS;
  for (;;) {
    for (int j = 1; j <= nsave; ++j) {
      const int r = idx(j);
      GETREC(s, r);
      const TreeRecord& rec = s.REC;
      if (!isLive(rec.ISTAT)) continue;
      if ((t.targetBA >= 0.0f && t.targetBA + 0.1f >= t.curBA) ||
          (t.targetTPA >= 0.0f && t.targetTPA + 0.1f >= t.curTPA))
        return;
      if (rec.DIABH < t.lower || rec.DIABH >= t.upper) continue;
      if (isProtected(ctx, t, rec.ISPP)) continue;
      if (t.targetBA >= 0.0f) {
        if (t.curBA - t.targetBA + 0.1f < rec.BATREE) {
          const float c = (t.curBA - t.targetBA) / treeBasalArea(rec.DIABH);
          SPLITCUT(ctx, r, c, t.curTPA, t.curBA);
        } else {
          CUTREC(ctx, r, t.curTPA, t.curBA);
        }
      } else if (t.targetTPA >= 0.0f) {
        if (t.curTPA - t.targetTPA + 0.1f < rec.TREEFAC) {
          SPLITCUT(ctx, r, t.curTPA - t.targetTPA, t.curTPA, t.curBA);
        } else {
          CUTREC(ctx, r, t.curTPA, t.curBA);
        }
      } else {
        CUTREC(ctx, r, t.curTPA, t.curBA);
      }
    }
    if (t.nfav == 0) return;
    t.nfav -= 1;
  }
}

std::string historyLine(const Thin& t, int year) {
  const std::string ba = fmt::Iround(t.curBA, 3);
  const std::string yr = fmt::I(year, 4);
  if (!t.byClass) {
    const char* how = t.method == 'A'   ? " Thin, from above to "
                      : t.method == 'B' ? " Thin, from below to "
                                        : " Thin, by the tree list to ";
    return how + ba + " square feet of basal area in " + yr;
  }
  const char* how = t.method == 'A'   ? "from above, to "
                    : t.method == 'B' ? "from below, to "
                                      : "by the tree list, to ";
  std::string range = " Thin, diameter class " + fmt::F(t.lower, 4, 1);
  range += t.upper == kNoUpper ? std::string(" +, ") : "-" + fmt::F(t.upper, 4, 1) + " ";
  return range + how + ba + " sqft of BA in " + yr;
}

void thin(RunContext& ctx, bool byClass) {
  StandState& s = ctx.stand;
  Thin t;
  t.byClass = byClass;
  ctx.both(byClass ? " ***  Management Action:  Thin by diameter class."
                   : " ***  Management Action:  Thin.");
  ctx.both(" ");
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
  t.method = CHOICE(ctx, "ABC");
  if (byClass) {
    for (int i = 1; i <= s.NUMTRS; ++i) {
      const float d = s.trees.DIABH(i);
      if (isLive(s.trees.ISTAT(i)) && d >= t.lower && d < t.upper) {
        t.curBA += s.trees.BATREE(i);
        t.curTPA += s.trees.TREEFAC(i);
      }
    }
  } else {
    t.curBA = s.BATOT;
    t.curTPA = s.TPATOT;
  }
  speciesLists(ctx, t);
  targets(ctx, t);
  t.lower = nearestTenth(t.lower);
  t.upper = nearestTenth(t.upper);
  criticalValues(ctx, t);
  const float startBA = t.curBA, startTPA = t.curTPA;
  cutPasses(ctx, t);
  // The working totals took every cut; the stand totals take the same amounts so they stay
  // those of the tree list.
  s.BATOT -= startBA - t.curBA;
  s.TPATOT -= startTPA - t.curTPA;
  ctx.both(" Thinning is complete for year" + fmt::I(s.IYEAR, 5));
  completeSlot(ctx, historyLine(t, s.IYEAR));
}

}  // namespace

void thinStand(RunContext& ctx) { thin(ctx, false); }

void thinDiameterClass(RunContext& ctx) { thin(ctx, true); }

}  // namespace varno
