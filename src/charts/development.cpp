// The stand development chart: trees per acre, basal area, quadratic mean diameter and
// merchantable volume in four panels over the years. Each panel's line joins the years and
// drops straight down at a cut to the stand left; the cut years are marked across all panels
// and named in the top one; the trees that died in each cycle stand as bars under the trees.
#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "charts/charts.h"

namespace varno::charts {

namespace {

constexpr int kWidth = 1280, kHeight = 1440;

double top(double v) {
  if (v <= 0.0) return 1.0;
  const double step = niceStep(v * 1.15, 5);
  return std::ceil(v * 1.12 / step) * step;
}

struct PanelSpec {
  const char* label;
  float StandValues::*field;
  int colour;
  PLINT marker;
};

// The vertical marks of the cut years over a panel's height.
void cutMarks(const DevelopmentData& d, const Panel& p) {
  for (const CutDrop& c : d.cuts) {
    const double x[2] = {static_cast<double>(c.year), static_cast<double>(c.year)};
    const double y[2] = {p.wy0, p.wy1};
    polyline(2, x, y, kGrey, 1.0, 3);
  }
}

// The panel's line through the path and its markers at the BEFORE points.
void series(const DevelopmentData& d, float StandValues::*field, int colour, PLINT marker) {
  std::vector<double> x, y, bx, by;
  for (const YearPoint& p : d.path) {
    x.push_back(p.year);
    y.push_back(p.v.*field);
  }
  for (const YearPoint& p : d.before) {
    bx.push_back(p.year);
    by.push_back(p.v.*field);
  }
  polyline(static_cast<int>(x.size()), x.data(), y.data(), colour, 2.5);
  plcol0(colour);
  plssym(0.0, marker == 6 ? 0.8 : 1.0);
  plpoin(static_cast<int>(bx.size()), bx.data(), by.data(), marker);
}

double maxOf(const DevelopmentData& d, float StandValues::*field) {
  double m = 0.0;
  for (const YearPoint& p : d.path) m = std::max(m, static_cast<double>(p.v.*field));
  return m;
}

// The trees that died in each cycle, as narrow bars at the cycle's end year.
void mortalityBars(const DevelopmentData& d, double halfWidth) {
  plcol0(kLightGrey);
  for (std::size_t i = 1; i < d.before.size(); ++i) {
    const YearPoint& p = d.before[i];
    if (p.v.died <= 0.0f) continue;
    double x[4] = {p.year - halfWidth, p.year + halfWidth, p.year + halfWidth, p.year - halfWidth};
    double y[4] = {0.0, 0.0, p.v.died, p.v.died};
    plfill(4, x, y);
  }
}

// The names of the cuts in the top panel, written upwards beside each cut's mark from the
// panel's top; a name with no room is left out and listed beside the chart.
std::vector<std::string> cutNames(const Page& page, const Panel& p, const DevelopmentData& d) {
  std::vector<float> xs, lengths;
  for (const CutDrop& c : d.cuts) {
    xs.push_back(p.pixel(page, c.year, 0.0).x);
    lengths.push_back(page.textWidth(c.action) + 4.0f);
  }
  const Box area = p.area(page);
  const std::vector<PlacedLabel> placed =
      placeAlongMarks(xs, lengths, page.charHeight() * 1.3f, area.y0, area.y1);
  std::vector<std::string> left;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (!placed[i].shown) {
      left.push_back(std::to_string(d.cuts[i].year) + " " + d.cuts[i].action);
      continue;
    }
    // Upwards, so the text ends at the box's top, its middle on the box's middle line.
    const Box& b = placed[i].box;
    double x = 0, y = 0;
    p.value(page, (b.x0 + b.x1) / 2.0f, b.y0, x, y);
    text(x, y, d.cuts[i].action, kBlack, 1.0, 90.0);
  }
  return left;
}

}  // namespace

bool drawDevelopment(const DevelopmentData& d, Format f, const std::string& path,
                     std::string& why) {
  if (d.path.empty()) {
    why = "the stand has no summary rows";
    return false;
  }
  Page page(f, kWidth, kHeight);
  if (!page.ok()) return page.finish(path, why);
  const double first = d.path.front().year, last = d.path.back().year;
  const double pad = std::max(2.0, (last - first) * 0.03);
  const double x0 = first - pad, x1 = std::max(last, first + 10.0) + pad;

  pageTitle(d.stand + (d.stand.empty() ? "" : ": ") + "stand development, " +
                std::to_string(d.path.front().year) + " to " + std::to_string(d.path.back().year),
            0.45);

  static const PanelSpec kPanels[4] = {
      {"Trees per acre", &StandValues::tpa, kBlue, 17},
      {"Basal area (sq ft/acre)", &StandValues::ba, kGreen, 17},
      {"Quadratic mean DBH (in)", &StandValues::qmd, kPurple, 17},
      {"Cubic feet per acre", &StandValues::cuft, kOrange, 17},
  };
  const double vx0 = 0.085, vx1 = 0.70, kLegendX = 0.715, h = 0.2, gap = 0.028, y1 = 0.935;
  std::vector<std::string> left;
  for (int k = 0; k < 4; ++k) {
    const PanelSpec& s = kPanels[k];
    const double vy1 = y1 - k * (h + gap), vy0 = vy1 - h;
    const Panel p{vx0, vx1, vy0, vy1, x0, x1, 0.0, top(maxOf(d, s.field))};
    p.select();
    plcol0(kLightGrey);
    plbox("g", 0.0, 0, "g", 0.0, 0);
    cutMarks(d, p);
    if (k == 0) mortalityBars(d, std::max(0.4, (x1 - x0) / 250.0));
    plcol0(kBlack);
    plbox(k == 3 ? "bcnst" : "bcst", 0.0, 0, "bcnstv", 0.0, 0);
    plmtex("l", 4.6, 0.5, 0.5, s.label);
    series(d, s.field, s.colour, s.marker);
    if (k == 0) {
      left = cutNames(page, p, d);
      legend({{"Live trees", kBlue, 1, 2.5},
              {"Died in the cycle", kLightGrey, 1, 1, true},
              {"Year of a cut", kGrey, 3, 1.0}},
             kLegendX, vy1);
    }
    if (k == 1) legend({{"Basal area", kGreen, 1, 2.5}}, kLegendX, vy1);
    if (k == 2) legend({{"Quadratic mean DBH", kPurple, 1, 2.5}}, kLegendX, vy1);
    if (k == 3) {
      plcol0(kBlack);
      plmtex("b", 3.2, 0.5, 0.5, "Year");
      if (!d.volumes) text(x0 + (x1 - x0) * 0.5, p.wy1 * 0.5, "No volumes in this run", kGrey, 0.5);
      // Board feet on their own axis at the right, in their own colour and markers.
      const Panel b{vx0, vx1, vy0, vy1, x0, x1, 0.0, top(maxOf(d, &StandValues::bdft))};
      b.select();
      plcol0(kRed);
      plbox("", 0.0, 0, "cmstv", 0.0, 0);
      plmtex("r", 6.0, 0.5, 0.5, "Board feet per acre");
      series(d, &StandValues::bdft, kRed, 6);
      plcol0(kBlack);
      legend({{"Cubic feet", kOrange, 1, 2.5}, {"Board feet", kRed, 1, 2.5}},
             kLegendX + 0.08, vy1);
    }
  }
  if (!left.empty()) {
    std::string note = "Cuts not named for want of room:";
    for (const std::string& l : left) note += " " + l + ";";
    noteLines({note}, 0.715, 0.16, 40);
  }
  return page.finish(path, why);
}

}  // namespace varno::charts
