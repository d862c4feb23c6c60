// Cut bookkeeping shared by every management action: cutting a whole record, cutting part
// of one by splitting it, diameter order of an index list, uncutting, and the history slot
// that each action fills with its line of the management history.
#pragma once

#include <string>

#include "frame/run_context.h"

namespace varno {

// Cuts the whole of record i, already loaded into the record buffer (GETREC): status 2 and
// the year, the two totals debited, NOCUT cleared, the cut line shown, the record stored.
void CUTREC(RunContext& ctx, int i, float& tpaTotal, float& baTotal);

// Cuts c trees per acre of record i (loaded as for CUTREC) by appending the cut part as a
// new record; the whole record when c exceeds it; nothing when the tree list is full.
void SPLITCUT(RunContext& ctx, int i, float c, float& tpaTotal, float& baTotal);

enum class SortOrder { Descending, Ascending };

// Reorders IDX(1..n), record numbers, by diameter with the exchange ordering (equal
// diameters are never exchanged).
void SORTIDX(const StandState& s, Arr<int, MAXTRS>& IDX, int n, SortOrder order);

// Uncuts record i when it was cut this year: status 1, year 0, the stand totals credited.
// Returns false (and changes nothing) when it was not cut this year.
bool UNCUTREC(RunContext& ctx, int i);

// The history slot around an action: reserve when the action is chosen, complete with the
// action's history line when it ends normally, release when it ends before its work.
void reserveSlot(RunContext& ctx);
void completeSlot(RunContext& ctx, const std::string& line);
void releaseSlot(RunContext& ctx);
// Action J: withdraws the current year's history lines.
void withdrawYearHistory(RunContext& ctx);

}  // namespace varno
