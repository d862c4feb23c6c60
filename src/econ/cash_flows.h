// The economic evaluation: the diary and the analysis inputs, the yearly cost, revenue and
// net cash flows over the analysis period, the annual cash flow table, then the investment
// measures and the sensitivity and risk pages.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Options K (print false) and L (print true) of the economics menu; the diary is not empty.
void ECNEVAL(RunContext& ctx, bool print);

// ANNCF, CUMCF, NETCF and CUMNET over slots 1..NYRS from the diary's inflated flows.
void buildCashFlows(EconState& e);

// The annual cash flow table, five years to a page; the screen pauses at 22 lines.
void cashFlowTable(RunContext& ctx);

}  // namespace varno
