// The dialogue's charts: the run state read into the charts' data, the files written, and
// the one line that names them.
#include "charts/dialogue_charts.h"

#include "charts/from_run.h"

namespace varno::charts {

void writeDialogueCharts(RunContext& ctx, ChartsModule& module, const std::string& dir,
                         Format f) {
  const ChartsWritten w = writeStandCharts(module, dir, developmentFromRun(ctx),
                                           stockingFromRun(ctx), investmentFromRun(ctx), f);
  for (const std::string& failure : w.failures) ctx.out.screen(" " + failure + ".");
  for (const std::string& note : w.notes) ctx.out.screen(" " + note + ".");
  if (w.files.empty()) return;
  std::string line = " Charts saved in " + dir + ":";
  for (std::size_t i = 0; i < w.files.size(); ++i) line += (i ? ", " : " ") + w.files[i];
  ctx.out.screen(line);
}

}  // namespace varno::charts
