// Economics menu. Not yet built: this version only says so.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Economics menu (not yet built).
void ECONOM(RunContext& ctx);

}  // namespace varno
