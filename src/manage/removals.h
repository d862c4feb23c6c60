// The removal actions of the management menu: clearcut, removal by tree class, softwood or
// hardwood, species, size class or mark, tree-by-tree cutting, row thinning, uncutting the
// year's cuts and the tree list display.
#pragma once

#include "frame/run_context.h"

namespace varno {

void clearcut(RunContext& ctx);                    // A
void removeTreeClass(RunContext& ctx);             // D
void removeSoftwoodsOrHardwoods(RunContext& ctx);  // E
void removeSpecies(RunContext& ctx);               // F
void removeSizeClass(RunContext& ctx);             // G
void cutTreeByTree(RunContext& ctx);               // H
void rowThin(RunContext& ctx);                     // I
void uncutYear(RunContext& ctx);                   // J
void listTreeList(RunContext& ctx);                // L
void removeMarked(RunContext& ctx);                // M

}  // namespace varno
