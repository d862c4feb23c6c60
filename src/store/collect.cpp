// Filling a case's rows from the run context. The stand and volume rows come from the stand
// report's own tally, the summary rows from the summary table as the summary report walks
// it, the measures from the evaluation's results with the report's own wording for the
// measures that do not exist.
#include "store/collect.h"

#include <cmath>

#include "econ/irr.h"
#include "econ/measures.h"
#include "econ/rate_lines.h"
#include "reports/stand_table.h"

namespace varno::store {

namespace {

// Strips blanks at both ends but not tabs or line ends. "  OAK " has its first letter at 2 and its
// last at 4, so three characters are kept. A string of nothing but spaces finds no end, and
// returns empty before begin is used.
std::string trimmed(const std::string& s) {
  const std::size_t end = s.find_last_not_of(' ');
  const std::size_t begin = s.find_first_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(begin, end - begin + 1);
}

// Quadratic mean diameter, inches, of trees per acre holding basal area ba.
float quadraticMean(float ba, float tpa) {
  // Solves ba = BAFAC * tpa * d * d for d. Without trees the answer is 0, which avoids a division
  // by zero.
  return tpa > 0.0f ? std::sqrt(ba / (BAFAC * tpa)) : 0.0f;
}

// Filled once per collectStandTables call, so the stand and volume rows of one call agree on year,
// age, cycle and stage.
struct Moment {
  int year, age, cycle;
  Stage stage;
};

// The moment and the place (group, class) of a stand or volume row.
template <class Row>
Row placed(const Moment& m, int g, std::string name, int c) {
  Row r;
  r.year = m.year;
  r.age = m.age;
  r.cycle = m.cycle;
  r.stage = m.stage;
  // Group 0 with an empty name stands for all species together, and class 0 for all diameter
  // classes together; a row with both at 0 is the stand total.
  r.group = g;
  r.groupName = std::move(name);
  r.diameterClass = c;
  return r;
}

StandRow standRow(const Moment& m, int g, std::string name, int c, float lower, float upper) {
  StandRow r = placed<StandRow>(m, g, std::move(name), c);
  r.classLower = lower;
  r.classUpper = upper;
  return r;
}

// Ten floats in a row: two swapped arguments would still compile, so callers must keep the order
// live, cut, dead, site index. The quadratic mean is worked out here from ba and tpa, while dbh
// comes ready from the caller.
void setValues(StandRow& r, float tpa, float ba, float dbh, float cai, float tpcut, float bacut,
               float tpmor, float bamor, float si) {
  r.tpaLive = tpa;
  r.baLive = ba;
  r.dbhMean = dbh;
  r.dbhQuadratic = quadraticMean(ba, tpa);
  r.cai = cai;
  r.tpaCut = tpcut;
  r.baCut = bacut;
  r.tpaDead = tpmor;
  r.baDead = bamor;
  r.siteIndex = si;
}

VolumeRow volumeRow(const Moment& m, int g, std::string name, int c, float sawcf, float sawbf,
                    float pulpcf, float rescf, float reston) {
  VolumeRow v = placed<VolumeRow>(m, g, std::move(name), c);
  v.sawCuft = sawcf;
  v.sawBdft = sawbf;
  v.pulpCuft = pulpcf;
  // As the volume page computes its cords and its merchantable column.
  v.pulpCords = pulpcf / 79.0f;
  // Residue stays out of the merchantable volume: 300 of sawtimber and 200 of pulp give 500,
  // whatever rescf is.
  v.merchCuft = sawcf + pulpcf;
  v.residueCuft = rescf;
  v.residueTons = reston;
  return v;
}

}  // namespace

void collectCaseInfo(const RunContext& ctx, CaseInfo& info) {
  const StandState& s = ctx.stand;
  info.standName = trimmed(s.STAND);
  info.propertyName = trimmed(s.PROPTY);
  info.inventoryYear = s.INVYR;
  info.inventoryAge = s.INVAGE;
  info.siteGroup = s.ISITE;
  // GRPNAM and SI are indexed from 1 to NGRP. With a site group outside that range, the name and
  // site index in info stay as the caller left them.
  if (s.ISITE >= 1 && s.ISITE <= NGRP) {
    info.siteGroupName = trimmed(ctx.species.GRPNAM(s.ISITE));
    info.siteIndex = s.SI(s.ISITE);
  }
}

void collectStandTables(RunContext& ctx, Stage stage, CaseRecord& rec) {
  CellVolumes cells;
  // The tally must run before anything below is read: it fills ctx.tally, which t refers to, and
  // the volumes by group and class in cells, which the volume rows need.
  tallyStand(ctx, &cells);
  const StandTally& t = ctx.tally;
  const StandState& s = ctx.stand;
  const RunOptions& o = ctx.opts;
  const int nclass = o.NCLASS;
  const Moment m{s.IYEAR, s.IAGE, s.KCYCLE, stage};
  // Rows for all species have no group of their own, so they carry the site index of the stand's
  // site group, or 0 when that group number is out of range.
  const float siteSI = s.ISITE >= 1 && s.ISITE <= NGRP ? s.SI(s.ISITE) : 0.0f;
  // DCLIM holds upper limits, so a class starts where the one before it ends. With limits 5 and
  // 10, class 1 runs from 0 to 5 and class 2 from 5 to 10; the test for class 1 avoids reading
  // DCLIM(0).
  auto lower = [&](int c) { return c == 1 ? 0.0f : o.DCLIM(c - 1); };
  const float top = o.DCLIM(nclass);

  // The stand conditions page: the groups it shows, each with its classes when there are
  // classes, then the all-species classes and the stand totals.
  for (int g = 1; g <= NGRP; ++g) {
    // A group with no live trees still gets rows if some were cut or died. Written as a negated
    // comparison, the test also skips a group whose sum is not a number.
    if (!(t.GTPA(g) + t.GTPCUT(g) + t.GTPMOR(g) > 0.0f)) continue;
    const std::string name = trimmed(ctx.species.GRPNAM(g));
    // A single class would span the same diameters as the group's total row, so class rows are
    // added from two classes up.
    if (nclass > 1) {
      for (int c = 1; c <= nclass; ++c) {
        StandRow r = standRow(m, g, name, c, lower(c), o.DCLIM(c));
        // The dead trees of a class come from the stand state, the live and cut ones from the
        // tally; the group total below takes all three from the tally.
        setValues(r, t.TPALV(g, c), t.BALV(g, c), t.DBHAV(g, c), t.CAIAV(g, c), t.TPACUT(g, c),
                  t.BACUT(g, c), s.DEADTP(g, c), s.DEADBA(g, c), s.SI(g));
        rec.stand.push_back(std::move(r));
      }
    }
    StandRow r = standRow(m, g, name, 0, 0.0f, top);
    setValues(r, t.GTPA(g), t.GBA(g), t.GDBH(g), t.GCAI(g), t.GTPCUT(g), t.GBACUT(g),
              t.GTPMOR(g), t.GBAMOR(g), s.SI(g));
    rec.stand.push_back(std::move(r));
  }
  if (nclass > 1) {
    for (int c = 1; c <= nclass; ++c) {
      StandRow r = standRow(m, 0, "", c, lower(c), o.DCLIM(c));
      setValues(r, t.CTPA(c), t.CBA(c), t.CDBH(c), t.CCAI(c), t.CTPCUT(c), t.CBACUT(c),
                t.CTPMOR(c), t.CBAMOR(c), siteSI);
      rec.stand.push_back(std::move(r));
    }
  }
  // Appended even when no group had trees, so a call adds at least one stand row.
  StandRow total = standRow(m, 0, "", 0, 0.0f, top);
  setValues(total, t.STPA, t.SBA, t.SDBH, t.SCAI, t.STPCUT, t.SBACUT, t.STPMOR, t.SBAMOR, siteSI);
  rec.stand.push_back(std::move(total));

  // The stand rows are already in the record here; with this option at 0 the call just adds no
  // volume rows.
  if (o.IOPT(8) == 0) return;
  // The stand volume page: its group rows, each followed by its classes, and its totals.
  for (int g = 1; g <= NGRP; ++g) {
    if (!(t.GTPA(g) + t.GTPCUT(g) + t.GTPMOR(g) > 0.0f)) continue;
    const std::string name = trimmed(ctx.species.GRPNAM(g));
    rec.volumes.push_back(volumeRow(m, g, name, 0, t.SAWCF(g), t.SAWBF(g), t.PULPCF(g), t.RESCF(g),
                                    t.RESTON(g)));
    // The group's total is already in place ahead of its classes, the reverse of the order used
    // for the stand rows.
    if (nclass <= 1) continue;
    for (int c = 1; c <= nclass; ++c) {
      rec.volumes.push_back(volumeRow(m, g, name, c, cells.SAWCF(g, c), cells.SAWBF(g, c),
                                      cells.PULPCF(g, c), cells.RESCF(g, c), cells.RESTON(g, c)));
    }
  }
  VolumeRow v = volumeRow(m, 0, "", 0, t.TSAWCF, t.TSAWBF, t.TPULCF, t.TRESCF, t.TRESTN);
  // A mean per year needs an age above zero; otherwise the field keeps the value a new row starts
  // with.
  if (s.IAGE > 0) v.maiCuftPerYear = t.AMAI;
  rec.volumes.push_back(std::move(v));
}

void collectTrees(const RunContext& ctx, Stage stage, CaseRecord& rec) {
  const StandState& s = ctx.stand;
  const TreeList& l = s.trees;
  // Tree records count from 1, and the row keeps that position in record beside the tree's own
  // ISEQ.
  for (int i = 1; i <= s.NUMTRS; ++i) {
    TreeRow r;
    r.year = s.IYEAR;
    r.cycle = s.KCYCLE;
    r.stage = stage;
    r.record = i;
    r.ISEQ = l.ISEQ(i);
    r.ISPP = l.ISPP(i);
    r.ISG = l.ISG(i);
    r.ISTAT = l.ISTAT(i);
    r.ITREECL = l.ITREECL(i);
    r.IYRCUT = l.IYRCUT(i);
    r.DIABH = l.DIABH(i);
    r.TREEFAC = l.TREEFAC(i);
    r.BATREE = l.BATREE(i);
    r.CR = l.CR(i);
    r.CRC = l.CRC(i);
    r.CAI = l.CAI(i);
    rec.trees.push_back(r);
  }
}

void collectSummary(const RunContext& ctx, CaseRecord& rec) {
  rec.summary.clear();
  const SummaryTable& t = ctx.summary;
  static const Stage kStages[3] = {Stage::Before, Stage::Cut, Stage::After};
  // The walk of the summary report: a BEFORE row per projection year, and the CUT and AFTER
  // rows of the years marked as managed.
  int n = 0;
  // The summary table is packed, so n runs on through its rows while c counts cycles from 1. If
  // the first year is unmanaged and the second managed, row 1 is BEFORE, and rows 2, 3 and 4 are
  // BEFORE, CUT and AFTER.
  for (int c = 1; c <= ctx.stand.KCYCLE + 1 && n < t.NSUM; ++c) {
    // The range test comes first so that MGTFLG is not read past MAXMGC; later cycles count as
    // unmanaged.
    const bool managed = c <= MAXMGC && t.MGTFLG(c) == 1;
    // NSUM is tested here too, since the table may end before a managed year has all three rows.
    for (int k = 0; k < 3 && n < t.NSUM; ++k) {
      ++n;
      SummaryRow r;
      r.row = n;
      r.year = t.ISUMYA(1, n);
      r.age = t.ISUMYA(2, n);
      r.stage = kStages[k];
      r.tpaLive = t.SUMROW(1, n);
      r.tpaDied = t.SUMROW(2, n);
      r.ba = t.SUMROW(3, n);
      r.dbhMean = t.SUMROW(4, n);
      r.sawCuft = t.SUMROW(5, n);
      r.sawBdft = t.SUMROW(6, n);
      r.pulpCuft = t.SUMROW(7, n);
      r.pulpCords = t.SUMROW(8, n);
      r.residueCuft = t.SUMROW(9, n);
      r.residueTons = t.SUMROW(10, n);
      rec.summary.push_back(r);
      if (!managed) break;
    }
  }
}

namespace {

std::string actionName(char letter, const std::string& history) {
  switch (letter) {
    case 'A': return "clearcut";
    case 'B': return "thin";
    case 'C': return "thin class";
    case 'D': return "class";
    // One letter covers two actions, told apart by the history line; a line without the word
    // "softwoods" counts as hardwoods.
    case 'E': return history.find("softwoods") != std::string::npos ? "softwoods" : "hardwoods";
    case 'F': return "species";
    case 'G': return "size";
    case 'H': return "tree";
    case 'I': return "rows";
    case 'M': return "marked";
    default: return "";
  }
}

}  // namespace

void collectManagement(const RunContext& ctx, CaseRecord& rec) {
  rec.management.clear();
  const StandState& s = ctx.stand;
  for (int k = 1; k <= s.NMGT && k <= MAXMGT; ++k) {
    ManagementRow r;
    r.seq = k;
    r.year = s.MGTYR(k);
    r.action = s.MGTACT(k) == '\0' ? ' ' : s.MGTACT(k);
    r.history = trimmed(s.MGTLINE(k));
    // Needs both the action and the trimmed history, so it follows them. A blank action gives an
    // empty name.
    r.actionName = actionName(r.action, r.history);
    r.tpaCut = s.MGTTPA(k);
    r.baCut = s.MGTBA(k);
    rec.management.push_back(std::move(r));
  }
}

void collectTrajectory(const RunContext& ctx, CaseRecord& rec) {
  rec.trajectory.clear();
  const StandState& s = ctx.stand;
  // The year of each cycle from the summary's BEFORE rows, walked as the report walks them.
  std::vector<int> yearOf(static_cast<std::size_t>(s.KCYCLE) + 2, 0);
  const SummaryTable& t = ctx.summary;
  int n = 0;
  for (int c = 1; c <= s.KCYCLE + 1 && n < t.NSUM; ++c) {
    // n counts the rows of earlier cycles, so the next row is this cycle's BEFORE row. After a
    // managed first cycle n is 3, and the second cycle's year is read from row 4.
    yearOf[static_cast<std::size_t>(c - 1)] = t.ISUMYA(1, n + 1);
    n += c <= MAXMGC && t.MGTFLG(c) == 1 ? 3 : 1;
  }
  // The current cycle before its summary row is appended is the current year.
  if (yearOf[static_cast<std::size_t>(s.KCYCLE)] == 0) yearOf[static_cast<std::size_t>(s.KCYCLE)] = s.IYEAR;
  for (int k = 1; k <= s.NTRAJ && k <= MAXTRJ; ++k) {
    TrajectoryPoint p;
    p.point = k;
    p.cycle = s.ITRCYC(k);
    // A cycle outside the projection has no entry in yearOf, so the point's year is left unset.
    if (p.cycle >= 0 && p.cycle <= s.KCYCLE) p.year = yearOf[static_cast<std::size_t>(p.cycle)];
    // A second point of the same cycle is the stand a cut left.
    p.stage = k > 1 && s.ITRCYC(k - 1) == p.cycle ? Stage::After : Stage::Before;
    p.tpa = s.TRTPA(k);
    p.ba = s.TRBA(k);
    rec.trajectory.push_back(p);
  }
}

void collectCashFlows(const EconState& e, float finalHarvest, CaseRecord& rec) {
  rec.cashFlows.clear();
  for (int t = 1; t <= e.NYRS && t <= MAXYRS; ++t) {
    CashFlowRow r;
    // The first analysis year is the base year itself: with BASEYR 2000, t = 3 is 2002.
    r.year = e.BASEYR + t - 1;
    r.cost = e.ANNCF(1, t);
    r.revenue = e.ANNCF(2, t);
    r.net = e.NETCF(t);
    r.cumCost = e.CUMCF(1, t);
    r.cumRevenue = e.CUMCF(2, t);
    r.cumNet = e.CUMNET(t);
    if (t == e.NYRS) r.finalHarvest = finalHarvest;
    rec.cashFlows.push_back(r);
  }
}

// Adds to both lists without clearing them, so results without and with the final harvest can
// stand side by side. A caller that stores a new evaluation in place of an old one must clear them
// first, as DialogueRecorder::evaluated does.
void collectMeasures(const EconState& e, bool withFinalHarvest, CaseRecord& rec) {
  for (int p = 1; p <= NPROF; ++p) {
    rec.npvProfile.push_back(NpvPoint{withFinalHarvest, e.PRRATE(p), e.PRNPV(p)});
  }
  MeasuresRow m;
  m.withFinalHarvest = withFinalHarvest;
  m.discountRatePct = e.DISCRT;
  m.nominal = e.NOMFLG;
  m.inflationPct = e.GENINF;
  m.years = e.NYRS;
  m.npv = e.NPV;
  if (annualMeasuresDefined(e.REALRT, e.NYRS)) {
    m.eai = e.EAI;
    m.sev = e.SEV;
  } else {
    // This reason serves sev as well, which is left unset along with eai.
    m.eaiReason = "NOT DEFINED AT A REAL RATE OF 0%";
  }
  // The benefit/cost ratio's codes, in the report's words.
  if (e.BCRAT < -9.0f) {
    m.bcReason = "THERE WERE NO COST CASH FLOWS";
  } else if (e.BCRAT < 0.0f) {
    // Codes from -9 up to 0 land here, because the lower ones were taken by the test above; a
    // ratio of exactly 0 is a real result.
    m.bcReason = "THERE WERE NO COST ACTIVITIES";
  } else {
    m.bcRatio = e.BCRAT;
  }
  m.irrCount = e.NIRR;
  // irrCount keeps the full count, but the loop must stay within RIRR's MAXIRR entries and also
  // stops at the first NORATE, so the list can be shorter than the count.
  const int nirr = e.NIRR < MAXIRR ? e.NIRR : MAXIRR;
  for (int k = 1; k <= nirr && e.RIRR(k) != NORATE; ++k) m.irrsRealPct.push_back(e.RIRR(k));
  if (!m.irrsRealPct.empty()) {
    m.irrRealPct = m.irrsRealPct.front();
    if (e.NOMFLG) m.irrNominalPct = COMBRT(m.irrsRealPct.front(), e.GENINF);
  } else {
    const std::vector<std::string> lines = realRateLines(e.NIRR, std::span<const float>(e.RIRR.v));
    m.irrReason = lines.empty() ? std::string() : trimmed(lines.front());
  }
  // Zero counts as a payback; a negative value means there was none.
  if (e.NPAYBK >= 0) {
    m.paybackYears = e.NPAYBK;
  } else {
    m.paybackReason = "NO PAYBACK WITHIN LIFE OF INVESTMENT";
  }
  rec.measures.push_back(std::move(m));
}

const char* stageName(Stage stage) {
  switch (stage) {
    case Stage::Before: return "BEFORE";
    case Stage::Cut: return "CUT";
    case Stage::After: return "AFTER";
    case Stage::Ingrowth: return "INGROWTH";
  }
  // Reached only by a value outside the enumeration.
  return "BEFORE";
}

// Compares with stageName's own output, so the two directions cannot disagree on spelling. The
// match is exact, case included, and stage is untouched when it fails. A new stage must also join
// the list in the loop.
bool stageFromName(const std::string& name, Stage& stage) {
  for (Stage s : {Stage::Before, Stage::Cut, Stage::After, Stage::Ingrowth}) {
    if (name == stageName(s)) {
      stage = s;
      return true;
    }
  }
  return false;
}

const char* statusName(CaseStatus status) {
  return status == CaseStatus::Failed ? "failed" : "complete";
}

}  // namespace varno::store
