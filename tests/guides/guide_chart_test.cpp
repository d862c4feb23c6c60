// The chart drawn to the pixel: the mapping of stand values, the frame with its ticks where
// exclusive or clears the shared pixels, the first diameter line, the texts and the points;
// and a golden image of one small chart.
#include "guides/guide_chart.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/font.h"
#include "platform/png_reader.h"
#include "platform/png_writer.h"
#include "platform/text_view.h"
#include "test_support.h"

namespace varno {
namespace {

constexpr int kAspen = 1, kOak = 2, kRedPine = 4;

bool lit(const Display& d, int x, int y) { return d.bitmap.at(x, y) != 0; }

std::string textAt(const Display& d, int r, int c, int n) {
  std::string s;
  // A blank leaves no character in its cell.
  for (int i = 0; i < n; ++i) s += d.textAt(r, c + i) == '\0' ? ' ' : d.textAt(r, c + i);
  return s;
}

TEST(GuideChart, StandValuesMapToTheNearestPixel) {
  struct Case {
    int g;
    float tpa, ba;
    int x, y;
  };
  // Red Pine: 1200 / 565 trees and 300 / 160 = 1.875 sq ft per pixel.
  const Case cases[] = {
      {kRedPine, 0, 0, 45, 30},        {kRedPine, 1200, 300, 610, 190},  // the top-right corner
      {kRedPine, 600, 50, 328, 57},     // 282.5 + 45 = 327.5 -> 328; 26.67 + 30 -> 57
      {kRedPine, 1115, 152, 570, 111},  // 524.98 + 45; 81.07 + 30
      {kRedPine, 433, 59, 249, 61},     // 203.87 + 45; 31.47 + 30
      {kAspen, 0, 200, 45, 163},        // 200 / 1.5 = 133.33
      {kOak, 0, 150, 45, 190},          // 150 / 0.9375 = 160
  };
  for (const Case& c : cases) {
    ChartPoint p = chartPoint(c.g, c.tpa, c.ba);
    EXPECT_EQ(p.x, c.x) << c.g << " " << c.tpa << " " << c.ba;
    EXPECT_EQ(p.y, c.y) << c.g << " " << c.tpa << " " << c.ba;
  }
}

TEST(GuideChart, FrameCornersTicksAndXor) {
  test::Console c;
  drawChart(c.ctx, kRedPine);
  const Display& d = c.ctx.display;
  EXPECT_EQ(d.mode(), 6);
  // Bottom-left: frame, the BA 0 tick and the TPA 0 tick: three changes, lit.
  EXPECT_TRUE(lit(d, 45, 169));
  // Top-left: frame and the BA 300 tick at row 199 - 190 = 9: cleared.
  EXPECT_FALSE(lit(d, 45, 9));
  // Bottom-right: frame and the TPA 1200 tick at x 610: cleared. Top-right: frame only.
  EXPECT_FALSE(lit(d, 610, 169));
  EXPECT_TRUE(lit(d, 610, 9));
  // Frame sides and the rows outside it.
  EXPECT_TRUE(lit(d, 45, 100));
  EXPECT_TRUE(lit(d, 610, 100));
  EXPECT_TRUE(lit(d, 300, 9));
  EXPECT_FALSE(lit(d, 300, 8));
  EXPECT_FALSE(lit(d, 611, 100));

  // The BA 50 tick at y 57, row 142: x 42..44 lit, its end on the frame cleared.
  EXPECT_FALSE(lit(d, 41, 142));
  for (int x = 42; x <= 44; ++x) EXPECT_TRUE(lit(d, x, 142)) << x;
  EXPECT_FALSE(lit(d, 45, 142));
  EXPECT_TRUE(lit(d, 45, 141));
  // The TPA 600 tick at x 328: rows 170..172 lit, the frame pixel at row 169 cleared.
  EXPECT_FALSE(lit(d, 328, 169));
  for (int y = 170; y <= 172; ++y) EXPECT_TRUE(lit(d, 328, y)) << y;
  EXPECT_FALSE(lit(d, 328, 173));
  EXPECT_FALSE(lit(d, 327, 171));
  EXPECT_FALSE(lit(d, 329, 171));
  EXPECT_TRUE(lit(d, 327, 169));

  // Labels: BA 300 drawn at (16, 195 - 190 = 5), nearest cell row 1; TPA 600 at (312, 176).
  EXPECT_EQ(textAt(d, 1, 2, 3), "300");
  EXPECT_EQ(textAt(d, 22, 39, 3), "600");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(lit(d, 312 + x, 176 + y), font::lit('6', x, y));
}

TEST(GuideChart, AxesStopAtTheLastWholeTick) {
  test::Console c;
  drawChart(c.ctx, kAspen);
  const Display& d = c.ctx.display;
  // Aspen: ticks 0..200, 250 would pass the top at 240; the top-left corner stays lit.
  EXPECT_TRUE(lit(d, 43, 199 - 163));
  EXPECT_FALSE(lit(d, 43, 199 - 197));
  EXPECT_TRUE(lit(d, 45, 9));
  test::Console o;
  drawChart(o.ctx, kOak);
  // Oak: 150 is the top tick, on the frame's top row.
  EXPECT_TRUE(lit(o.ctx.display, 43, 9));
  EXPECT_FALSE(lit(o.ctx.display, 45, 9));
}

TEST(GuideChart, FirstDiameterLineEndsAreClearedAndItsTextsPlaced) {
  test::Console c;
  drawChart(c.ctx, kRedPine);
  const Display& d = c.ctx.display;
  // P1 = (570, 111), row 88; P2 = (249, 61), row 138. Each end is drawn by the diameter
  // line and by the A-line or B-line stretch that starts there: cleared.
  EXPECT_FALSE(lit(d, 570, 88));
  EXPECT_FALSE(lit(d, 249, 138));
  // Halfway, at row 113, the line passes x = 570 - 321 / 2 = 409.5. It falls 50 rows over
  // 321 columns, so each row holds one run of 6 or 7 pixels, and this one covers 409.5.
  int first = -1, last = -1, n = 0;
  for (int x = 395; x <= 425; ++x)
    if (lit(d, x, 113)) {
      if (first < 0) first = x;
      last = x;
      ++n;
    }
  EXPECT_EQ(n, last - first + 1);
  EXPECT_GE(n, 6);
  EXPECT_LE(n, 7);
  EXPECT_LE(first, 409);
  EXPECT_GE(last, 410);
  // The label 5 at (572, 199 - 119 = 80); the inch mark at (581, 199 - 122 = 77).
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      if (font::lit('5', x, y)) {
        EXPECT_TRUE(lit(d, 572 + x, 80 + y));
      }
      if (font::lit('"', x, y)) {
        EXPECT_TRUE(lit(d, 581 + x, 77 + y));
      }
    }
  // ULMZ at row 26 - 111 div 8 = 13, column 570 div 8 + 2 = 73; LLMZ at row 26 - 7 = 19,
  // column 31 + 2 = 33 (0-based cells one less).
  EXPECT_EQ(textAt(d, 12, 72, 4), "ULMZ");
  EXPECT_EQ(textAt(d, 18, 32, 4), "LLMZ");
  EXPECT_EQ(textAt(d, 0, 32, 14), "   RED PINE   ");
  EXPECT_EQ(textAt(d, 23, 32, 14), "TREES PER ACRE");
  std::string title;
  for (int r = 3; r <= 18; ++r) title += textAt(d, r, 0, 1);
  EXPECT_EQ(title, "BA SQFT PER ACRE");
}

// The inch mark's image lies 3 pixels above and 9 to the right of the label's corner; the
// text view (and the printer copy made from it) shows it in the cell after the label's last
// digit, as the picture does. On the aspen guide the nearest cell would be the row above.
TEST(GuideChart, TheInchMarkFollowsTheFirstDiameterLabelInTheTextView) {
  for (int g : {kAspen, kRedPine}) {
    test::Console c;
    drawChart(c.ctx, g);
    const std::vector<std::string> rows = textView(c.ctx.display, false);
    int marks = 0;
    for (const std::string& r : rows)
      marks += static_cast<int>(std::count(r.begin(), r.end(), '"'));
    EXPECT_EQ(marks, 1) << "guide " << g;
    const std::string label = g == kAspen ? "4\"" : "5\"";
    bool found = false;
    for (const std::string& r : rows) found = found || r.find(label) != std::string::npos;
    EXPECT_TRUE(found) << "guide " << g;
  }
}

TEST(GuideChart, InnerCornersOfTheALineStayLit) {
  test::Console c;
  drawChart(c.ctx, kRedPine);
  // P1 of line 2, (810, 159) -> (426, 115), row 84: its diameter line and two A-line
  // stretches meet there, three changes. The last line's P1, (109, 238) -> (96, 157), row 42,
  // has two.
  EXPECT_TRUE(lit(c.ctx.display, 426, 84));
  EXPECT_FALSE(lit(c.ctx.display, 96, 42));
}

TEST(GuideChart, PointsInsideTheFrameAreTheirCycleNumbers) {
  test::Console c;
  StandState& s = c.ctx.stand;
  addTrajectoryPoint(s, 3, 300.0f, 1200.0f);  // the top-right corner
  addTrajectoryPoint(s, 4, 300.0f, 1200.6f);  // 565.28 + 45 -> 610: still on the frame
  addTrajectoryPoint(s, 5, 303.0f, 600.0f);   // 161.6 + 30 -> 192: above the frame
  addTrajectoryPoint(s, 12, 100.0f, 300.0f);  // (186.25 -> 186, 83.33 -> 83)
  drawChart(c.ctx, kRedPine);
  const Display& d = c.ctx.display;
  // Points 3 and 4 are both drawn at (610, 9), OR'd: the glyphs of 3 and 4 together.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (font::lit('3', x, y) || font::lit('4', x, y)) {
        EXPECT_TRUE(lit(d, 610 + x, 9 + y));
      }
  EXPECT_EQ(d.textAt(1, 76), '4');  // (610 + 4) / 8, (9 + 4) / 8
  // 12 at (186, 199 - 83 = 116): "1" then "2" one cell apart.
  EXPECT_EQ(textAt(d, 15, 23, 2), "12");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (font::lit('2', x, y)) {
        EXPECT_TRUE(lit(d, 194 + x, 116 + y));
      }
  // Nothing of point 5 at (328, 7): row 8, between the title and the frame, stays dark.
  for (int x = 320; x < 340; ++x) EXPECT_FALSE(lit(d, x, 8)) << x;
}

