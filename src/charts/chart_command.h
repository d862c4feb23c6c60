// `varno chart DB [--case ID...] DIR`: the charts of stored cases drawn after the fact, read
// from the results database into case records and written as a batch's --charts writes them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "charts/chart_format.h"
#include "charts/module.h"

namespace varno::charts {

// Writes the charts of the cases given (every complete case when none is given) into dir,
// drawn by the module; one line per case on out naming its files, one line per failure on err
// (one line only, and no more cases, when the module cannot be loaded). Status 0, or 1 when a
// case or a chart could not be done.
int chartMain(ChartsModule& module, const std::string& db, const std::vector<std::string>& cases,
              const std::string& dir, Format f, std::ostream& out, std::ostream& err);

}  // namespace varno::charts
