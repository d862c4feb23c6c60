// Harvest value: the trees cut this year and the live trees valued at stumpage rates, the
// year's sale income kept in the diary, and the display of the rates in force.
#include "value/harvest_value.h"

#include "frame/diary_entries.h"
#include "frame/dialogue.h"
#include "platform/format.h"
#include "reports/volume.h"

namespace varno {

namespace {

using fmt::F;


// The record in the buffer into a set, by the merchandising rule of the stand tally.
void tally(RunContext& ctx, const VolumeSite& site, ValueSet& v, float SSTUMP, float PSTUMP,
           float RSTUMP) {
  const TreeRecord& r = ctx.stand.REC;
  // One call yields the volumes and the merchandising kind, which decides the sets they count in.
  // Residue is added for every kind; the rates must already be per cubic foot (RSTUMP), per board
  // foot (SSTUMP) and per cord (PSTUMP).
  const Volumes x = recordVolumes(ctx, site, r, ResidueVolume | BoardFeet | SawlogAndPulp);
  traceVolume(ctx, r, {5});
  v.resCF += x.resCF;
  v.resValue += x.resCF * RSTUMP;
  // A residue tree stops here, so it adds nothing to the sawlog or pulpwood sums.
  if (x.kind == Merch::Residue) return;
  if (x.kind == Merch::Sawtimber) {
    traceVolume(ctx, r, {2, 1, 3});
    v.sawBF += x.sawBF;
    v.sawValue += x.sawBF * SSTUMP;
  } else {
    traceVolume(ctx, r, {1});
  }
  // Both sawtimber and the remaining kinds reach this line, so a sawtimber tree can add pulpwood
  // besides its sawlogs. The volume is summed in cubic feet, but the value comes from the record's
  // cords.
  v.pulpCF += x.pulpCF;
  v.pulpValue += x.pulpCords * PSTUMP;
}

// Lines 2 to 5 of the income and residual reports.
void volumeLines(RunContext& ctx, const ValueSet& v) {
  ctx.both(" ");
  ctx.both(" SAWLOGS  =" + fmt::Iround(v.sawBF, 10) + " BDFT,  $" + F(v.sawValue, 8, 2));
  // Cords are shown at 79 cubic feet each, so 790 cubic feet print as 10.0; the dollars were
  // summed per tree and are not derived from this figure.
  ctx.both(" PULPWOOD =" + F(v.pulpCF / 79.0f, 10, 1) + " CORDS, $" + F(v.pulpValue, 8, 2));
  ctx.both(" RESIDUE  =" + F(v.resCF, 10, 1) + " CUFT,  $" + F(v.resValue, 8, 2));
}

// Step 5: the income as a single revenue of this year; empty, or why it was left out.
std::string enterSaleIncome(RunContext& ctx, float income) {
  const EconState& e = ctx.econ;
  const int year = ctx.stand.IYEAR;
  const std::string lead = " SALE INCOME LEFT OUT OF THE DIARY:  ";
  // The diary entry is attempted here, and its result picks the message. A successful entry falls
  // through to the empty string, which callers read as nothing to report.
  switch (addSaleIncome(ctx.econ, year, income)) {
    case SaleIncomeEntry::DiaryFull:
      return lead + "IT ALREADY HOLDS 30 ACTIVITIES.";
    case SaleIncomeEntry::OutsideYears:
      return lead + fmt::I(year, 4) + " IS OUTSIDE THE 120 YEARS FROM " + fmt::I(e.BASEYR, 4) + ".";
    case SaleIncomeEntry::Added:
      break;
  }
  return {};
}

}  // namespace

// Loads each tree record in turn, finds its species' rates, and adds it to the cut set, the live
// set or neither. It does not touch the diary, so the caller decides whether the income is
// recorded.
HarvestValues valueAtStumpage(RunContext& ctx) {
  StandState& s = ctx.stand;
  const EconState& e = ctx.econ;
  const bool print = ctx.opts.IOPT(7) == 1;
  HarvestValues v;
  ValueSet& cut = v.cut;
  ValueSet& live = v.live;
  const VolumeSite site = volumeSite(ctx);
  for (int i = 1; i <= s.NUMTRS; ++i) {
    GETREC(s, i);
    // r refers to the shared record buffer, so it shows tree i only until the next GETREC; tally
    // reads the same buffer.
    const TreeRecord& r = s.REC;
    // Slot 0 of the rate arrays holds the default rates, used when no user code matches the
    // species. The loop stops at the first match, so of two entries with the same code the earlier
    // one counts.
    int j = 0;
    for (int m = 1; m <= e.NPRICE && j == 0; ++m)
      if (e.PRCODE(m) == r.ISPP) j = m;
    const auto u = static_cast<std::size_t>(j);
    float SSTUMP = e.SAWRATE[u];
    float PSTUMP = e.POLRATE[u];
    float RSTUMP = e.RESRATE[u];
    // The trace comes before the scaling below, so it shows the rates in the units they were
    // entered in.
    if (ctx.opts.IOPT(6) != 0 && print)
      ctx.out.printer(" SSTUMP,PSTUMP,RSTUMP = " + fmt::X(2) + F(SSTUMP, 6, 2) + fmt::X(2) +
                      F(PSTUMP, 6, 2) + fmt::X(2) + F(RSTUMP, 6, 2));
    // A sawtimber rate of 150.00 per 1000 board feet becomes 0.15, and a residue rate of 12.00 per
    // 100 cubic feet becomes 0.12. The poletimber rate stays per cord, as tally multiplies it by
    // cords.
    SSTUMP = SSTUMP / 1000.0f;  // per board foot
    RSTUMP = RSTUMP / 100.0f;   // per cubic foot
    // Only trees cut in the current year count as income; a tree with status 2 and another cut
    // year goes on to the live test.
    if (r.ISTAT == 2 && r.IYRCUT == s.IYEAR) {
      tally(ctx, site, cut, SSTUMP, PSTUMP, RSTUMP);
    } else if (isLive(r.ISTAT)) {
      tally(ctx, site, live, SSTUMP, PSTUMP, RSTUMP);
    }
  }
  return v;
}

std::string recordSaleIncome(RunContext& ctx, float income) {
  // Removal comes first and whatever the income, so valuing the same year again replaces its entry
  // instead of adding a second, and an income of 0.01 or less enters nothing new.
  removeSaleIncome(ctx.econ, ctx.stand.IYEAR);
  if (income > 0.01f) return enterSaleIncome(ctx, income);
  return {};
}

void HVALUE(RunContext& ctx) {
  const StandState& s = ctx.stand;
  ctx.both(" ***  Management Action:  Value After Management.");
  ctx.both(" ");
  const HarvestValues v = valueAtStumpage(ctx);
  const ValueSet& cut = v.cut;
  const ValueSet& live = v.live;
  const float income = cut.total();
  const float residual = live.total();

  // The diary is updated before the report, but a refusal is held back and printed after the
  // volume lines. The threshold below matches the one in recordSaleIncome, so a refusal can arise
  // only in the branch that prints it.
  const std::string leftOut = recordSaleIncome(ctx, income);
  if (income > 0.01f) {
    ctx.both("0Income from sale of cut trees in" + fmt::I(s.IYEAR, 5) + " is $" + F(income, 8, 2) +
             " per acre.");
    volumeLines(ctx, cut);
    if (!leftOut.empty()) ctx.both(leftOut);
  } else {
    ctx.both("0No $ Value Removed At This Time.");
  }
  ctx.both("0Value of residual stand (all live trees) is $" + F(residual, 8, 2) + " per acre.");
  volumeLines(ctx, live);
}

void STUMPRT(RunContext& ctx, Unit unit) {
  const EconState& e = ctx.econ;
  Output& out = ctx.out;
  auto w = [&](const std::string& rec) { out.write(unit, rec); };
  // Formats the three rates of one slot as entered, without the scaling used for valuing; slot 0
  // gives the defaults.
  auto rates = [&](std::size_t k) {
    return "  $" + F(e.SAWRATE[k], 11, 2) + "  $" + F(e.POLRATE[k], 11, 2) + "  $" +
           F(e.RESRATE[k], 11, 2);
  };
  if (unit == Unit::Screen) CLRSCR(ctx);
  w("1");
  for (const std::string& rec : framedTitle(" ", 27, "S T U M P A G E    R A T E S")) w(rec);
  w(" ");
  w(" ");
  if (e.NPRICE == 0) {
    w(" User Has Not Yet Supplied Stumpage Rates.");
  } else {
    w(" USER-DEFINED STUMPAGE RATES:");
    w(" ");
    w(" NATL   SAWTIMBER     POLETIMBER    RESIDUE");
    w(" CODE   $/1000 BDFT   $/CORD        $/100 CUFT");
    w(" ----   -----------   -----------   -----------");
    // User entries run from 1 to NPRICE, with the code and its rates under the same index.
    for (int j = 1; j <= e.NPRICE; ++j)
      w(" " + fmt::I(e.PRCODE(j), 4) + rates(static_cast<std::size_t>(j)));
  }
  w(" ");
  w(" ");
  w(" DEFAULT STUMPAGE RATES:");
  w(" ");
  w("        SAWTIMBER     POLETIMBER    RESIDUE");
  w("        $/1000 BDFT   $/CORD        $/100 CUFT");
  w("        -----------   -----------   -----------");
  // The five blanks include the line-control character, so the rates line up under the
  // species rows.
  w(fmt::X(5) + rates(0));
  w(" ");
  w(" ");
}

}  // namespace varno
