// Start-up: the species and coefficient file LSVARNO.DAT read section by section, the
// printer connected and the once-per-run flags set.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Loads LSVARNO.DAT from the working folder into the context and leaves it open at the
// introduction for the banner. A missing or unreadable file stops the program (status 1).
void STARTUP(RunContext& ctx);

}  // namespace varno
