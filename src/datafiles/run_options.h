// The run options menu A..J, the diameter class schemes and RUNOPT.DEF.
#pragma once

#include <string>

#include "frame/run_context.h"

namespace varno {

// Reads RUNOPT.DEF, shows and edits the options, sets NCLASS and DCLIM and rewrites the file.
// Option J = 1 ends the program.
void RUNOPT(RunContext& ctx);

// The 45-character description of the user diameter class scheme.
std::string USRTXT(const RunOptions& o);

}  // namespace varno
