// Stocking guides: the chart of the stand's path on one of six forest types' guides.
#pragma once

#include "frame/run_context.h"

namespace varno {

// The stocking guide menu and chart (not yet built).
void STKGUID(RunContext& ctx);

}  // namespace varno
