// Investment measures: not yet built. The evaluation calls them after its cash flow table.
#include "econ/measures.h"

namespace varno {

void investmentMeasures(RunContext& ctx) {
  ctx.out.screen("0 The investment measures are not yet available in this version of VARNO.");
}

}  // namespace varno
