// The investment chart: the NPV profile over the real discount rate with every internal rate
// of return and the chosen rate's NPV marked, and under it the annual cash flows as bars,
// costs below zero, revenues above, the final harvest in a colour of its own.
#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "charts/charts.h"

namespace varno::charts {

namespace {

constexpr int kWidth = 1280, kHeight = 1100;

// The sign goes before the dollar sign, so -12.5 reads "-$12.50".
std::string money(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%s$%.2f", v < 0.0f ? "-" : "", std::fabs(static_cast<double>(v)));
  return b;
}

std::string percent(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f %%", static_cast<double>(v));
  return b;
}

// A range from lo to hi widened a little and to whole steps, zero always inside.
void range(double lo, double hi, double& a, double& b) {
  // With lo at or below zero and hi at or above it, the factor 1.08 below moves both ends
  // outwards, and an end at zero stays there.
  lo = std::min(lo, 0.0);
  hi = std::max(hi, 0.0);
  // All values zero would give a span of 0 and no usable step, so the range becomes 0 to 1.
  if (hi - lo <= 0.0) hi = lo + 1.0;
  const double step = niceStep(hi - lo, 6);
  // With lo -230, hi 900 and a step of 200, -248.4 goes down to -400 and 972 up to 1000.
  a = std::floor(lo * 1.08 / step) * step;
  b = std::ceil(hi * 1.08 / step) * step;
  if (a == b) b = a + step;
}

void bar(double x0, double x1, double y0, double y1, int colour) {
  // Years without a cost, revenue or final harvest leave no sliver of colour on the line.
  if (y0 == y1) return;
  double x[4] = {x0, x1, x1, x0};
  double y[4] = {y0, y0, y1, y1};
  plcol0(colour);
  plfill(4, x, y);
}

}  // namespace

// The profile is drawn first, then the cash flows, then the notes. PLplot draws into the current
// window, so everything belonging to one panel must come before the next panel is selected.
bool drawInvestment(const InvestmentData& d, Format f, const std::string& path,
                    std::string& why) {
  if (d.rate.empty()) {
    why = "no evaluation ran for the stand";
    return false;
  }
  Page page(f, kWidth, kHeight);
  if (!page.ok()) return page.finish(path, why);

  pageTitle(d.stand + (d.stand.empty() ? "" : ": ") + "the regime as an investment", 0.45);

  // The NPV profile.
  double lo = 0, hi = 0;
  for (float v : d.npv) {
    lo = std::min(lo, static_cast<double>(v));
    hi = std::max(hi, static_cast<double>(v));
  }
  double y0 = 0, y1 = 0;
  range(lo, hi, y0, y1);
  // The rates must rise from first to last, since the two ends become the axis; the empty case has
  // already returned.
  const Panel p{0.09, 0.70, 0.55, 0.91, d.rate.front(), d.rate.back(), y0, y1};
  p.select();
  plcol0(kLightGrey);
  plbox("g", 0.0, 0, "g", 0.0, 0);
  plcol0(kBlack);
  plbox("bcnst", 0.0, 0, "bcnstv", 0.0, 0);
  const std::string rateTitle =
      d.nominal ? "Real discount rate (%); the nominal rate adds inflation of " +
                      percent(d.inflation)
                : "Real discount rate (%)";
  plmtex("b", 3.0, 0.5, 0.5, rateTitle.c_str());
  plmtex("l", 5.5, 0.5, 0.5, "NPV ($ per acre)");
  const double zx[2] = {p.wx0, p.wx1}, zy[2] = {0.0, 0.0};
  polyline(2, zx, zy, kBlack, 1.0);
  // PLplot is handed doubles, hence the copies. The point count is taken from the rates, so there
  // must be an NPV for each of them.
  std::vector<double> x(d.rate.begin(), d.rate.end()), y(d.npv.begin(), d.npv.end());
  polyline(static_cast<int>(x.size()), x.data(), y.data(), kBlue, 2.5);

  // The marks, their names placed clear of each other.
  std::vector<LabelRequest> req;
  // Names, requests and placements share one index. The chosen rate's NPV is pushed last, which is
  // how the loop over the placements tells it from the rates of return and colours it red.
  std::vector<std::string> names;
  std::vector<Pixel> curve;
  for (std::size_t i = 0; i < x.size(); ++i) curve.push_back(p.pixel(page, x[i], y[i]));
  // The curve itself becomes a row of obstacles, so that no name is set over it.
  std::vector<Box> marks = alongLine(curve, 3.0f);
  const float h = page.charHeight() * 1.3f;
  for (float r : d.irr) {
    const double mx[2] = {r, r}, my[2] = {p.wy0, p.wy1};
    polyline(2, mx, my, kOrange, 2.0, 2);
    // A rate of return is where the NPV is zero, so its name is anchored on the zero line.
    const Pixel at = p.pixel(page, r, 0.0);
    names.push_back("IRR " + percent(r));
    req.push_back({at.x, at.y, page.textWidth(names.back()) + 4.0f, h, 1});
    marks.push_back({at.x - 6, at.y - 6, at.x + 6, at.y + 6});
    // The mark's dashed line over the panel's height: no name is written across it.
    const Box area = p.area(page);
    marks.push_back({at.x - 2, area.y0, at.x + 2, area.y1});
  }
  const Pixel c = p.pixel(page, d.chosenRate, d.chosenNpv);
  plcol0(kRed);
  plssym(0.0, 1.6);
  const double cx = d.chosenRate, cy = d.chosenNpv;
  plpoin(1, &cx, &cy, 17);
  names.push_back("NPV " + money(d.chosenNpv) + " at " + percent(d.chosenRate));
  req.push_back({c.x, c.y, page.textWidth(names.back()) + 4.0f, h, 0});
  marks.push_back({c.x - 7, c.y - 7, c.x + 7, c.y + 7});
  const std::vector<PlacedLabel> placed = placeLabels(req, marks, p.area(page));
  std::vector<std::string> notes;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (placed[i].shown) {
      const int colour = i + 1 == placed.size() ? kRed : kOrange;
      if (placed[i].leader) leader(page, p, {req[i].ax, req[i].ay}, placed[i].box, colour);
      textInBox(page, p, placed[i].box, names[i], i + 1 == placed.size() ? kRed : kOrange);
    } else {
      // A name that finds no place is not lost: it goes to the notes under the legend.
      notes.push_back(names[i]);
    }
  }
  if (d.irr.empty()) notes.push_back("No internal rate of return was found");
  // The legend's lower edge, as a fraction of the page from the bottom, is kept as the start of
  // the notes' column.
  const double below = legend({{"NPV by real rate", kBlue, 1, 2.5},
          {"Rate of return (IRR)", kOrange, 2, 2.0},
          {"NPV at the chosen rate", kRed, 1, 6.0}},
         0.715, p.vy1);

