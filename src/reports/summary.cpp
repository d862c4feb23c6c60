// Summary of management and growth projection: not yet built.
#include "reports/summary.h"

namespace varno {

void SUMRPT(RunContext& ctx) {
  ctx.out.screen("0 The summary report is not yet available in this version of VARNO.");
}

}  // namespace varno
