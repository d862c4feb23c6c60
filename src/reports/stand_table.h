// The stand report: the stand table tally by species group and diameter class, and the
// stand volume page.
#pragma once

#include <string>

#include "frame/run_context.h"

namespace varno {

// Tallies the stand into ctx.tally and prints the report to the screen and, when printing,
// the printer. heading is 25 characters ("INITIAL CONDITIONS       ", ...).
void STNDTAB(RunContext& ctx, const std::string& heading);

// The tally of STNDTAB alone: ctx.tally filled from the stand, nothing written (the volume
// trace of message levels above 0 with printing on still goes to the printer).
void tallyStand(RunContext& ctx);

// The two pages of the report to one unit: stand conditions and, with volumes on, volumes.
void STNDRPT(RunContext& ctx, const std::string& heading, Unit unit);

// Diameter class 1..NCLASS of a DBH: the first class whose upper limit exceeds it; a DBH
// beyond the last limit falls in the last class.
int diameterClass(const RunOptions& opts, float D);

}  // namespace varno
