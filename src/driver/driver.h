// The main driver: start-up, options, then stands one after another through their growth
// cycles, with the management and economics prompts of each year and the end menu.
#pragma once

#include "frame/run_context.h"

namespace varno {

// The main program. Returns only through a ProgramStop.
[[noreturn]] void runVarno(RunContext& ctx);

// The management and economics prompts of one projection year, with the summary rows and
// the trajectory point of that year.
void MGTPROMPT(RunContext& ctx);

// The end-of-run menu: write the tree list, run again, or end.
void ENDMENU(RunContext& ctx);

}  // namespace varno
