// Ingrowth: not yet built. The driver calls it; it adds no trees.
#include "manage/ingrowth.h"

namespace varno {

void INGROW(RunContext& ctx) {
  ctx.out.screen("0 Ingrowth is not yet available in this version of VARNO.");
}

}  // namespace varno
