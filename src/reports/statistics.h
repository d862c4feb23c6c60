// The current stand statistics shown before every management menu: one line for the live
// stand, one for what was cut this year, with basal area by size and with volumes.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Recomputes BATOT, TPATOT and DBAR from the tree list, tells the user when no live trees
// are left, pauses, then shows the statistics on the screen and, when printing, the printer.
// cutThisYear becomes true exactly when the basal area cut in the current year exceeds 0.
void STANDSTAT(RunContext& ctx, bool& cutThisYear);

// The recomputation of STANDSTAT alone: BATOT, TPATOT and DBAR from the tree list. Returns
// true exactly when the basal area cut in the current year exceeds 0. Writes nothing.
bool updateStandTotals(RunContext& ctx);

}  // namespace varno
