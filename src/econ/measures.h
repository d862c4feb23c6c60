// Investment measures of the economic evaluation: the NPV profile, the internal rates of
// return, NPV, EAI, SEV, the benefit/cost ratio, payback, the performance report and notes.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Runs the measures on the yearly flows the evaluation has built (ANNCF, CUMCF, NETCF,
// CUMNET over NYRS slots) and writes their pages (not yet built).
void investmentMeasures(RunContext& ctx);

}  // namespace varno
