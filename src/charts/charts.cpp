// A stand's set of charts written into one folder, each chart's failure told on its own.
#include "charts/charts.h"

#include <plplot.h>
#include <sys/stat.h>

#include <cerrno>

#include "guides/guide_chart.h"
#include "platform/files.h"
#include "platform/png_writer.h"

namespace varno::charts {

NoteBlock drawNotes(const Page& page, const std::vector<std::string>& notes,
                    std::span<const Box> columns, std::span<const Box> obstacles) {
  if (notes.empty() || columns.empty()) return {};
  plschr(0.0, kNoteScale);
  const float lineHeight = page.charHeight() * 1.6f;
  const auto widthOf = [&page](const std::string& s) { return page.textWidth(s); };
  const Box whole{0.0f, 0.0f, static_cast<float>(page.width()),
                  static_cast<float>(page.height())};
  NoteBlock b = placeNotes(notes, columns, lineHeight, widthOf, obstacles, whole);
  if (!b.shown) {
    // Nowhere whole: the lines the last column holds.
    Box last = columns.back();
    last.y1 = whole.y1;
    b = placeNotes(notes, std::span(&last, 1), lineHeight, widthOf, {}, whole);
    const auto fit = static_cast<std::size_t>((columns.back().y1 - last.y0) / lineHeight);
    if (b.lines.size() > fit) b.lines.resize(fit);
  }
  plvpor(0.0, 1.0, 0.0, 1.0);
  plwind(0.0, 1.0, 0.0, 1.0);
  for (std::size_t i = 0; i < b.lines.size(); ++i) {
    const float y = b.box.y0 + lineHeight * (static_cast<float>(i) + 0.5f);
    text(b.box.x0 / page.width(), 1.0 - y / page.height(), b.lines[i], kBlack);
  }
  plschr(0.0, kTextScale);
  return b;
}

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
  if (stocking.guide < 1 || stocking.guide > NGUIDE) {
    const std::string who = development.stand.empty() ? "the stand" : development.stand;
    w.notes.push_back("No stocking chart for " + who +
                      ": none of its trees are of a stocking guide's species");
  } else {
    one("stocking",
        [&](const std::string& p, std::string& why) { return drawStocking(stocking, f, p, why); });
  }
  if (investment)
    one("investment", [&](const std::string& p, std::string& why) {
      return drawInvestment(*investment, f, p, why);
    });
  return w;
}

}  // namespace varno::charts
