// The three charts of a stand drawn with PLplot and cairo: the chart module's code, which the
// program loads the first time it draws a chart, and a stand's set written with it in this
// process (as the tests and the benchmarks draw).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "charts/module_api.h"
#include "charts/plot.h"
#include "charts/series.h"
#include "charts/stand_charts.h"

namespace varno::charts {

// Each draws one chart to path; false with the reason when it could not be written.
bool drawDevelopment(const DevelopmentData& d, Format f, const std::string& path,
                     std::string& why);
bool drawStocking(StockingData& d, Format f, const std::string& path, std::string& why);
bool drawInvestment(const InvestmentData& d, Format f, const std::string& path,
                    std::string& why);

// Notes at the notes' size in the first of the columns (page pixels) that holds them whole,
// clear of the obstacles; failing that as many of their lines as the last column holds.
// Returns the block drawn.
NoteBlock drawNotes(const Page& page, const std::vector<std::string>& notes,
                    std::span<const Box> columns, std::span<const Box> obstacles);

// The table of the three drawing functions above, as the chart module gives it.
const ChartsModuleApi& drawingApi();

// Writes the development and stocking charts, and the investment chart when there is one,
// into dir (made when missing), drawn in this process.
ChartsWritten writeStandCharts(const std::string& dir, const DevelopmentData& development,
                               StockingData stocking,
                               const std::optional<InvestmentData>& investment, Format f);

}  // namespace varno::charts
