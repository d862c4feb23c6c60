// The charts' inputs from a stored case: its summary and management rows, the guide of its
// last stand by the species groups' basal area, and its cash flows and measures (with the
// final harvest when the case has it).
#pragma once

#include <optional>

#include "charts/chart_format.h"
#include "charts/module.h"
#include "charts/series.h"
#include "store/case_record.h"

namespace varno::charts {

DevelopmentData developmentFromCase(const store::CaseRecord& c);
StockingData stockingFromCase(const store::CaseRecord& c);
// Nothing when the case has no measures.
std::optional<InvestmentData> investmentFromCase(const store::CaseRecord& c);

// Writes the charts of a complete case into dir, as --charts of the dialogue writes a stand's,
// drawn by the module (or by the table given); the reasons of the charts that could not be
// written, joined by "; ", or empty.
std::string writeCaseCharts(ChartsModule& module, const store::CaseRecord& c,
                            const std::string& dir, Format f);
std::string writeCaseCharts(const ChartsModuleApi& draw, const store::CaseRecord& c,
                            const std::string& dir, Format f);

}  // namespace varno::charts
