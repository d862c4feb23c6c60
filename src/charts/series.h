// The data of the three charts of a stand as plain values: the stand development series with
// their cut drops, the stand's path on its stocking guide with placed year labels, and the
// investment's NPV profile, rates of return and cash flows. Built from plain inputs (the
// summary rows, the history lines, the economics tables), so a dialogue run and a stored case
// give the same pictures; the drawing files only draw what is here.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace varno::charts {

// ---------------------------------------------------------------------------------------------
// Inputs: the summary rows of a stand as they were recorded.

enum class Stage { Before, Cut, After };

// One summary row: its year, age and stage, and the ten values in the summary's column
// order (live trees, trees died, basal area, mean DBH, sawlog cubic feet, sawlog board feet,
// pulpwood cubic feet, cords, residue cubic feet, residue tons), per acre.
struct SummaryRow {
  int year = 0, age = 0;
  Stage stage = Stage::Before;
  float values[10] = {};
};

// One management history line and the year it belongs to.
struct HistoryLine {
  int year = 0;
  std::string text;
};

// The stand values the charts show, per acre.
struct StandValues {
  float tpa = 0.0f;   // live trees
  float died = 0.0f;  // trees died in the cycle that ended in this year
  float ba = 0.0f;    // basal area, square feet
  float qmd = 0.0f;   // quadratic mean diameter, inches (0 without trees)
  float cuft = 0.0f;  // merchantable cubic feet: sawlog and pulpwood
  float bdft = 0.0f;  // sawlog board feet
};
StandValues standValues(const SummaryRow& row);

// The short name of a management action from its history line ("Thin from below",
// "Clearcut", "Remove softwoods", ...); the line itself, trimmed, when it is not one we know.
std::string shortActionName(const std::string& historyLine);

// The year a history line ends with, 0 when it ends with no number.
int historyYear(const std::string& historyLine);

// ---------------------------------------------------------------------------------------------
// Stand development: four panels over the years.

struct YearPoint {
  int year = 0;
  StandValues v;
};

// A cut: the stand before and after it in its year, and the actions of that year.
struct CutDrop {
  int year = 0;
  StandValues before, after;
  std::string action;  // the year's actions' short names, joined by " + "
};

struct DevelopmentData {
  std::string stand;
  std::vector<YearPoint> before;  // the BEFORE row of each projection year, in order
  std::vector<CutDrop> cuts;
  // The line of each panel: every year's BEFORE point, and in a cut year its AFTER point
  // straight below it, so the line drops at the cut and grows on from the stand left.
  std::vector<YearPoint> path;
  bool volumes = false;  // any volume was computed
};

DevelopmentData developmentData(const std::string& stand, std::span<const SummaryRow> rows,
                                std::span<const HistoryLine> history);

// ---------------------------------------------------------------------------------------------
// Label placement: text boxes in pixels (x to the right, y downwards) that never overlap.

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // left, top, right, bottom
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

struct LabelRequest {
  float ax = 0, ay = 0;  // the point labelled, pixels
  float w = 0, h = 0;    // the text's box
  int prefer = 0;        // the first direction tried: 0 right, 1 above, 2 left, 3 below
};

struct PlacedLabel {
  bool shown = false;
  Box box;              // where the text goes when shown
  bool leader = false;  // placed away from its point: a thin line joins them
};

struct Pixel {
  float x = 0, y = 0;
};

// Boxes of half-size r every r pixels along a line through the points, so that a label
// placed clear of them never sits on the line.
std::vector<Box> alongLine(std::span<const Pixel> points, float r);

// Places each label beside its point, trying positions round it at growing distances, so
// that no label overlaps another, an obstacle (a fixed text, a marker) or leaves the area;
// one beyond the nearest ring gets a leader. A label with no free place is left out (shown
// false).
std::vector<PlacedLabel> placeLabels(std::span<const LabelRequest> labels,
                                     std::span<const Box> obstacles, const Box& area);

// Names written upwards beside vertical marks at xs, hanging 8 pixels below top: name k a box
// thickness wide and lengths[k] long just right of its mark. A name that would overlap an
// earlier one or reach below bottom is left out (shown false).
std::vector<PlacedLabel> placeAlongMarks(std::span<const float> xs, std::span<const float> lengths,
                                         float thickness, float top, float bottom);

// A mark's name laid out one way: the box's thickness across the mark and length along it.
struct MarkLayout {
  float thick = 0, len = 0;
};

