// Harvest value: the stumpage rate display and the value after management of the trees cut
// this year and of the residual stand, entered into the diary as the year's sale income.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Values the trees cut this year and the residual stand at stumpage rates (not yet built).
void HVALUE(RunContext& ctx);

// Shows the stumpage rates on a unit (not yet built).
void STUMPRT(RunContext& ctx, Unit unit);

}  // namespace varno
