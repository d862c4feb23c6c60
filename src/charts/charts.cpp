// A stand's set of charts written into one folder, each chart's failure told on its own.
#include "charts/charts.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/png_writer.h"

namespace varno::charts {

std::string chartName(const std::string& stand, const std::string& kind, Format f) {
  std::string s = png::safeStem(stand);
  if (s.empty()) s = "stand";
  return s + "-" + kind + extension(f);
}

ChartsWritten writeStandCharts(const std::string& dir, const DevelopmentData& development,
                               StockingData stocking,
                               const std::optional<InvestmentData>& investment, Format f) {
  ChartsWritten w;
  if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
    w.failures.push_back("The charts could not be written in " + dir + ": " +
                         files::reason(errno));
    return w;
  }
  auto one = [&](const std::string& kind, auto draw) {
    const std::string name = chartName(development.stand, kind, f);
    std::string why;
    if (draw(dir + "/" + name, why)) {
      w.files.push_back(name);
    } else {
      w.failures.push_back("The " + kind + " chart could not be written as " + dir + "/" +
                           name + ": " + why);
    }
  };
  one("development", [&](const std::string& p, std::string& why) {
    return drawDevelopment(development, f, p, why);
  });
  one("stocking",
      [&](const std::string& p, std::string& why) { return drawStocking(stocking, f, p, why); });
  if (investment)
    one("investment", [&](const std::string& p, std::string& why) {
      return drawInvestment(*investment, f, p, why);
    });
  return w;
}

}  // namespace varno::charts
