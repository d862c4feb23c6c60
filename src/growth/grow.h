// Growth projection: one growth cycle of every live tree record, in steps of the projection
// interval, with mortality tallied by group and diameter class.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Projects the stand through one cycle of IOPT(2) years and appends a trajectory point.
void GROW(RunContext& ctx);

// EXP with its argument limited to -88..88.
float SEXP(float x);

}  // namespace varno
