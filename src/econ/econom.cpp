// Economics menu: not yet built. The driver calls it; it changes nothing.
#include "econ/econom.h"

namespace varno {

void ECONOM(RunContext& ctx) {
  ctx.flags.ECINIT = false;
  ctx.out.screen("0 Economics is not yet available in this version of VARNO.");
}

}  // namespace varno
