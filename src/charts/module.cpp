// Loading the chart module: its path from the program's own, dlopen with every symbol bound
// at once, and the table's version and layout checked before any of its functions is used.
#include "charts/module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/delivered_files.h"

#ifndef VARNO_CHARTS_FROM_BIN
#define VARNO_CHARTS_FROM_BIN "../lib/varno"
#endif

namespace varno::charts {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string chartsModuleBeside(const std::string& exePath) {
  if (exePath.empty()) return {};
  const fs::path bin = fs::path(exePath).parent_path();
  const fs::path installed = (bin / VARNO_CHARTS_FROM_BIN / kChartsModuleName).lexically_normal();
  const fs::path built = bin / "lib" / "varno" / kChartsModuleName;
  if (!isFile(installed) && isFile(built)) return built.string();
  return installed.string();
}

const ChartsModuleApi* ChartsModule::load(std::string& why) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (!tried_) {
    tried_ = true;
    if (path_.empty()) path_ = chartsModuleBeside(delivered::ownExecutable());
    const std::string lead = "The charts could not be drawn: the chart module " + path_;
    if (path_.empty() || !isFile(path_)) {
      failure_ = lead + " is missing";
    } else if (void* handle = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      // Never closed: the module's code runs until the program ends (the drawing threads'
      // kept image memory is freed by it when they end).
      const auto entry = reinterpret_cast<ChartsModuleEntry>(::dlsym(handle, kChartsModuleEntry));
      const ChartsModuleApi* api = entry != nullptr ? entry() : nullptr;
      if (api == nullptr) {
        failure_ = lead + " is not a chart module of this program";
      } else if (api->version != kChartsModuleVersion) {
        failure_ = lead + " has interface version " + std::to_string(api->version) +
                   "; this program needs version " + std::to_string(kChartsModuleVersion);
      } else if (api->layout != kChartsModuleLayout || api->drawDevelopment == nullptr ||
                 api->drawStocking == nullptr || api->drawInvestment == nullptr) {
        failure_ = lead + " was built from other sources than this program";
      } else {
        api_ = api;
      }
    } else {
      const char* e = ::dlerror();
      failure_ = lead + " cannot be loaded: " + (e != nullptr ? e : "unknown error");
    }
  }
  if (api_ == nullptr) why = failure_;
  return api_;
}

ChartsWritten writeStandCharts(ChartsModule& module, const std::string& dir,
                               const DevelopmentData& development, StockingData stocking,
                               const std::optional<InvestmentData>& investment, Format f) {
  std::string why;
  const ChartsModuleApi* api = module.load(why);
  if (api == nullptr) {
    ChartsWritten w;
    w.failures.push_back(why);
    return w;
  }
  return writeStandCharts(*api, dir, development, std::move(stocking), investment, f);
}

}  // namespace varno::charts
