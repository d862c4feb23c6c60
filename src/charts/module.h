// The chart module, loaded the first time a chart is drawn: a run that draws none maps
// neither PLplot nor cairo. The module is looked for only at fixed places beside the
// program itself, never on a search path, in the current folder or where a variable says.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "charts/module_api.h"
#include "charts/stand_charts.h"

namespace varno::charts {

// The module's file name.
inline constexpr char kChartsModuleName[] = "varno-charts.so";

// Where the module of the program at exePath is: the installed layout's place from the
// program's bin folder, else the build tree's, lib/varno beside the program, when only that
// one is there; the installed place when neither is (the place a message names).
std::string chartsModuleBeside(const std::string& exePath);

class ChartsModule {
 public:
  // The module beside the running program.
  ChartsModule() = default;
  // The module at path.
  explicit ChartsModule(std::string path) : path_(std::move(path)) {}
  ChartsModule(const ChartsModule&) = delete;
  ChartsModule& operator=(const ChartsModule&) = delete;

  // The module's table, loaded and checked on the first call; nullptr with the one message
  // that says why (naming the module's path) when it is missing, broken or of another
  // version. The outcome holds for every later call. Safe to call from several threads.
  const ChartsModuleApi* load(std::string& why);

 private:
  std::mutex mutex_;
  std::string path_;
  bool tried_ = false;
  const ChartsModuleApi* api_ = nullptr;
  std::string failure_;
};

// writeStandCharts drawn by the module: when it cannot be loaded, the one failure says why.
ChartsWritten writeStandCharts(ChartsModule& module, const std::string& dir,
                               const DevelopmentData& development, StockingData stocking,
                               const std::optional<InvestmentData>& investment, Format f);

}  // namespace varno::charts
