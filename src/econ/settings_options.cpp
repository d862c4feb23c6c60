// The options of the economics menu: stumpage rates, price inflation, the cash flow table
// option, the base year, the discount rate and the discounting option, and the start of the
// evaluation.
#include "econ/cash_flows.h"
#include "econ/diary.h"
#include "econ/settings.h"
#include "frame/dialogue.h"
#include "platform/format.h"

namespace varno {

namespace {

using fmt::F;
using fmt::I;

// The two bounds in this text are the ones askRate enforces, so the two must change together;
// 999.99 is also the widest amount the F6.2 column of the rates screen can show.
const char* const kRateRange = " VARNO ACCEPTS A STUMPAGE RATE FROM 0 TO 999.99";

const char kContinue[] = " Press <ENTER> to continue:";

// A stumpage rate from 0 to 999.99; an empty answer is refused.
float askRate(RunContext& ctx, std::vector<std::string> prompt) {
  // The value given for an empty answer, -1, lies below the lower bound, so the range test refuses
  // it like a typed number and the question comes back.
  return askReal(ctx, {.prompt = std::move(prompt),
                       .lo = 0.0f,
                       .hi = 999.99f,
                       .empty = -1.0f,
                       .refusal = {" ", kRateRange}});
}

void backToMenu(RunContext& ctx) { PAUSE(ctx, " Press <ENTER> to return to the Economics Menu:"); }

// A change of the base year or of the discounting option that the tables cannot hold.
void refused(RunContext& ctx, const std::string& why, const std::string& kept) {
  ctx.out.screen(" ");
  ctx.out.screen(why);
  ctx.out.screen(kept);
  ctx.out.screen(" ");
  backToMenu(ctx);
}

// The I(n, 4) and I(baseyr, 5) fields bring their own leading blanks. For 150 years from 1900 the
// line reads "RUN 150 YEARS FROM 1900;" and takes 73 columns. The 120 is written into the text, so
// it has to follow MAXYRS.
std::string tooLong(int baseyr, int n) {
  // Short enough for one line of the 80-column screen.
  return " THE ANALYSIS WOULD RUN" + I(n, 4) + " YEARS FROM" + I(baseyr, 5) +
         ";  VARNO ANALYSES AT MOST 120.";
}

// Rates screen of species slot k until Z.
void speciesRates(RunContext& ctx, int k, const std::string& name) {
  EconState& e = ctx.econ;
  // The rate arrays are subscripted by the slot number itself, because element 0 holds the default
  // rates and the species begin at 1.
  const auto u = static_cast<std::size_t>(k);
  for (;;) {
    // The screen is drawn anew on each pass, so a rate just typed shows in the table before the
    // next choice.
    CLRSCR(ctx);
    ctx.out.screen("1");
    ctx.out.screen("  CURRENT STUMPAGE RATES FOR " + name);
    ctx.out.screen(" ");
    ctx.out.screen(" OPTION  VALUE  DESCRIPTION");
    ctx.out.screen("    A   $" + F(e.SAWRATE[u], 6, 2) + " Per 1000 board feet of sawtimber.");
    ctx.out.screen("    B   $" + F(e.POLRATE[u], 6, 2) + " Per cord of poletimber.");
    ctx.out.screen("    C   $" + F(e.RESRATE[u], 6, 2) + " Per 100 cuft of residue.");
    ctx.out.screen(" ");
    ctx.out.screen(" Enter option letter or enter Z to return to the Economics Menu: ");
    // CHOICE returns only a letter of its list, in upper case. Once Z is dealt with, the last
    // branch of the two selections below can only mean C.
    const char c = CHOICE(ctx, "ABCZ");
    if (c == 'Z') return;
    const char* prompt = c == 'A'   ? "0Type new sawtimber stumpage rate and press <ENTER>:  "
                         : c == 'B' ? "0Type new poletimber stumpage rate and press <ENTER>:  "
                                    : "0Type new residue stumpage rate and press <ENTER>:  ";
    // A reference into the state, so the answer is stored straight in the chosen array. It must
    // select by the same letters as the prompt above.
    float& cell = c == 'A' ? e.SAWRATE[u] : c == 'B' ? e.POLRATE[u] : e.RESRATE[u];
    cell = askRate(ctx, {prompt});
  }
}

}  // namespace

// Changes element 0 only. A species that already has a price slot holds its own copy: if it was
// opened at a default of 100 and the default is then set to 120, that species stays at 100.
void optionDefaultRate(RunContext& ctx, char option) {
  EconState& e = ctx.econ;
  const char* note =
      option == 'A'   ? " Changing sawtimber price will not affect previous harvest values"
      : option == 'B' ? " Changing poletimer price will not affect previous harvest values"
                      : " Changing residue price will not affect previous harvest values";
  const char* prompt = option == 'A'   ? "0Enter new default price for sawtimber:  $ "
                       : option == 'B' ? "0Enter new default price for poletimber:  $ "
                                       : "0Enter new default price for residue:  $ ";
  float& cell = option == 'A' ? e.SAWRATE[0] : option == 'B' ? e.POLRATE[0] : e.RESRATE[0];
  // After the first year the note is shown again with every attempt.
  std::vector<std::string> ask;
  if (ctx.stand.IYEAR > ctx.stand.INVYR) ask = {" ", " ", note};
  ask.push_back(prompt);
  cell = askRate(ctx, std::move(ask));
}

void optionSpeciesRates(RunContext& ctx) {
  EconState& e = ctx.econ;
  const SpeciesTable& sp = ctx.species;
  CLRSCR(ctx);
  if (ctx.stand.IYEAR > ctx.stand.INVYR) {
    ctx.out.screen(" ");
    ctx.out.screen(" ");
    ctx.out.screen(" Changing stumpage prices will not affect previous harvest values");
  }
  // Stays 0 until a typed code is found in the species table; both the search and the retry depend
  // on that.
  int isp = 0;
  for (;;) {
    ctx.out.screen(" ");
    ctx.out.screen(" ");
    ctx.out.screen(" Type 0 and press <ENTER> to return to the Economics Menu, or");
    ctx.out.screen(" Type NATL species code and press <ENTER>:  ");
    // INTIN leaves its argument alone on an empty line. Starting from -9999 rather than 0 keeps a
    // bare ENTER from being taken as the 0 that returns to the menu; it is looked up as a code
    // instead.
    int code = -9999;
    INTIN(ctx, code);
    if (code == 0) return;
    for (int i = 1; i <= sp.NSPEC && isp == 0; ++i)
      if (sp.ISPCOD(i) == code) isp = i;
    if (isp != 0) {
      int k = 0;
      // A species priced before gets its old slot back, so no code takes up two slots.
      for (int m = 1; m <= e.NPRICE && k == 0; ++m)
        if (e.PRCODE(m) == code) k = m;
      // The limit stops only a species that has no slot yet; with a full table the rates of
      // species already in it can still be changed.
      if (k == 0 && e.NPRICE >= MAXPRC) {
        ctx.out.screen(" YOU CANNOT SET MORE THAN" + I(MAXPRC, 3) + " PRICES.  ");
        ctx.out.screen(" " + sp.SPNAME(isp) + " WILL RETAIN THE DEFAULT PRICES.");
        ctx.out.screen(" ");
        ctx.out.screen(" ");
        backToMenu(ctx);
        return;
      }
      if (k == 0) {
        // The new slot starts with the default rates, so a rate the user leaves alone keeps its
        // value. The slot remains even when Z is typed at once, and from then on the species no
        // longer follows changes of the defaults.
        k = ++e.NPRICE;
        const auto u = static_cast<std::size_t>(k);
        e.PRCODE(k) = code;
        e.SAWRATE[u] = e.SAWRATE[0];
        e.POLRATE[u] = e.POLRATE[0];
        e.RESRATE[u] = e.RESRATE[0];
      }
      speciesRates(ctx, k, sp.SPNAME(isp));
      return;
    }
    ctx.out.screen("1VARNO DOES NOT RECOGNIZE THIS SPECIES CODE.  TRY AGAIN.");
  }
}

// The rate is copied into an entry when addSaleIncome creates it. Entries already in the diary
// keep their own ACTINF, so no flow is recomputed here.
void optionStumpageInflation(RunContext& ctx) {
  EconState& e = ctx.econ;
  // An empty answer keeps the rate in force.
  e.STINFL = askReal(
      ctx,
      {.prompt = {"0Enter new default inflation rate for stumpage prices (0 to 100 percent): "},
       .lo = 0.0f,
       .hi = 100.0f,
       .empty = e.STINFL,
       .refusal = {" VARNO ACCEPTS A PERCENT FROM 0 TO 100"},
       .pause = kContinue});
}

void optionTableOption(RunContext& ctx) {
  EconState& e = ctx.econ;
  // An empty answer gives back the option in force, which passes through the same 0 to 1 test as a
  // typed one.
  e.CFTOPT = askInt(ctx, {.prompt = {" Type new cash flow table option: "},
                          .lo = 0,
                          .hi = 1,
                          .empty = e.CFTOPT,
                          .refusal = {" VARNO ACCEPTS A 0 OR A 1"},
                          .pause = kContinue});
}

// Both checks run before BASEYR is touched, so a refusal leaves the base year, the length and the
// diary as they were. Only NEWBYR keeps the refused year.
void optionBaseYear(RunContext& ctx) {
  EconState& e = ctx.econ;
  const int iyear = ctx.stand.IYEAR;
  // Kept for the refusal message and for REINDEX, which needs the year the slots were counted
  // from.
  const int old = e.BASEYR;
  // An empty answer stands for the year last typed, a refused one included.
  e.NEWBYR = askInt(ctx, {.prompt = {"0Type base year for economic analysis:  "},
                          .lo = 1800,
                          .hi = iyear,
                          .empty = e.NEWBYR,
                          .emptyRepeats = true,
                          .refusal = {" VARNO ACCEPTS A BASE YEAR FROM 1800 TO " + I(iyear, 4)}});
  const int v = e.NEWBYR;
  const std::string kept = " THE BASE YEAR STAYS " + I(old, 4) + ".";
  // The length is worked out for the proposed year under the present discounting option, without
  // storing anything.
  const int n = analysisLength(ctx, v, e.DISCOPT);
  if (n > MAXYRS) {
    refused(ctx, tooLong(v, n), kept);
    return;
  }
  // REINDEX writes to the slots without checking their range, so every diary year must be known to
  // fit first.
  const std::string problem = reindexProblem(e, v);
  if (!problem.empty()) {
    refused(ctx, problem, kept);
    return;
  }
  e.BASEYR = v;
  setAnalysisLength(ctx);
  // Must follow the assignment of BASEYR: REINDEX compares it with the old year and returns at
  // once when they are equal.
  REINDEX(e, old);
}

void optionDiscountRate(RunContext& ctx) {
  EconState& e = ctx.econ;
  ctx.out.screen(" ");
  ctx.out.screen("  Type of rate that will be used for discounting all cash flows: ");
  ctx.out.screen(" ");
  ctx.out.screen("     1. Real (all input values in real terms, net of inflation)");
  ctx.out.screen("     2. Nominal (combined real discount rate and general inflation rate) ");
  ctx.out.screen(" ");
  // An empty answer counts as 0, outside 1 to 2, so a type must be typed.
  const int type = askInt(ctx, {.prompt = {"  Enter the type of rate to use: "},
                                .lo = 1,
                                .hi = 2,
                                .empty = 0,
                                .refusal = {" ", " VARNO ACCEPTS A 1 OR A 2 "},
                                .pause = kContinue});
  e.NOMFLG = type == 2;
  if (e.NOMFLG) {
    // Asked before the inflation rate because it is the upper limit for that answer, which keeps
    // the real rate from falling below zero.
    e.DISCRT =
        askReal(ctx, {.prompt = {" ", "  Enter the nominal discount rate (.01 to 100 percent): "},
                      .lo = 0.01f,
                      .hi = 100.0f,
                      .empty = -1.0f,
                      .refusal = {" ", " VARNO ACCEPTS A VALUE BETWEEN .01 AND 100"}});
    // Any inflation above zero up to the nominal rate; the prompt's .01 is a guide.
    e.GENINF =
        askReal(ctx, {.prompt = {" ", "  Enter the general inflation rate (.01 to " +
                                          F(e.DISCRT, 5, 2) + " percent): "},
                      .lo = 0.0f,
                      .hi = e.DISCRT,
                      .loOpen = true,
                      .empty = -1.0f,
                      .refusal = {" VARNO ACCEPTS A VALUE BETWEEN .01 AND " + F(e.DISCRT, 5, 2)},
                      .pause = kContinue});
    // A nominal 8 percent with 3 percent inflation gives (1.08 / 1.03 - 1) x 100, shown as 4.85.
    e.REALRT = realRate(e.DISCRT, e.GENINF);
    ctx.out.screen("0 Assumed real rate: " + F(e.REALRT, 5, 2));
  } else {
    e.DISCRT =
        askReal(ctx, {.prompt = {" ", "  Enter the real discount rate (.01 to 100 percent): "},
                      .lo = 0.01f,
                      .hi = 100.0f,
                      .empty = -1.0f,
                      .refusal = {" ", " VARNO ACCEPTS A NUMBER BETWEEN .01 AND 100 "}});
    // With no general inflation the factor of an activity comes down to its own rate, and the real
    // rate is the discount rate itself.
    e.GENINF = 0.0f;
    e.REALRT = e.DISCRT;
  }
  // GENINF is part of every stored inflated flow, so both branches end in a recomputation; the
  // base-year flows do not change.
  REINFL(e);
  ctx.out.screen(" ");
  backToMenu(ctx);
}

void optionDiscounting(RunContext& ctx) {
  EconState& e = ctx.econ;
  // Unlike the table option, an empty answer does not keep the present value: -1 is out of range
  // and is refused.
  const int v = askInt(ctx, {.prompt = {"0Enter new default option for discounting cash flows: "},
                             .lo = 0,
                             .hi = 1,
                             .empty = -1,
                             .refusal = {" ", " VARNO ACCEPTS A 0 OR A 1"},
                             .pause = kContinue});
  const int n = analysisLength(ctx, e.BASEYR, v);
  // Refused only when the change itself would push the analysis past the limit. If it is already
  // too long under the present option, the change goes ahead and setAnalysisLength cuts the
  // length.
  if (n > MAXYRS && analysisLength(ctx, e.BASEYR, e.DISCOPT) <= MAXYRS) {
    refused(ctx, tooLong(e.BASEYR, n), " THE DISCOUNTING OPTION STAYS " + I(e.DISCOPT, 1) + ".");
    return;
  }
  // Stored first because setAnalysisLength works from it, and may put it back to 0 when option 1
  // would leave a single year.
  e.DISCOPT = v;
  setAnalysisLength(ctx);
}

void optionEvaluation(RunContext& ctx, bool print) {
  // The message goes to the screen whatever print says; the flag matters only once there are
  // entries for ECNEVAL.
  if (ctx.econ.NACT == 0) {
    CLRSCR(ctx);
    ctx.out.screen(" ");
    ctx.out.screen("   Since the economic activity diary is empty, the economic evaluation");
    ctx.out.screen("   will not be shown.");
    ctx.out.screen(" ");
    backToMenu(ctx);
    return;
  }
  ECNEVAL(ctx, print);
}

}  // namespace varno
