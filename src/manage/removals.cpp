// Removal actions by rule: clearcut, a tree class, softwoods or hardwoods, a species, a
// diameter range, marked trees and row thinning; and the uncut of all of the year's cuts.
#include "manage/removals.h"

#include <string>

#include "frame/dialogue.h"
#include "manage/cuts.h"
#include "platform/format.h"

namespace varno {

namespace {

// The action's echo line and the empty line after it, on the screen and the printer.
void echo(RunContext& ctx, const std::string& what) {
  ctx.both(" ***  Management Action:  " + what);
  ctx.both(" ");
}

void result(RunContext& ctx, const std::string& rec) { ctx.out.write(ctx.LURSLT, rec); }

// Cuts every live record that pick accepts, debiting the stand totals.
template <class Pick>
void cutWhere(RunContext& ctx, Pick pick) {
  StandState& s = ctx.stand;
  for (int i = 1; i <= s.NUMTRS; ++i) {
    GETREC(s, i);
    if (isLive(s.REC.ISTAT) && pick(s.REC)) CUTREC(ctx, i, s.TPATOT, s.BATOT);
  }
}

int speciesEntry(const SpeciesTable& sp, int code) {
  for (int k = 1; k <= sp.NSPEC; ++k)
    if (sp.ISPCOD(k) == code) return k;
  return 0;
}

}  // namespace

void clearcut(RunContext& ctx) {
  StandState& s = ctx.stand;
  echo(ctx, "Clearcut.");
  // A clearcut always counts as a cut: the menu offers it only when live trees exist.
  s.NOCUT = false;
  float trees = 0.0f, ba = 0.0f;
  for (int i = 1; i <= s.NUMTRS; ++i) {
    GETREC(s, i);
    if (!isLive(s.REC.ISTAT)) continue;
    s.REC.ISTAT = 2;
    s.REC.IYRCUT = s.IYEAR;
    trees += s.REC.TREEFAC;
    ba += s.REC.BATREE;
    PUTREC(s, i);
  }
  // No cut lines; the stand totals follow the tree list.
  s.TPATOT -= trees;
  s.BATOT -= ba;
  result(ctx, "0========== Clearcut in " + fmt::I(s.IYEAR, 5) + "  Cut values are:");
  result(ctx, " ========== " + fmt::F(trees, 8, 2) + " trees/acre and " + fmt::F(ba, 8, 2) +
                  " basal area cut.");
  completeSlot(ctx, " Clearcut in" + fmt::I(s.IYEAR, 5));
}

void removeTreeClass(RunContext& ctx) {
  StandState& s = ctx.stand;
  int cls = -1;
  for (;;) {
    // The echo names the size class, as the users have always seen it for this action.
    echo(ctx, "Remove all of one size class.");
    ctx.out.screen("0Enter tree class to be removed (20,30, OR 40):  ");
    cls = -1;
    INTIN(ctx, cls);
    if (cls == 20 || cls == 30 || cls == 40) break;
    ctx.out.screen("0VARNO ONLY ALLOWS A TREE CLASS OF 20, 30, OR 40.");
  }
  result(ctx, "0========== Remove all of tree class" + fmt::I(cls, 3) + " IN " +
                  fmt::I(s.IYEAR, 5) + ".");
  cutWhere(ctx, [cls](const TreeRecord& r) { return r.ITREECL == cls; });
  completeSlot(ctx, " Remove all of tree class " + fmt::I(cls, 2) + " in " + fmt::I(s.IYEAR, 4));
}

void removeSoftwoodsOrHardwoods(RunContext& ctx) {
  StandState& s = ctx.stand;
  ctx.out.screen("0Select One of the Following Options:");
  ctx.out.screen(" ");
  ctx.out.screen("    A: Remove all softwoods.");
  ctx.out.screen("    B: Remove all hardwoods.");
  ctx.out.screen(" ? ");
  const bool soft = CHOICE(ctx, "AB") == 'A';
  if (soft) {
    echo(ctx, "Remove all softwoods.");
    result(ctx, "0========== Remove all softwoods in " + fmt::I(s.IYEAR, 5) + ".");
    cutWhere(ctx, [](const TreeRecord& r) { return r.ISPP < 300; });
    completeSlot(ctx, " Remove all softwoods in " + fmt::I(s.IYEAR, 4));
  } else {
    echo(ctx, "Remove all hardwoods.");
    result(ctx, "0========== Remove all hardwoods IN " + fmt::I(s.IYEAR, 5) + ".");
    cutWhere(ctx, [](const TreeRecord& r) { return r.ISPP >= 300; });
    completeSlot(ctx, " Remove all hardwoods in " + fmt::I(s.IYEAR, 4));
  }
}

void removeSpecies(RunContext& ctx) {
  StandState& s = ctx.stand;
  echo(ctx, "Remove all of one species.");
  int code = 0, entry = 0;
  for (;;) {
    ctx.out.screen("0Type the NATL code of the species to be removed:  ");
    code = 0;
    INTIN(ctx, code);
    entry = speciesEntry(ctx.species, code);
    if (entry != 0) break;
    ctx.out.screen("0VARNO DOES NOT RECOGNIZE \"" + fmt::I(code, 3) + "\" AS A NATL SPECIES CODE.");
    PAUSE(ctx, " Press <ENTER> to continue:");
  }
  const std::string name = fmt::A(ctx.species.SPNAME(entry), 12);
  result(ctx, "0========== All " + name + " removed in" + fmt::I(s.IYEAR, 5) + ".");
  cutWhere(ctx, [code](const TreeRecord& r) { return r.ISPP == code; });
  completeSlot(ctx, " Remove all " + name + " in " + fmt::I(s.IYEAR, 4));
}

void removeSizeClass(RunContext& ctx) {
  StandState& s = ctx.stand;
  echo(ctx, "Remove all of one size class.");
  float lower = 0.0f, upper = 0.0f;
  for (;;) {
    lower = 0.0f;
    upper = 0.0f;
    ctx.out.screen("0Enter the lower diameter limit:  ");
    REALIN(ctx, lower);
    ctx.out.screen(" Enter the upper diameter limit:  ");
    REALIN(ctx, upper);
    if (lower <= upper) break;
    ctx.out.screen(" LOWER LIMIT CAN'T BE HIGHER THAN THE UPPER LIMIT.");
  }
  ctx.out.screen(" All trees greater than or equal to the lower diameter limit");
  ctx.out.screen(" and less than the upper limit will be removed regardless of");
  ctx.out.screen(" species.");
  ctx.out.screen(" ");
  result(ctx, "0========== All trees between " + fmt::F(lower, 5, 1) + " and " +
                  fmt::F(upper, 5, 1) + " will be removed in " + fmt::I(s.IYEAR, 5) + ".");
  cutWhere(ctx,
           [lower, upper](const TreeRecord& r) { return lower <= r.DIABH && r.DIABH < upper; });
  completeSlot(ctx, " Remove all trees between " + fmt::F(lower, 4, 1) + " and " +
                        fmt::F(upper, 4, 1) + " in " + fmt::I(s.IYEAR, 4));
}

void rowThin(RunContext& ctx) {
  StandState& s = ctx.stand;
  echo(ctx, "Row thin.");
  if (s.NUMTRS >= MAXTRS) {
    ctx.out.screen(" Tree list is full.  No row thinning may be done.");
    PAUSE(ctx, " Press <ENTER> to continue:");
    releaseSlot(ctx);
    return;
  }
  ctx.out.screen("0========== Row thinning.");
  ctx.out.screen(" Type row to thin: 3=every 3rd row, 4=every 4th row, etc or");
  ctx.out.screen(" type a number less than 1.0 to remove a proportion of the stand:  ");
  float r = 0.0f;
  REALIN(ctx, r);
  if (r <= 0.0f) {
    ctx.out.screen(" NO TREES WERE CUT.");
    releaseSlot(ctx);
    return;
  }
  const float p = r > 1.0f ? 1.0f / r : r;
  const std::string percent = fmt::F(100.0f * p, 4, 1);
  ctx.both("0========== Row thinning.");
  ctx.both(" " + percent + " percent of the stand will be cut regardless of species.");
  ctx.both(" ");
  ctx.both(" ");
  const int nsave = s.NUMTRS;
  for (int j = 1; j <= nsave && s.NUMTRS < MAXTRS; ++j) {
    GETREC(s, j);
    if (isLive(s.REC.ISTAT)) SPLITCUT(ctx, j, p * s.REC.TREEFAC, s.TPATOT, s.BATOT);
  }
  completeSlot(ctx, " Remove " + percent + " percent of the stand in " + fmt::I(s.IYEAR, 4));
}

void uncutYear(RunContext& ctx) {
  StandState& s = ctx.stand;
  echo(ctx, "Uncut the entire stand.");
  float sum = 0.0f;
  for (int i = 1; i <= s.NUMTRS; ++i)
    if (UNCUTREC(ctx, i)) sum += s.trees.TREEFAC(i);
  ctx.both("0========== Uncut.  The" + fmt::F(sum, 8, 1) + " trees cut in" + fmt::I(s.IYEAR, 5) +
           " were brought back to life.");
  withdrawYearHistory(ctx);
}

void removeMarked(RunContext& ctx) {
  StandState& s = ctx.stand;
  int code = 6;
  for (;;) {
    echo(ctx, "Remove marked trees.");
    ctx.out.screen(" Warning!  Any trees removed cannot be uncut to a marked tree.");
    ctx.out.screen("0Enter status code of marked trees to be removed (or enter 0 to exit");
    ctx.out.screen(" without removing any trees) [default status code = " + fmt::I(6, 2) + "] : ");
    code = 6;
    INTIN(ctx, code);
    if (code == 0) {
      completeSlot(ctx, "");
      return;
    }
    if (code >= 6 && code <= 9) break;
    ctx.out.screen("0VARNO ONLY ALLOWS A MARKED TREE STATUS CODE 6-9.");
  }
  result(ctx, "0========== Remove marked trees with status code " + fmt::I(code, 2) + " in " +
                  fmt::I(s.IYEAR, 4) + ".");
  cutWhere(ctx, [code](const TreeRecord& r) { return r.ISTAT == code; });
  completeSlot(ctx, " Remove marked trees with status code " + fmt::I(code, 2) + " in " +
                        fmt::I(s.IYEAR, 4));
}

}  // namespace varno
