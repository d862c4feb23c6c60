// The species code listing offered at start-up.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Offers the list of species names and codes, on the screen and optionally the printer.
void SPLIST(RunContext& ctx);

}  // namespace varno
