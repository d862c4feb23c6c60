// Summary of management and growth projection. Not yet built: this version only says so.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Summary of management and growth projection (not yet built).
void SUMRPT(RunContext& ctx);

}  // namespace varno
