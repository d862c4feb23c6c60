// The diary editor: the listing, the choice of an entry and the questions of one entry.
#include "econ/diary.h"

#include <limits>

#include "econ/input_report.h"
#include "frame/dialogue.h"
#include "platform/format.h"

namespace varno {

namespace {

// A record written after an empty line.
void afterEmptyLine(RunContext& ctx, const std::string& rec) {
  ctx.out.screen(" ");
  ctx.out.screen(rec);
}

void mustEditMessage(RunContext& ctx) {
  ctx.out.screen(" ");
  ctx.out.screen(" You MUST edit the periodic activity with more than one");
  ctx.out.screen(" occurrence in the same year before returning to the economics menu");
  ctx.out.screen(" ");
  PAUSE(ctx, " Press <ENTER> to continue:");
}

// The occurrences of a single or periodic entry, then their sort by slot.
void occurrenceInput(RunContext& ctx, int j, float F) {
  EconState& e = ctx.econ;
  const int last = lastEntryYear(e);
  if (e.NOCC(j) > 1) ctx.out.screen("  Multiple occurrences in the same year are NOT allowed");
  for (int m = 1; m <= e.NOCC(j); ++m) {
    ctx.out.screen(" ");
    const int year =
        askInt(ctx, {.prompt = {"  Enter year of occurrence (>= " + fmt::I(e.BASEYR, 4) +
                                " and <= " + fmt::I(last, 4) + "): "},
                     .lo = e.BASEYR,
                     .hi = last,
                     .empty = 0,
                     .refusal = {" VARNO ACCEPTS A NUMBER BETWEEN " + fmt::I(e.BASEYR, 4) +
                                 " AND " + fmt::I(last, 4)}});
    const int t = year - e.BASEYR + 1;
    e.OCCIDX(j, m) = t;
    e.OCCYR(j, m) = year;
    ctx.out.screen(" ");
    const float c = askReal(ctx, {.prompt = {"  Enter cash flow in base year dollars ( >= 0 ) : "},
                                  .lo = 0.0f,
                                  .hi = 99999.99f,
                                  .empty = 0.0f,
                                  .refusal = {" ", " VARNO ACCEPTS VALUES >= 0 AND <= 99999.99 "}});
    // A second occurrence in the same year writes over the first one's flow.
    e.CFBASE(j, t) = c;
    e.CFINFL(j, t) = inflatedFlow(c, F, t);
  }
  // Selection sort by slot; the flows stay in their slots.
  for (int m1 = 1; m1 <= e.NOCC(j) - 1; ++m1) {
    int mn = m1;
    for (int m2 = m1 + 1; m2 <= e.NOCC(j); ++m2) {
      if (e.OCCIDX(j, m2) < e.OCCIDX(j, mn)) {
        mn = m2;
      } else if (e.OCCIDX(j, m2) == e.OCCIDX(j, mn)) {
        e.DUPFLG = true;
      }
    }
    std::swap(e.OCCIDX(j, m1), e.OCCIDX(j, mn));
    std::swap(e.OCCYR(j, m1), e.OCCYR(j, mn));
  }
}

// The years and the flow of an annual entry.
void annualInput(RunContext& ctx, int j, float F) {
  EconState& e = ctx.econ;
  const int last = lastEntryYear(e);
  e.FRSTIX(j) = 0;
  e.LASTIX(j) = 0;
  ctx.out.screen(" ");
  e.YEAR1(j) = askInt(ctx, {.prompt = {"  Enter the year the activity first occurs (>= " +
                                       fmt::I(e.BASEYR, 4) + " and < " + fmt::I(last, 4) + "): "},
                            .lo = e.BASEYR,
                            .hi = last - 1,
                            .empty = 0,
                            .refusal = {" VARNO ACCEPTS A YEAR BETWEEN " + fmt::I(e.BASEYR, 4) +
                                        " AND " + fmt::I(last - 1, 4)}});
  e.FRSTIX(j) = e.YEAR1(j) - e.BASEYR + 1;
  ctx.out.screen(" ");
  e.YEAR2(j) =
      askInt(ctx, {.prompt = {"  Enter the year the activity last occurs (> " +
                              fmt::I(e.YEAR1(j), 4) + " and <= " + fmt::I(last, 4) + "): "},
                   .lo = e.YEAR1(j),
                   .hi = last,
                   .loOpen = true,
                   .empty = 0,
                   .refusal = {" VARNO ACCEPTS A YEAR BETWEEN " + fmt::I(e.YEAR1(j), 4) + " AND " +
                               fmt::I(last, 4)}});
  e.LASTIX(j) = e.YEAR2(j) - e.BASEYR + 1;
  ctx.out.screen(" ");
  const float c = askReal(ctx, {.prompt = {"  Enter cash flow in base year dollars ( >= 0 ): "},
                                .lo = 0.0f,
                                .hi = std::numeric_limits<float>::infinity(),
                                .empty = 0.0f,
                                .refusal = {" ", " VARNO ACCEPTS A VALUE GREATER THAN ZERO "}});
  for (int t = e.FRSTIX(j); t <= e.LASTIX(j); ++t) {
    e.CFBASE(j, t) = c;
    e.CFINFL(j, t) = inflatedFlow(c, F, t);
  }
}

// Name, rate, type of occurrence and the occurrences of entry j.
void fieldInput(RunContext& ctx, int j) {
  EconState& e = ctx.econ;
  ctx.out.screen(" ");
  ctx.out.screen("  Enter descriptive name up to 12 characters in length: ");
  e.ACTNAM(j) = padded(ctx.kbd.readLine(), 15);

  e.ACTINF(j) = askReal(
      ctx, {.prompt = {" ", "  Enter the additional interest rate (0-100%) above or below the ",
                       "  general inflation rate.  Enter 0 for no difference, ",
                       "  use a <-> sign for negative values: "},
            .lo = -100.0f,
            .hi = 100.0f,
            .empty = -101.0f,
            .refusal = {" ", " VARNO ACCEPTS A PERCENT BETWEEN 0 AND 100 "}});

  for (;;) {
    ctx.out.screen(" ");
    ctx.out.screen("  Type Of Occurrence ");
    ctx.out.screen("     1. Single ");
    ctx.out.screen("     2. Annual ");
    ctx.out.screen("     3. Periodic ");
    ctx.out.screen("  Enter type of occurrence: ");
    int k = -1;
    INTIN(ctx, k);
    if ((k == 2 || k == 3) && lastEntryYear(e) <= e.BASEYR) {
      // With a single year open to entries no first-and-last year or second occurrence
      // could be accepted, and the questions would never let the user go.
      afterEmptyLine(ctx,
                     " THE ANALYSIS HAS ONLY ONE YEAR:  VARNO ACCEPTS ONLY A SINGLE OCCURRENCE.");
      continue;
    }
    if (k == 1) {
      e.NOCC(j) = 1;
    } else if (k == 2) {
      e.NOCC(j) = 0;
    } else if (k == 3) {
      const int most = std::min(e.NYRS, MAXOCC);
      ctx.out.screen(" ");
      e.NOCC(j) = askInt(
          ctx, {.prompt = {"  Enter the number of times the activity occurs (2 to " +
                           fmt::I(most, 2) + "): "},
                .lo = 2,
                .hi = most,
                .empty = -1,
                .refusal = {" ", "  VARNO ACCEPTS A NUMBER BETWEEN 2 AND " + fmt::I(most, 2)}});
    } else {
      afterEmptyLine(ctx, " VARNO ACCEPTS A 1, 2 OR 3 ");
      continue;
    }
    break;
  }

  const float F = inflationFactor(e, e.ACTINF(j));
  if (e.NOCC(j) >= 1) {
    occurrenceInput(ctx, j, F);
  } else {
    annualInput(ctx, j, F);
  }
}

}  // namespace

void DIARYED(RunContext& ctx) {
  EconState& e = ctx.econ;
  bool clear = true;
  for (;;) {
    if (clear) CLRSCR(ctx);
    clear = true;
    ECNRPT(ctx, Unit::Screen);
    if (e.NACT >= 1) {
      ctx.out.screen("0 Type the number of the activity to be edited and press <ENTER> or");
    } else {
      ctx.out.screen(" ");
    }
    ctx.out.screen("  Type " + fmt::I(e.NACT + 1, 2) +
                   " and press <ENTER> to add a new activity, or");
    ctx.out.screen("  Type  0 and press <ENTER> to return to the Economics Menu: ");
    int n = -1;
    INTIN(ctx, n);

    if (n == 0) {
      if (e.DUPFLG) {
        mustEditMessage(ctx);
        continue;
      }
      if (ctx.printing()) ECNRPT(ctx, Unit::Printer);
      return;
    }
    if (n < 0 || n > e.NACT + 1) {
      afterEmptyLine(ctx, " VARNO ACCEPTS A NUMBER BETWEEN 0 AND " + fmt::I(e.NACT + 1, 2));
      clear = false;
      continue;
    }
    if (n == e.NACT + 1 && e.NACT >= MAXACT) {
      // The diary's tables hold 30 entries; a 31st has nowhere to go.
      afterEmptyLine(ctx, " THE DIARY IS FULL:  VARNO KEEPS AT MOST 30 ACTIVITIES.");
      ctx.out.screen(" To change the activities, edit an entry already in the diary.");
      // The listing that follows is longer than the screen; without a pause the refusal
      // scrolls away unread.
      PAUSE(ctx, " Press <ENTER> to continue:");
      continue;
    }
    e.DUPFLG = false;
    CLRSCR(ctx);

    int j;
    if (n == e.NACT + 1) {
      ctx.out.screen(" ");
      ctx.out.screen("  Type of Activity ");
      ctx.out.screen("     1. Cost ");
      ctx.out.screen("     2. Revenue ");
      const int type = askInt(
          ctx,
          {.prompt = {"  Enter type of activity, or enter 0 to return to the Economics Menu: "},
           .lo = 0,
           .hi = 2,
           .empty = -1,
           .refusal = {" ", " VARNO ACCEPTS A 0, 1 OR 2 "}});
      if (type == 0) {
        // Choosing an entry cleared the duplicate flag; a duplicate-year entry still in the
        // diary keeps the user in it.
        e.DUPFLG = hasDuplicateYears(e);
        if (e.DUPFLG) {
          mustEditMessage(ctx);
          continue;
        }
        return;
      }
      j = newEntry(e, type == 2);
    } else {
      ctx.out.screen(" ");
      ctx.out.screen(
          "  \"Type of Activity\" cannot be changed.  If you need to change a cost to a");
      ctx.out.screen("  revenue or a revenue to a cost, change the cash flow for this entry to");
      ctx.out.screen("  $0.00 and then add a new entry.");
      ctx.out.screen(" ");
      j = n;
      clearEntry(e, j);
    }
    fieldInput(ctx, j);
    // The sort flags the entry just typed; another entry may still hold a duplicate year.
    e.DUPFLG = e.DUPFLG || hasDuplicateYears(e);
  }
}

}  // namespace varno
