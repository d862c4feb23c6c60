// The stocking-guide chart: the six guides' tables and the drawing of one chart with the
// stand's trajectory points on the graphics screen.
#pragma once

#include <string>

#include "frame/run_context.h"
#include "platform/bitmap.h"

namespace varno {

constexpr int NGUIDE = 6;   // Aspen, Oak, Jack Pine, Red Pine, White Pine, White Spruce
constexpr int MAXSGL = 11;  // average-diameter lines of a guide

// The guides' constant data, indexed by guide g = 1..6 and line l = 1..SGNLIN(g).
struct GuideTables {
  Arr<std::string, NGUIDE> SGNAME;  // chart title, 14 characters centred by blanks
  Arr<float, NGUIDE> SGBAMX;        // basal area at the top of the chart, sq ft per acre
  Arr<float, NGUIDE> SGTPMX;        // trees per acre at the right end
  Arr<int, NGUIDE> SGBAST, SGTPST;  // tick spacings of the two axes
  Arr<int, NGUIDE> SGNLIN;          // number of average-diameter lines
  // Diameter of each line (inches) and where it meets the A-line and the B-line.
  Arr2<float, MAXSGL, NGUIDE> SGDBH, SGATPA, SGABA, SGBTPA, SGBBA;
};

const GuideTables& guideTables();

// A stand value mapped to the screen: x the pixel column, y the height above the screen's
// bottom (the pixel row is 199 - y).
struct ChartPoint {
  int x, y;
};
ChartPoint chartPoint(int g, float tpa, float ba);

// Draws V at pixel (X, Y) (its top-left corner) as digits put with the OR action.
void STKLABL(Display& d, int X, int Y, int V);

// The chart of guide g up to its points, on ctx's display: the switch to high resolution,
// title, frame, axis titles, ticks, diameter lines with the A-line and the B-line, and the
// stand's trajectory points that fall inside the frame.
void drawChart(RunContext& ctx, int g);

}  // namespace varno
