// The charts' inputs from the dialogue's run state: the summary table walked as the summary
// report walks it, the history, the guide by the stand's species, the evaluation's tables.
#include "charts/from_run.h"

#include "econ/irr.h"
#include "guides/stocking_guide.h"

namespace varno::charts {

std::vector<SummaryRow> summaryRows(const SummaryTable& t, int kcycle) {
  std::vector<SummaryRow> rows;
  static const Stage kStages[3] = {Stage::Before, Stage::Cut, Stage::After};
  int n = 0;
  for (int c = 1; c <= kcycle + 1 && n < t.NSUM; ++c) {
    const bool managed = c <= MAXMGC && t.MGTFLG(c) == 1;
    for (int k = 0; k < 3 && n < t.NSUM; ++k) {
      ++n;
      SummaryRow r;
      r.year = t.ISUMYA(1, n);
      r.age = t.ISUMYA(2, n);
      r.stage = kStages[k];
      for (int v = 1; v <= 10; ++v) r.values[v - 1] = t.SUMROW(v, n);
      rows.push_back(r);
      if (!managed) break;
    }
  }
  return rows;
}

std::vector<HistoryLine> historyLines(const StandState& s) {
  std::vector<HistoryLine> lines;
  for (int k = 1; k <= s.NMGT && k <= MAXMGT; ++k)
    lines.push_back({historyYear(s.MGTLINE(k)), s.MGTLINE(k)});
  return lines;
}

DevelopmentData developmentFromRun(const RunContext& ctx) {
  const std::vector<SummaryRow> rows = summaryRows(ctx.summary, ctx.stand.KCYCLE);
  const std::vector<HistoryLine> history = historyLines(ctx.stand);
  return developmentData(ctx.stand.STAND, rows, history);
}

StockingData stockingFromRun(const RunContext& ctx) {
  const Arr<float, NGUIDE> pct = guidePercents(ctx.stand);
  const int guide = guideForStand(std::span<const float>(pct.v));
  return stockingData(ctx.stand.STAND, guide, summaryRows(ctx.summary, ctx.stand.KCYCLE));
}

std::optional<InvestmentData> investmentFromRun(const RunContext& ctx) {
  const EconState& e = ctx.econ;
  // The evaluation fills the profile's rates 0, 2, .., 50; a stand whose economics were
  // set up but never evaluated has them all 0.
  if (ctx.opts.IOPT(5) != 1 || ctx.flags.ECINIT || e.NYRS < 1 || e.PRRATE(NPROF) <= 0.0f)
    return std::nullopt;
  const int n = std::min(e.NYRS, MAXYRS);
  std::vector<float> net(e.NETCF.v.begin(), e.NETCF.v.begin() + n);
  std::vector<CashBar> bars;
  for (int t = 1; t <= n; ++t) bars.push_back({e.BASEYR + t - 1, e.ANNCF(1, t), e.ANNCF(2, t), 0.0f});
  std::vector<float> irr;
  for (int k = 1; k <= MAXIRR && k <= e.NIRR; ++k)
    if (e.RIRR(k) != NORATE) irr.push_back(e.RIRR(k));
  return investmentData(ctx.stand.STAND, net, bars, irr, e.REALRT, e.NPV, e.GENINF, e.NOMFLG);
}

}  // namespace varno::charts
