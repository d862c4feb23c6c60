// Thinning: menu actions B (thin the stand) and C (thin one diameter class) to a residual
// basal area or number of trees per acre, from above, from below or in tree list order.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Action B: thin the stand.
void thinStand(RunContext& ctx);
// Action C: thin one diameter class of the run options.
void thinDiameterClass(RunContext& ctx);

}  // namespace varno
