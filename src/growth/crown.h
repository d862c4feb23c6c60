// The crown ratio model: the predicted crown ratio class of a tree, and the completion of the
// crown ratios of a stand's records from it (the tree list reader and the ingrowth use it).
#pragma once

#include "frame/run_context.h"

namespace varno {

// Predicted crown ratio class of a tree of group g and diameter d (inches) in a stand of basal
// area ba (square feet per acre). Not limited: each caller limits it as it needs.
float CRPRED(const Coefficients& c, int g, float d, float ba);

// Crown ratios of records first..NUMTRS: a missing one (0) takes the prediction limited to
// 0.5..9.5; a measured one keeps its value and CRC remembers how far it is from it.
void completeCrownRatios(RunContext& ctx, int first);

}  // namespace varno