// A small Oak chart: a stand thinned once and grown one cycle. The golden image was looked at
// before it was committed: title, frame, ticks 0..150 and 0..1500, ten diameter lines 3 to 14
// with ULMZ and LLMZ, and the points 0, 1, 1, 2.
TEST(GuideChart, GoldenImageOfASmallOakChart) {
  test::Console c;
  StandState& s = c.ctx.stand;
  addTrajectoryPoint(s, 0, 60.0f, 700.0f);
  addTrajectoryPoint(s, 1, 95.0f, 600.0f);
  addTrajectoryPoint(s, 1, 60.0f, 300.0f);
  addTrajectoryPoint(s, 2, 80.0f, 290.0f);
  drawChart(c.ctx, kOak);
  const Bitmap& b = c.ctx.display.bitmap;
  const std::string golden = std::string(VARNO_TEST_DIR) + "/guides/golden/oak-chart.png";
  std::string why;
  if (std::getenv("VARNO_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(png::write(b, golden, why)) << why;
    GTEST_SKIP() << "golden image written: " << golden;
  }
  ASSERT_TRUE(png::write(b, c.dir.file("oak.png"), why)) << why;
  int w = 0, h = 0, gw = 0, gh = 0;
  std::vector<png_byte> now = test::readGrey(c.dir.file("oak.png"), w, h);
  std::vector<png_byte> want = test::readGrey(golden, gw, gh);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 800);
  ASSERT_EQ(gw, w);
  ASSERT_EQ(gh, h);
  int differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t k = static_cast<std::size_t>(y * w + x);
      ASSERT_EQ(now[k] != 0, b.at(x / 2, y / 4) != 0) << x << "," << y;
      differ += now[k] != want[k];
    }
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace varno
