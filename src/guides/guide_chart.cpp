// The stocking-guide chart. Every line is drawn with exclusive or, so where two lines meet
// (a tick on the frame, a diameter line's end on the A-line or B-line) the shared pixel is
// changed once per line; every text is written without it.
#include "guides/guide_chart.h"

#include <array>
#include <string>

#include "frame/dialogue.h"
#include "platform/format.h"

namespace varno {

namespace {

// One average-diameter line: its diameter, then (trees, basal area) on the A-line and on
// the B-line.
struct DiameterLine {
  float dbh, atpa, aba, btpa, bba;
};

struct GuideRow {
  const char* name;
  float bamx, tpmx;
  int bast, tpst, nlin;
  std::array<DiameterLine, MAXSGL> lines;
};

const std::array<GuideRow, NGUIDE> kGuides = {{
    {"     ASPEN    ",
     240,
     1400,
     50,
     200,
     10,
     {{{4, 1169, 102, 413, 36},
       {5, 836, 114, 323, 44},
       {6, 632, 124, 260, 51},
       {7, 498, 133, 217, 58},
       {8, 404, 141, 183, 64},
       {9, 335, 148, 156, 69},
       {10, 281, 153, 134, 73},
       {12, 206, 162, 102, 80},
       {14, 156, 167, 78, 83},
       {16, 119, 166, 59, 83}}}},
    {"      OAK     ",
     150,
     1600,
     30,
     150,
     10,
     {{{3, 1508, 74, 815, 40},
       {4, 917, 80, 527, 46},
       {5, 645, 88, 367, 50},
       {6, 484, 95, 280, 55},
       {7, 382, 102, 221, 59},
       {8, 307, 107, 178, 62},
       {9, 254, 112, 147, 65},
       {10, 213, 116, 125, 68},
       {12, 157, 123, 92, 72},
       {14, 118, 126, 68, 73}}}},
    {"  JACK PINE   ",
     180,
     1400,
     50,
     150,
     8,
     {{{4, 1192, 104, 596, 52},
       {5, 821, 112, 425, 58},
       {6, 601, 118, 321, 63},
       {7, 471, 126, 254, 68},
       {8, 381, 133, 206, 72},
       {9, 315, 139, 170, 75},
       {10, 268, 146, 139, 76},
       {12, 202, 159, 99, 78}}}},
    {"   RED PINE   ",
     300,
     1200,
     50,
     100,
     10,
     {{{5, 1115, 152, 433, 59},
       {6, 810, 159, 336, 66},
       {7, 629, 168, 262, 70},
       {8, 501, 175, 215, 75},
       {9, 414, 183, 181, 80},
       {10, 348, 190, 156, 85},
       {12, 258, 203, 116, 91},
       {14, 200, 214, 91, 97},
       {16, 160, 223, 73, 102},
       {20, 109, 238, 50, 108}}}},
    {"  WHITE PINE  ",
     260,
     1400,
     50,
     150,
     11,
     {{{4, 1306, 114, 630, 55},
       {5, 946, 129, 491, 67},
       {6, 728, 143, 397, 78},
       {7, 587, 157, 329, 88},
       {8, 481, 168, 281, 98},
       {9, 405, 179, 242, 107},
       {10, 347, 189, 213, 116},
       {12, 265, 208, 166, 130},
       {14, 208, 222, 132, 141},
       {16, 167, 233, 107, 150},
       {18, 136, 241, 88, 156}}}},
    {" WHITE SPRUCE ",
     300,
     1200,
     50,
     100,
     11,
     {{{5, 1027, 140, 609, 83},
       {6, 774, 152, 458, 90},
       {7, 610, 163, 367, 98},
       {8, 496, 173, 298, 104},
       {9, 412, 182, 249, 110},
       {10, 350, 191, 211, 115},
       {12, 265, 208, 159, 125},
       {14, 206, 220, 124, 133},
       {16, 166, 232, 100, 140},
       {20, 114, 248, 68, 148},
       {24, 80, 252, 48, 150}}}},
}};

GuideTables buildTables() {
  GuideTables t;
  for (int g = 1; g <= NGUIDE; ++g) {
    const GuideRow& r = kGuides[static_cast<std::size_t>(g - 1)];
    t.SGNAME(g) = r.name;
    t.SGBAMX(g) = r.bamx;
    t.SGTPMX(g) = r.tpmx;
    t.SGBAST(g) = r.bast;
    t.SGTPST(g) = r.tpst;
    t.SGNLIN(g) = r.nlin;
    for (int l = 1; l <= r.nlin; ++l) {
      const DiameterLine& d = r.lines[static_cast<std::size_t>(l - 1)];
      t.SGDBH(l, g) = d.dbh;
      t.SGATPA(l, g) = d.atpa;
      t.SGABA(l, g) = d.aba;
      t.SGBTPA(l, g) = d.btpa;
      t.SGBBA(l, g) = d.bba;
    }
  }
  return t;
}

// A line in colour 1 with exclusive or, the way every line of the chart is drawn.
void line(Display& d, int x1, int y1, int x2, int y2) { GRLINE(d, x1, y1, x2, y2, 1, 0, true); }

// Text at a 1-based row and column in colour 1, without exclusive or.
void text(RunContext& ctx, int row, int col, const std::string& s) {
  int st = 0;
  SETCUR(ctx, row, col, 0, st);
  GRPUTSTR(ctx.display, 0, s, static_cast<int>(s.size()), 1, 0, false);
}

}  // namespace

const GuideTables& guideTables() {
  static const GuideTables tables = buildTables();
  return tables;
}

ChartPoint chartPoint(int g, float tpa, float ba) {
  const GuideTables& t = guideTables();
  // Pixels per unit in single precision; the frame is 565 pixels wide and 160 high.
  const float sBA = t.SGBAMX(g) / 160.0f;
  const float sTPA = t.SGTPMX(g) / 565.0f;
  return {fmt::nint(tpa / sTPA + 45.0f), fmt::nint(ba / sBA + 30.0f)};
}

void STKLABL(Display& d, int X, int Y, int V) {
  // I10 moved to the left, then its digits one cell apart.
  std::string s = fmt::I(V, 10);
  s = s.substr(s.find_first_not_of(' ') == std::string::npos ? 10 : s.find_first_not_of(' '));
  ImageBuffer buf;
  for (int i = 1; i <= static_cast<int>(s.size()); ++i) {
    GRCHBITS(d, static_cast<unsigned char>(s[static_cast<std::size_t>(i - 1)]), 1, 1, buf);
    GRPUTIMG(d, X + 8 * (i - 1), Y, buf, 3);
  }
}

void drawChart(RunContext& ctx, int g) {
  const GuideTables& t = guideTables();
  Display& d = ctx.display;
  GRSETMODE(d, 2, 0, 0, 0);

  text(ctx, 1, 33, t.SGNAME(g));
  GRLINE(d, 45, 169, 610, 9, 1, 1, true);

  const std::string baTitle = "BA SQFT PER ACRE";
  for (int i = 0; i < 16; ++i) {
    int st = 0;
    SETCUR(ctx, 4 + i, 1, 0, st);
    GRPUTCH(d, 0, static_cast<unsigned char>(baTitle[static_cast<std::size_t>(i)]), 1, 0, false);
  }
  text(ctx, 24, 33, "TREES PER ACRE");

  const int baTop = static_cast<int>(t.SGBAMX(g));
  for (int ba = 0; ba <= baTop; ba += t.SGBAST(g)) {
    const int y = chartPoint(g, 0.0f, static_cast<float>(ba)).y;
    line(d, 42, 199 - y, 45, 199 - y);
    STKLABL(d, 16, 195 - y, ba);
  }
  const int tpaRight = static_cast<int>(t.SGTPMX(g));
  for (int tpa = 0; tpa <= tpaRight; tpa += t.SGTPST(g)) {
    const int x = chartPoint(g, static_cast<float>(tpa), 0.0f).x;
    line(d, x, 169, x, 172);
    STKLABL(d, x - 16, 176, tpa);
  }

  const int n = t.SGNLIN(g);
  for (int l = 1; l <= n; ++l) {
    const ChartPoint p1 = chartPoint(g, t.SGATPA(l, g), t.SGABA(l, g));
    const ChartPoint p2 = chartPoint(g, t.SGBTPA(l, g), t.SGBBA(l, g));
    const int dbh = static_cast<int>(t.SGDBH(l, g));
    STKLABL(d, p1.x + 2, 199 - (p1.y + 8), dbh);
    line(d, p1.x, 199 - p1.y, p2.x, 199 - p2.y);
    if (l == 1) {
      ImageBuffer inch;
      GRCHBITS(d, '"', 1, 1, inch);
      // The mark's image sits 3 pixels above and 9 to the right of the label's corner, which
      // the nearest-cell rule would put in the row above; in a text view of the screen it
      // takes the cell after the label's last digit, where the picture shows it.
      const auto [markRow, markCol] = d.nearestCell(p1.x + 11, 199 - (p1.y + 11));
      const char under = d.textAt(markRow, markCol);
      GRPUTIMG(d, p1.x + 11, 199 - (p1.y + 11), inch, 3);
      d.setText(markRow, markCol, under);
      const int lastDigit = p1.x + 2 + 8 * (static_cast<int>(std::to_string(dbh).size()) - 1);
      const auto [labelRow, labelCol] = d.nearestCell(lastDigit, 199 - (p1.y + 8));
      d.setText(labelRow, labelCol + 1, '"');
      text(ctx, 26 - p1.y / 8, p1.x / 8 + 2, "ULMZ");
      text(ctx, 26 - p2.y / 8, p2.x / 8 + 2, "LLMZ");
    }
    if (l < n) {
      const ChartPoint a = chartPoint(g, t.SGATPA(l + 1, g), t.SGABA(l + 1, g));
      const ChartPoint b = chartPoint(g, t.SGBTPA(l + 1, g), t.SGBBA(l + 1, g));
      line(d, p1.x, 199 - p1.y, a.x, 199 - a.y);
      line(d, p2.x, 199 - p2.y, b.x, 199 - b.y);
    }
  }

  const StandState& s = ctx.stand;
  for (int k = 1; k <= s.NTRAJ; ++k) {
    const ChartPoint p = chartPoint(g, s.TRTPA(k), s.TRBA(k));
    if (p.x >= 45 && p.x <= 610 && p.y >= 30 && p.y <= 190) STKLABL(d, p.x, 199 - p.y, s.ITRCYC(k));
  }
}

}  // namespace varno
