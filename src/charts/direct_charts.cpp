// A stand's charts drawn in this process, without the module: the tests' and the
// benchmarks' way to the drawing.
#include "charts/charts.h"

namespace varno::charts {

ChartsWritten writeStandCharts(const std::string& dir, const DevelopmentData& development,
                               StockingData stocking,
                               const std::optional<InvestmentData>& investment, Format f) {
  return writeStandCharts(drawingApi(), dir, development, std::move(stocking), investment, f);
}

}  // namespace varno::charts
