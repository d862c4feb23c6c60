// The management of one projection year: the banner, the graphics question, and the loop of
// stand statistics and management menu that carries out the user's actions.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Manages the stand in the current year until the user chooses Z. cutThisYear is true on
// return exactly when trees have been cut in this year (by this or an earlier call).
void MANAGE(RunContext& ctx, bool& cutThisYear);

// Shows the menu once, reads a choice and carries it out; done becomes true on Z.
void MGTMENU(RunContext& ctx, bool& done);

}  // namespace varno
