// Sensitivity and risk pages of the economic evaluation.
#pragma once

#include "frame/run_context.h"

namespace varno {

// The sensitivity and risk pages, after the measures (not yet built).
void sensitivityAndRisk(RunContext& ctx);

}  // namespace varno
