// Harvest value: the stumpage rate display and the value after management of the trees cut
// this year and of the residual stand, entered into the diary as the year's sale income.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Values the trees cut this year and the residual stand at stumpage rates, shows both and
// replaces the year's "SALE INCOME" in the diary.
void HVALUE(RunContext& ctx);

// Shows the stumpage rates, the defaults and those of each species, on a unit.
void STUMPRT(RunContext& ctx, Unit unit);

}  // namespace varno
