// The activity diary of costs and revenues: the editor the economics menu opens. The entry
// operations it shares with the harvest valuation are in frame/diary_entries.h.
#pragma once

#include "frame/diary_entries.h"
#include "frame/run_context.h"

namespace varno {

// Option I of the economics menu: lists the diary and adds or edits entries until 0.
void DIARYED(RunContext& ctx);
}  // namespace varno
