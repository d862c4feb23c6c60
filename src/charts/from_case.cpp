// A stored case as the charts' inputs: the store's rows mapped onto the plain rows the
// series builders take, so a case from the database draws as the dialogue's stand did.
#include "charts/from_case.h"

#include <array>

#include "charts/stand_charts.h"
#include "econ/settings.h"
#include "guides/guide_chart.h"
#include "guides/stocking_guide.h"

namespace varno::charts {

namespace {

std::vector<SummaryRow> rowsOf(const store::CaseRecord& c) {
  std::vector<SummaryRow> rows;
  for (const store::SummaryRow& s : c.summary) {
    SummaryRow r;
    r.year = s.year;
    r.age = s.age;
    // Any stage other than a cut or an after row counts as before.
    r.stage = s.stage == store::Stage::Cut     ? Stage::Cut
              : s.stage == store::Stage::After ? Stage::After
                                               : Stage::Before;
    // The order is the contract: the series builders read these by position, and summaryRows fills
    // the same ten places from the run's table.
    const float v[10] = {s.tpaLive, s.tpaDied, s.ba,       s.dbhMean,     s.sawCuft,
                         s.sawBdft, s.pulpCuft, s.pulpCords, s.residueCuft, s.residueTons};
    for (int k = 0; k < 10; ++k) r.values[k] = v[k];
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

DevelopmentData developmentFromCase(const store::CaseRecord& c) {
  std::vector<HistoryLine> history;
  for (const store::ManagementRow& m : c.management) history.push_back({m.year, m.history});
  return developmentData(c.info.standName, rowsOf(c), history);
}

StockingData stockingFromCase(const store::CaseRecord& c) {
  // The stand as last stored: the group totals of its last year and stage.
  std::array<float, NGUIDE> pct{};
  float total = 0.0f;
  const store::StandRow* lastTotal = nullptr;
  // There is no break, so the last total row in stored order wins; group 0 with diameter class 0
  // marks a total over the whole stand.
  for (const store::StandRow& r : c.stand)
    if (r.group == 0 && r.diameterClass == 0) lastTotal = &r;
  if (lastTotal != nullptr) {
    total = lastTotal->baLive;
    for (const store::StandRow& r : c.stand) {
      if (r.year != lastTotal->year || r.stage != lastTotal->stage || r.diameterClass != 0) continue;
      // Guides count from 1 and the array from 0; a result of 0 means the group has no guide.
      // Groups that share a guide add up.
      if (int g = guideOfGroup(r.group)) pct[static_cast<std::size_t>(g - 1)] += r.baLive;
    }
  }
  // Basal area becomes a share of the stand: 60 of 120 gives 50. Groups without a guide still
  // count in the total, so the shares can sum to less than 100. Without a total the array stays
  // zero and nothing is divided.
  if (total > 0.0f)
    for (float& p : pct) p = p / total * 100.0f;
  return stockingData(c.info.standName, guideForStand(pct), rowsOf(c));
}

std::optional<InvestmentData> investmentFromCase(const store::CaseRecord& c) {
  // The measures with the final harvest when the case has them: the evaluation a forester
  // means; else those without.
  const store::MeasuresRow* m = nullptr;
  // The first row stands until one with the final harvest replaces it, so such a row wins wherever
  // it is stored.
  for (const store::MeasuresRow& r : c.measures)
    if (m == nullptr || r.withFinalHarvest) m = &r;
  if (m == nullptr || c.cashFlows.empty()) return std::nullopt;
  std::vector<float> net;
  std::vector<CashBar> bars;
  for (const store::CashFlowRow& f : c.cashFlows) {
    // The stored net includes the final harvest, so it is taken out when the measures chosen leave
    // it out; the flows and the NPV then describe the same case.
    net.push_back(m->withFinalHarvest ? f.net : f.net - f.finalHarvest);
    // Stored revenue includes the final harvest too. It is split off because the chart stacks the
    // two: revenue 500 with a final harvest of 300 gives bars of 200 and 300.
    bars.push_back({f.year, f.cost, f.revenue - f.finalHarvest,
                    m->withFinalHarvest ? f.finalHarvest : 0.0f});
  }
  // Inflation is passed on only for a nominal rate; a real one goes in with 0.
  const float real = realRate(m->discountRatePct, m->nominal ? m->inflationPct : 0.0f);
  return investmentData(c.info.standName, net, bars, m->irrsRealPct, real, m->npv,
                        m->nominal ? m->inflationPct : 0.0f, m->nominal);
}

namespace {

// Only failures are joined, so an empty string means that every chart was written; the notes are
// not part of it.
std::string failuresOf(const ChartsWritten& w) {
  std::string why;
  for (const std::string& failure : w.failures) why += (why.empty() ? "" : "; ") + failure;
  return why;
}

}  // namespace

std::string writeCaseCharts(ChartsModule& module, const store::CaseRecord& c,
                            const std::string& dir, Format f) {
  return failuresOf(writeStandCharts(module, dir, developmentFromCase(c), stockingFromCase(c),
                                     investmentFromCase(c), f));
}

std::string writeCaseCharts(const ChartsModuleApi& draw, const store::CaseRecord& c,
                            const std::string& dir, Format f) {
  return failuresOf(writeStandCharts(draw, dir, developmentFromCase(c), stockingFromCase(c),
                                     investmentFromCase(c), f));
}

}  // namespace varno::charts
