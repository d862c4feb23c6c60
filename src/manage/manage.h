// Management menu. Not yet built: this version only says so.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Management menu (not yet built).
void MANAGE(RunContext& ctx, bool& managed);

}  // namespace varno
