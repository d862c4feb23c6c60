// The tree-by-tree walk that cuts and uncuts records (action H) and the tree list display
// (action L), which share the tree-list row.
#include <string>

#include "frame/dialogue.h"
#include "manage/cuts.h"
#include "manage/removals.h"
#include "platform/format.h"

namespace varno {

namespace {

void echo(RunContext& ctx, const std::string& what) {
  ctx.both(" ***  Management Action:  " + what);
  ctx.both(" ");
}

// The 37 blanks place TREE, TREE, CROWN and YEAR above STAT, CLAS, RATIO and CUT of the second
// line. A change of a column width in treeRow has to be carried into both heads.
const std::string kHead1 = " SEQ  NATL   SPECIES" + std::string(37, ' ') + "TREE TREE CROWN  YEAR";
const std::string kHead2 =
    " NUM  CODE   GRP NAME        DBH    CAI  TREES/AC  BA/AC STAT CLAS RATIO  CUT";

// I4, I6, 3X, A12, F7.1, F7.2, F9.1, F8.1, I4, I5, F6.1, I7 of record i.
std::string treeRow(const RunContext& ctx, int i) {
  const TreeList& t = ctx.stand.trees;
  const int g = t.ISG(i);
  // A group number outside 1 to NGRP gives a blank name instead of an index outside the group
  // table; the field keeps its 12 columns.
  const std::string name = g >= 1 && g <= NGRP ? ctx.species.GRPNAM(g) : "";
  return fmt::I(t.ISEQ(i), 4) + fmt::I(t.ISPP(i), 6) + fmt::X(3) + fmt::A(name, 12) +
         fmt::F(t.DIABH(i), 7, 1) + fmt::F(t.CAI(i), 7, 2) + fmt::F(t.TREEFAC(i), 9, 1) +
         fmt::F(t.BATREE(i), 8, 1) + fmt::I(t.ISTAT(i), 4) + fmt::I(t.ITREECL(i), 5) +
         fmt::F(t.CR(i), 6, 1) + fmt::I(t.IYRCUT(i), 7);
}

void showTree(RunContext& ctx, int r) {
  const StandState& s = ctx.stand;
  ctx.out.screen(" ");
  ctx.out.screen(" ");
  // Read afresh each time a tree is shown, so the user sees what the cuts and uncuts so far have
  // left.
  ctx.out.screen(" STAND BASAL AREA=" + fmt::F(s.BATOT, 8, 1) +
                 "  TREES/AC=" + fmt::F(s.TPATOT, 6, 1));
  ctx.out.screen(" ");
  ctx.out.screen(kHead1);
  ctx.out.screen(kHead2);
  ctx.out.screen(treeRow(ctx, r));
  ctx.out.screen(" ");
  ctx.out.screen(" Type: \"<ENTER>\" leave tree as is, C)ut, U)ncut, S)kip the rest: ");
}

// One record of the walk: shown and asked until the answer settles it. False on S.
bool walkOne(RunContext& ctx, int r) {
  // Refused answers go back to the top and show the same tree again. Enter, a cut or a successful
  // uncut moves on to the next one.
  StandState& s = ctx.stand;
  for (;;) {
    showTree(ctx, r);
    const char ch = CHOICE(ctx, "CUS ");
    if (ch == ' ') return true;
    if (ch == 'S') return false;
    if (ch == 'C') {
      // Loads the record into s.REC, from which both the status test and the tree count in the
      // prompt below are read.
      GETREC(s, r);
      if (!isLive(s.REC.ISTAT)) {
        PAUSE(ctx, " This Tree Is Already Cut.  Press <ENTER>:");
        continue;
      }
      ctx.out.screen("0Type number of trees/acre to be cut,");
      ctx.out.screen(" (just \"<ENTER>\" cuts all" + fmt::F(s.REC.TREEFAC, 8, 1) +
                     " trees/acre):  ");
      // Stays negative when no number is given, which means the whole record. With 12.0 trees per
      // acre in the record, typing 5.0 goes to SPLITCUT for a partial cut.
      float c = -1.0f;
      REALIN(ctx, c);
      if (c < 0.0f) {
        // The stand's own totals are passed in to be debited, so they follow the walk tree by
        // tree.
        CUTREC(ctx, r, s.TPATOT, s.BATOT);
      } else {
        SPLITCUT(ctx, r, c, s.TPATOT, s.BATOT);
      }
      return true;
    }
    // U
    if (s.trees.ISTAT(r) != 2) {
      ctx.out.screen(" This tree is not cut so it cannot be uncut.");
      PAUSE(ctx, " Press <ENTER> to continue:");
      continue;
    }
    // The status test above has shown that the tree is cut, so a refusal here concerns the year of
    // the cut. The two cases get separate messages.
    if (!UNCUTREC(ctx, r)) {
      ctx.out.screen(" This tree was not cut this year so it cannot be uncut.");
      // Written as a record with its blank control character, so the whole prompt shows.
      PAUSE(ctx, " Press <ENTER> to continue: ");
      continue;
    }
    ctx.both("0Tree#" + fmt::I(s.trees.ISEQ(r), 3) + " with " + fmt::F(s.trees.TREEFAC(r), 6, 1) +
             " trees/ac was uncut.");
    if (!ctx.printing()) PAUSE(ctx, " Press <ENTER> to continue:");
    return true;
  }
}

}  // namespace

void cutTreeByTree(RunContext& ctx) {
  StandState& s = ctx.stand;
  echo(ctx, "Cut/uncut individual trees.");
  Arr<int, MAXTRS> idx;
  for (int i = 1; i <= s.NUMTRS; ++i) idx(i) = i;
  // Sorts the positions and not the records. The records stay where they are, so the positions in
  // idx remain valid while splits append new ones at the end.
  SORTIDX(s, idx, s.NUMTRS, SortOrder::Ascending);
  // Records appended by splits during the walk are not offered.
  const int nsave = s.NUMTRS;
  if (ctx.printing())
    ctx.out.printer("0========== Individual tree removal in" + fmt::I(s.IYEAR, 5));
  CLRSCR(ctx);
  ctx.out.screen("1Each tree in the tree list will be displayed in order");
  ctx.out.screen(" of increasing diameter to allow you to decide if it should be cut.");
  ctx.out.screen(" ");
  ctx.out.screen(" Press:  <ENTER> to leave the tree as it is.");
  ctx.out.screen("       C <ENTER> to cut the tree.");
  ctx.out.screen("       U <ENTER> to uncut the tree.");
  ctx.out.screen("       S <ENTER> to skip the rest of the tree list.");
  ctx.out.screen(" ");
  ctx.out.screen(" Remember to note tree status (STAT):  (1=alive, 2=cut tree)");
  ctx.out.screen(" ");
  for (int j = 1; j <= nsave; ++j) {
    const int r = idx(j);
    const int yr = s.trees.IYRCUT(r);
    // Passes over trees cut in another year and those with status 3. In 2030 a tree cut in 2025 is
    // skipped, while one cut in 2030 is offered so that it can be uncut.
    if ((yr != 0 && yr != s.IYEAR) || s.trees.ISTAT(r) == 3) continue;
    if (!walkOne(ctx, r)) break;
  }
  // Reached after S as well as at the end of the list, and also when no tree was changed.
  completeSlot(ctx, " Thin by individual tree in " + fmt::I(s.IYEAR, 4));
}

// Lists every record in stored order, cut ones included, and not by diameter as the walk does.
void listTreeList(RunContext& ctx) {
  const StandState& s = ctx.stand;
  echo(ctx, "List the tree list.");
  ctx.both(kHead1);
  ctx.both(kHead2);
  for (int i = 1; i <= s.NUMTRS; ++i) {
    ctx.both(treeRow(ctx, i));
    // Pauses after every 15 rows unless the list ends there: 30 records pause once, 31 pause
    // twice.
    if (i % 15 == 0 && i != s.NUMTRS) PAUSE(ctx, " Press <ENTER> for more");
  }
}

}  // namespace varno
