// The three charts of a stand: drawing each from its data, and writing a stand's set into a
// folder as <stand>-development, <stand>-stocking and <stand>-investment with the format's
// extension. A chart that cannot be written is reported, never a stop.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "charts/plot.h"
#include "charts/series.h"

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
// into dir (made when missing).
ChartsWritten writeStandCharts(const std::string& dir, const DevelopmentData& development,
                               StockingData stocking,
                               const std::optional<InvestmentData>& investment, Format f);

}  // namespace varno::charts
