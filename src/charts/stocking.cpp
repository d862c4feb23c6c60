// The stocking chart in print quality: the guide of the stand's forest type from the tables
// the option K chart uses (diameter lines, A-line, B-line), and the stand's path through
// every year, each point dated, a cut drawn as a dashed drop. Every text is placed clear of
// every other; what finds no room is left out and said so beside the chart.
#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "charts/charts.h"
#include "guides/guide_chart.h"

namespace varno::charts {

namespace {

constexpr int kWidth = 1280, kHeight = 960;

std::string trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// "WHITE SPRUCE" as "White spruce".
std::string guideName(int g) {
  std::string n = trim(guideTables().SGNAME(g));
  for (std::size_t i = 1; i < n.size(); ++i)
    if (n[i - 1] != ' ') n[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(n[i])));
  return n;
}

void guideLines(int g) {
  const GuideTables& t = guideTables();
  const int n = t.SGNLIN(g);
  std::vector<double> ax, ay, bx, by;
  for (int l = 1; l <= n; ++l) {
    const double x[2] = {t.SGATPA(l, g), t.SGBTPA(l, g)};
    const double y[2] = {t.SGABA(l, g), t.SGBBA(l, g)};
    polyline(2, x, y, kGrey, 1.2);
    ax.push_back(x[0]);
    ay.push_back(y[0]);
    bx.push_back(x[1]);
    by.push_back(y[1]);
  }
  polyline(n, ax.data(), ay.data(), kGreen, 3.0);
  polyline(n, bx.data(), by.data(), kGreen, 3.0, 2);
}

// A label's text written into its placed box, back in the panel's values.
struct FixedLabel {
  std::string text;
  Box box;
};

// The guide's lines in pixels as boxes along them, so that no label sits on one: the A-line
// and the B-line returned, every diameter line's added to diameterLines.
std::vector<Box> guideObstacles(const Page& page, const Panel& p, int g,
                                std::vector<Box>& diameterLines) {
  const GuideTables& t = guideTables();
  std::vector<Pixel> a, b;
  std::vector<Box> out;
  for (int l = 1; l <= t.SGNLIN(g); ++l) {
    a.push_back(p.pixel(page, t.SGATPA(l, g), t.SGABA(l, g)));
    b.push_back(p.pixel(page, t.SGBTPA(l, g), t.SGBBA(l, g)));
    const Pixel d[2] = {a.back(), b.back()};
    const std::vector<Box> one = alongLine(d, 2.0f);
    diameterLines.insert(diameterLines.end(), one.begin(), one.end());
  }
  for (const std::vector<Pixel>* line : {&a, &b}) {
    const std::vector<Box> one = alongLine(*line, 3.0f);
    out.insert(out.end(), one.begin(), one.end());
  }
  return out;
}

// The diameter labels at the A-line ends, then the A-line and B-line names, placed clear of
// each other, of the guide's lines and of the stand's path; the diameters with no room are
// named in the notes.
std::vector<FixedLabel> lineLabels(const Page& page, const Panel& p, int g,
                                   std::span<const Box> obstacles,
                                   std::vector<std::string>& notes) {
  const GuideTables& t = guideTables();
  const int n = t.SGNLIN(g);
  std::vector<LabelRequest> req;
  std::vector<std::string> texts;
  const float h = page.charHeight() * 1.25f;
  for (int l = 1; l <= n; ++l) {
    const Pixel a = p.pixel(page, t.SGATPA(l, g), t.SGABA(l, g));
    texts.push_back(std::to_string(static_cast<int>(t.SGDBH(l, g))) + "\"");
    req.push_back({a.x, a.y, page.textWidth(texts.back()) + 2.0f, h, 1});
  }
  const Pixel a1 = p.pixel(page, t.SGATPA(1, g), t.SGABA(1, g));
  const Pixel b1 = p.pixel(page, t.SGBTPA(1, g), t.SGBBA(1, g));
  texts.push_back("A-line (ULMZ)");
  req.push_back({a1.x, a1.y, page.textWidth(texts.back()) + 2.0f, h, 0});
  texts.push_back("B-line (LLMZ)");
  req.push_back({b1.x, b1.y, page.textWidth(texts.back()) + 2.0f, h, 3});
  const std::vector<PlacedLabel> placed = placeLabels(req, obstacles, p.area(page));
  std::vector<FixedLabel> out;
  std::string missing;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (placed[i].shown) {
      out.push_back({texts[i], placed[i].box});
    } else {
      missing += (missing.empty() ? "" : ", ") + texts[i];
    }
  }
  if (!missing.empty()) notes.push_back("line labels left out for room: " + missing);
  return out;
}

