// The charts of the dialogue's stand at its end: written into the folder of --charts, with
// one screen line naming the files, or one line for each chart that could not be written.
#pragma once

#include <string>

#include "charts/plot.h"
#include "frame/run_context.h"

namespace varno::charts {

void writeDialogueCharts(RunContext& ctx, const std::string& dir, Format f);

}  // namespace varno::charts
