// Writing the stand back to a tree list file in the layout the reader takes.
#pragma once

#include "frame/run_context.h"

namespace varno {

// Asks for a file name and writes the stand; an existing file is replaced only on request.
void WRTREE(RunContext& ctx);

}  // namespace varno
