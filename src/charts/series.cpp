// The charts' data from plain inputs: summary rows into panel lines and cut drops, the stand's
// path on the stocking guide with its year labels placed, and the NPV profile with its marks.
#include "charts/series.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "econ/measures.h"

namespace varno::charts {

namespace {

// Strips spaces only, so tabs and other blanks stay. A string of nothing but spaces gives an empty
// one, and that early return also means the search from the end below must find a character.
std::string trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Starting the backward search at position 0 lets it match only there, so the rest of the string
// is never scanned.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

// The diameter is worked out only when both trees and basal area are above zero, which keeps the
// division and the root valid; otherwise it keeps its initial value. With 100 sq ft on 200 trees
// it is sqrt(100 / (0.005454 x 200)), about 9.6.
StandValues standValues(const SummaryRow& row) {
  StandValues v;
  v.tpa = row.values[0];
  v.died = row.values[1];
  v.ba = row.values[2];
  // The diameter of the tree of mean basal area: BA = 0.005454 x QMD^2 x TPA.
  if (v.tpa > 0.0f && v.ba > 0.0f) v.qmd = std::sqrt(v.ba / (0.005454f * v.tpa));
  v.cuft = row.values[4] + row.values[6];
  v.bdft = row.values[5];
  return v;
}

// Goes from the particular to the general: the fixed prefixes, then the row thinning, then a
// removed species. A line that fits none of them comes back whole, trimmed.
std::string shortActionName(const std::string& historyLine) {
  const std::string t = trim(historyLine);
  struct Name {
    const char* prefix;
    const char* name;
  };
  static const Name kNames[] = {
      {"Thin, from above", "Thin from above"},
      {"Thin, from below", "Thin from below"},
      {"Thin, by the tree list", "Thin by list"},
      {"Thin, diameter class", "Class thin"},
      {"Thin by individual tree", "Tree by tree"},
      {"Clearcut", "Clearcut"},
      {"Remove all softwoods", "Softwoods out"},
      {"Remove all hardwoods", "Hardwoods out"},
      {"Remove all of tree class", "Class out"},
      {"Remove all trees between", "Size cut"},
      {"Remove marked trees", "Marked out"},
  };
  // The table must be tried before the species rule below, because "Remove all softwoods" also
  // begins with "Remove all " and would be taken for a species name.
  for (const Name& n : kNames)
    if (startsWith(t, n.prefix)) return n.name;
  // " Remove xx.x percent of the stand in" is the row thinning; " Remove all NAME in" a species.
  if (startsWith(t, "Remove ") && t.find(" percent of the stand") != std::string::npos)
    return "Row thin";
  if (startsWith(t, "Remove all ")) {
    // The last " in " is taken, so a name that holds those letters itself is not cut short.
    // "Remove all " is 11 characters long, and a position past 11 leaves at least one character
    // for the name.
    const std::size_t in = t.rfind(" in ");
    if (in != std::string::npos && in > 11) {
      // The species name as the table spells it, in capitals: "BEECH" as "Beech".
      std::string name = trim(t.substr(11, in - 11));
      // A letter is lowered unless a space stands before it, and the first is left alone, so "RED
      // MAPLE" becomes "Red Maple".
      for (std::size_t i = 1; i < name.size(); ++i)
        if (name[i - 1] != ' ')
          name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
      return name + " out";
    }
  }
  return t;
}

// Reads the digits that end the trimmed line, walking back from its last character: a line ending
// in "in 2010" gives 2010. A line that does not end in a digit gives 0.
int historyYear(const std::string& historyLine) {
  const std::string t = trim(historyLine);
  std::size_t i = t.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(t[i - 1]))) --i;
  if (i == t.size()) return 0;
  return std::atoi(t.c_str() + i);
}

