// ECON.DEF, the start of an economics call, the menu and the end of the call.
#include "econ/settings.h"

#include <optional>

#include "econ/diary.h"
#include "frame/dialogue.h"
#include "platform/fields.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/stop.h"
#include "value/harvest_value.h"

namespace varno {

namespace {

using fmt::F;
using fmt::I;

// Runs an economics call from the stored settings to the menu and back to the file. ECONOM reads
// the settings record first, then prepares the stand's economics on the first call or just
// refreshes the analysis years on a later one, and loops over the menu until Z. The menu options
// work on the shared state in ctx.econ, and Z writes eight settings back. Reading and writing go
// through the same record check, so the next call can read what this one stored. The real rate and
// the end year are derived from the settings and the stand, and must follow the read.
const char* const kEconDef = "ECON.DEF";

[[noreturn]] void missingEconDef(RunContext& ctx, bool notRegular = false) {
  ctx.out.screen(" Cannot find \"ECON.DEF\".  Program ends.");
  if (notRegular)
    ctx.out.screen(" \"" + std::string(kEconDef) + "\" " + files::kNotRegularReason + ".");
  stopProgram(1);
}

}  // namespace

void readEconDef(RunContext& ctx) {
  files::TextFile f;
  if (!f.open(ctx.path(kEconDef))) missingEconDef(ctx, f.notRegular());
  std::string rec;
  std::string error;
  if (!f.next(rec)) error = "the file holds no record";
  f.close();
  // The settings are read into a copy, so a refused record changes nothing in memory.
  EconState read = ctx.econ;
  // Only the first record of the file is used. A read error and a refused field end in the same
  // message, which names record 1, and then stop the program.
  if (error.empty() && readEconDefRecord(rec, read, error)) {
    ctx.econ = read;
    return;
  }
  for (const std::string& r : fmt::wrapped(" " + std::string(kEconDef) + ":1: " + error))
    ctx.out.screen(r);
  stopProgram(1);
}

namespace {

// Refused settings cost the user a message and a pause, but the program goes on. The next call
// reads the file again, so it starts from the settings last stored there.
void writeEconDef(RunContext& ctx) {
  // A setting that its field could not hold, or that the next call would refuse, is never
  // written: the file keeps the settings it had.
  std::string rec;
  std::string error;
  if (!checkedEconDefRecord(ctx.econ, rec, error)) {
    for (const std::string& r :
         fmt::wrapped(" " + std::string(kEconDef) + " NOT WRITTEN: " + error + "."))
      ctx.out.screen(r);
    PAUSE(ctx, " Press <ENTER> to continue:");
    return;
  }
  // Unlike a refused record, a file that cannot be replaced ends the program; 0 is the status for
  // success.
  if (int err = files::replaceFile(ctx.path(kEconDef), rec + "\n"); err != 0) {
    ctx.out.screen(" Cannot write \"" + std::string(kEconDef) + "\" (status " +
                   std::to_string(err) + ": " + files::reason(err) + ").  Program ends.");
    stopProgram(1);
  }
}

void stumpageRates(RunContext& ctx) {
  STUMPRT(ctx, Unit::Screen);
  if (ctx.printing()) STUMPRT(ctx, Unit::Printer);
}

// First call for a tree list: settings as read, empty diary, cleared analysis tables.
void firstCall(RunContext& ctx) {
  // Must come before setAnalysisLength, which uses the end year set here. It also clears ECINIT,
  // so the next call takes the laterCall path.
  startStandEconomics(ctx);
  setAnalysisLength(ctx);
  stumpageRates(ctx);
  ctx.out.screen(" At this point you can set stumpage rates and specify ");
  ctx.out.screen(" management cost and revenue activities for this stand");
  ctx.out.screen(" ");
  PAUSE(ctx, " Press <ENTER> for Economics Menu:");
}

void laterCall(RunContext& ctx) {
  CLRSCR(ctx);
  for (const std::string& rec :
       framedTitle("1", 24, "E C O N O M I C S    F O R" + I(ctx.stand.IYEAR, 8)))
    ctx.both(rec);
  ctx.both(" ");
  ctx.both(" ");
  PAUSE(ctx, " Press <ENTER> for menu:");
  // The stand may have moved on since the last call, so the end year is worked out again before
  // the length that depends on it. Nothing is cleared on this path.
  ctx.econ.ENDYR = endYear(ctx);
  setAnalysisLength(ctx);
}

void showMenu(RunContext& ctx) {
  const EconState& e = ctx.econ;
  Output& out = ctx.out;
  const int iyear = ctx.stand.IYEAR;
  CLRSCR(ctx);
  out.screen("1" + fmt::rep('*', 78));
  out.screen(" ECONOMICS MENU:");
  out.screen(" ");
  out.screen(" OPTION  VALUE  DESCRIPTION");
  out.screen("   A   $" + F(e.SAWRATE[0], 6, 2) +
             "  Stumpage rate per 1000 board feet of sawtimber (default value).");
  out.screen("   B   $" + F(e.POLRATE[0], 6, 2) +
             "  Stumpage rate per cord of poletimber (default value).");
  out.screen("   C   $" + F(e.RESRATE[0], 6, 2) +
             "  Stumpage rate per 100 Cuft of residue (default value).");
  out.screen("   D            Change stumpage rates for a species (" + I(e.NPRICE, 2) + " set, " +
             I(MAXPRC - e.NPRICE, 2) + " available).");
  out.screen("   E   " + F(e.STINFL, 7, 2) +
             "  Annual stumpage price inflation rate (in percent).");
  out.screen("   F         " + I(e.CFTOPT, 1) + "  Set option to display cash flow table ");
  out.screen("                0 = Do not display table");
  out.screen("                1 = Display table");
  out.screen("   G    " + I(e.BASEYR, 6) +
             "  Base year for economic analysis (less than or equal to " + I(ctx.stand.INVYR, 4) +
             ").");
  // A nominal discount rate is shown together with the inflation it contains; with NOMFLG off the
  // rate is already real and stands alone.
  if (e.NOMFLG) {
    out.screen("   H    " + F(e.DISCRT, 6, 2) + "  Nominal discount rate (in percent).");
    out.screen("        " + F(e.GENINF, 6, 2) + "  General inflation rate (in percent).");
  } else {
    out.screen("   H    " + F(e.DISCRT, 6, 2) + "  Real discount rate (in percent).");
  }
  out.screen("   I            See, add or edit the diary of cost and revenue");
  out.screen("                activities (per acre).");
  out.screen("   J         " + I(e.DISCOPT, 1) + "  Set option to discount the cash flows.");
  out.screen("                0 = Discount all cash flows through " + I(e.ENDYR, 4) + ".");
  out.screen("                1 = Do not consider cash flows beyond the");
  out.screen("                    current projection year (" + I(iyear, 4) + ").");
  out.screen("   K            Show economic evaluation on screen.");
  out.screen("   L            Show economic evaluation on screen & printer.");
  out.screen(" ");
  out.screen(" Type option letter or type  Z  to continue:  ");
}

}  // namespace

// Eight fields of six columns, 48 in all, in the order of the field table in readEconDefRecord; a
// change in one must be made in the other. Of the stumpage rates just the defaults at index 0 are
// kept, not the rates set by species.
std::string econDefRecord(const EconState& e) {
  return F(e.SAWRATE[0], 6, 2) + F(e.POLRATE[0], 6, 2) + F(e.RESRATE[0], 6, 2) + F(e.STINFL, 6, 2) +
         I(e.CFTOPT, 6) + F(e.DISCRT, 6, 2) + F(e.GENINF, 6, 2) + I(e.DISCOPT, 6);
}

// Stores each field in e as soon as it passes, so a refusal leaves e partly filled. Callers
// therefore pass a copy or a scratch state and look at it only when the result is true.
bool readEconDefRecord(const std::string& rec, EconState& e, std::string& error) {
  // Each field's range is the one its question in the menu accepts, which its F6.2 or I6
  // field can also hold: a value read is always one the menu could have set and the end of
  // the call can write back. The general inflation rate is at most the discount rate read
  // before it (0 for a real rate).
  struct Field {
    // One of real and whole points to the target and the other is null, which also selects how the
    // text is read. A null range marks the field whose upper limit is known only while reading.
    const char* name;
    float* real;
    int* whole;
    float lo, hi;
    const char* range;
  };
  const Field fields[8] = {
      {"default sawtimber rate", &e.SAWRATE[0], nullptr, 0.0f, 999.99f, "0 to 999.99"},
      {"default poletimber rate", &e.POLRATE[0], nullptr, 0.0f, 999.99f, "0 to 999.99"},
      {"default residue rate", &e.RESRATE[0], nullptr, 0.0f, 999.99f, "0 to 999.99"},
      {"stumpage price inflation rate", &e.STINFL, nullptr, 0.0f, 100.0f, "0 to 100"},
      {"cash flow table option", nullptr, &e.CFTOPT, 0.0f, 1.0f, "0 or 1"},
      {"discount rate", &e.DISCRT, nullptr, 0.01f, 100.0f, ".01 to 100"},
      {"general inflation rate", &e.GENINF, nullptr, 0.0f, 0.0f, nullptr},
      {"discounting option", nullptr, &e.DISCOPT, 0.0f, 1.0f, "0 or 1"},
  };
  for (int k = 0; k < 8; ++k) {
    // Columns count from 1: field 0 covers 1-6 and field 6, the general inflation rate, covers
    // 37-42.
    const int a = 6 * k + 1;
    const std::string text = fields::cols(rec, a, a + 5);
    const Field& f = fields[k];
    const std::string where =
        "columns " + std::to_string(a) + "-" + std::to_string(a + 5) + " (" + f.name + "): ";
    const std::string got = "got \"" + fmt::visible(text) + "\"";
    std::optional<float> v;
    if (f.real != nullptr) {
      v = fields::readReal(text, 2);
    } else if (auto n = fields::readInt(text)) {
      // Whole numbers are checked as floats so that one range test serves both kinds. The accepted
      // values are 0 and 1, which convert back exactly.
      v = static_cast<float>(*n);
    }
    if (!v) {
      error = where + "expected a number, " + got;
      return false;
    }
    // Relies on the table order: DISCRT has been stored by the time the inflation rate is checked
    // against it. Moving inflation ahead of it would compare with the old rate.
    const float hi = f.range != nullptr ? f.hi : e.DISCRT;
    // Written as a negated "in range" test so that a NaN, which fails both comparisons, is refused
    // too.
    if (!(*v >= f.lo && *v <= hi)) {
      const std::string range = f.range != nullptr ? f.range : "0 to " + fmt::number(e.DISCRT, 2);
      error = where + "expected " + range + ", " + got;
      return false;
    }
    if (f.real != nullptr) {
      *f.real = *v;
    } else {
      *f.whole = static_cast<int>(*v);
    }
  }
  return true;
}

// Formats the settings and reads the text back into a scratch state, so rounding is checked as
// well: a discount rate of 0.004 becomes 0.00 and is refused as below .01. rec is filled even on a
// refusal, so the result must be tested before it is used.
bool checkedEconDefRecord(const EconState& e, std::string& rec, std::string& error) {
  rec = econDefRecord(e);
  EconState back;
  return readEconDefRecord(rec, back, error);
}

// Divides the growth factors instead of subtracting the rates: 8 % with 3 % inflation gives 1.08 /
// 1.03, a real rate of about 4.85 %, not 5 %. Equal rates give 0, where EAI and SEV are not
// defined.
float realRate(float discrt, float geninf) {
  return ((1.0f + discrt / 100.0f) / (1.0f + geninf / 100.0f) - 1.0f) * 100.0f;
}

int endYear(const RunContext& ctx) {
  // Adds IOPT(2) years for each cycle left up to IOPT(3). In year 2000 with IOPT(2) = 10, IOPT(3)
  // = 5 and KCYCLE = 2 the end year is 2030.
  return ctx.stand.IYEAR + ctx.opts.IOPT(2) * (ctx.opts.IOPT(3) - ctx.stand.KCYCLE);
}

int analysisLength(const RunContext& ctx, int baseyr, int discopt) {
  const EconState& e = ctx.econ;
  const int last = discopt == 1 ? ctx.stand.IYEAR : e.ENDYR;
  // Both end years count: base year 2000 and current year 2010 make 11 years under option 1. If
  // the current year is the base year, that option would leave one year, so the length runs to
  // ENDYR instead.
  const int n = last - baseyr + 1;
  if (discopt == 1 && n == 1) return e.ENDYR - baseyr + 1;
  return n;
}

void startStandEconomics(RunContext& ctx) {
  EconState& e = ctx.econ;
  ctx.flags.ECINIT = false;
  // The discount rate counts as nominal once there is inflation to take out of it. Both this flag
  // and REALRT need the settings already read from the file.
  e.NOMFLG = e.GENINF > 0.0f;
  e.REALRT = realRate(e.DISCRT, e.GENINF);
  clearDiary(e);
  e.ANNCF.fill(0.0f);
  e.CUMCF.fill(0.0f);
  e.NETCF.fill(0.0f);
  e.CUMNET.fill(0.0f);
  e.PRRATE.fill(0.0f);
  e.PRNPV.fill(0.0f);
  e.RIRR.fill(0.0f);
  e.NIRR = 0;
  e.NPV = e.EAI = e.SEV = e.BCRAT = 0.0f;
  e.NPAYBK = 0;
  e.ENDYR = endYear(ctx);
}

void setAnalysisLength(RunContext& ctx) {
  EconState& e = ctx.econ;
  e.NYRS = analysisLength(ctx, e.BASEYR, e.DISCOPT);
  // analysisLength has already fallen back to the end year in this case. Setting DISCOPT to 0
  // makes the option agree with that length, and it is also the value stored when the call ends.
  if (e.DISCOPT == 1 && ctx.stand.IYEAR - e.BASEYR + 1 == 1) {
    ctx.out.screen(" THE LENGTH OF ANALYSIS MUST BE GREATER THAN 1 YEAR");
    PAUSE(ctx, " Press <ENTER> to return to the Economics Menu:");
    e.DISCOPT = 0;
  }
  if (e.NYRS > MAXYRS) {
    // The year tables hold 120 slots; the years after them take no part in the analysis.
    e.NYRS = MAXYRS;
    ctx.out.screen(" ");
    // The last year is counted from the base year: a base of 2000 ends in 2000 + 120 - 1 = 2119.
    ctx.out.screen(" NOTE:  VARNO ANALYSES AT MOST 120 YEARS.  THE ANALYSIS ENDS IN " +
                   I(e.BASEYR + MAXYRS - 1, 4) + ".");
    PAUSE(ctx, " Press <ENTER> to continue:");
  }
}

void ECONOM(RunContext& ctx) {
  readEconDef(ctx);
  if (ctx.flags.ECINIT) {
    firstCall(ctx);
  } else {
    laterCall(ctx);
  }
  bool PRCHG = false;
  for (;;) {
    showMenu(ctx);
    const char c = CHOICE(ctx, "ABCDEFGHIJKLZ");
    // Choosing one of the stumpage rate options is enough to set the flag, whether or not a rate
    // changes. The rates are then shown once more on leaving the menu.
    if (c >= 'A' && c <= 'D') PRCHG = true;
    switch (c) {
      case 'A':
      case 'B':
      case 'C':
        optionDefaultRate(ctx, c);
        break;
      case 'D':
        optionSpeciesRates(ctx);
        break;
      case 'E':
        optionStumpageInflation(ctx);
        break;
      case 'F':
        optionTableOption(ctx);
        break;
      case 'G':
        optionBaseYear(ctx);
        break;
      case 'H':
        optionDiscountRate(ctx);
        break;
      case 'I':
        DIARYED(ctx);
        break;
      case 'J':
        optionDiscounting(ctx);
        break;
      case 'K':
      case 'L':
        optionEvaluation(ctx, c == 'L');
        break;
      default:  // Z
        if (PRCHG) stumpageRates(ctx);
        writeEconDef(ctx);
        return;
    }
  }
}

}  // namespace varno
