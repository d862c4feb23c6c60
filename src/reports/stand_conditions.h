// The stand conditions page: live, cut and mortality by species group and diameter class.
#pragma once

#include <string>

#include "frame/run_context.h"

namespace varno {

// Lays out the current tally to one unit; pauses and paging only on the screen.
void standConditionsPage(RunContext& ctx, const std::string& heading, Unit unit);

}  // namespace varno
