// The plotting layer the three charts share: one PLplot page rendered into memory and
// written to its file in one step, the charts' colours, and the mapping between a panel's
// values and the page's pixels for the label placement.
//
// PLplot keeps its state in global streams and is not safe to call from two threads at once,
// so a page holds one lock from its start until its drawing is done: batch workers that draw
// at the same time take turns, each drawing a whole page. A PNG page is encoded after the
// lock is given back, as its image belongs to the page alone.
#pragma once

#include <cairo.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "charts/chart_format.h"
#include "charts/series.h"

namespace varno::charts {

// Character sizes, as PLplot's scale of its default height: titles, all other text (about
// 15 pixels high on a 1280-pixel-wide page), and the notes beside a chart.
constexpr double kTitleScale = 1.0, kTextScale = 0.68, kNoteScale = 0.6;

// Colours of the charts' colour map (index 0 is the white background).
enum Colour : int {
  kBlack = 1,
  kBlue = 2,
  kOrange = 3,
  kGreen = 4,
  kGrey = 5,
  kRed = 6,
  kLightGrey = 7,
  kGold = 8,
  kPurple = 9,
};

struct PageMemory;

// A page of width x height pixels, drawn through PLplot into memory; finish() writes it.
// A PNG page is a cairo image of the page's own that PLplot's external-context cairo device
// paints on; SVG and PDF are the devices' files, streamed into a memory buffer.
class Page {
 public:
  Page(Format f, int width, int height);
  ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  bool ok() const { return ok_; }
  // Ends the page and writes it to path in one step; false with the reason.
  bool finish(const std::string& path, std::string& why);

  int width() const { return width_; }
  int height() const { return height_; }
  // Page pixels per millimetre of PLplot's page, and a text's width and the character
  // height in pixels at the current character size.
  float pixelsPerMm() const { return pxPerMm_; }
  float textWidth(const std::string& s) const;
  float charHeight() const;

 private:
  std::unique_lock<std::mutex> lock_;
  Format format_;
  int width_, height_;
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_ = nullptr;
  cairo_surface_t* image_ = nullptr;
  PageMemory* memory_ = nullptr;  // the thread's kept image memory, when image_ uses it
  cairo_t* cairo_ = nullptr;
  bool ok_ = false, ended_ = false;
  float pxPerMm_ = 1.0f;
};

// A panel: its viewport on the page (fractions of the page, y up) and its value window.
struct Panel {
  double vx0, vx1, vy0, vy1;  // viewport
  double wx0, wx1, wy0, wy1;  // window
  // Sets PLplot's viewport and window to this panel.
  void select() const;
  // A value in pixels of the page, y downwards.
  Pixel pixel(const Page& p, double x, double y) const;
  Box area(const Page& p) const;
  // A page pixel back in the panel's values.
  void value(const Page& p, float px, float py, double& x, double& y) const;
};

// A thin line from a point of the panel to the nearest edge of a label's box, for a label
// placed away from its point.
void leader(const Page& p, const Panel& panel, Pixel from, const Box& b, int colour);

// The page's title, centred at x (a fraction of the page's width) near its top.
void pageTitle(const std::string& s, double x);

// Notes beside a chart from (x, y), fractions of the page, each wrapped at about width
// characters, the lines after a note's first indented.
void noteLines(const std::vector<std::string>& notes, double x, double y, std::size_t width);

// A line of n points in one colour, width and style (1 solid, 2 and up dashed).
void polyline(int n, const double* x, const double* y, int colour, double width, int style = 1);

// Text at a value position: just 0 left, 0.5 centred, 1 right; angle in degrees.
void text(double x, double y, const std::string& s, int colour, double just = 0.0,
          double angle = 0.0);

// Text placed by the label placement: the box's page pixels, written left-aligned in it.
void textInBox(const Page& p, const Panel& panel, const Box& b, const std::string& s, int colour);

// One entry of a legend: a line sample (style 1 solid, 2 and up dashed) or a filled box.
struct LegendEntry {
  std::string text;
  int colour = kBlack;
  int style = 1;
  double width = 2.0;
  bool box = false;
};

// A legend in the column right of a panel: its top left corner at (x, top), fractions of the
// page. Returns the legend's lower edge as a fraction of the page's height.
double legend(const std::vector<LegendEntry>& entries, double x, double top);

// A tick step of 1, 2 or 5 times a power of ten giving about n intervals over span.
double niceStep(double span, int n);

}  // namespace varno::charts
