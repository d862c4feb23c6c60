// Carrying out the cuts a selection chose: through CUTREC and SPLITCUT, the stand totals and
// the line of the management history. The dialogue and a run without one both come here, so
// they reach the same tree list and the same history.
#pragma once

#include <string>

#include "frame/run_context.h"
#include "manage/selection.h"

namespace varno {

// Carries the cuts out in order, each record loaded first (GETREC): CUTREC for a whole cut,
// SPLITCUT for a split, debiting the two totals and writing the cut lines and warnings.
void applyCuts(RunContext& ctx, const Cuts& cuts, float& tpaTotal, float& baTotal);

// History line of a thinning with its rounded limits and the basal area it left.
std::string thinningHistory(const ThinningRequest& q, float lower, float upper, float residualBA,
                            int year);
// History line of a removal.
std::string removalHistory(const RemovalRequest& q, const SpeciesTable& sp, int year);

// Carries out a selected thinning in the history slot already reserved: its cuts on working
// totals, the stand totals debited by the same amounts, " Thinning is complete for year" and
// the history line (or "No Trees Cut For This Action." when nothing was cut).
void applyThinning(RunContext& ctx, const ThinningRequest& q, const ThinningResult& r);
// Carries out a selected removal in the history slot already reserved, debiting the stand
// totals, and records its history line. A clearcut marks its records without cut lines.
void applyRemoval(RunContext& ctx, const RemovalRequest& q, const Cuts& cuts);

// A thinning or removal without the dialogue, carried out as the menu would: the result unit,
// the history slot, the selection and its application. The stand totals must be those of the
// tree list (STANDSTAT). A class the run does not have, and a row thinning refused for a full
// tree list or no rows, give the slot back and cut nothing.
ThinningResult manageThinning(RunContext& ctx, const ThinningRequest& q);
Cuts manageRemoval(RunContext& ctx, const RemovalRequest& q);

}  // namespace varno
