// The one interface between the program and its chart module: a table of the three drawing
// functions the module gives, found by the entry's name and checked before it is used. The
// module draws with PLplot and cairo; the program maps neither unless a chart is drawn.
#pragma once

#include <cstdint>
#include <string>

#include "charts/chart_format.h"
#include "charts/series.h"

namespace varno::charts {

// Raised whenever a function of the table, or a type it takes, changes.
inline constexpr std::uint32_t kChartsModuleVersion = 1;

// The sizes of the types the table passes, as both sides were built: a module built from
// other headers than the program's is refused even where the version was not raised.
inline constexpr std::uint32_t kChartsModuleLayout =
    static_cast<std::uint32_t>(sizeof(DevelopmentData) * 1000003u + sizeof(StockingData) * 1009u +
                               sizeof(InvestmentData) * 31u + sizeof(std::string));

// The module's exported function that returns its table.
inline constexpr char kChartsModuleEntry[] = "varno_charts_module";

// The version first, at the same place in every version of the table, so that a table of
// another version is told by it before anything else of it is read.
struct ChartsModuleApi {
  std::uint32_t version = 0;
  std::uint32_t layout = 0;
  // Each draws one chart to path; false with the reason when it could not be written.
  bool (*drawDevelopment)(const DevelopmentData& d, Format f, const std::string& path,
                          std::string& why) = nullptr;
  bool (*drawStocking)(StockingData& d, Format f, const std::string& path,
                       std::string& why) = nullptr;
  bool (*drawInvestment)(const InvestmentData& d, Format f, const std::string& path,
                         std::string& why) = nullptr;
};

extern "C" {
using ChartsModuleEntry = const ChartsModuleApi* (*)();
}

}  // namespace varno::charts
