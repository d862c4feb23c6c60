// The summary of management and growth projection shown at the end of a stand: the stand
// description, the management history and one group of rows per projection year.
#pragma once

#include <array>

#include "frame/run_context.h"

namespace varno {

// Shows the summary on the screen and, when printing, the printer. Only the rows the
// summary table recorded are shown.
void SUMRPT(RunContext& ctx);

// The ten values of a summary row, in the report's columns: trees live and died, basal
// area, mean DBH, sawlog cubic and board feet, pulpwood cubic feet and cords, residue cubic
// feet and tons.
using SummaryValues = std::array<float, 10>;

// The current stand's values from the last stand tally.
SummaryValues summaryValues(const StandTally& t);

// Appends a row of the current year and age; rows beyond the table's 99 are not recorded,
// and the user hears so once per stand.
void appendSummaryRow(RunContext& ctx, const SummaryValues& row);

// The CUT and AFTER rows of a managed year: before less the current tally (no trees died and
// no mean DBH in the cut), then the current tally.
void appendManagedRows(RunContext& ctx, const SummaryValues& before);

}  // namespace varno
