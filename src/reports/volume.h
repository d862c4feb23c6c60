// The tree volume function: volume and weight of the record in the buffer, per acre.
#pragma once

#include "frame/run_context.h"

namespace varno {

// KEY 1 merchantable cubic feet, 2 sawlog board feet, 3 sawlog cubic feet, 4 residue tons,
// 5 residue cubic feet; all per acre for the record in ctx.stand.REC. A bad KEY, a DBH of 0
// or less or a dead record gives the error message on the screen and 0.
float VOL(RunContext& ctx, int KEY);

// Row of the second-rule RATIO table for a DBH: 2-inch classes from 9 inches, 33 and above
// in row 13; anything below 9 inches in row 1.
int ratioRow(float D);

}  // namespace varno
