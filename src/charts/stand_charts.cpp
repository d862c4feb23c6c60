// A stand's set of charts written into one folder, each chart's failure told on its own.
#include "charts/stand_charts.h"

#include <sys/stat.h>

#include <cerrno>

#include "guides/guide_chart.h"
#include "platform/files.h"
#include "platform/png_writer.h"

namespace varno::charts {

// The name starts from a stem made of the stand's name, so "-development" never stands without
// something before it: an empty stem becomes "stand".
std::string chartName(const std::string& stand, const std::string& kind, Format f) {
  std::string s = png::safeStem(stand);
  if (s.empty()) s = "stand";
  return s + "-" + kind + extension(f);
}

ChartsWritten writeStandCharts(const ChartsModuleApi& draw, const std::string& dir,
                               const DevelopmentData& development, StockingData stocking,
                               const std::optional<InvestmentData>& investment, Format f) {
  ChartsWritten w;
  // A folder that is already there is fine. mkdir makes only the last part of the path, so a
  // missing parent ends here with one failure and no chart tried.
  if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
    w.failures.push_back("The charts could not be written in " + dir + ": " + files::reason(errno));
    return w;
  }
  // Records one chart's outcome and returns either way, so a failed chart doesn't keep the next
  // from being tried.
  auto one = [&](const std::string& kind, auto drawOne) {
    const std::string name = chartName(development.stand, kind, f);
    std::string why;
    if (drawOne(dir + "/" + name, why)) {
      w.files.push_back(name);
    } else {
      w.failures.push_back("The " + kind + " chart could not be written as " + dir + "/" + name +
                           ": " + why);
    }
  };
  one("development", [&](const std::string& p, std::string& why) {
    return draw.drawDevelopment(development, f, p, why);
  });
  // Tested before drawing because drawStocking returns false for such a guide, which would count
  // as a failure instead of a note.
  if (stocking.guide < 1 || stocking.guide > NGUIDE) {
    const std::string who = development.stand.empty() ? "the stand" : development.stand;
    w.notes.push_back("No stocking chart for " + who +
                      ": none of its trees are of a stocking guide's species");
  } else {
    one("stocking", [&](const std::string& p, std::string& why) {
      // Drawing fills in the year labels and notes of this by-value copy; the caller's data stays
      // unchanged.
      return draw.drawStocking(stocking, f, p, why);
    });
  }
  if (investment)
    one("investment", [&](const std::string& p, std::string& why) {
      return draw.drawInvestment(*investment, f, p, why);
    });
  return w;
}

}  // namespace varno::charts