struct PlacedName {
  bool shown = false;
  Box box;
  int layout = 0;  // which of the mark's layouts was used
};

// Names written upwards beside vertical marks at xs inside area: for each mark its layouts in
// the order tried (one line, then the name broken into lines), each from 8 pixels below the
// area's top downwards, 7 pixels right of the mark and then left of it, clear of the obstacles (the
// panel's lines and markers), of the other marks and of the names placed before. A name with
// no free place is left out (shown false).
std::vector<PlacedName> placeMarkNames(std::span<const float> xs,
                                       std::span<const std::vector<MarkLayout>> layouts,
                                       std::span<const Box> obstacles, const Box& area);

// Text broken at blanks into lines no wider than width by widthOf (a word wider than width
// stands on a line of its own).
std::vector<std::string> wrapText(const std::string& s, float width,
                                  const std::function<float(const std::string&)>& widthOf);

// Notes as a block of lines in a column of the page, the lines after a note's first indented.
struct NoteBlock {
  bool shown = false;
  std::vector<std::string> lines;
  Box box;  // the lines' extent, lineHeight apart from the column's top
};

// The notes wrapped to the width of the first of the columns that holds them whole, inside
// page and clear of every obstacle (an axis label, a legend); shown false when none does.
NoteBlock placeNotes(const std::vector<std::string>& notes, std::span<const Box> columns,
                     float lineHeight, const std::function<float(const std::string&)>& widthOf,
                     std::span<const Box> obstacles, const Box& page);

// ---------------------------------------------------------------------------------------------
// Stocking chart: the stand's path on the guide of its forest type.

// The guide a stand's forest type calls for, 1..6 as the option K menu numbers them (Aspen,
// Oak, Jack Pine, Red Pine, White Pine, White Spruce): the one with the most of the stand's
// live basal area; 0 when none of the stand is in a guide's species.
int guideForStand(std::span<const float> guidePercents);

struct PathPoint {
  int year = 0;
  float tpa = 0.0f, ba = 0.0f;
  bool afterCut = false;  // the stand left by a cut; the segment to it is a dashed drop
};

struct StockingData {
  std::string stand;
  int guide = 0;
  std::vector<PathPoint> path;  // every BEFORE and AFTER point in order
  int firstYear = 0, lastYear = 0;
  // Year labels, one per path point (an AFTER point shares its year with the BEFORE one and
  // is labelled only when the BEFORE label could not be), filled by the drawing.
  std::vector<int> labelled;  // indices into path of the points whose year is written
  std::vector<PlacedLabel> placed;
  std::vector<std::string> notes;  // what the chart says it left out
};

StockingData stockingData(const std::string& stand, int guide, std::span<const SummaryRow> rows);

// Which points get a year label and where: every BEFORE point (and the AFTER point of a cut
// whose BEFORE label found no room); a point outside the frame or whose label has no room is
// named in a note. pixels[k] is path point k on the chart, w and h the size of a year's text.
// Nor does a label sit on the path's line. The soft obstacles (thin lines a text may cross
// when it must) are kept clear of where any place clear of them is found.
void placeYearLabels(StockingData& d, std::span<const Pixel> pixels, float w, float h,
                     std::span<const Box> obstacles, const Box& area,
                     std::span<const Box> soft = {});

// ---------------------------------------------------------------------------------------------
// Investment: the NPV profile and the cash flows.

struct CashBar {
  int year = 0;
  float cost = 0.0f;          // dollars per acre, shown below zero
  float revenue = 0.0f;       // dollars per acre, above zero, without the final harvest
  float finalHarvest = 0.0f;  // the standing timber valued in the last year
};

struct InvestmentData {
  std::string stand;
  bool nominal = false;
  float inflation = 0.0f;          // general inflation, percent
  std::vector<float> rate, npv;    // the profile over real rates, percent and dollars
  std::vector<float> irr;          // every real internal rate of return found
  float chosenRate = 0.0f, chosenNpv = 0.0f;
  std::vector<CashBar> bars;       // one per analysis year
};

// The NPV of the net flows (slot 1 the base year) at real rates every half percent, with the
// nominal factor the NPV profile uses, from 0 to 50 % and on past every rate of return; the
// marks: the rates of return found and the reported NPV at the chosen real rate.
InvestmentData investmentData(const std::string& stand, std::span<const float> net,
                              std::span<const CashBar> bars, std::span<const float> irr,
                              float realRate, float npvAtRate, float inflation, bool nominal);

}  // namespace varno::charts
