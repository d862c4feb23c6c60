// The stand report: the stand table tally by species group and diameter class, and the
// stand volume page.
#pragma once

#include <string>

#include "frame/run_context.h"

namespace varno {

// The volumes of each cell (group, diameter class) of the tally, per acre, summed record by
// record with the same values as the group columns.
struct CellVolumes {
  Arr2<float, NGRP, MAXCLS> SAWCF, SAWBF, PULPCF, RESTON, RESCF;
};

// The tally of the stand report without the report: fills ctx.tally from the tree list (and
// cells, when given, with the volumes by diameter class). STNDTAB tallies with it.
void tallyStand(RunContext& ctx, CellVolumes* cells = nullptr);

// Tallies the stand into ctx.tally and prints the report to the screen and, when printing,
// the printer. heading is 25 characters ("INITIAL CONDITIONS       ", ...).
void STNDTAB(RunContext& ctx, const std::string& heading);

// The two pages of the report to one unit: stand conditions and, with volumes on, volumes.
void STNDRPT(RunContext& ctx, const std::string& heading, Unit unit);

// Diameter class 1..NCLASS of a DBH: the first class whose upper limit exceeds it; a DBH
// beyond the last limit falls in the last class.
int diameterClass(const RunOptions& opts, float D);

}  // namespace varno
