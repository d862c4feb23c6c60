// One stand without a keyboard, in the order of the dialogue's run: the tree list, the
// initial conditions and the management of the inventory year, then cycle by cycle growth,
// the stand report, the year's management and the ingrowth; at the end the economics with
// and without the final harvest. Every figure comes from the functions the dialogue calls.
#include "batch/stand_run.h"

#include <algorithm>
#include <exception>
#include <ostream>
#include <sstream>

#include "batch/manage_rules.h"
#include "datafiles/run_options.h"
#include "datafiles/startup.h"
#include "datafiles/tree_list_reader.h"
#include "econ/cash_flows.h"
#include "frame/diary_entries.h"
#include "econ/measures.h"
#include "econ/settings.h"
#include "frame/run_context.h"
#include "growth/grow.h"
#include "manage/ingrowth.h"
#include "platform/stop.h"
#include "reports/stand_table.h"
#include "reports/summary.h"
#include "store/collect.h"
#include "value/harvest_value.h"

namespace varno::batch {

namespace {

// Blank lines without end: every pause of a report is answered with ENTER.
class Enters : public std::streambuf {
  char nl_ = '\n';
  int_type underflow() override {
    setg(&nl_, &nl_, &nl_ + 1);
    return traits_type::to_int_type(nl_);
  }
};

// The context of one stand: a screen that goes nowhere, no printer, and a keyboard that is
// already at its end, so that a question reached by mistake stops the stand, never waits.
// With pauses answered, the keyboard gives ENTER to every question instead (the reports of
// the projection alone, whose pauses are the only questions they reach).
struct QuietContext {
  std::ostream nowhere{nullptr};
  std::istringstream noKeys;
  Enters enters;
  std::istream enterKeys{&enters};
  Output out{nowhere, false};
  Keyboard kbd;
  RunContext ctx;
  explicit QuietContext(const std::string& folder, bool pausesAnswered = false)
      : kbd(pausesAnswered ? enterKeys : noKeys, out), ctx(out, kbd, Settings{folder, "", false}) {}
};

// A screen record without its line-control character and surrounding blanks.
std::string recordText(const std::string& rec) {
  const std::size_t a = rec.find_first_not_of(' ', 1);
  if (rec.empty() || a == std::string::npos) return "";
  return rec.substr(a, rec.find_last_not_of(' ') - a + 1);
}

// The stop's message, or the last record on the screen when the stop carried none, without
// its line-control character and surrounding blanks. A question reached without a keyboard
// after a warning (a tree list full in the middle of a cut) is the warning's failure: the
// dialogue would have paused on it.
std::string stopText(const ProgramStop& stop, const Output& out) {
  if (stop.status == 2) {
    const std::string warning = recordText(out.previousScreenRecord());
    if (warning.rfind("WARNING:", 0) == 0) return warning;
    return "a question of the dialogue was reached without a keyboard";
  }
  if (!stop.message.empty()) {
    const std::size_t a = stop.message.find_first_not_of(' ');
    if (a == std::string::npos) return "the run stopped";
    return stop.message.substr(a, stop.message.find_last_not_of(' ') - a + 1);
  }
  const std::string m = recordText(out.lastScreenRecord());
  return m.empty() ? "the run stopped" : m;
}

// Where a stand's figures go: into the case's rows, or, with rows off, into the stand reports
// as the dialogue writes them to the screen (here a screen that goes nowhere): the projection
// and its reports alone, which a stored case is measured against.
struct Recording {
  store::CaseRecord& rec;
  bool rows = true;
  void standTables(RunContext& ctx, store::Stage stage) {
    if (rows) {
      store::collectStandTables(ctx, stage, rec);
      return;
    }
    switch (stage) {
      case store::Stage::Before:
        STNDTAB(ctx, ctx.stand.KCYCLE == 0 ? "INITIAL CONDITIONS       "
                                           : "AFTER PROJECTION CYCLE   ");
        break;
      case store::Stage::After: STNDTAB(ctx, "AFTER MANAGEMENT         "); break;
      case store::Stage::Ingrowth: STNDTAB(ctx, "AFTER INGROWTH           "); break;
      case store::Stage::Cut: break;
    }
  }
  void trees(const RunContext& ctx, store::Stage stage) {
    if (rows) store::collectTrees(ctx, stage, rec);
  }
  // The summary of management and growth projection, at the end of the run.
  void summary(RunContext& ctx) {
    if (rows) {
      store::collectSummary(ctx, rec);
      store::collectManagement(ctx, rec);
      store::collectTrajectory(ctx, rec);
    } else {
      SUMRPT(ctx);
    }
  }
};

[[noreturn]] void regimeFault(const Regime& regime, const RegimeSource& where,
                              const std::string& what) {
  stopProgram(1, regime.file + ":" + std::to_string(where.line) + ": " + where.key + ": " + what);
}

void clearMortality(StandState& s) {
  s.DEADBA.fill(0.0f);
  s.DEADTP.fill(0.0f);
}

// The economics of a stand read with economics on: the first call's set-up with the
// regime's base year, then the regime's diary.
void startEconomics(RunContext& ctx, const Regime& regime) {
  EconState& e = ctx.econ;
  const RegimeEconomics& r = *regime.economics;
  startStandEconomics(ctx);
  // A real rate typed at the menu is taken as typed, not through the nominal formula.
  if (r.rate && !e.NOMFLG) e.REALRT = e.DISCRT;
  if (r.baseYear) {
    if (*r.baseYear > ctx.stand.INVYR)
      stopProgram(1, regime.file + ": economics: base_year = " + std::to_string(*r.baseYear) +
                         " is after the stand's inventory year " +
                         std::to_string(ctx.stand.INVYR));
    e.BASEYR = *r.baseYear;
  }
  e.NYRS = std::min(analysisLength(ctx, e.BASEYR, e.DISCOPT), MAXYRS);
  const int last = lastEntryYear(e);
  auto inside = [&](const RegimeActivity& a, int year) {
    if (year < e.BASEYR || year > last)
      regimeFault(regime, a.source,
                  "year " + std::to_string(year) + " is outside " + std::to_string(e.BASEYR) +
                      " to " + std::to_string(last) + " for this stand");
  };
  for (const RegimeActivity& a : r.activities) {
    const int j = newEntry(e, a.kind == ActivityKind::Revenue);
    if (j == 0) regimeFault(regime, a.source, "the diary holds at most 30 activities");
    e.ACTNAM(j) = padded(a.name, 15);
    e.ACTINF(j) = a.inflation;
    if (a.occurrence == Occurrence::Annual) {
      inside(a, a.from);
      inside(a, a.to);
      setAnnual(e, j, a.from, a.to, a.amount);
      continue;
    }
    std::vector<int> years;
    if (a.occurrence == Occurrence::Single) {
      years.push_back(a.year);
    } else {
      for (int y = a.first; y <= a.until && static_cast<int>(years.size()) < MAXOCC; y += a.every)
        years.push_back(y);
    }
    e.NOCC(j) = static_cast<int>(years.size());
    for (std::size_t m = 0; m < years.size(); ++m) {
      inside(a, years[m]);
      setOccurrence(e, j, static_cast<int>(m) + 1, years[m], a.amount);
    }
  }
}

// The projection year's management and summary rows, as MGTPROMPT keeps them.
void projectionYear(RunContext& ctx, const Regime& regime, Recording& rec,
                    float& standValue, int lastYear) {
  StandState& s = ctx.stand;
  const RunOptions& o = ctx.opts;
  const SummaryValues before = summaryValues(ctx.tally);
  appendSummaryRow(ctx, before);
  const int c = s.KCYCLE + 1;
  if (c >= 1 && c <= MAXMGC) ctx.summary.MGTFLG(c) = 0;
  const bool econ = regime.economics.has_value();
  if (o.IOPT(4) == 1 || o.IOPT(5) == 1) {
    s.TRJMGT = addTrajectoryPoint(s, s.KCYCLE, s.BATOT, s.TPATOT);
    if (!s.TRJMGT) s.TRJNOTE = true;
    s.LASTCUT = 0;
    bool managed = false;
    const bool values = econ && regime.economics->valueHarvests;
    if (manageYear(ctx, regime, values, managed) && managed) {
      rec.standTables(ctx, store::Stage::After);
      // The list after the cuts holds this year's cut records, the thinning's cut lines.
      rec.trees(ctx, store::Stage::After);
    }
    if (managed && s.KCYCLE + 1 <= MAXMGC) {
      ctx.summary.MGTFLG(c) = 1;
      appendManagedRows(ctx, before);
    } else if (!managed && s.TRJMGT) {
      --s.NTRAJ;
      s.TRJMGT = false;
    }
  }
  if (econ && s.IYEAR <= lastYear) standValue = valueAtStumpage(ctx).live.total();
}

// Ingrowth entered after the cycle that ends in this year.
void ingrowth(RunContext& ctx, const Regime& regime, Recording& rec) {
  StandState& s = ctx.stand;
  for (const IngrowthEntry& g : regime.ingrowth) {
    if (g.year != s.IYEAR) continue;
    std::vector<TreeRecord> trees;
    for (const IngrowthTree& t : g.trees) {
      TreeRecord r;
      r.ISPP = t.species;
      r.DIABH = t.dbh;
      r.CR = t.crownRatio;
      r.TREEFAC = t.tpa;
      r.ISTAT = t.status;
      r.ITREECL = t.treeClass;
      trees.push_back(r);
    }
    addIngrowth(ctx, trees);
    if (g.age) s.IAGE = *g.age;
    rec.standTables(ctx, store::Stage::Ingrowth);
    rec.trees(ctx, store::Stage::Ingrowth);
  }
}

// The final harvest entered as revenue of the analysis's last slot: the flows rebuilt with it
// and counted as one more revenue entry.
void addFinalHarvest(EconState& e, float value) {
  const int t = std::clamp(e.NYRS, 1, MAXYRS);
  e.ANNCF(2, t) += inflatedFlow(value, inflationFactor(e, e.STINFL), t);
  for (int k = t; k <= e.NYRS; ++k) {
    e.CUMCF(2, k) = k == 1 ? e.ANNCF(2, 1) : e.CUMCF(2, k - 1) + e.ANNCF(2, k);
    e.NETCF(k) = e.ANNCF(2, k) - e.ANNCF(1, k);
    e.CUMNET(k) = k == 1 ? e.NETCF(1) : e.CUMNET(k - 1) + e.NETCF(k);
  }
  ++e.NREV;
}

// The evaluation at the end of the run: the measures without the final harvest when the
// diary has an entry (the dialogue's evaluation needs one), and with it when asked for.
void evaluate(RunContext& ctx, const Regime& regime, float standValue, Recording& out) {
  store::CaseRecord& rec = out.rec;
  EconState& e = ctx.econ;
  e.ENDYR = endYear(ctx);
  e.NYRS = std::min(analysisLength(ctx, e.BASEYR, e.DISCOPT), MAXYRS);
  buildCashFlows(e);
  const bool final = regime.economics->finalHarvest;
  if (e.NACT > 0) {
    storeEvaluation(e, evaluateInvestment(e));
    if (!final && out.rows) store::collectCashFlows(e, 0.0f, rec);
    if (out.rows) store::collectMeasures(e, false, rec);
  }
  if (!final) return;
  EconState with = e;
  const float value =
      inflatedFlow(standValue, inflationFactor(e, e.STINFL), std::clamp(e.NYRS, 1, MAXYRS));
  addFinalHarvest(with, standValue);
  storeEvaluation(with, evaluateInvestment(with));
  if (!out.rows) return;
  store::collectCashFlows(with, value, rec);
  store::collectMeasures(with, true, rec);
}

void run(RunContext& ctx, const Regime& regime, const std::string& treeList, Recording& rec) {
  StandState& s = ctx.stand;
  const RunOptions& o = ctx.opts;
  s.KCYCLE = 0;
  clearMortality(s);
  loadTreeList(ctx, treeList);
  store::collectCaseInfo(ctx, rec.rec.info);
  ctx.flags.ECINIT = true;
  const bool econ = regime.economics.has_value();
  if (econ) startEconomics(ctx, regime);
  const int lastYear = econ ? ctx.econ.BASEYR + ctx.econ.NYRS - 1 : 0;
  float standValue = 0.0f;

  rec.standTables(ctx, store::Stage::Before);
  rec.trees(ctx, store::Stage::Before);
  projectionYear(ctx, regime, rec, standValue, lastYear);
  while (o.IOPT(3) > s.KCYCLE) {
    if (s.KCYCLE > 0) clearMortality(s);
    ++s.KCYCLE;
    GROW(ctx);
    rec.standTables(ctx, store::Stage::Before);
    rec.trees(ctx, store::Stage::Before);
    projectionYear(ctx, regime, rec, standValue, lastYear);
    if (s.BATOT <= 0.0f) {
      s.IAGE = 0;
      s.NUMTRS = 0;
    }
    ingrowth(ctx, regime, rec);
    if (s.BATOT <= 0.0f) break;
  }
  rec.summary(ctx);
  if (econ) evaluate(ctx, regime, standValue, rec);
}

}  // namespace

void applyRegimeOptions(const Regime& regime, RunOptions& o) {
  const RegimeProjection& p = regime.projection;
  if (p.interval) o.IOPT(1) = *p.interval;
  if (p.cycle) o.IOPT(2) = *p.cycle;
  if (p.cycles) o.IOPT(3) = *p.cycles;
  o.IOPT(4) = regime.manage.empty() ? 0 : 1;
  o.IOPT(5) = regime.economics ? 1 : 0;
  o.IOPT(6) = 0;
  o.IOPT(7) = 0;
  if (p.volumes) o.IOPT(8) = *p.volumes;
  if (p.classes) o.IOPT(9) = *p.classes;
  if (!p.classLimits.empty()) {
    // As the user class entry stores them: each limit plus 0.1, then the open class.
    int n = 1;
    for (float x : p.classLimits) {
      o.USRLIM(n) = x + 0.1f;
      ++n;
    }
    o.USRLIM(n) = 10000.0f;
    o.NUSER = n;
  }
  setDiameterClasses(o);
}

StartupData loadStartup(const std::string& folder, const Regime& regime) {
  QuietContext q(folder);
  RunContext& ctx = q.ctx;
  ctx.settings.printerPath = "/dev/null";
  StartupData d;
  d.folder = folder;
  try {
    STARTUP(ctx);
    q.out.closePrinter();
    ctx.lsvarno.close();
    loadRunOptions(ctx);
    checkRegime(regime, ctx.species, ctx.opts);
    if (regime.economics) readEconDef(ctx);
  } catch (const ProgramStop& stop) {
    throw ProgramStop{1, stopText(stop, q.out)};
  }
  applyRegimeOptions(regime, ctx.opts);
  if (regime.economics) {
    EconState& e = ctx.econ;
    const RegimeEconomics& r = *regime.economics;
    if (r.stumpage.sawtimber) e.SAWRATE[0] = *r.stumpage.sawtimber;
    if (r.stumpage.pulpwood) e.POLRATE[0] = *r.stumpage.pulpwood;
    if (r.stumpage.residue) e.RESRATE[0] = *r.stumpage.residue;
    for (const SpeciesRates& sr : r.speciesRates) {
      const int k = ++e.NPRICE;
      const auto u = static_cast<std::size_t>(k);
      e.PRCODE(k) = sr.species;
      e.SAWRATE[u] = sr.rates.sawtimber.value_or(e.SAWRATE[0]);
      e.POLRATE[u] = sr.rates.pulpwood.value_or(e.POLRATE[0]);
      e.RESRATE[u] = sr.rates.residue.value_or(e.RESRATE[0]);
    }
    if (r.stumpageInflation) e.STINFL = *r.stumpageInflation;
    if (r.nominal && !*r.nominal) e.GENINF = 0.0f;
    if (r.inflation) e.GENINF = *r.inflation;
    if (r.rate) e.DISCRT = *r.rate;
  }
  d.units = ctx.units;
  d.species = ctx.species;
  d.coef = ctx.coef;
  d.opts = ctx.opts;
  d.econ = ctx.econ;
  return d;
}

namespace {

// The stand run in its own context from the shared start-up data; rows off keeps the case's
// information and status only.
store::CaseRecord standCase(const StartupData& start, const Regime& regime,
                            const std::string& treeList, bool rows) {
  QuietContext q(start.folder, !rows);
  RunContext& ctx = q.ctx;
  ctx.units = start.units;
  ctx.species = start.species;
  ctx.coef = start.coef;
  ctx.opts = start.opts;
  ctx.econ = start.econ;
  ctx.flags.VOLNOTE = false;

  store::CaseRecord rec;
  Recording recording{rec, rows};
  std::string error;
  try {
    run(ctx, regime, treeList, recording);
  } catch (const ProgramStop& stop) {
    error = stopText(stop, q.out);
  } catch (const std::exception& e) {
    error = std::string("internal error: ") + e.what();
  }
  if (!error.empty()) {
    store::CaseInfo info = rec.info;
    rec = store::CaseRecord{};
    rec.info = info;
    rec.info.status = store::CaseStatus::Failed;
    rec.info.error = error;
  }
  rec.info.standFile = treeList;
  rec.info.regimeTitle = regime.title;
  rec.info.regimeFile = regime.file;
  rec.info.regimeHash = regime.hash;
  rec.info.source = "batch";
  return rec;
}

}  // namespace

store::CaseRecord runStand(const StartupData& start, const Regime& regime,
                           const std::string& treeList) {
  return standCase(start, regime, treeList, true);
}

store::CaseInfo projectStand(const StartupData& start, const Regime& regime,
                             const std::string& treeList) {
  return standCase(start, regime, treeList, false).info;
}

}  // namespace varno::batch
