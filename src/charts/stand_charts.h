// A stand's set of charts written into one folder as <stand>-development, <stand>-stocking
// and <stand>-investment with the format's extension, each drawn by a table of drawing
// functions. A chart that cannot be written is reported, never a stop.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "charts/chart_format.h"
#include "charts/module_api.h"
#include "charts/series.h"

namespace varno::charts {

// What writing a stand's charts gave: the files written (names within the folder), one line
// for each chart that could not be, and one for each chart the stand has no use for (a stand
// of no guide's species has no stocking chart), which is not a failure.
struct ChartsWritten {
  std::vector<std::string> files;
  std::vector<std::string> failures;
  std::vector<std::string> notes;
};

// The file name of a chart of a stand: "<stand>-<kind><extension>", made safe.
std::string chartName(const std::string& stand, const std::string& kind, Format f);

// Writes the development and stocking charts, and the investment chart when there is one,
// into dir (made when missing), each drawn by the table's function.
ChartsWritten writeStandCharts(const ChartsModuleApi& draw, const std::string& dir,
                               const DevelopmentData& development, StockingData stocking,
                               const std::optional<InvestmentData>& investment, Format f);

}  // namespace varno::charts
