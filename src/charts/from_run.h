// The charts' inputs taken from a dialogue run's state at the end of a stand: its summary
// rows in the order the summary report lists them, its history lines, its guide and, when
// the evaluation ran, its economics.
#pragma once

#include <optional>
#include <vector>

#include "charts/series.h"
#include "frame/run_context.h"

namespace varno::charts {

// The rows of the summary table with their stages, as SUMRPT walks them.
std::vector<SummaryRow> summaryRows(const SummaryTable& t, int kcycle);

// The management history lines with the year each ends with.
std::vector<HistoryLine> historyLines(const StandState& s);

DevelopmentData developmentFromRun(const RunContext& ctx);
StockingData stockingFromRun(const RunContext& ctx);
// Nothing when no evaluation ran for this stand.
std::optional<InvestmentData> investmentFromRun(const RunContext& ctx);

}  // namespace varno::charts
