// Ingrowth. Not yet built: this version only says so.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Ingrowth (not yet built).
void INGROW(RunContext& ctx);

}  // namespace varno
