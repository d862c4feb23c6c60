// Ingrowth: the item-by-item entry of sample trees with its checks, the correction screen,
// the completion of totals and crown ratios, the stand age change and the list of the trees
// added.
#include "manage/ingrowth.h"

#include <limits>

#include "frame/dialogue.h"
#include "growth/crown.h"
#include "platform/format.h"
#include "reports/stand_table.h"

namespace varno {

namespace {

// The group of a NATL code of the species table; 0 when the table does not know the code.
int knownGroup(const SpeciesTable& sp, int ispp) {
  // Bounded by both the table's own count and the array size. The first match wins if a code
  // appears twice.
  for (int k = 1; k <= sp.NSPEC && k <= MAXSPC; ++k)
    if (sp.ISPCOD(k) == ispp) return sp.ISPGRP(k);
  return 0;
}

// Statuses 4 and 5 fall in the gap and are refused, as are 0 and anything above 9.
bool acceptedStatus(int s) { return (s >= 1 && s <= 3) || (s >= 6 && s <= 9); }
bool acceptedClass(int c) { return c == 20 || c == 30 || c == 40; }

// Starts a record: every item not yet entered.
void clearItems(TreeRecord& r) {
  // The whole record is reset first so that nothing of the previous tree, such as its group,
  // survives in the shared buffer. The -1 values that follow lie outside the accepted ranges of
  // items B to F, so an item not yet entered cannot be taken for a real value.
  r = TreeRecord{};
  r.ISPP = -1;
  r.DIABH = -1.0f;
  r.CR = -1.0f;
  r.TREEFAC = -1.0f;
  r.ISTAT = -1;
  r.ITREECL = -1;
}

void showRecord(RunContext& ctx) {
  const TreeRecord& r = ctx.stand.REC;
  Output& out = ctx.out;
  CLRSCR(ctx);
  // NUMTRS already counts the tree being typed, although its record is still only in the buffer.
  out.screen("1ITEM               CURRENT VALUES FOR TREE #" + fmt::I(ctx.stand.NUMTRS, 3) + ":");
  out.screen(" ----               -----------------------------");
  out.screen(" ");
  out.screen("  A:   " + fmt::I(r.ISPP, 8) + "     NATL species code.");
  out.screen("  B:   " + fmt::F(r.DIABH, 8, 1) + "     Tree diameter.");
  out.screen("  C:   " + fmt::F(r.CR, 8, 1) + "     Crown ratio.");
  out.screen("  D:   " + fmt::F(r.TREEFAC, 8, 1) + "     Trees per acre.");
  out.screen("  E:   " + fmt::I(r.ISTAT, 8) + "     Tree status.");
  out.screen("  F:   " + fmt::I(r.ITREECL, 8) + "     Tree class.");
  out.screen(" ");
  out.screen(" ");
  out.screen(" Type letter of item to be changed or");
  out.screen(" Type  0  to accept these values or");
  out.screen(" Type  Z  when all trees have been entered:  ");
}

// The typed record made complete and stored at its position.
void storeRecord(StandState& s) {
  TreeRecord& r = s.REC;
  // NUMTRS must have been raised for this tree beforehand: it serves as both the sequence number
  // and the storage position.
  r.ISEQ = s.NUMTRS;
  // Year 0 keeps a tree entered with status 2 from counting as cut this year, since both the
  // yearly cut sums and UNCUTREC compare the year.
  r.IYRCUT = 0;
  // Derived from diameter and trees per acre, so it is computed only after the last correction to
  // either.
  r.BATREE = basalArea(r.DIABH, r.TREEFAC);
  r.CRC = 0.0f;
  r.CAI = 0.0f;
  PUTREC(s, s.NUMTRS);
}

// Totals over every live record, the newest basal area history entry with them.
void standTotals(StandState& s) {
  // The totals are recounted from zero instead of being added to, so repeated calls give the same
  // result. DBAR is the mean diameter weighted by trees per acre: live records of 100 trees at 6.0
  // and 50 at 12.0 give (600 + 600) / 150 = 8.0.
  float sumDiam = 0.0f;
  s.BATOT = 0.0f;
  s.TPATOT = 0.0f;
  s.DBAR = 0.0f;
  for (int i = 1; i <= s.NUMTRS; ++i) {
    if (!isLive(s.trees.ISTAT(i))) continue;
    s.BATOT += s.trees.BATREE(i);
    s.TPATOT += s.trees.TREEFAC(i);
    sumDiam += s.trees.DIABH(i) * s.trees.TREEFAC(i);
  }
  // With no live trees the mean stays 0 and the division is skipped.
  if (s.TPATOT > 0.0f) s.DBAR = sumDiam / s.TPATOT;
  // Overwrites the newest entry in place; the older entries are not shifted.
  s.BAHIST(1) = s.BATOT;
}

void printerBanner(RunContext& ctx) {
  Output& out = ctx.out;
  for (const std::string& rec :
       framedTitle("1", 25, "I N G R O W T H    F O R" + fmt::I(ctx.stand.IYEAR, 8)))
    out.printer(rec);
  out.printer(" ");
  out.printer(" ");
}

void changeAge(RunContext& ctx) {
  StandState& s = ctx.stand;
  Output& out = ctx.out;
  do {
    out.screen("0Current stand age in" + fmt::I(s.IYEAR, 5) + " =" + fmt::I(s.IAGE, 4));
    out.screen(" ");
    out.screen(" Enter new stand age in" + fmt::I(s.IYEAR, 5) + "  (0 <= AGE <= 200):  ");
    // The answer goes straight into the stand age, so after a refused 250 the next round shows 250
    // as the current age. The loop ends only once the age is within 0 to 200.
    INTIN(ctx, s.IAGE);
  } while (s.IAGE < 0 || s.IAGE > 200);
  ctx.both(" " + fmt::rep('=', 78));
  ctx.both(" Stand age has been changed to" + fmt::I(s.IAGE, 4) + " in" + fmt::I(s.IYEAR, 5));
  ctx.both(" " + fmt::rep('=', 78));
}

}  // namespace

// Serves both the first entry of a tree and its later corrections. Answers change only the record
// buffer; the tree list is untouched until storeRecord runs.
void INGITEM(RunContext& ctx, int n) {
  TreeRecord& r = ctx.stand.REC;
  // Diameter has a lower limit only, so infinity stands in as its upper one.
  const float none = std::numeric_limits<float>::infinity();
  // An empty answer keeps the item as it is, or as it was last typed when that was refused.
  switch (n) {
    case 2:
      r.DIABH = askReal(ctx, {.prompt = {"0(B) Enter tree diameter at 4.5 feet (>= 1\") :  "},
                              .lo = 1.0f,
                              .hi = none,
                              .empty = r.DIABH,
                              .emptyRepeats = true,
                              .refusal = {"0VARNO ALLOWS DBH >= 1."}});
      return;
    case 3:
      r.CR = askReal(ctx, {.prompt = {"0(C) Enter crown ratio (0.0 - 9.9, 0.0=not measured) :  "},
                           .lo = 0.0f,
                           .hi = 9.9f,
                           .empty = r.CR,
                           .emptyRepeats = true,
                           .refusal = {"0VARNO ALLOWS CROWN RATIO BETWEEN 0.0 AND 9.9."}});
      return;
    case 4:
      r.TREEFAC = askReal(ctx, {.prompt = {"0(D) Enter trees per acre (0.1 - 4000) :  "},
                                .lo = 0.1f,
                                .hi = 4000.0f,
                                .empty = r.TREEFAC,
                                .emptyRepeats = true,
                                .refusal = {"0VARNO ALLOWS TREES/ACRE BETWEEN 0.1 AND 4000."}});
      return;
    case 5:
      r.ISTAT =
          askInt(ctx, {.prompt = {"0(E) Enter tree status (1=live, 2=cut, 3=dead, 6-9=marked) :  "},
                       .accepts = acceptedStatus,
                       .empty = r.ISTAT,
                       .emptyRepeats = true,
                       .refusal = {"0VARNO ALLOWS TREE STATUS OF 1, 2, 3, OR 6-9."}});
      return;
    case 6:
      r.ITREECL = askInt(
          ctx, {.prompt = {"0(F) Enter tree class (20=acceptable,30=undesirable,40=cull):  "},
                .accepts = acceptedClass,
                .empty = r.ITREECL,
                .emptyRepeats = true,
                .refusal = {"0VARNO ALLOWS TREE CLASS OF 20, 30, OR 40."}});
      return;
    default:
      r.ISPP = askInt(ctx, {.prompt = {"0(A) Enter NATL code :  "},
                            .accepts = [&](int v) { return knownGroup(ctx.species, v) != 0; },
                            .empty = r.ISPP,
                            .emptyRepeats = true,
                            .refusal = {"0VARNO DOES NOT RECOGNIZE THIS AS A NATL SPECIES CODE."}});
      // The group follows from the code, so it is looked up again whenever the code is entered,
      // corrections included.
      r.ISG = knownGroup(ctx.species, r.ISPP);
      return;
  }
}

// Prints from the list itself, so the records must already be stored. When first is beyond NUMTRS,
// the heading and closing frame appear with no rows between them.
void INGLIST(RunContext& ctx, Unit unit, int first) {
  const StandState& s = ctx.stand;
  const TreeList& t = s.trees;
  Output& out = ctx.out;
  out.write(unit, " ");
  out.write(unit, " ");
  out.write(unit, " " + fmt::rep('*', 78));
  out.write(unit, " INGROWTH ADDED IN" + fmt::I(s.IYEAR, 5) + ":");
  out.write(unit, " ");
  out.write(unit, " SEQ   TARPO   NATL             CROWN            TREE   TREE");
  out.write(unit, " NUM   CODE    CODE      DBH    RATIO  TREES/AC  STATUS CLASS");
  // I4 ISEQ (its first column is the line control), I7, I8, F9.1, F8.1, F11.1, I6, I7.
  for (int i = first; i <= s.NUMTRS; ++i) {
    out.write(unit, fmt::I(t.ISEQ(i), 4) + fmt::I(t.ISG(i), 7) + fmt::I(t.ISPP(i), 8) +
                        fmt::F(t.DIABH(i), 9, 1) + fmt::F(t.CR(i), 8, 1) +
                        fmt::F(t.TREEFAC(i), 11, 1) + fmt::I(t.ISTAT(i), 6) +
                        fmt::I(t.ITREECL(i), 7));
  }
  out.write(unit, " " + fmt::rep('*', 78));
  for (int i = 0; i < 3; ++i) out.write(unit, " ");
}

int addIngrowth(RunContext& ctx, const std::vector<TreeRecord>& trees) {
  StandState& s = ctx.stand;
  // Taken before anything is appended, so it marks where the new records begin.
  const int first = s.NUMTRS + 1;
  int added = 0;
  for (const TreeRecord& t : trees) {
    // Stops at a full list and drops the remaining trees: with 3 places free and 5 trees given, 3
    // are stored and 3 is returned.
    if (s.NUMTRS >= MAXTRS) break;
    s.NUMTRS += 1;
    s.REC = t;
    // The group passed in is replaced by the table's. No item is checked here as the dialogue
    // does, and a tree with an unknown code is still stored, with group 0.
    s.REC.ISG = knownGroup(ctx.species, t.ISPP);
    storeRecord(s);
    ++added;
  }
  // Recounted once after the loop, so the totals already include the new trees when the crown
  // ratios are completed.
  standTotals(s);
  completeCrownRatios(ctx, first);
  return added;
}

void INGROW(RunContext& ctx) {
  StandState& s = ctx.stand;
  Output& out = ctx.out;
  // The crown ratio step and the listing both use this later to tell the new trees from the old
  // ones.
  const int first = s.NUMTRS + 1;

  for (bool more = true; more;) {
    if (s.NUMTRS >= MAXTRS) {
      out.screen("0The tree list is full with" + fmt::I(MAXTRS, 4) + " entries.");
      out.screen(" No more ingrowth can be added ");
      PAUSE(ctx, " Press <ENTER> to continue:");
      break;
    }
    // The place is claimed before typing starts, because the prompt, the correction screen and
    // storeRecord all take the tree's number from NUMTRS. The full-list test above therefore has
    // to come first.
    s.NUMTRS += 1;
    clearItems(s.REC);
    CLRSCR(ctx);
    out.screen("1Type values for sample tree #" + fmt::I(s.NUMTRS, 3) + ":");
    out.screen(" ");
    for (int n = 1; n <= 6; ++n) INGITEM(ctx, n);
    for (;;) {
      showRecord(ctx);
      const char ch = CHOICE(ctx, "ABCDEF0Z");
      if (ch >= 'A' && ch <= 'F') {
        // Maps the letter to its item number: 'C' gives 2 + 1 = 3, the crown ratio.
        INGITEM(ctx, ch - 'A' + 1);
        continue;
      }
      // Reached by both 0 and Z, so Z also keeps the tree on the screen; it only stops another
      // from being started.
      storeRecord(s);
      more = ch == '0';
      break;
    }
  }

  standTotals(s);
  completeCrownRatios(ctx, first);  // for the stand as it now is
  // Comes before the age question so that the banner precedes the age change lines, which also go
  // to the printer.
  if (ctx.printing()) printerBanner(ctx);

  CLRSCR(ctx);
  out.screen("1Do you want to change the stand age? (Y/N) ");
  if (CHOICE(ctx, "YN") == 'Y') changeAge(ctx);
  out.screen("0Do you want to see a list of the trees you added? (Y/N) ");
  if (CHOICE(ctx, "YN") == 'Y') {
    INGLIST(ctx, Unit::Screen, first);
    // The printed copy depends on the same answer: without a list on the screen, none is printed.
    if (ctx.printing()) INGLIST(ctx, Unit::Printer, first);
  }
  out.screen(" ");
  out.screen(" ");
  out.screen(" Do you want to see a report? (Y/N) ");
  if (CHOICE(ctx, "YN") == 'Y') STNDTAB(ctx, "AFTER INGROWTH           ");
}

}  // namespace varno
