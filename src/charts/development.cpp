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

// A cut's name laid out on one line, and when it joins two actions broken after the " + ".
std::vector<std::string> nameLines(const std::string& action, bool broken) {
  const std::size_t plus = action.find(" + ");
  if (!broken || plus == std::string::npos) return {action};
  return {action.substr(0, plus + 2), action.substr(plus + 3)};
}

// Where the names of the cuts go in the top panel with window top wy1: beside each cut's mark,
// clear of the panel's line, its markers and the mortality bars.
struct CutNames {
  Panel panel;
  std::vector<PlacedName> placed;
  int shown = 0;
};

CutNames placeCutNames(const Page& page, const Panel& p, const DevelopmentData& d,
                       double halfWidth) {
  CutNames c{p, {}, 0};
  std::vector<Pixel> line;
  std::vector<Box> obstacles;
  for (const YearPoint& y : d.path) line.push_back(p.pixel(page, y.year, y.v.tpa));
  obstacles = alongLine(line, 3.0f);
  for (const YearPoint& y : d.before) {
    const Pixel q = p.pixel(page, y.year, y.v.tpa);
    obstacles.push_back({q.x - 6, q.y - 6, q.x + 6, q.y + 6});
    if (y.v.died <= 0.0f) continue;
    const Pixel a = p.pixel(page, y.year - halfWidth, y.v.died);
    const Pixel b = p.pixel(page, y.year + halfWidth, 0.0);
    obstacles.push_back({a.x, a.y, b.x, b.y});
  }
  const float thick = page.charHeight() * 1.3f;
  std::vector<float> xs;
  std::vector<std::vector<MarkLayout>> layouts;
  for (const CutDrop& cut : d.cuts) {
    xs.push_back(p.pixel(page, cut.year, 0.0).x);
    std::vector<MarkLayout> ways;
    for (bool broken : {false, true}) {
      const std::vector<std::string> lines = nameLines(cut.action, broken);
      if (broken && lines.size() == 1) break;
      float len = 0.0f;
      for (const std::string& l : lines) len = std::max(len, page.textWidth(l) + 4.0f);
      ways.push_back({thick * static_cast<float>(lines.size()), len});
    }
    layouts.push_back(ways);
  }
  c.placed = placeMarkNames(xs, layouts, obstacles, p.area(page));
  for (const PlacedName& n : c.placed) c.shown += n.shown ? 1 : 0;
  return c;
}

