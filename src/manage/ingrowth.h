// Ingrowth: new trees typed one sample tree at a time and appended to the tree list, either
// young trees grown into the inventory or a whole new stand after the old one is gone.
#pragma once

#include <vector>

#include "frame/run_context.h"

namespace varno {

// The ingrowth dialogue: adds trees until the user is done or the tree list is full, then
// completes the stand totals and the new trees' crown ratios, offers to change the stand
// age, to list the added trees and to show the stand report.
void INGROW(RunContext& ctx);

// The ingrowth without its dialogue: the records (species code, DBH, crown ratio or 0 for a
// predicted one, trees per acre, status, tree class) appended as INGROW stores typed trees,
// until the tree list is full; then the stand totals and the new crown ratios. Returns the
// number of records added.
int addIngrowth(RunContext& ctx, const std::vector<TreeRecord>& trees);

// Asks for item n (1 species code, 2 DBH, 3 crown ratio, 4 trees per acre, 5 status,
// 6 tree class; any other number means item 1) of the record in the buffer until the
// answer is accepted.
void INGITEM(RunContext& ctx, int n);

// Lists records first..NUMTRS on a unit, under the heading of the year's ingrowth.
void INGLIST(RunContext& ctx, Unit unit, int first);

}  // namespace varno
