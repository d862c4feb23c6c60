// The charts' data by value: the panel lines and cut drops of a small summary with one cut,
// the action names, the label placement, the stocking path and its year labels, and the
// investment marks of cash flows whose rate of return is worked by hand.
#include "charts/series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "charts/from_run.h"
#include "econ/irr.h"
#include "test_support.h"

namespace varno::charts {
namespace {

SummaryRow row(int year, Stage stage, float tpa, float died, float ba, float saw, float bdft,
               float pulp) {
  SummaryRow r;
  r.year = year;
  r.age = year - 1984;
  r.stage = stage;
  const float v[10] = {tpa, died, ba, 0.0f, saw, bdft, pulp, pulp / 79.0f, 0.0f, 0.0f};
  for (int k = 0; k < 10; ++k) r.values[k] = v[k];
  return r;
}

// 2024: 500 trees and 100 sq ft, thinned from below to 300 trees and 60 sq ft; 2034: 280
// trees (20 died) and 80 sq ft.
std::vector<SummaryRow> oneCut() {
  return {row(2024, Stage::Before, 500, 0, 100, 900, 4000, 600),
          row(2024, Stage::Cut, 200, 0, 40, 300, 1000, 400),
          row(2024, Stage::After, 300, 0, 60, 600, 3000, 200),
          row(2034, Stage::Before, 280, 20, 80, 1000, 5200, 300)};
}

TEST(ChartSeries, DevelopmentJoinsTheYearsAndDropsAtTheCut) {
  const std::vector<HistoryLine> history = {
      {2024, " Thin, from below to  60 square feet of basal area in 2024"}};
  const DevelopmentData d = developmentData("PINE-3  ", oneCut(), history);
  EXPECT_EQ(d.stand, "PINE-3");
  ASSERT_EQ(d.before.size(), 2u);
  EXPECT_EQ(d.before[0].year, 2024);
  EXPECT_EQ(d.before[1].year, 2034);
  // The line: 2024 before, straight down to 2024 after, on to 2034.
  ASSERT_EQ(d.path.size(), 3u);
  EXPECT_EQ(d.path[1].year, 2024);
  EXPECT_FLOAT_EQ(d.path[1].v.tpa, 300.0f);
  EXPECT_FLOAT_EQ(d.path[2].v.died, 20.0f);
  ASSERT_EQ(d.cuts.size(), 1u);
  EXPECT_EQ(d.cuts[0].year, 2024);
  EXPECT_FLOAT_EQ(d.cuts[0].before.ba, 100.0f);
  EXPECT_FLOAT_EQ(d.cuts[0].after.ba, 60.0f);
  EXPECT_EQ(d.cuts[0].action, "Thin from below");
  // QMD = sqrt(BA / (0.005454 TPA)): sqrt(100 / 2.727) = 6.0556 inches; after the cut
  // sqrt(60 / 1.6362) = 6.0556 too (a thinning of the same mean tree), 2034 sqrt(80/1.52712).
  EXPECT_NEAR(d.before[0].v.qmd, 6.0556f, 1e-3f);
  EXPECT_NEAR(d.before[1].v.qmd, 7.2378f, 1e-3f);
  // Merchantable cubic feet are sawlog and pulpwood: 900 + 600.
  EXPECT_FLOAT_EQ(d.before[0].v.cuft, 1500.0f);
  EXPECT_FLOAT_EQ(d.before[0].v.bdft, 4000.0f);
  EXPECT_TRUE(d.volumes);
}

TEST(ChartSeries, TwoActionsOfOneYearShareTheDropAndAStandWithoutTreesHasNoDiameter) {
  const std::vector<HistoryLine> history = {{2024, " Remove all softwoods in 2024"},
                                            {2024, " Remove all trees between  2.0 and  4.0 in 2024"},
                                            {2034, " Clearcut in 2034"}};
  std::vector<SummaryRow> rows = oneCut();
  rows.push_back(row(2034, Stage::Cut, 280, 0, 80, 1000, 5200, 300));
  rows.push_back(row(2034, Stage::After, 0, 0, 0, 0, 0, 0));
  const DevelopmentData d = developmentData("X", rows, history);
  ASSERT_EQ(d.cuts.size(), 2u);
  EXPECT_EQ(d.cuts[0].action, "Softwoods out + Size cut");
  EXPECT_EQ(d.cuts[1].action, "Clearcut");
  EXPECT_EQ(d.path.back().v.qmd, 0.0f);
}

TEST(ChartSeries, ActionNamesFromTheHistoryLines) {
  const struct {
    const char* line;
    const char* name;
    int year;
  } cases[] = {
      {" Thin, from above to 100 square feet of basal area in 2024", "Thin from above", 2024},
      {" Thin, by the tree list to  80 square feet of basal area in 2030", "Thin by list", 2030},
      {" Thin, diameter class  6.0 +, from below, to  40 sqft of BA in 2044", "Class thin", 2044},
      {" Thin by individual tree in 2054", "Tree by tree", 2054},
      {" Clearcut in 2064", "Clearcut", 2064},
      {" Remove all hardwoods in 2024", "Hardwoods out", 2024},
      {" Remove all of tree class 30 in 2024", "Class out", 2024},
      {" Remove 33.3 percent of the stand in 2024", "Row thin", 2024},
      {" Remove marked trees with status code  6 in 2024", "Marked out", 2024},
      {" Remove all PAPER BIRCH in 2034", "Paper Birch out", 2034},
      {" Something new", "Something new", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shortActionName(c.line), c.name) << c.line;
    EXPECT_EQ(historyYear(c.line), c.year) << c.line;
  }
}

TEST(LabelPlacement, LabelsAtOnePointGoRoundItWithoutOverlap) {
  const Box area{0, 0, 400, 300};
  const std::vector<LabelRequest> req(5, LabelRequest{200, 150, 40, 16, 0});
  const std::vector<PlacedLabel> p = placeLabels(req, {}, area);
  ASSERT_EQ(p.size(), 5u);
  for (std::size_t i = 0; i < p.size(); ++i) {
    ASSERT_TRUE(p[i].shown) << i;
    EXPECT_TRUE(p[i].box.inside(area));
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(p[i].box.overlaps(p[j].box)) << i << j;
  }
  // The first goes to the preferred side: right of the point, its middle at the point's height.
  EXPECT_GT(p[0].box.x0, 200.0f);
  EXPECT_FLOAT_EQ((p[0].box.y0 + p[0].box.y1) / 2.0f, 150.0f);
  EXPECT_FALSE(p[0].leader);
  // Those that find no room next to the point go further out, joined to it by a leader: every
  // label with a leader is further from the point than every label without.
  const std::vector<LabelRequest> nine(9, LabelRequest{200, 150, 20, 10, 0});
  const std::vector<PlacedLabel> q = placeLabels(nine, {}, area);
  auto gapTo = [](const Box& b) {
    const float dx = std::max({b.x0 - 200.0f, 0.0f, 200.0f - b.x1});
    const float dy = std::max({b.y0 - 150.0f, 0.0f, 150.0f - b.y1});
    return std::max(dx, dy);
  };
  float nearMax = 0.0f, farMin = 1e9f;
  int leaders = 0;
  for (const PlacedLabel& l : q) {
    ASSERT_TRUE(l.shown);
    if (l.leader) {
      ++leaders;
      farMin = std::min(farMin, gapTo(l.box));
    } else {
      nearMax = std::max(nearMax, gapTo(l.box));
    }
  }
  EXPECT_GT(leaders, 0);
  EXPECT_LT(nearMax, farMin);
}

TEST(LabelPlacement, ObstaclesAndTheAreaEdgeAreAvoidedAndALabelWithNoRoomIsLeftOut) {
  // A point in a corner: only the places inside the area count.
  const Box area{0, 0, 100, 100};
  const LabelRequest corner{98, 2, 30, 10, 0};
  const std::vector<PlacedLabel> c = placeLabels(std::span(&corner, 1), {}, area);
  ASSERT_TRUE(c[0].shown);
  EXPECT_TRUE(c[0].box.inside(area));
  // Everything but a narrow ring round the point is taken: nowhere to go.
  const std::vector<Box> wall = {{0, 0, 100, 100}};
  const LabelRequest mid{50, 50, 30, 10, 0};
  EXPECT_FALSE(placeLabels(std::span(&mid, 1), wall, area)[0].shown);
  // A label of a preferred side above goes above when it is free.
  const LabelRequest above{50, 50, 20, 10, 1};
  const PlacedLabel a = placeLabels(std::span(&above, 1), {}, area)[0];
  EXPECT_LT(a.box.y1, 50.0f);
  // A diameter label in the way sends the year label elsewhere.
  const std::vector<Box> taken = {{54, 44, 90, 56}};
  const PlacedLabel b = placeLabels(std::span(&mid, 1), taken, area)[0];
  ASSERT_TRUE(b.shown);
  EXPECT_FALSE(b.box.overlaps(taken[0]));
}

TEST(LabelPlacement, NamesAlongMarksHangFromTheTopAndOneThatWouldOverlapIsLeftOut) {
  // Marks at 100, 110 and 140 pixels, names 16 pixels thick: the second would overlap the
  // first (102..118 against 112..128) and is left out; the third is free; a fourth too long
  // for the panel is left out.
  const std::vector<float> xs = {100, 110, 140, 200};
  const std::vector<float> len = {80, 60, 90, 300};
  const std::vector<PlacedLabel> p = placeAlongMarks(xs, len, 16, 20, 260);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_TRUE(p[0].shown);
  EXPECT_FLOAT_EQ(p[0].box.x0, 102.0f);
  EXPECT_FLOAT_EQ(p[0].box.y0, 28.0f);
  EXPECT_FLOAT_EQ(p[0].box.y1, 108.0f);
  EXPECT_FALSE(p[1].shown);
  EXPECT_TRUE(p[2].shown);
  EXPECT_FALSE(p[3].shown);
}

TEST(LabelPlacement, AMarksNameGoesBesideItClearOfTheLineOrOnTwoLinesOrIsLeftOut) {
  const Box area{0, 0, 400, 300};
  // A line across the panel's top right of the mark at 100 (y 40 to 60): the 150-pixel name
  // goes to the mark's left, 7 pixels off it, hanging 8 pixels below the top.
  const std::vector<Box> line = {{105, 40, 400, 60}};
  const std::vector<float> one = {100};
  const std::vector<std::vector<MarkLayout>> name = {{{16, 150}}};
  const std::vector<PlacedName> a = placeMarkNames(one, name, line, area);
  ASSERT_TRUE(a[0].shown);
  EXPECT_FLOAT_EQ(a[0].box.x1, 93.0f);
  EXPECT_FLOAT_EQ(a[0].box.y0, 8.0f);
  // Blocked on the left too (the area starts at 90): the name slides down the right side
  // until it clears the line, its top at 60 or lower.
  const Box narrow{90, 0, 400, 300};
  const std::vector<PlacedName> b = placeMarkNames(one, name, line, narrow);
  ASSERT_TRUE(b[0].shown);
  EXPECT_FLOAT_EQ(b[0].box.x0, 107.0f);
  EXPECT_GE(b[0].box.y0, 60.0f);
  EXPECT_FALSE(b[0].box.overlaps(line[0]));
  // Two actions of one year: a 280-pixel line does not fit under a line at 100 in a 300-pixel
  // panel, broken on two lines (32 thick, 150 long) it fits above it.
  const std::vector<Box> low = {{0, 170, 400, 180}};
  const std::vector<std::vector<MarkLayout>> two = {{{16, 280}, {32, 150}}};
  const std::vector<PlacedName> c = placeMarkNames(one, two, low, area);
  ASSERT_TRUE(c[0].shown);
  EXPECT_EQ(c[0].layout, 1);
  EXPECT_LE(c[0].box.y1, 170.0f);
  // A second mark 20 pixels on: its name may not cross the first mark or the first name.
  const std::vector<float> pair = {100, 120};
  const std::vector<std::vector<MarkLayout>> names = {{{16, 100}}, {{16, 100}}};
  const std::vector<PlacedName> d = placeMarkNames(pair, names, {}, area);
  ASSERT_TRUE(d[0].shown && d[1].shown);
  EXPECT_FALSE(d[0].box.overlaps(d[1].box));
  EXPECT_TRUE(d[1].box.x0 > 100.0f || d[1].box.x1 < 100.0f);
  // Nowhere free: left out.
  const std::vector<Box> all = {area};
  EXPECT_FALSE(placeMarkNames(one, name, all, area)[0].shown);
}

TEST(LabelPlacement, NotesAreWrappedToTheirColumnInsideThePageAndClearOfAnAxisLabel) {
  // Every character 10 pixels wide.
  const auto widthOf = [](const std::string& s) { return 10.0f * static_cast<float>(s.size()); };
  EXPECT_EQ(wrapText("Cuts not named: 2024 Softwoods out", 160, widthOf),
            (std::vector<std::string>{"Cuts not named:", "2024 Softwoods", "out"}));
  EXPECT_EQ(wrapText("Unbreakable-word x", 50, widthOf),
            (std::vector<std::string>{"Unbreakable-word", "x"}));
  const Box page{0, 0, 1280, 1440};
  // The first column runs past the page's right edge, the second holds an axis's label; the
  // third, under a legend, is free: the notes go there, the lines after the first indented.
  const std::vector<Box> columns = {
      {1100, 100, 1400, 400}, {900, 1100, 1270, 1400}, {915, 240, 1270, 420}};
  const std::vector<Box> axisLabel = {{990, 1100, 1010, 1400}};
  const NoteBlock n = placeNotes({"Cuts not named for want of room: 2024 Softwoods out + Size cut."},
                                 columns, 20, widthOf, axisLabel, page);
  ASSERT_TRUE(n.shown);
  EXPECT_TRUE(n.box.inside(page));
  EXPECT_FALSE(n.box.overlaps(axisLabel[0]));
  EXPECT_FLOAT_EQ(n.box.x0, 915.0f);
  ASSERT_EQ(n.lines.size(), 2u);
  EXPECT_EQ(n.lines[0], "Cuts not named for want of room:");
  EXPECT_EQ(n.lines[1], "  2024 Softwoods out + Size cut.");
  EXPECT_FLOAT_EQ(n.box.y1, 280.0f);
  EXPECT_LE(n.box.x1, 1270.0f);
  // Too tall for every column: not shown.
  const Box small{915, 240, 1270, 250};
  EXPECT_FALSE(placeNotes({"a b"}, std::span(&small, 1), 20, widthOf, {}, page).shown);
}

TEST(StockingSeries, PathThroughEveryPointWithOneLabelPerYearAndNotes) {
  StockingData d = stockingData(" PINE-3 ", 4, oneCut());
  ASSERT_EQ(d.path.size(), 3u);
  EXPECT_FALSE(d.path[0].afterCut);
  EXPECT_TRUE(d.path[1].afterCut);
  EXPECT_FLOAT_EQ(d.path[1].tpa, 300.0f);
  EXPECT_FLOAT_EQ(d.path[1].ba, 60.0f);
  EXPECT_EQ(d.firstYear, 2024);
  EXPECT_EQ(d.lastYear, 2034);
  // Points far apart on a large chart: each year labelled once, at its BEFORE point.
  const std::vector<Pixel> px = {{100, 100}, {300, 200}, {500, 120}};
  placeYearLabels(d, px, 40, 16, {}, Box{0, 0, 800, 600});
  ASSERT_EQ(d.labelled.size(), 2u);
  EXPECT_EQ(d.labelled[0], 0);
  EXPECT_EQ(d.labelled[1], 2);
  EXPECT_TRUE(d.notes.empty());
  EXPECT_FALSE(d.placed[0].box.overlaps(d.placed[1].box));

  // The 2034 point off the chart: no label, a note with its values.
  StockingData e = stockingData("PINE-3", 4, oneCut());
  const std::vector<Pixel> off = {{100, 100}, {300, 200}, {900, 120}};
  placeYearLabels(e, off, 40, 16, {}, Box{0, 0, 800, 600});
  ASSERT_EQ(e.labelled.size(), 1u);
  ASSERT_EQ(e.notes.size(), 1u);
  EXPECT_EQ(e.notes[0], "2034 (280 trees, 80 sq ft) is off the chart");
}

TEST(StockingSeries, AYearWhoseBeforePointIsCrowdedIsLabelledAtItsAfterPointOrNamed) {
  StockingData d = stockingData("PINE-3", 4, oneCut());
  // The 2024 BEFORE point boxed in by an obstacle on every side; its AFTER point is free.
  const std::vector<Pixel> px = {{100, 100}, {400, 300}, {600, 300}};
  const std::vector<Box> crowd = {{0, 0, 250, 250}};
  placeYearLabels(d, px, 40, 16, crowd, Box{0, 0, 800, 600});
  ASSERT_EQ(d.labelled.size(), 2u);
  EXPECT_EQ(d.labelled[0], 1);
  // With no room anywhere the year is named in a note.
  StockingData e = stockingData("PINE-3", 4, oneCut());
  const std::vector<Box> all = {{0, 0, 800, 600}};
  placeYearLabels(e, px, 40, 16, all, Box{0, 0, 800, 600});
  EXPECT_TRUE(e.labelled.empty());
  ASSERT_EQ(e.notes.size(), 2u);
  EXPECT_EQ(e.notes[0], "2024 not labelled: no room");
}

TEST(StockingSeries, TheGuideIsTheOneWithTheMostBasalArea) {
  EXPECT_EQ(guideForStand(std::vector<float>{10, 0, 0, 55, 35, 0}), 4);
  EXPECT_EQ(guideForStand(std::vector<float>{0, 0, 0, 0, 0, 0}), 0);
  // A tie keeps the first, as the menu lists them.
  EXPECT_EQ(guideForStand(std::vector<float>{40, 40, 0, 0, 0, 0}), 1);
}

TEST(InvestmentSeries, TheRateOfReturnOfAHandWorkedFlowIsMarkedWhereTheProfileCrossesZero) {
  // -100 now and 121 in two years: 121 / 1.1^2 = 100, so the rate of return is 10 %.
  const std::vector<float> net = {-100.0f, 0.0f, 121.0f};
  const std::array<float, MAXIRR> found = IRRSRCH(net, 1, 0.0f);
  ASSERT_NEAR(found[0], 10.0f, 0.011f);
  const std::vector<CashBar> bars = {{2024, 100, 0, 0}, {2025, 0, 0, 0}, {2026, 0, 121, 0}};
  const InvestmentData d =
      investmentData("S", net, bars, std::span(found.data(), 1), 4.0f, 11.87f, 0.0f, false);
  ASSERT_EQ(d.irr.size(), 1u);
  EXPECT_NEAR(d.irr[0], 10.0f, 0.011f);
  EXPECT_FLOAT_EQ(d.chosenRate, 4.0f);
  EXPECT_FLOAT_EQ(d.chosenNpv, 11.87f);
  // The profile: 0 % to 50 % every half percent; at 0 % the plain sum 21, at 10 % zero,
  // at 4 % 121 / 1.0816 - 100 = 11.8713.
  ASSERT_EQ(d.rate.size(), 101u);
  EXPECT_FLOAT_EQ(d.rate.front(), 0.0f);
  EXPECT_FLOAT_EQ(d.rate.back(), 50.0f);
  EXPECT_NEAR(d.npv[0], 21.0f, 1e-4f);
  EXPECT_NEAR(d.npv[8], 11.8713f, 1e-3f);
  EXPECT_NEAR(d.npv[20], 0.0f, 1e-3f);
  EXPECT_EQ(d.bars.size(), 3u);
}

TEST(InvestmentSeries, TheRateRangeReachesPastEveryRateOfReturn) {
  // -100 now and 300 next year: 200 %; -100 then 50: -50 %, of which only -40 % is searched.
  const std::vector<float> high = {-100.0f, 300.0f};
  const InvestmentData h = investmentData("S", high, {}, std::vector<float>{200.0f}, 5.0f, 0, 0,
                                          false);
  EXPECT_FLOAT_EQ(h.rate.back(), 200.0f);
  const InvestmentData l = investmentData("S", high, {}, std::vector<float>{-38.5f, 62.0f}, 5.0f,
                                          0, 0, false);
  EXPECT_FLOAT_EQ(l.rate.front(), -40.0f);
  EXPECT_FLOAT_EQ(l.rate.back(), 75.0f);
}

TEST(ChartsFromRun, SummaryRowsFollowTheManagedMarks) {
  test::Console c;
  SummaryTable& t = c.ctx.summary;
  // Cycle 0 unmanaged, cycle 1 managed: BEFORE, BEFORE, CUT, AFTER.
  t.NSUM = 4;
  for (int n = 1; n <= 4; ++n) {
    t.ISUMYA(1, n) = n == 1 ? 2024 : 2034;
    t.SUMROW(1, n) = static_cast<float>(100 * n);
  }
  t.MGTFLG(1) = 0;
  t.MGTFLG(2) = 1;
  const std::vector<SummaryRow> rows = summaryRows(t, 1);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].stage, Stage::Before);
  EXPECT_EQ(rows[1].stage, Stage::Before);
  EXPECT_EQ(rows[2].stage, Stage::Cut);
  EXPECT_EQ(rows[3].stage, Stage::After);
  EXPECT_FLOAT_EQ(rows[3].values[0], 400.0f);
  EXPECT_EQ(rows[3].year, 2034);
  // No evaluation ran: no investment chart.
  EXPECT_FALSE(investmentFromRun(c.ctx).has_value());
}

}  // namespace
}  // namespace varno::charts
