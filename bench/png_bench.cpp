// Cost of one stocking chart's PNG against the floor of the library: a red pine chart with
// a stand's trajectory, encoded as the program saves it, against libpng alone writing the
// same image, already packed to one bit per pixel, at the compression level and filter the
// program uses.
#include <benchmark/benchmark.h>
#include <png.h>

#include <csetjmp>
#include <string>
#include <vector>

#include "bench/quiet_context.h"
#include "bench/ratio_reporter.h"
#include "guides/guide_chart.h"
#include "platform/png_writer.h"

namespace {

using namespace varno;

constexpr int kRedPine = 4;
// The program's settings, which the floor must share to be a floor of the same work.
constexpr int kLevel = 6;

// A red pine chart of a stand grown five cycles and thinned twice.
struct Chart : bench::QuietContext {

  Chart() {
    StandState& s = ctx.stand;
    const float points[][3] = {{0, 95.0f, 620.0f},  {1, 118.0f, 590.0f}, {1, 80.0f, 300.0f},
                               {2, 104.0f, 290.0f}, {3, 126.0f, 280.0f}, {3, 90.0f, 170.0f},
                               {4, 112.0f, 166.0f}, {5, 131.0f, 160.0f}};
    for (const auto& p : points) addTrajectoryPoint(s, static_cast<int>(p[0]), p[1], p[2]);
    drawChart(ctx, kRedPine);
  }
  const Bitmap& bitmap() const { return ctx.display.bitmap; }
};

const Chart& chart() {
  static const Chart c;
  return c;
}

void BM_ChartPng(benchmark::State& state) {
  const Bitmap& b = chart().bitmap();
  std::string why;
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string bytes = png::encode(b, why);
    if (bytes.empty()) state.SkipWithError(why.c_str());
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ChartPng)->Apply(bench::fastest);

// The chart's image as 800 rows of 160 bytes, eight pixels a byte, the leftmost the highest
// bit: each screen pixel two bits wide and four rows tall.
std::vector<png_byte> packedImage(const Bitmap& b) {
  std::vector<png_byte> img(static_cast<std::size_t>(png::kHeight) * (png::kWidth / 8), 0);
  for (int y = 0; y < png::kHeight; ++y)
    for (int x = 0; x < png::kWidth; ++x)
      if (b.at(x / 2, y / 4) != 0)
        img[static_cast<std::size_t>(y) * (png::kWidth / 8) + static_cast<std::size_t>(x / 8)] |=
            static_cast<png_byte>(0x80 >> (x % 8));
  return img;
}

void appendTo(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), n);
}

void noFlush(png_structp) {}

// libpng writing a packed two-colour image into memory: the same header, palette and colour
// space chunk as the program's file, rows unfiltered, deflate at level.
std::string libpngFloor(std::vector<png_bytep>& rows, int level) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendTo, noFlush);
  png_set_IHDR(png, info, png::kWidth, png::kHeight, 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[2] = {{0, 0, 0}, {255, 255, 255}};
  png_set_PLTE(png, info, colours, 2);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, level);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

void BM_LibpngFloor(benchmark::State& state) {
  std::vector<png_byte> img = packedImage(chart().bitmap());
  std::vector<png_bytep> rows(png::kHeight);
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = img.data() + y * (png::kWidth / 8);
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string bytes = libpngFloor(rows, kLevel);
    if (bytes.empty()) state.SkipWithError("libpng failed");
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_LibpngFloor)->Apply(bench::fastest);

}  // namespace

int main(int argc, char** argv) {
  return varno::bench::runWithRatio(argc, argv, {"BM_ChartPng", "chart PNG"},
                                    {"BM_LibpngFloor", "libpng"}, "goal at most 1.50");
}
