// Thinning actions B and C. Not yet built: each says so and gives back its history slot.
#include "manage/thinning.h"

#include "manage/cuts.h"

namespace varno {

void thinStand(RunContext& ctx) {
  ctx.out.screen(" Thinning is not yet built in this version of VARNO.");
  releaseSlot(ctx);
}

void thinDiameterClass(RunContext& ctx) {
  ctx.out.screen(" Thinning by diameter class is not yet built in this version of VARNO.");
  releaseSlot(ctx);
}

}  // namespace varno
