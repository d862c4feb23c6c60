// Harvest value: the stumpage rate display and the value after management of the trees cut
// this year and of the residual stand, entered into the diary as the year's sale income.
#pragma once

#include <string>

#include "frame/run_context.h"

namespace varno {

// Volumes and values of one set of trees: board feet, pulpwood and residue cubic feet, and
// their dollars per acre at the stumpage rates.
struct ValueSet {
  float sawBF = 0.0f, pulpCF = 0.0f, resCF = 0.0f;
  float sawValue = 0.0f, pulpValue = 0.0f, resValue = 0.0f;
  float total() const { return sawValue + pulpValue + resValue; }
};

// The trees cut this year and the live trees, valued at the stumpage rates in force (a
// species' own rates, else the defaults).
struct HarvestValues {
  ValueSet cut, live;
};
HarvestValues valueAtStumpage(RunContext& ctx);

// Replaces this year's SALE INCOME in the diary by income (none when it is not above one
// cent). Returns why the income was left out of the diary, or empty.
std::string recordSaleIncome(RunContext& ctx, float income);

// Values the trees cut this year and the residual stand at stumpage rates, shows both and
// replaces the year's "SALE INCOME" in the diary.
void HVALUE(RunContext& ctx);

// Shows the stumpage rates, the defaults and those of each species, on a unit.
void STUMPRT(RunContext& ctx, Unit unit);

}  // namespace varno
