// One PLplot page in memory: the device for the format, the colour map, the picture held in
// memory (a cairo image the program owns for PNG, an output stream in a memory buffer for SVG
// and PDF), and the file written in one step at the end.
#include "charts/plot.h"

#include <cairo.h>
#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <stdio_ext.h>

#include "platform/files.h"
#include "platform/png_writer.h"

namespace varno::charts {

namespace {

// PLplot's streams are global: every page is drawn under this one lock.
std::mutex& plplotLock() {
  static std::mutex m;
  return m;
}

const char* device(Format f) {
  switch (f) {
    // PNG is drawn through the cairo device that paints on a context the caller gives, onto
    // an image of ours; the picture is then encoded here (the PNG device's own encoding, the
    // most thorough libpng has, costs several times the drawing).
    case Format::Png:
      return "extcairo";
    // PLplot's own SVG device keeps each text a text element (cairo's outlines the glyphs),
    // so the labels of the chart can be searched and read in the file.
    case Format::Svg:
      return "svg";
    case Format::Pdf:
      return "pdfcairo";
  }
  return "extcairo";
}

}  // namespace

// The memory of a thread's PNG pages, kept from one page to the next: a fresh image of a
// chart's size costs the system's page faults and zeroing on every page, about as much as
// its encoding. Only one page of a thread uses it at a time; one more is given its own.
struct PageMemory {
  std::vector<unsigned char> bytes;
  bool busy = false;
};

namespace {

// Larger images are not kept between pages.
constexpr std::size_t kKeptImageBytes = 16u << 20;

cairo_surface_t* pageImage(int width, int height, PageMemory*& used) {
  thread_local PageMemory memory;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  const std::size_t n = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  if (memory.busy || stride <= 0 || height <= 0 || n > kKeptImageBytes)
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (memory.bytes.size() < n) memory.bytes.resize(n);
  memory.busy = true;
  used = &memory;
  return cairo_image_surface_create_for_data(memory.bytes.data(), CAIRO_FORMAT_RGB24, width,
                                             height, stride);
}

}  // namespace

Page::Page(Format f, int width, int height)
    : lock_(plplotLock()), format_(f), width_(width), height_(height) {
  if (f == Format::Png) {
    // An opaque image: the device paints on it but leaves the background to its owner, so it
    // is painted here in the colour map's background white.
    image_ = pageImage(width, height, memory_);
    cairo_ = cairo_create(image_);
    if (cairo_status(cairo_) != CAIRO_STATUS_SUCCESS) return;
    cairo_set_source_rgb(cairo_, 1.0, 1.0, 1.0);
    cairo_paint(cairo_);
  } else {
    file_ = open_memstream(&buffer_, &size_);
    if (file_ == nullptr) return;
    // The stream is this page's alone, drawn under the lock: the SVG device writes it a
    // character at a time, and each write need not take the stream's own lock.
    __fsetlocking(file_, FSETLOCKING_BYCALLER);
  }
  PLINT stream = 0;
  plmkstrm(&stream);
  plsdev(device(f));
  if (file_ != nullptr) plsfile(file_);
  plspage(0.0, 0.0, width, height, 0, 0);
  // Background white, then black, blue, orange, green, grey, red, light grey, gold, purple:
  // colours that stay apart in print and for the common colour blindnesses.
  static const PLINT r[] = {255, 0, 31, 213, 27, 120, 178, 215, 196, 106};
  static const PLINT g[] = {255, 0, 95, 94, 120, 120, 34, 215, 150, 61};
  static const PLINT b[] = {255, 0, 168, 0, 55, 120, 34, 215, 0, 154};
  plscmap0(r, g, b, 10);
  plinit();
  if (cairo_ != nullptr) pl_cmd(PLESC_DEVINIT, cairo_);
  pladv(0);
  plschr(0.0, kTextScale);
  plsyax(7, 0);  // whole numbers up to 7 digits on the axes, never a power of ten
  PLFLT xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  plgspa(&xmin, &xmax, &ymin, &ymax);
  if (xmax > xmin) pxPerMm_ = static_cast<float>(width / (xmax - xmin));
  ok_ = true;
}

Page::~Page() {
  // Ending the stream closes the output stream PLplot was given; before plinit it is ours.
  if (ok_ && !ended_) {
    plend1();
  } else if (!ok_ && file_ != nullptr) {
    std::fclose(file_);
  }
  if (cairo_ != nullptr) cairo_destroy(cairo_);
  if (image_ != nullptr) cairo_surface_destroy(image_);
  if (memory_ != nullptr) memory_->busy = false;
  std::free(buffer_);
}

bool Page::finish(const std::string& path, std::string& why) {
  if (!ok_) {
    why = "the chart could not be drawn in memory";
    return false;
  }
  // Ending the stream closes the memory stream, which leaves the picture in the buffer.
  plend1();
  ended_ = true;
  std::string content;
  if (image_ != nullptr) {
    cairo_destroy(cairo_);
    cairo_ = nullptr;
    // The image is ours alone now: other pages may be drawn while this one is encoded.
    lock_.unlock();
    cairo_surface_flush(image_);
    content = png::encodeXrgb(cairo_image_surface_get_data(image_), width_, height_,
                              cairo_image_surface_get_stride(image_), why);
    if (content.empty()) return false;
  } else {
    content.assign(buffer_ == nullptr ? "" : buffer_, size_);
  }
  if (content.empty()) {
    why = "the plotting library gave no picture";
    return false;
  }
  // A chart is drawn again from its case whenever it is lost: no wait for the disk.
  if (int err = files::replaceFile(path, content, files::Flush::System); err != 0) {
    why = files::reason(err);
    return false;
  }
  return true;
}

float Page::textWidth(const std::string& s) const {
  // PLplot does not tell a text's width; these widths, in character heights, are measured on
  // the sans-serif face the cairo devices use and rounded up, so a box is never too small.
  float w = 0.0f;
  for (char c : s) {
    if (c == 'M' || c == 'W' || c == 'm' || c == 'w' || c == '%') {
      w += 1.2f;
    } else if (c >= 'A' && c <= 'Z') {
      w += 0.95f;
    } else if (c >= '0' && c <= '9') {
      w += 0.82f;
    } else if (c == ' ' || c == '.' || c == ',' || c == ':' || c == '"' || c == '(' || c == ')') {
      w += 0.45f;
    } else {
      w += 0.78f;
    }
  }
  return w * charHeight();
}

float Page::charHeight() const {
  PLFLT def = 0, ht = 0;
  plgchr(&def, &ht);
  return static_cast<float>(ht) * pxPerMm_;
}

void Panel::select() const {
  plvpor(vx0, vx1, vy0, vy1);
  plwind(wx0, wx1, wy0, wy1);
}

Pixel Panel::pixel(const Page& p, double x, double y) const {
  const double fx = vx0 + (x - wx0) / (wx1 - wx0) * (vx1 - vx0);
  const double fy = vy0 + (y - wy0) / (wy1 - wy0) * (vy1 - vy0);
  return {static_cast<float>(fx * p.width()), static_cast<float>((1.0 - fy) * p.height())};
}

Box Panel::area(const Page& p) const {
  return {static_cast<float>(vx0 * p.width()), static_cast<float>((1.0 - vy1) * p.height()),
          static_cast<float>(vx1 * p.width()), static_cast<float>((1.0 - vy0) * p.height())};
}

void pageTitle(const std::string& s, double x) {
  plvpor(0.0, 1.0, 0.0, 1.0);
  plwind(0.0, 1.0, 0.0, 1.0);
  plschr(0.0, kTitleScale);
  text(x, 0.965, s, kBlack, 0.5);
  plschr(0.0, kTextScale);
}

void noteLines(const std::vector<std::string>& notes, double x, double y, std::size_t width) {
  plvpor(0.0, 1.0, 0.0, 1.0);
  plwind(0.0, 1.0, 0.0, 1.0);
  plschr(0.0, kNoteScale);
  for (const std::string& n : notes) {
    std::string rest = n;
    bool firstLine = true;
    while (!rest.empty() && y > 0.02) {
      std::size_t cut = rest.size() <= width ? rest.size() : rest.rfind(' ', width);
      if (cut == std::string::npos || cut == 0) cut = std::min(width, rest.size());
      text(x, y, (firstLine ? "" : "  ") + rest.substr(0, cut), kBlack);
      rest = cut < rest.size() ? rest.substr(cut + 1) : "";
      firstLine = false;
      y -= 0.028;
    }
    y -= 0.01;
  }
  plschr(0.0, kTextScale);
}

void polyline(int n, const double* x, const double* y, int colour, double width, int style) {
  plcol0(colour);
  plwidth(width);
  pllsty(style);
  plline(n, x, y);
  pllsty(1);
  plwidth(1.0);
}

void text(double x, double y, const std::string& s, int colour, double just, double angle) {
  plcol0(colour);
  const double a = angle * 3.14159265358979 / 180.0;
  plptex(x, y, std::cos(a), std::sin(a), just, s.c_str());
}

void Panel::value(const Page& p, float px, float py, double& x, double& y) const {
  const double fx = px / p.width();
  const double fy = 1.0 - py / p.height();
  x = wx0 + (fx - vx0) / (vx1 - vx0) * (wx1 - wx0);
  y = wy0 + (fy - vy0) / (vy1 - vy0) * (wy1 - wy0);
}

void textInBox(const Page& p, const Panel& panel, const Box& b, const std::string& s,
               int colour) {
  // The left end of the box at its middle height, where PLplot puts a text's reference point.
  double x = 0, y = 0;
  panel.value(p, b.x0, (b.y0 + b.y1) / 2.0f, x, y);
  text(x, y, s, colour, 0.0);
}

void leader(const Page& p, const Panel& panel, Pixel from, const Box& b, int colour) {
  const float tx = std::clamp(from.x, b.x0, b.x1), ty = std::clamp(from.y, b.y0, b.y1);
  double x[2], y[2];
  panel.value(p, from.x, from.y, x[0], y[0]);
  panel.value(p, tx, ty, x[1], y[1]);
  polyline(2, x, y, colour, 0.8);
}

double legend(const std::vector<LegendEntry>& entries, double x, double top) {
  const int n = static_cast<int>(entries.size());
  std::vector<PLINT> opt, tcol, bcol, bpat, lcol, lsty;
  std::vector<PLFLT> bscale, bwidth, lwidth;
  std::vector<const char*> txt;
  for (const LegendEntry& e : entries) {
    opt.push_back(e.box ? PL_LEGEND_COLOR_BOX : PL_LEGEND_LINE);
    tcol.push_back(kBlack);
    txt.push_back(e.text.c_str());
    bcol.push_back(e.colour);
    bpat.push_back(0);
    bscale.push_back(0.8);
    bwidth.push_back(1.0);
    lcol.push_back(e.colour);
    lsty.push_back(e.style);
    lwidth.push_back(e.width);
  }
  // The column as a viewport of its own, the legend inside it at its top left.
  plvpor(x, 0.995, 0.0, top);
  plwind(0.0, 1.0, 0.0, 1.0);
  PLFLT w = 0, h = 0;
  pllegend(&w, &h, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
           PL_POSITION_INSIDE | PL_POSITION_LEFT | PL_POSITION_TOP, 0.0, 0.0, 0.1, 0, kGrey, 1,
           0, 0, n, opt.data(), 1.0, 0.75, 2.0, 0.0, tcol.data(), txt.data(), bcol.data(),
           bpat.data(), bscale.data(), bwidth.data(), lcol.data(), lsty.data(), lwidth.data(),
           nullptr, nullptr, nullptr, nullptr);
  return top - h * top;
}

double niceStep(double span, int n) {
  if (span <= 0.0 || n < 1) return 1.0;
  const double raw = span / n;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * mag >= raw) return m * mag;
  return 10.0 * mag;
}

}  // namespace varno::charts
