// Removal actions. Not yet built: each says so and gives back its history slot.
#include "manage/removals.h"

#include "manage/cuts.h"

namespace varno {

void clearcut(RunContext& ctx) {
  ctx.out.screen(" Clearcut is not yet built in this version of VARNO.");
  releaseSlot(ctx);
}

void removeTreeClass(RunContext& ctx) {
  ctx.out.screen(" Removal by tree class is not yet built in this version of VARNO.");
  releaseSlot(ctx);
}

void removeSoftwoodsOrHardwoods(RunContext& ctx) {
  ctx.out.screen(" Removal of softwoods or hardwoods is not yet built in this version of VARNO.");
  releaseSlot(ctx);
}

void removeSpecies(RunContext& ctx) {
  ctx.out.screen(" Removal of a species is not yet built in this version of VARNO.");
  releaseSlot(ctx);
}

void removeSizeClass(RunContext& ctx) {
  ctx.out.screen(" Removal of a size class is not yet built in this version of VARNO.");
  releaseSlot(ctx);
}

void cutTreeByTree(RunContext& ctx) {
  ctx.out.screen(" Tree-by-tree cutting is not yet built in this version of VARNO.");
  releaseSlot(ctx);
}

void rowThin(RunContext& ctx) {
  ctx.out.screen(" Row thinning is not yet built in this version of VARNO.");
  releaseSlot(ctx);
}

void uncutYear(RunContext& ctx) {
  ctx.out.screen(" Uncutting the year's cuts is not yet built in this version of VARNO.");
  releaseSlot(ctx);
}

void listTreeList(RunContext& ctx) {
  ctx.out.screen(" The tree list display is not yet built in this version of VARNO.");
  releaseSlot(ctx);
}

void removeMarked(RunContext& ctx) {
  ctx.out.screen(" Removal of marked trees is not yet built in this version of VARNO.");
  releaseSlot(ctx);
}

}  // namespace varno
