// The summary of management and growth projection shown at the end of a stand: the stand
// description, the management history and one group of rows per projection year.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Shows the summary on the screen and, when printing, the printer. Only the rows the
// summary table recorded are shown.
void SUMRPT(RunContext& ctx);

}  // namespace varno
