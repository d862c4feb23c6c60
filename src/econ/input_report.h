// The economic input report: the diary of cost and revenue activities, and on the printer
// the stand and the analysis inputs it was computed from.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Writes the diary listing to a unit; the printer copy is headed by the stand and the
// analysis inputs. The duplicate-year warning always goes to the screen.
void ECNRPT(RunContext& ctx, Unit unit);

}  // namespace varno
