// Removal actions by rule: clearcut, a tree class, softwoods or hardwoods, a species, a
// diameter range, marked trees and row thinning, each asked, selected and carried out
// through the bookkeeping; and the uncut of all of the year's cuts.
#include "manage/removals.h"

#include <string>
#include <vector>

#include "frame/dialogue.h"
#include "manage/apply.h"
#include "manage/cuts.h"
#include "manage/selection.h"
#include "platform/format.h"

namespace varno {

namespace {

// The action's echo line and the empty line after it, on the screen and the printer.
std::vector<std::string> echoLines(const std::string& what) {
  return {" ***  Management Action:  " + what, " "};
}

// Writes the heading once, for the actions that do not repeat it. The actions that ask through
// askInt hand the same two lines over in their question instead, so that the heading comes back
// with each attempt.
void echo(RunContext& ctx, const std::string& what) {
  for (const std::string& rec : echoLines(what)) ctx.both(rec);
}

// Goes to the LURSLT unit alone, unlike the row thinning and the uncut, which report through
// ctx.both.
void result(RunContext& ctx, const std::string& rec) { ctx.out.write(ctx.LURSLT, rec); }

// Selects the removal's cuts, writes its result line and carries them out.
void removeBy(RunContext& ctx, const RemovalRequest& q, const std::string& resultLine) {
  // The selection has to come first, while the stand is unchanged. It works on a copy, so the
  // result line can be written between selecting and applying without any record having moved.
  const Cuts cuts = removalCuts(ctx.stand, q);
  result(ctx, resultLine);
  applyRemoval(ctx, q, cuts);
}

}  // namespace

// Does not go through removeBy because its result lines quote the trees and basal area of the
// cuts, which have to be summed between the selection and the writing.
void clearcut(RunContext& ctx) {
  const StandState& s = ctx.stand;
  echo(ctx, "Clearcut.");
  RemovalRequest q;
  q.what = Removal::Clearcut;
  const Cuts cuts = removalCuts(s, q);
  float trees = 0.0f, ba = 0.0f;
  cutTotals(cuts, trees, ba);
  // The result lines come from the selection; marking the records writes nothing.
  result(ctx, "0========== Clearcut in " + fmt::I(s.IYEAR, 5) + "  Cut values are:");
  result(ctx, " ========== " + fmt::F(trees, 8, 2) + " trees/acre and " + fmt::F(ba, 8, 2) +
                  " basal area cut.");
  // Applies the same list that was summed above, so the figures written and the records cut come
  // from one selection.
  applyRemoval(ctx, q, cuts);
}

// The accept rule lets through 20, 30 and 40 only, and the selection then compares ITREECL with
// that number exactly. The value for an empty answer, -1, fails the rule, so this action has no
// default class.
void removeTreeClass(RunContext& ctx) {
  StandState& s = ctx.stand;
  // The echo, shown again with every attempt, names the size class, as the users have
  // always seen it for this action.
  const int cls = askInt(ctx, {.echo = echoLines("Remove all of one size class."),
                               .prompt = {"0Enter tree class to be removed (20,30, OR 40):  "},
                               .accepts = [](int v) { return v == 20 || v == 30 || v == 40; },
                               .empty = -1,
                               .refusal = {"0VARNO ONLY ALLOWS A TREE CLASS OF 20, 30, OR 40."}});
  RemovalRequest q;
  q.what = Removal::TreeClass;
  q.treeClass = cls;
  removeBy(
      ctx, q,
      "0========== Remove all of tree class" + fmt::I(cls, 3) + " IN " + fmt::I(s.IYEAR, 5) + ".");
}

// Both options rest on the species code: the selection takes codes below 300 as softwoods and the
// rest as hardwoods. Code 299 therefore falls under A and 300 under B, and a live record belongs
// to exactly one of the two.
void removeSoftwoodsOrHardwoods(RunContext& ctx) {
  StandState& s = ctx.stand;
  ctx.out.screen("0Select One of the Following Options:");
  ctx.out.screen(" ");
  ctx.out.screen("    A: Remove all softwoods.");
  ctx.out.screen("    B: Remove all hardwoods.");
  ctx.out.screen(" ? ");
  RemovalRequest q;
  if (CHOICE(ctx, "AB") == 'A') {
    q.what = Removal::Softwoods;
    echo(ctx, "Remove all softwoods.");
    removeBy(ctx, q, "0========== Remove all softwoods in " + fmt::I(s.IYEAR, 5) + ".");
  } else {
    // Whatever CHOICE returns other than A lands here, so a third option would need its own test
    // as well as a longer answer string.
    q.what = Removal::Hardwoods;
    echo(ctx, "Remove all hardwoods.");
    removeBy(ctx, q, "0========== Remove all hardwoods IN " + fmt::I(s.IYEAR, 5) + ".");
  }
}

void removeSpecies(RunContext& ctx) {
  StandState& s = ctx.stand;
  echo(ctx, "Remove all of one species.");
  int code = 0, entry = 0;
  // Asks until the code is found in the species table. The loop has no other way out, so below it
  // entry is at least 1 and can index SPNAME.
  for (;;) {
    ctx.out.screen("0Type the NATL code of the species to be removed:  ");
    // Preset again so that a new attempt does not start from the code just refused.
    code = 0;
    INTIN(ctx, code);
    entry = speciesEntry(ctx.species, code);
    if (entry != 0) break;
    ctx.out.screen("0VARNO DOES NOT RECOGNIZE \"" + fmt::I(code, 3) + "\" AS A NATL SPECIES CODE.");
    PAUSE(ctx, " Press <ENTER> to continue:");
  }
  RemovalRequest q;
  q.what = Removal::Species;
  // The request takes the NATL code, which the selection compares with ISPP. The table position in
  // entry serves only to look up the name for the result line.
  q.species = code;
  removeBy(ctx, q,
           "0========== All " + fmt::A(ctx.species.SPNAME(entry), 12) + " removed in" +
               fmt::I(s.IYEAR, 5) + ".");
}

void removeSizeClass(RunContext& ctx) {
  StandState& s = ctx.stand;
  echo(ctx, "Remove all of one size class.");
  float lower = 0.0f, upper = 0.0f;
  for (;;) {
    // Both limits start again from 0 on each attempt, so nothing of a refused pair is carried
    // over.
    lower = 0.0f;
    upper = 0.0f;
    ctx.out.screen("0Enter the lower diameter limit:  ");
    REALIN(ctx, lower);
    ctx.out.screen(" Enter the upper diameter limit:  ");
    REALIN(ctx, upper);
    // Equal limits pass, but the range includes its lower end and excludes its upper one. From 6.0
    // to 10.0 a tree of 6.0 inches is cut and one of 10.0 stays; from 8.0 to 8.0 no tree
    // qualifies.
    if (lower <= upper) break;
    ctx.out.screen(" LOWER LIMIT CAN'T BE HIGHER THAN THE UPPER LIMIT.");
  }
  ctx.out.screen(" All trees greater than or equal to the lower diameter limit");
  ctx.out.screen(" and less than the upper limit will be removed regardless of");
  ctx.out.screen(" species.");
  ctx.out.screen(" ");
  RemovalRequest q;
  q.what = Removal::SizeClass;
  // The limits are used exactly as typed, whereas a thinning rounds its limits to a tenth of an
  // inch. The result line below shows them to one decimal.
  q.dbhMin = lower;
  q.dbhMax = upper;
  removeBy(ctx, q,
           "0========== All trees between " + fmt::F(lower, 5, 1) + " and " + fmt::F(upper, 5, 1) +
               " will be removed in " + fmt::I(s.IYEAR, 5) + ".");
}

void rowThin(RunContext& ctx) {
  StandState& s = ctx.stand;
  echo(ctx, "Row thin.");
  // Each partial cut adds a record to the tree list, so a full list leaves no room for even one.
  // Testing here spares the user the question, and removalCuts repeats the test for other callers.
  if (s.NUMTRS >= MAXTRS) {
    ctx.out.screen(" Tree list is full.  No row thinning may be done.");
    PAUSE(ctx, " Press <ENTER> to continue:");
    releaseSlot(ctx);
    return;
  }
  ctx.out.screen("0========== Row thinning.");
  ctx.out.screen(" Type row to thin: 3=every 3rd row, 4=every 4th row, etc or");
  ctx.out.screen(" type a number less than 1.0 to remove a proportion of the stand:  ");
  // Starts at 0 so that an answer that supplies no number falls into the no-cut branch below,
  // together with zero and negative entries.
  float r = 0.0f;
  REALIN(ctx, r);
  if (r <= 0.0f) {
    ctx.out.screen(" NO TREES WERE CUT.");
    releaseSlot(ctx);
    return;
  }
  RemovalRequest q;
  q.what = Removal::Rows;
  q.row = r;
  // Above 1 the answer is a row interval, otherwise a proportion. An answer of 4 takes 1/4 of each
  // record, so 20 trees per acre lose 5; an answer of 0.3 takes 6 of the same 20.
  const Cuts cuts = removalCuts(s, q);
  ctx.both("0========== Row thinning.");
  // Shows the proportion the selection uses: row 4 prints 25.0 and row 3 prints 33.3.
  ctx.both(" " + fmt::F(100.0f * rowProportion(r), 4, 1) +
           " percent of the stand will be cut regardless of species.");
  ctx.both(" ");
  ctx.both(" ");
  applyRemoval(ctx, q, cuts);
}

void uncutYear(RunContext& ctx) {
  StandState& s = ctx.stand;
  echo(ctx, "Uncut the entire stand.");
  float sum = 0.0f;
  // UNCUTREC reports whether it brought the record back, and only those records count. TREEFAC is
  // read after the call, so the sum uses the restored record.
  for (int i = 1; i <= s.NUMTRS; ++i)
    if (UNCUTREC(ctx, i)) sum += s.trees.TREEFAC(i);
  ctx.both("0========== Uncut.  The" + fmt::F(sum, 8, 1) + " trees cut in" + fmt::I(s.IYEAR, 5) +
           " were brought back to life.");
  // Runs after the whole list has been uncut, and also when nothing was brought back and the sum
  // is 0.0.
  withdrawYearHistory(ctx);
}

void removeMarked(RunContext& ctx) {
  StandState& s = ctx.stand;
  // An empty answer takes the default status code 6; 0 leaves without a cut.
  const int code = askInt(
      ctx,
      {.echo = echoLines("Remove marked trees."),
       .prompt = {" Warning!  Any trees removed cannot be uncut to a marked tree.",
                  "0Enter status code of marked trees to be removed (or enter 0 to exit",
                  " without removing any trees) [default status code = " + fmt::I(6, 2) + "] : "},
       .accepts = [](int v) { return v == 0 || (v >= 6 && v <= 9); },
       .empty = 6,
       .refusal = {"0VARNO ONLY ALLOWS A MARKED TREE STATUS CODE 6-9."}});
  // Zero is a valid answer that means leave, so it must be caught before the request is built. The
  // slot is closed with an empty text.
  if (code == 0) {
    completeSlot(ctx, "");
    return;
  }
  // The mark is the status code itself and is matched exactly, so 7 leaves trees marked 6 alone.
  // Cutting replaces the status with 2 and the mark is lost, which is what the prompt warns about.
  RemovalRequest q;
  q.what = Removal::Marked;
  q.mark = code;
  removeBy(ctx, q,
           "0========== Remove marked trees with status code " + fmt::I(code, 2) + " in " +
               fmt::I(s.IYEAR, 4) + ".");
}

}  // namespace varno
