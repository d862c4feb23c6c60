// Stocking guides: the stand's path, cycle by cycle, on the chart of one of six forest types,
// shown on the screen, saved as a PNG image and copied to the printer on request.
#pragma once

#include <string>

#include "frame/run_context.h"
#include "guides/guide_chart.h"

namespace varno {

// The stocking-guide menu; each chart chosen is drawn, saved and shown until the user picks
// 7, which returns to the management menu.
void STKGUID(RunContext& ctx);

// The guide a species group counts for, 1..6, or 0 for none.
int guideOfGroup(int isg);

// Percent of the stand's live basal area in the species of each guide.
Arr<float, NGUIDE> guidePercents(const StandState& s);

// The file name of a chart: stand, guide and year, made safe, with ".png"; the second and
// later copies of one name in a run end in "-2", "-3", ... before the ".png".
std::string chartFileName(const std::string& stand, int g, int year, int copy = 1);

}  // namespace varno
