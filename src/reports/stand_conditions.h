// The stand conditions page: live, cut and mortality by species group and diameter class.
#pragma once

#include <string>
#include <vector>

#include "frame/run_context.h"

namespace varno {

// The records of the page for the current tally, formatted once for the screen and the
// printer: the header that each screen page repeats, each group's block, and the totals.
struct ConditionsPage {
  std::string heading;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> groups;
  std::vector<std::string> end;
};
ConditionsPage conditionsPage(RunContext& ctx, const std::string& heading);

// Lays out the page to one unit; pauses and paging only on the screen.
void standConditionsPage(RunContext& ctx, const ConditionsPage& page, Unit unit);
// The same for the current tally.
void standConditionsPage(RunContext& ctx, const std::string& heading, Unit unit);

}  // namespace varno
