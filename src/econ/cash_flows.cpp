// Yearly cash flows of the diary and their table.
#include "econ/cash_flows.h"

#include <algorithm>

#include "econ/input_report.h"
#include "econ/measures.h"
#include "econ/sensitivity.h"
#include "frame/dialogue.h"
#include "platform/format.h"

namespace varno {

namespace {

using fmt::X;

// The table's lines: every line goes to the screen and, for option L, to the printer.
class TableWriter {
 public:
  explicit TableWriter(RunContext& ctx) : ctx_(ctx) {}
  // Leaves LINECT alone, so headings and rules written through it do not bring the screen pause
  // nearer. ECNEVAL must have set PRTEVL before the first line.
  void line(const std::string& rec) {
    ctx_.out.screen(rec);
    if (ctx_.econ.PRTEVL) ctx_.out.printer(rec);
  }
  // A line that counts on the screen page: at 22 lines the screen pauses.
  void counted(const std::string& rec) {
    line(rec);
    EconState& e = ctx_.econ;
    // The count lives in EconState and so carries over from one group to the next. From 7 after
    // the heading, the 15th counted line reaches 22 and pauses; restarting at 2, the next pause
    // comes 20 lines later.
    if (++e.LINECT >= 22) {
      e.LINECT = 2;
      PAUSE(ctx_, " Press <ENTER> to continue:");
    }
  }

 private:
  RunContext& ctx_;
};

// 5 blanks, a 12-character label, 1 blank and per year of the page 1 blank and F10.2.
template <class Value>
std::string row(const std::string& label, int f, int l, Value value) {
  std::string r = X(5) + fmt::A(label, 12) + X(1);
  for (int t = f; t <= l; ++t) r += X(1) + fmt::F(value(t), 10, 2);
  return r;
}

// The row r picks the totals in ANNCF and CUMCF, 1 for costs and 2 for revenues, and must match
// the range first..last. The totals are read, not summed here, so buildCashFlows has to run first.
void group(TableWriter& w, const EconState& e, int first, int last, int r, const char* total,
           const char* cumulative, int f, int l) {
  for (int j = first; j <= last; ++j)
    w.counted(row(e.ACTNAM(j), f, l, [&](int t) { return e.CFINFL(j, t); }));
  w.counted(fmt::rep('-', 78));
  w.counted(row(total, f, l, [&](int t) { return e.ANNCF(r, t); }));
  w.counted(row(cumulative, f, l, [&](int t) { return e.CUMCF(r, t); }));
  w.counted(fmt::rep('=', 78));
}

}  // namespace

// Costs and revenues are told apart by position alone: entries 1..NCOST are costs, the rest up to
// NACT revenues. Both are summed as entered, and only NETCF subtracts the costs. Costs of 100, 0,
// 50 and revenues of 0, 0, 400 give net flows of -100, 0, 350 and a CUMNET of -100, -100, 250.
void buildCashFlows(EconState& e) {
  const int n = std::min(e.NYRS, MAXYRS);
  for (int t = 1; t <= n; ++t) {
    float cost = 0.0f;
    float revenue = 0.0f;
    for (int j = 1; j <= e.NCOST; ++j) cost += e.CFINFL(j, t);
    for (int j = e.NCOST + 1; j <= e.NACT; ++j) revenue += e.CFINFL(j, t);
    e.ANNCF(1, t) = cost;
    e.ANNCF(2, t) = revenue;
    // Slot 1 starts the running sum afresh, so a repeated evaluation does not build on the totals
    // of the one before.
    for (int r = 1; r <= 2; ++r)
      e.CUMCF(r, t) = t == 1 ? e.ANNCF(r, 1) : e.CUMCF(r, t - 1) + e.ANNCF(r, t);
    e.NETCF(t) = e.ANNCF(2, t) - e.ANNCF(1, t);
    e.CUMNET(t) = t == 1 ? e.NETCF(1) : e.CUMNET(t - 1) + e.NETCF(t);
  }
  // Slots after the analysis hold nothing from an earlier, longer evaluation.
  for (int t = n + 1; t <= MAXYRS; ++t) {
    for (int r = 1; r <= 2; ++r) e.ANNCF(r, t) = e.CUMCF(r, t) = 0.0f;
    e.NETCF(t) = e.CUMNET(t) = 0.0f;
  }
}

void cashFlowTable(RunContext& ctx) {
  EconState& e = ctx.econ;
  TableWriter w(ctx);
  const int n = std::min(e.NYRS, MAXYRS);
  // With 12 years the pages cover slots 1-5, 6-10 and 11-12.
  for (int f = 1; f <= n; f += 5) {
    const int l = std::min(f + 4, n);
    w.line("1");
    w.line(" ");
    w.line(" ");
    w.line(X(27) + " ANNUAL CASH FLOW PATTERN ");
    w.line(" ");
    w.line(" (ALL VALUES ARE IN BASE YEAR DOLLARS PER ACRE INFLATED TO YEAR OF OCCURRENCE)");
    w.line(" ");
    w.line(X(51) + " YEAR ");
    std::string years = X(9) + " ITEM " + X(3);
    // Slot 1 is the base year itself, hence the - 1. Seven blanks and four digits fill the 11
    // characters of an amount column in row, which keeps each year above its amounts.
    for (int t = f; t <= l; ++t) years += X(7) + fmt::I(e.BASEYR + t - 1, 4);
    w.line(years);
    w.line(fmt::rep('=', 78));
    e.LINECT = 7;
    if (e.NCOST > 0) group(w, e, 1, e.NCOST, 1, "TOT ANN COST", "CUM TOT COST", f, l);
    if (e.NREV > 0) group(w, e, e.NCOST + 1, e.NACT, 2, "TOT ANN RECPT", "CUM TOT RECPT", f, l);
    w.counted(row("ANN NET REV ", f, l, [&](int t) { return e.NETCF(t); }));
    w.counted(row("CUM NET REV ", f, l, [&](int t) { return e.CUMNET(t); }));
    w.line(fmt::rep('=', 78));
    PAUSE(ctx, " Press <ENTER> to continue:");
    e.LINECT = 7;
    CLRSCR(ctx);
  }
}

void ECNEVAL(RunContext& ctx, bool print) {
  EconState& e = ctx.econ;
  e.PRTEVL = print;
  if (e.PRTEVL) TOPNOTE(ctx);
  CLRSCR(ctx);
  const std::string note =
      " NOTE:  CASH FLOWS BEYOND " + fmt::I(ctx.stand.IYEAR, 4) + " ARE IGNORED.";
  ECNRPT(ctx, Unit::Screen);
  if (e.DISCOPT == 1) ctx.out.screen(note);
  if (e.PRTEVL) {
    ECNRPT(ctx, Unit::Printer);
    if (e.DISCOPT == 1) ctx.out.printer(note);
  }
  PAUSE(ctx, " Press <ENTER> to continue:");
  CLRSCR(ctx);
  // Runs even when CFTOPT leaves the table out, because investmentMeasures reads the yearly and
  // cumulative flows it stores.
  buildCashFlows(e);
  if (e.CFTOPT != 0) cashFlowTable(ctx);
  investmentMeasures(ctx);
  // The observer is optional. It is called once the measures are stored in the state and before
  // the sensitivity and risk pages run.
  if (ctx.observer) ctx.observer->evaluated(ctx);
  sensitivityAndRisk(ctx);
}

}  // namespace varno