void pathLine(const StockingData& d) {
  std::vector<double> x, y;
  for (const PathPoint& p : d.path) {
    x.push_back(p.tpa);
    y.push_back(p.ba);
  }
  polyline(static_cast<int>(x.size()), x.data(), y.data(), kBlue, 2.5);
  for (std::size_t k = 1; k < d.path.size(); ++k) {
    if (!d.path[k].afterCut) continue;
    // The cut: the segment to the stand left, white under a red dash so it reads as a drop.
    const double cx[2] = {x[k - 1], x[k]}, cy[2] = {y[k - 1], y[k]};
    polyline(2, cx, cy, 0, 5.0);
    polyline(2, cx, cy, kRed, 3.0, 2);
  }
  std::vector<double> bx, by, axx, ayy;
  for (const PathPoint& p : d.path) {
    (p.afterCut ? axx : bx).push_back(p.tpa);
    (p.afterCut ? ayy : by).push_back(p.ba);
  }
  plssym(0.0, 1.2);
  plcol0(kBlue);
  plpoin(static_cast<int>(bx.size()), bx.data(), by.data(), 17);
  plcol0(kRed);
  plssym(0.0, 0.8);
  plpoin(static_cast<int>(axx.size()), axx.data(), ayy.data(), 4);
}

}  // namespace

bool drawStocking(StockingData& d, Format f, const std::string& path, std::string& why) {
  if (d.guide < 1 || d.guide > NGUIDE) {
    why = "none of the stand's trees are of a stocking guide's species";
    return false;
  }
  if (d.path.empty()) {
    why = "the stand has no summary rows";
    return false;
  }
  const GuideTables& t = guideTables();
  const int g = d.guide;
  Page page(f, kWidth, kHeight);
  if (!page.ok()) return page.finish(path, why);

  pageTitle(d.stand + (d.stand.empty() ? "" : ": ") + guideName(g) + " stocking guide, " +
                std::to_string(d.firstYear) +
                (d.lastYear != d.firstYear ? " to " + std::to_string(d.lastYear) : ""),
            0.44);

  const Panel p{0.09, 0.73, 0.10, 0.90, 0.0, t.SGTPMX(g), 0.0, t.SGBAMX(g)};
  p.select();
  plcol0(kLightGrey);
  plbox("g", t.SGTPST(g), 0, "g", t.SGBAST(g), 0);
  plcol0(kBlack);
  plbox("bcnst", t.SGTPST(g), 0, "bcnstv", t.SGBAST(g), 0);
  plmtex("b", 3.0, 0.5, 0.5, "Trees per acre");
  plmtex("l", 4.5, 0.5, 0.5, "Basal area (sq ft per acre)");

  guideLines(g);
  std::vector<Pixel> px;
  for (const PathPoint& q : d.path) px.push_back(p.pixel(page, q.tpa, q.ba));
  std::vector<Box> diameterLines;
  const std::vector<Box> lines = guideObstacles(page, p, g, diameterLines);
  // The line labels keep off the stand's path and its points as well as the guide's lines.
  std::vector<Box> clearOfPath = alongLine(px, 3.0f);
  for (const Pixel& q : px) clearOfPath.push_back({q.x - 6, q.y - 6, q.x + 6, q.y + 6});
  clearOfPath.insert(clearOfPath.end(), lines.begin(), lines.end());
  clearOfPath.insert(clearOfPath.end(), diameterLines.begin(), diameterLines.end());
  std::vector<std::string> notes;
  const std::vector<FixedLabel> fixed = lineLabels(page, p, g, clearOfPath, notes);
  for (const FixedLabel& l : fixed) textInBox(page, p, l.box, l.text, kGreen);
  pathLine(d);

  std::vector<Box> obstacles = lines;
  for (const FixedLabel& l : fixed) obstacles.push_back(l.box);
  const float w = page.textWidth("0000") + 4.0f, h = page.charHeight() * 1.3f;
  placeYearLabels(d, px, w, h, obstacles, p.area(page), diameterLines);
  for (std::size_t i = 0; i < d.labelled.size(); ++i) {
    const PlacedLabel& l = d.placed[i];
    if (l.leader) leader(page, p, px[static_cast<std::size_t>(d.labelled[i])], l.box, kBlue);
    textInBox(page, p, l.box, std::to_string(d.path[d.labelled[i]].year), kBlue);
  }

  p.select();
  const double below = legend({{"Stand, year by year", kBlue, 1, 2.5},
          {"Cut (dashed drop)", kRed, 2, 3.0},
          {"A-line, upper limit", kGreen, 1, 3.0},
          {"B-line, lower limit", kGreen, 2, 3.0},
          {"Average tree diameter", kGrey, 1, 1.2}},
         0.745, p.vy1);
  std::vector<std::string> column = {"Dots: before a cut.", "Rings: the stand left by a cut."};
  for (std::string& n : d.notes) column.push_back("Year " + n + ".");
  for (std::string& n : notes) column.push_back(n + ".");
  const Box under{static_cast<float>(0.75 * page.width()),
                  static_cast<float>((1.0 - below) * page.height() + 24.0),
                  static_cast<float>(0.995 * page.width()), static_cast<float>(page.height() - 8)};
  drawNotes(page, column, std::span(&under, 1), {});
  return page.finish(path, why);
}

}  // namespace varno::charts
