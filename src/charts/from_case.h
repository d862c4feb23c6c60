// The charts' inputs from a stored case: its summary and management rows, the guide of its
// last stand by the species groups' basal area, and its cash flows and measures (with the
// final harvest when the case has it).
#pragma once

#include <optional>

#include "charts/series.h"
#include "store/case_record.h"

namespace varno::charts {

DevelopmentData developmentFromCase(const store::CaseRecord& c);
StockingData stockingFromCase(const store::CaseRecord& c);
// Nothing when the case has no measures.
std::optional<InvestmentData> investmentFromCase(const store::CaseRecord& c);


}  // namespace varno::charts
