// The management rules of a regime in one projection year: which rules match the year and
// the stand, and each carried out through the model core's selection functions and the cut
// bookkeeping, as the management menu carries out the same answers.
#pragma once

#include "batch/regime.h"
#include "frame/run_context.h"

namespace varno::batch {

// True when the rule is due in the stand's current year (IYEAR); firstYear is the first
// year management is offered (the inventory year), the default start of an `every` rule.
bool ruleDue(const ManageRule& rule, int year, int firstYear);

// True when the rule's triggers hold for the stand as it is now (BATOT, TPATOT).
bool triggersHold(const ManageRule& rule, const StandState& s);

// The year's management as MANAGE does it with these rules for menu answers: before each
// rule the stand statistics (the totals from the tree list) and the trajectory point; rules
// whose triggers fail, and every rule of a stand without live trees, are passed over. Then
// the harvest value into SALE INCOME when valueHarvests. Returns false when no rule was due
// (management skipped this year, as answering N); cutThisYear as MANAGE leaves it.
bool manageYear(RunContext& ctx, const Regime& regime, bool valueHarvests, bool& cutThisYear);

}  // namespace varno::batch
