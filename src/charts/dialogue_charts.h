// The charts of the dialogue's stand at its end: written into the folder of --charts, with
// one screen line naming the files, or one line for each chart that could not be written.
#pragma once

#include <string>

#include "charts/chart_format.h"
#include "charts/module.h"
#include "frame/run_context.h"

namespace varno::charts {

// The charts are drawn by the module, loaded the first time.
void writeDialogueCharts(RunContext& ctx, ChartsModule& module, const std::string& dir,
                         Format f);

}  // namespace varno::charts