// Rows must come in time order, with a year's Before row ahead of its After row, since a cut is
// paired with the last Before row seen. Cut rows add no point and only count towards whether there
// are volumes.
DevelopmentData developmentData(const std::string& stand, std::span<const SummaryRow> rows,
                                std::span<const HistoryLine> history) {
  DevelopmentData d;
  d.stand = trim(stand);
  for (const SummaryRow& r : rows) {
    const StandValues v = standValues(r);
    if (v.cuft > 0.0f || v.bdft > 0.0f) d.volumes = true;
    if (r.stage == Stage::Before) {
      d.before.push_back({r.year, v});
      d.path.push_back({r.year, v});
    } else if (r.stage == Stage::After) {
      // A cut year thus has two points in the path, before and after, which makes the drop a
      // vertical step.
      d.path.push_back({r.year, v});
      CutDrop c;
      c.year = r.year;
      c.after = v;
      // Without a Before row of the same year the cut keeps the initial values as its before
      // state.
      if (!d.before.empty() && d.before.back().year == r.year) c.before = d.before.back().v;
      for (const HistoryLine& h : history) {
        if (h.year != r.year) continue;
        const std::string name = shortActionName(h.text);
        // A name already found within the label is not added again, so two thinnings from below in
        // one year are named once, while different actions are joined with " + ".
        if (c.action.find(name) != std::string::npos) continue;
        c.action += (c.action.empty() ? "" : " + ") + name;
      }
      d.cuts.push_back(c);
    }
  }
  return d;
}

// Covers a line with overlapping squares of half-side r, so that box tests can stand in for tests
// against the line. The early return also keeps r from dividing by zero.
std::vector<Box> alongLine(std::span<const Pixel> points, float r) {
  std::vector<Box> boxes;
  if (r <= 0.0f) return boxes;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Pixel a = points[k];
    const Pixel b = k + 1 < points.size() ? points[k + 1] : a;
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    // Rounding up keeps neighbouring centres at most r apart: a length of 10 with r = 3 gives 4
    // steps of 2.5. Coincident points still get one square.
    const int steps = std::max(1, static_cast<int>(std::ceil(len / r)));
    // The segment's end is left out because the next segment starts there; the last point is its
    // own end and gets one square.
    for (int i = 0; i < steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      const float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
      boxes.push_back({x - r, y - r, x + r, y + r});
    }
    if (k + 1 == points.size()) break;
  }
  return boxes;
}

// Labels are placed greedily in the order given, each becoming an obstacle for those after it, so
// the more important ones belong first. Results keep the index of their request, and one without
// room stays not shown.
std::vector<PlacedLabel> placeLabels(std::span<const LabelRequest> labels,
                                     std::span<const Box> obstacles, const Box& area) {
  std::vector<PlacedLabel> out(labels.size());
  std::vector<Box> taken(obstacles.begin(), obstacles.end());
  // Directions round the point, the preferred first: right, above, left, below, the corners.
  static const float kDir[8][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1},
                                   {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const LabelRequest& l = labels[i];
    const float gap = std::max(4.0f, l.h * 0.35f);
    // All eight directions are tried at one distance before moving further out. A label 20 pixels
    // high has a gap of 7, so the distances are 7, 17.5, 35, 56, 77 and 98.
    for (float dist : {gap, 2.5f * gap, 5.0f * gap, 8.0f * gap, 11.0f * gap, 14.0f * gap}) {
      // The preference rotates only the four sides: with 1 the order is above, left, below, right.
      // The corners always come last, in fixed order.
      for (int j = 0; j < 8; ++j) {
        // The preferred side first, then round the point in the usual order.
        const float* dir = kDir[j < 4 ? (j + l.prefer) % 4 : j];
        // The box's near edge at dist from the point in that direction.
        float cx = l.ax + dir[0] * (dist + l.w / 2.0f);
        float cy = l.ay + dir[1] * (dist + l.h / 2.0f);
        Box b{cx - l.w / 2.0f, cy - l.h / 2.0f, cx + l.w / 2.0f, cy + l.h / 2.0f};
        if (!b.inside(area)) continue;
        bool free = true;
        for (const Box& t : taken)
          if (b.overlaps(t)) {
            free = false;
            break;
          }
        if (!free) continue;
        // The last value marks a label that stands beyond the nearest distance.
        out[i] = {true, b, dist > gap};
        taken.push_back(b);
        break;
      }
      if (out[i].shown) break;
    }
  }
  return out;
}

