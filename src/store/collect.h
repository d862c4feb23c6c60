// Filling a case's rows from a run context at the moments of a projection: the stand and
// volume tables as the stand report tallies them, the tree list, the summary rows, the
// management history, the stand's path and the economic evaluation. Nothing here prints.
#pragma once

#include "frame/run_context.h"
#include "store/case_record.h"

namespace varno::store {

// The stand and description fields of a case: names, inventory year and age, site index.
// Leaves the regime, source, version, time and status fields as they are.
void collectCaseInfo(const RunContext& ctx, CaseInfo& info);

// Tallies the stand as the stand report does (leaving ctx.tally as the report would) and
// appends its stand rows (cells, group totals, class totals, stand totals) and volume rows
// (groups, cells by diameter class, stand totals; none with volumes off) for the stage.
void collectStandTables(RunContext& ctx, Stage stage, CaseRecord& rec);

// Appends the tree list as it is now, every record with its status.
void collectTrees(const RunContext& ctx, Stage stage, CaseRecord& rec);

// Replaces the summary rows with the summary table's rows, labelled as the summary report
// labels them.
void collectSummary(const RunContext& ctx, CaseRecord& rec);

// Replaces the management rows with the management history of the stand.
void collectManagement(const RunContext& ctx, CaseRecord& rec);

// Replaces the trajectory with the stand's path, each point with the year of its cycle.
void collectTrajectory(const RunContext& ctx, CaseRecord& rec);

// Replaces the cash flows with the analysis tables of the last evaluation. finalHarvest is
// the revenue of the final harvest entered in the analysis's last year (0 without).
void collectCashFlows(const EconState& econ, float finalHarvest, CaseRecord& rec);

// Appends the NPV profile and the measures of the last evaluation, marked without or with
// the final harvest.
void collectMeasures(const EconState& econ, bool withFinalHarvest, CaseRecord& rec);

}  // namespace varno::store
