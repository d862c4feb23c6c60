// The run options menu A..J, the diameter class schemes and RUNOPT.DEF.
#pragma once

#include <string>

#include "frame/run_context.h"

namespace varno {

// Reads RUNOPT.DEF (values out of the menu's ranges replaced by the defaults, with a message),
// shows and edits the options, sets NCLASS and DCLIM and rewrites the file. J = 1 asks for the
// end of the run: the printer gets its page eject, nothing is rewritten, and the caller ends it.
enum class RunOptionsEnd { Continue, Quit };
[[nodiscard]] RunOptionsEnd RUNOPT(RunContext& ctx);

// Reads RUNOPT.DEF as RUNOPT does (values out of range replaced, with a message on the
// screen) and sets NCLASS and DCLIM, without the menu and without rewriting the file.
void loadRunOptions(RunContext& ctx);

// NCLASS and DCLIM of the diameter class scheme IOPT(9) (3: the user limits USRLIM).
void setDiameterClasses(RunOptions& o);

// The description of the user diameter class scheme: 45 characters, longer for wide limits.
std::string USRTXT(const RunOptions& o);

}  // namespace varno