// Each mark has just one possible place, 2 pixels to its right and 8 below the top, with its
// length running down the page. Marks at 100 and 108 with a thickness of 12 would overlap, so only
// the first is shown.
std::vector<PlacedLabel> placeAlongMarks(std::span<const float> xs, std::span<const float> lengths,
                                         float thickness, float top, float bottom) {
  std::vector<PlacedLabel> out(xs.size());
  for (std::size_t k = 0; k < xs.size() && k < lengths.size(); ++k) {
    const Box b{xs[k] + 2.0f, top + 8.0f, xs[k] + 2.0f + thickness, top + 8.0f + lengths[k]};
    if (b.y1 > bottom) continue;
    bool free = true;
    for (std::size_t j = 0; j < k; ++j)
      if (out[j].shown && out[j].box.overlaps(b)) free = false;
    if (free) out[k] = {true, b, false};
  }
  return out;
}

namespace {

bool clear(const Box& b, std::span<const Box> taken) {
  for (const Box& t : taken)
    if (b.overlaps(t)) return false;
  return true;
}

}  // namespace

// Earlier marks choose first. For each mark, one layout is tried at every height and on both sides
// before the next layout is considered, so layouts must be listed by preference.
std::vector<PlacedName> placeMarkNames(std::span<const float> xs,
                                       std::span<const std::vector<MarkLayout>> layouts,
                                       std::span<const Box> obstacles, const Box& area) {
  // Names stand this far from their mark, clear of a marker drawn on it.
  constexpr float kOff = 7.0f;
  std::vector<PlacedName> out(xs.size());
  std::vector<Box> taken(obstacles.begin(), obstacles.end());
  for (std::size_t k = 0; k < xs.size() && k < layouts.size(); ++k) {
    // The other marks, a pixel either side: a name never crosses another cut's mark.
    std::vector<Box> here = taken;
    for (std::size_t j = 0; j < xs.size(); ++j)
      if (j != k) here.push_back({xs[j] - 1.0f, area.y0, xs[j] + 1.0f, area.y1});
    for (std::size_t l = 0; l < layouts[k].size() && !out[k].shown; ++l) {
      const MarkLayout& m = layouts[k][l];
      // Hanging from the top first, then lower down the mark a few pixels at a time; at each
      // height the right of the mark before its left.
      for (float y0 = area.y0 + 8.0f; y0 + m.len <= area.y1 - 2.0f && !out[k].shown; y0 += 4.0f) {
        for (int side = 0; side < 2; ++side) {
          const float x0 = side == 0 ? xs[k] + kOff : xs[k] - kOff - m.thick;
          const Box b{x0, y0, x0 + m.thick, y0 + m.len};
          if (!b.inside(area) || !clear(b, here)) continue;
          // The layout's index is kept so that the caller can draw the name in the form that was
          // found to fit.
          out[k] = {true, b, static_cast<int>(l)};
          taken.push_back(b);
          break;
        }
      }
    }
  }
  return out;
}