  // The cash flows.
  double cmin = 0, cmax = 0;
  for (const CashBar& b : d.bars) {
    // Costs are stored as positive amounts and turned negative here, as the bars are.
    cmin = std::min(cmin, -static_cast<double>(b.cost));
    // The final harvest stands on top of the revenue, so the axis must reach their sum.
    cmax = std::max(cmax, static_cast<double>(b.revenue + b.finalHarvest));
  }
  double c0 = 0, c1 = 0;
  range(cmin, cmax, c0, c1);
  const double first = d.bars.empty() ? 0 : d.bars.front().year;
  const double last = d.bars.empty() ? 1 : d.bars.back().year;
  // At least five years are spanned, with one spare at each end: a single flow in 2030 gives 2029
  // to 2036, and no flows at all give -1 to 6.
  const Panel q{0.09, 0.70, 0.09, 0.43, first - 1.0, std::max(last, first + 5.0) + 1.0, c0, c1};
  q.select();
  plcol0(kLightGrey);
  plbox("", 0.0, 0, "g", 0.0, 0);
  // Bars are 0.8 of a year wide, which leaves a gap of 0.2 between neighbouring years.
  const double half = 0.4;
  bool anyFinal = false;
  for (const CashBar& b : d.bars) {
    bar(b.year - half, b.year + half, 0.0, -b.cost, kRed);
    bar(b.year - half, b.year + half, 0.0, b.revenue, kGreen);
    bar(b.year - half, b.year + half, b.revenue, b.revenue + b.finalHarvest, kGold);
    if (b.finalHarvest != 0.0f) anyFinal = true;
  }
  // The zero line and the axes come after the bars, which would otherwise cover them. The
  // temporary vector lives until the call returns.
  polyline(2, std::vector<double>{q.wx0, q.wx1}.data(), zy, kBlack, 1.0);
  plcol0(kBlack);
  plbox("bcnst", 0.0, 0, "bcnstv", 0.0, 0);
  plmtex("b", 3.0, 0.5, 0.5, "Year");
  plmtex("l", 5.5, 0.5, 0.5, "Cash flow ($ per acre)");
  std::vector<LegendEntry> key = {{"Revenue", kGreen, 1, 1, true}, {"Cost", kRed, 1, 1, true}};
  if (anyFinal) key.push_back({"Final harvest", kGold, 1, 1, true});
  legend(key, 0.715, q.vy1);

  if (!notes.empty()) {
    // The prefix "No " marks the message about a missing rate of return, which gets just a full
    // stop; the names of marks start with "IRR" or "NPV" and get the reason they are listed here.
    for (std::string& n : notes) n += n.rfind("No ", 0) == 0 ? "." : " (no room on the chart).";
    // Under the profile's legend, down to the cash flows' legend.
    const Box under{static_cast<float>(0.715 * page.width()),
                    static_cast<float>((1.0 - below) * page.height() + 16.0),
                    static_cast<float>(0.995 * page.width()),
                    static_cast<float>((1.0 - q.vy1) * page.height() - 8.0)};
    // This comes last because drawNotes leaves the window set to the whole page.
    drawNotes(page, notes, std::span(&under, 1), {});
  }
  return page.finish(path, why);
}

}  // namespace varno::charts
