// The tree volume function: volume and weight of the record in the buffer, per acre.
#pragma once

#include "frame/run_context.h"

namespace varno {

// KEY 1 merchantable cubic feet, 2 sawlog board feet, 3 sawlog cubic feet, 4 residue tons,
// 5 residue cubic feet; all per acre for the record in ctx.stand.REC.
float VOL(RunContext& ctx, int KEY);

}  // namespace varno