// Fills each line with as many words as the measured width allows. Runs of spaces become one, and
// a string of spaces gives no lines.
std::vector<std::string> wrapText(const std::string& s, float width,
                                  const std::function<float(const std::string&)>& widthOf) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t a = s.find_first_not_of(' ', i);
    if (a == std::string::npos) break;
    const std::size_t e = std::min(s.find(' ', a), s.size());
    const std::string word = s.substr(a, e - a);
    const std::string longer = line.empty() ? word : line + " " + word;
    // A word wider than the column is still put on a line of its own, unbroken, so a returned line
    // can exceed the width.
    if (!line.empty() && widthOf(longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    i = e;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Columns are tried in order, and the first that holds all the notes wins; notes are never split
// between columns or partly dropped. When none fits, the block is returned as initialised.
NoteBlock placeNotes(const std::vector<std::string>& notes, std::span<const Box> columns,
                     float lineHeight, const std::function<float(const std::string&)>& widthOf,
                     std::span<const Box> obstacles, const Box& page) {
  NoteBlock block;
  if (notes.empty()) return block;
  for (const Box& c : columns) {
    std::vector<std::string> lines;
    const float indent = widthOf("  ");
    for (const std::string& n : notes) {
      // The first line at the column's width; the rest indented, so a little narrower.
      std::vector<std::string> first = wrapText(n, c.x1 - c.x0, widthOf);
      if (first.empty()) continue;
      lines.push_back(first[0]);
      // The words after the first line are joined again and wrapped anew, because the indent
      // leaves them less room than the first wrap assumed.
      std::string rest;
      for (std::size_t i = 1; i < first.size(); ++i) rest += (rest.empty() ? "" : " ") + first[i];
      for (const std::string& l : wrapText(rest, c.x1 - c.x0 - indent, widthOf))
        lines.push_back("  " + l);
    }
    float wide = 0.0f;
    for (const std::string& l : lines) wide = std::max(wide, widthOf(l));
    // The box is as wide as its longest line, not the column, so a narrow block can pass an
    // obstacle in the column's unused part. An unbreakable word that is too wide fails the test
    // against the column.
    const Box b{c.x0, c.y0, c.x0 + wide, c.y0 + lineHeight * static_cast<float>(lines.size())};
    if (!b.inside(c) || !b.inside(page) || !clear(b, obstacles)) continue;
    block = {true, lines, b};
    return block;
  }
  return block;
}

// Guides are numbered from 1, and 0 means no percentage was above zero. The strict comparison
// gives a tie to the earlier guide: 20, 55, 25 gives 2, and 40, 40 gives 1.
int guideForStand(std::span<const float> guidePercents) {
  int best = 0;
  float most = 0.0f;
  for (std::size_t g = 0; g < guidePercents.size(); ++g) {
    if (guidePercents[g] > most) {
      most = guidePercents[g];
      best = static_cast<int>(g) + 1;
    }
  }
  return best;
}

// Cut rows are skipped because they describe no state of the stand. The first and last years are
// taken from the ends of the path, not searched for, so rows must be in year order.
StockingData stockingData(const std::string& stand, int guide, std::span<const SummaryRow> rows) {
  StockingData d;
  d.stand = trim(stand);
  d.guide = guide;
  for (const SummaryRow& r : rows) {
    if (r.stage == Stage::Cut) continue;
    d.path.push_back({r.year, r.values[0], r.values[2], r.stage == Stage::After});
  }
  if (!d.path.empty()) {
    d.firstYear = d.path.front().year;
    d.lastYear = d.path.back().year;
  }
  return d;
}

// Pixels must match the path index by index. The labelled points and the placed boxes are filled
// in step, one entry each per label, while notes are added to those already there.
void placeYearLabels(StockingData& d, std::span<const Pixel> pixels, float w, float h,
                     std::span<const Box> obstacles, const Box& area, std::span<const Box> soft) {
  d.labelled.clear();
  d.placed.clear();
  // The points themselves are obstacles: a label never hides a point of the path.
  std::vector<Box> fixed(obstacles.begin(), obstacles.end());
  const float r = 5.0f;
  auto onChart = [&](std::size_t k) {
    return pixels[k].x >= area.x0 && pixels[k].x <= area.x1 && pixels[k].y >= area.y0 &&
           pixels[k].y <= area.y1;
  };
  for (std::size_t k = 0; k < d.path.size() && k < pixels.size(); ++k)
    if (onChart(k)) fixed.push_back({pixels[k].x - r, pixels[k].y - r, pixels[k].x + r, pixels[k].y + r});
  // The path's line is an obstacle too, so labels stand beside it and not across it.
  const std::vector<Box> line = alongLine(pixels, 3.0f);
  fixed.insert(fixed.end(), line.begin(), line.end());

  auto request = [&](std::size_t k) { return LabelRequest{pixels[k].x, pixels[k].y, w, h}; };
  for (std::size_t k = 0; k < d.path.size() && k < pixels.size(); ++k) {
    const PathPoint& p = d.path[k];
    // The point after a cut shares its year with the point before it, so it gets no label of its
    // own and serves only as the second place below.
    if (p.afterCut) continue;
    // The stand left by this year's cut, when there is one: a second place for the year.
    std::size_t after = k + 1 < d.path.size() && d.path[k + 1].afterCut ? k + 1 : k;
    char note[96];
    if (!onChart(k) && !onChart(after)) {
      std::snprintf(note, sizeof note, "%d (%.0f trees, %.0f sq ft) is off the chart", p.year,
                    static_cast<double>(p.tpa), static_cast<double>(p.ba));
      d.notes.push_back(note);
      continue;
    }
    bool done = false;
    // The point before the cut is preferred. Without a cut both entries are the same point, and
    // the second try merely repeats the first.
    for (std::size_t c : {k, after}) {
      if (!onChart(c)) continue;
      const LabelRequest req = request(c);
      std::vector<Box> both = fixed;
      both.insert(both.end(), soft.begin(), soft.end());
      std::vector<PlacedLabel> one = placeLabels(std::span(&req, 1), both, area);
      // Soft obstacles are avoided while there is room elsewhere; only when no place is left are
      // they given up, and the fixed ones still hold.
      if (!one[0].shown && !soft.empty()) one = placeLabels(std::span(&req, 1), fixed, area);
      if (!one[0].shown) continue;
      fixed.push_back(one[0].box);
      // The index of the point actually used is kept, which may be the one after the cut.
      d.labelled.push_back(static_cast<int>(c));
      d.placed.push_back(one[0]);
      done = true;
      break;
    }
    if (!done) {
      std::snprintf(note, sizeof note, "%d not labelled: no room", p.year);
      d.notes.push_back(note);
    }
  }
}

// The chosen rate and its value are stored as given, not read off the curve, and the nominal flag
// does not change the calculation here.
InvestmentData investmentData(const std::string& stand, std::span<const float> net,
                              std::span<const CashBar> bars, std::span<const float> irr,
                              float realRate, float npvAtRate, float inflation, bool nominal) {
  InvestmentData d;
  d.stand = trim(stand);
  d.nominal = nominal;
  d.inflation = inflation;
  d.irr.assign(irr.begin(), irr.end());
  d.chosenRate = realRate;
  d.chosenNpv = npvAtRate;
  d.bars.assign(bars.begin(), bars.end());
  // The span starts at 0 to 50 and only widens for the rates of return, in fives with a margin: 47
  // moves the upper end to 60, and -7 moves the lower end to -15.
  float lo = 0.0f, hi = 50.0f;
  for (float r : irr) {
    lo = std::min(lo, std::floor(r / 5.0f) * 5.0f - 5.0f);
    hi = std::max(hi, std::ceil(r / 5.0f) * 5.0f + 10.0f);
  }
  // Rates of return are looked for from -40 % to 200 %; the chart keeps to that span.
  lo = std::max(std::min(lo, std::floor(realRate)), -40.0f);
  hi = std::min(std::max(hi, std::ceil(realRate) + 5.0f), 200.0f);
  // Both ends are whole numbers, so half-percent steps are exact and the last one lands on the
  // upper end: 0 to 50 gives 101 points.
  for (int i = 0;; ++i) {
    const float r = lo + 0.5f * static_cast<float>(i);
    if (r > hi) break;
    // The nominal factor of the real rate r under inflation g, as the NPV profile writes it.
    const float D = 1.0f + r / 100.0f + inflation / 100.0f + r * inflation / 10000.0f;
    // The curve is stored against the real rate although it is discounted at the nominal factor: a
    // rate of 4 with inflation of 3 gives 1.04 x 1.03 = 1.0712.
    d.rate.push_back(r);
    d.npv.push_back(presentValue(net, D));
  }
  return d;
}

}  // namespace varno::charts