// The names written upwards in their boxes, each line's middle on its share of the box.
void drawCutNames(const Page& page, const CutNames& c, const DevelopmentData& d) {
  for (std::size_t i = 0; i < c.placed.size(); ++i) {
    if (!c.placed[i].shown) continue;
    const Box& b = c.placed[i].box;
    const std::vector<std::string> lines = nameLines(d.cuts[i].action, c.placed[i].layout == 1);
    const float share = (b.x1 - b.x0) / static_cast<float>(lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
      double x = 0, y = 0;
      c.panel.value(page, b.x0 + share * (static_cast<float>(l) + 0.5f), b.y0, x, y);
      text(x, y, lines[l], kBlack, 1.0, 90.0);
    }
  }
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
  const double vx0 = 0.085, vx1 = 0.70, kLegendX = 0.715, h = 0.2, gap = 0.028, y1 = 0.935;
  double pad = std::max(2.0, (last - first) * 0.03);
  // A cut in the first year: room left of its mark for its name on two lines.
  if (!d.cuts.empty() && d.cuts.front().year <= first) {
    const double room = page.charHeight() * 2.6 + 12.0, plot = (vx1 - vx0) * page.width();
    pad = std::max(pad, room * (std::max(last, first + 10.0) - first) / (plot - 2.0 * room));
  }
  const double x0 = first - pad, x1 = std::max(last, first + 10.0) + pad;
  const double halfWidth = std::max(0.4, (x1 - x0) / 250.0);

  pageTitle(d.stand + (d.stand.empty() ? "" : ": ") + "stand development, " +
                std::to_string(d.path.front().year) + " to " + std::to_string(d.path.back().year),
            0.45);

  static const PanelSpec kPanels[4] = {
      {"Trees per acre", &StandValues::tpa, kBlue, 17},
      {"Basal area (sq ft/acre)", &StandValues::ba, kGreen, 17},
      {"Quadratic mean DBH (in)", &StandValues::qmd, kPurple, 17},
      {"Cubic feet per acre", &StandValues::cuft, kOrange, 17},
  };
  std::vector<std::string> left;
  std::vector<Box> columns;  // the free space under each legend, for the notes
  double below = 0.0;
  for (int k = 0; k < 4; ++k) {
    const PanelSpec& s = kPanels[k];
    const double vy1 = y1 - k * (h + gap), vy0 = vy1 - h;
    Panel p{vx0, vx1, vy0, vy1, x0, x1, 0.0, top(maxOf(d, s.field))};
    CutNames names;
    if (k == 0) {
      // The trees' window raised a step or two when that names more of the cuts.
      const double base = p.wy1, step = niceStep(base * 1.15, 5);
      names = placeCutNames(page, p, d, halfWidth);
      for (int more = 1; more <= 3 && names.shown < static_cast<int>(d.cuts.size()); ++more) {
        Panel q = p;
        q.wy1 = base + more * step;
        CutNames higher = placeCutNames(page, q, d, halfWidth);
        if (higher.shown > names.shown) names = higher;
      }
      p = names.panel;
    }
    p.select();
    plcol0(kLightGrey);
    plbox("g", 0.0, 0, "g", 0.0, 0);
    cutMarks(d, p);
    if (k == 0) mortalityBars(d, halfWidth);
    plcol0(kBlack);
    plbox(k == 3 ? "bcnst" : "bcst", 0.0, 0, "bcnstv", 0.0, 0);
    plmtex("l", 4.6, 0.5, 0.5, s.label);
    series(d, s.field, s.colour, s.marker);
    if (k == 0) {
      drawCutNames(page, names, d);
      for (std::size_t i = 0; i < names.placed.size(); ++i)
        if (!names.placed[i].shown)
          left.push_back(std::to_string(d.cuts[i].year) + " " + d.cuts[i].action);
      below = legend({{"Live trees", kBlue, 1, 2.5},
              {"Died in the cycle", kLightGrey, 1, 1, true},
              {"Year of a cut", kGrey, 3, 1.0}},
             kLegendX, vy1);
    }
    if (k == 1) below = legend({{"Basal area", kGreen, 1, 2.5}}, kLegendX, vy1);
    if (k == 2) below = legend({{"Quadratic mean DBH", kPurple, 1, 2.5}}, kLegendX, vy1);
    // Under each upper panel's legend, down to the next panel's top.
    if (k < 3)
      columns.push_back({static_cast<float>(kLegendX * page.width()),
                         static_cast<float>((1.0 - below) * page.height() + 12.0),
                         static_cast<float>(0.995 * page.width()),
                         static_cast<float>((1.0 - vy0 + gap) * page.height() - 8.0)});
    if (k == 3) {
      plcol0(kBlack);
      plmtex("b", 3.2, 0.5, 0.5, "Year");
      if (!d.volumes) text(x0 + (x1 - x0) * 0.5, p.wy1 * 0.5, "No volumes in this run", kGrey, 0.5);
      // Board feet on their own axis at the right, in their own colour and markers.
      // Its ticks at a step of our own, so the widest number, and the room the axis's
      // label needs beyond it, are known.
      const Panel b{vx0, vx1, vy0, vy1, x0, x1, 0.0, top(maxOf(d, &StandValues::bdft))};
      const double step = niceStep(b.wy1, 4);
      const double widest = page.textWidth(std::to_string(static_cast<long>(b.wy1))) /
                            page.charHeight();
      const double disp = 1.2 + widest + 1.6;
      b.select();
      plcol0(kRed);
      plbox("", 0.0, 0, "cmstv", step, 0);
      plmtex("r", disp, 0.5, 0.5, "Board feet per acre");
      series(d, &StandValues::bdft, kRed, 6);
      plcol0(kBlack);
      const double labelRight = vx1 + (disp + 0.8) * page.charHeight() / page.width();
      legend({{"Cubic feet", kOrange, 1, 2.5}, {"Board feet", kRed, 1, 2.5}},
             std::max(kLegendX + 0.08, labelRight + 0.01), vy1);
    }
  }
  if (!left.empty()) {
    std::string note = "Cuts not named for want of room:";
    for (std::size_t i = 0; i < left.size(); ++i)
      note += (i == 0 ? " " : "; ") + left[i];
    drawNotes(page, {note + "."}, columns, {});
  }
  return page.finish(path, why);
}

}  // namespace varno::charts
