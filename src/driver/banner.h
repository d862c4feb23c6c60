// The title banner with the introduction and cautions (or, on the printer, the banner and
// the run comments), and the closing screen.
#pragma once

#include "frame/run_context.h"

namespace varno {

// The banner to one unit. On the screen it goes on to the introduction and the offer of the
// cautions, then closes LSVARNO.DAT; on the printer it offers run comments.
void BANNER(RunContext& ctx, Unit unit);

// The normal end of the program: closing screen and "VARNO HAS ENDED NORMALLY.".
[[noreturn]] void FAREWELL(RunContext& ctx);

}  // namespace varno
