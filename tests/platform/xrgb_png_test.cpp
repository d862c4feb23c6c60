// The charts' true-colour PNG coder: every picture read back by libpng pixel for pixel, a
// cairo drawing of what a chart holds and pictures made to hit each of the coder's cases
// (runs across the longest copy, runs of one pixel, black on the first row, padding bytes).
#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/png_writer.h"

namespace varno {
namespace {

// The PNG's pixels as words 0x00RRGGBB, row by row; empty when libpng refuses the file.
std::vector<std::uint32_t> decode(const std::string& bytes, int& w, int& h) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> px(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) return {};
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  std::vector<std::uint32_t> words;
  for (std::size_t i = 0; i + 2 < px.size(); i += 3)
    words.push_back(std::uint32_t{px[i]} << 16 | std::uint32_t{px[i + 1]} << 8 | px[i + 2]);
  return words;
}

// Encodes the picture and checks that libpng reads back each pixel's colour.
void expectRoundTrip(const unsigned char* data, int w, int h, int stride, const char* what) {
  std::string why;
  const std::string bytes = png::encodeXrgb(data, w, h, stride, why);
  ASSERT_FALSE(bytes.empty()) << what << ": " << why;
  int dw = 0, dh = 0;
  const std::vector<std::uint32_t> got = decode(bytes, dw, dh);
  ASSERT_EQ(dw, w) << what;
  ASSERT_EQ(dh, h) << what;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t want;
      std::memcpy(&want, data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x, 4);
      ASSERT_EQ(got[static_cast<std::size_t>(y * w + x)], want & 0xFFFFFFu)
          << what << " at " << x << "," << y;
    }
}

TEST(XrgbPng, ACairoDrawingComesBackPixelForPixel) {
  // A chart's kinds of ink on a white page: anti-aliased lines and text, a dashed line, a
  // filled bar, a dot, in several colours.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 700, 300);
  cairo_t* c = cairo_create(s);
  cairo_set_source_rgb(c, 1, 1, 1);
  cairo_paint(c);
  cairo_set_source_rgb(c, 0.12, 0.37, 0.66);
  cairo_set_line_width(c, 2.5);
  cairo_move_to(c, 20, 280);
  cairo_line_to(c, 680, 30);
  cairo_stroke(c);
  const double dash[] = {6.0, 4.0};
  cairo_set_dash(c, dash, 2, 0);
  cairo_set_source_rgb(c, 0.7, 0.13, 0.13);
  cairo_move_to(c, 10, 150.5);
  cairo_line_to(c, 690, 150.5);
  cairo_stroke(c);
  cairo_set_source_rgb(c, 0.77, 0.59, 0.0);
  cairo_rectangle(c, 300, 200, 40, 90);
  cairo_fill(c);
  cairo_arc(c, 500, 100, 6, 0, 6.3);
  cairo_fill(c);
  cairo_set_source_rgb(c, 0, 0, 0);
  cairo_set_font_size(c, 15);
  cairo_move_to(c, 40, 40);
  cairo_show_text(c, "Trees per acre 2054");
  cairo_surface_flush(s);
  expectRoundTrip(cairo_image_surface_get_data(s), 700, 300, cairo_image_surface_get_stride(s),
                  "drawing");
  cairo_destroy(c);
  cairo_surface_destroy(s);
}

TEST(XrgbPng, RunsOfEveryKindComeBack) {
  // Rows of 300 pixels and padding: a run of one colour over the whole row (longer than a
  // copy of 258 bytes), runs of 1 to 90 pixels, black on the first row (the row above the
  // first is taken as zeros), a row equal to the one above but for one pixel, and random
  // words whose unused byte and padding are noise.
  const int w = 300, h = 8, stride = 4 * w + 12;
  std::mt19937 rng(17);
  std::vector<unsigned char> px(static_cast<std::size_t>(stride) * h);
  for (unsigned char& b : px) b = static_cast<unsigned char>(rng());
  auto set = [&](int x, int y, std::uint32_t v) {
    v |= static_cast<std::uint32_t>(rng()) & 0xFF000000u;
    std::memcpy(&px[static_cast<std::size_t>(y) * stride + 4 * x], &v, 4);
  };
  for (int x = 0; x < w; ++x) set(x, 0, x < 100 ? 0u : 0xFFFFFFu);
  for (int x = 0; x < w; ++x) set(x, 1, 0xFFFFFFu);
  for (int x = 0, len = 1; x < w; len = len % 90 + 1)
    for (int i = 0; i < len && x < w; ++i, ++x) set(x, 2, (len % 3 == 0) ? 0x1B7837u : 0x808080u);
  for (int x = 0; x < w; ++x) set(x, 3, x == 150 ? 0u : 0xFFFFFFu);
  for (int x = 0; x < w; ++x) set(x, 4, x == 150 ? 0u : 0xFFFFFFu);
  for (int x = 0; x < w; ++x) set(x, 5, rng() % 3 == 0 ? 0xFFFFFFu : (rng() & 0xFFFFFFu));
  for (int x = 0; x < w; ++x) set(x, 6, x % 2 == 0 ? 0x000001u : 0x000100u);
  for (int x = 0; x < w; ++x) set(x, 7, 0x000001u);
  expectRoundTrip(px.data(), w, h, stride, "made rows");
  // One pixel wide and one pixel high.
  expectRoundTrip(px.data(), 1, h, stride, "one column");
  expectRoundTrip(px.data() + 2 * stride, w, 1, stride, "one row");
}

TEST(XrgbPng, RefusesAPictureItCannotCode) {
  const std::uint32_t word = 0;
  std::string why;
  const auto* p = reinterpret_cast<const unsigned char*>(&word);
  EXPECT_TRUE(png::encodeXrgb(p, 1, 0, 4, why).empty());
  EXPECT_EQ(why, "the picture has no pixels");
  EXPECT_TRUE(png::encodeXrgb(p, 2, 1, 4, why).empty());
  EXPECT_EQ(why, "the picture's rows are shorter than its width");
  EXPECT_TRUE(png::encodeXrgb(p, (1 << 20) + 1, 1, 1 << 23, why).empty());
  EXPECT_EQ(why, "the picture is too wide for the PNG encoder");
}

}  // namespace
}  // namespace varno
