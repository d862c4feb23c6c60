// The notes beside a chart, and the table of the drawing functions the chart module gives.
#include "charts/charts.h"

#include <plplot.h>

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
    // The copy runs on to the foot of the page and the obstacles are dropped, so this second try
    // has more room; the column's own bottom is applied afterwards by the line count.
    last.y1 = whole.y1;
    b = placeNotes(notes, std::span(&last, 1), lineHeight, widthOf, {}, whole);
    const auto fit = static_cast<std::size_t>((columns.back().y1 - last.y0) / lineHeight);
    if (b.lines.size() > fit) b.lines.resize(fit);
  }
  // The window becomes the whole page in fractions, y upwards, so pixel heights are flipped below.
  // A caller must select its panel again before drawing more in it.
  plvpor(0.0, 1.0, 0.0, 1.0);
  plwind(0.0, 1.0, 0.0, 1.0);
  for (std::size_t i = 0; i < b.lines.size(); ++i) {
    const float y = b.box.y0 + lineHeight * (static_cast<float>(i) + 0.5f);
    text(b.box.x0 / page.width(), 1.0 - y / page.height(), b.lines[i], kBlack);
  }
  plschr(0.0, kTextScale);
  return b;
}

const ChartsModuleApi& drawingApi() {
  static constexpr ChartsModuleApi api{kChartsModuleVersion, kChartsModuleLayout,
                                       drawDevelopment, drawStocking, drawInvestment};
  return api;
}

}  // namespace varno::charts
