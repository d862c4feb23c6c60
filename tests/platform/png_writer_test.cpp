// The PNG image of the graphics screen: its size, its two colours and its blocks of 2 x 4
// pixels, read back with libpng; the safe file names; replacing and failing.
#include "platform/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/png_reader.h"
#include "test_support.h"

namespace varno {
namespace {

TEST(PngWriter, EachScreenPixelIsABlockTwoWideFourTall) {
  test::TempDir dir;
  Bitmap b;
  b.set(0, 0, 1);
  b.set(639, 199, 1);
  b.set(100, 50, 1);
  std::string why;
  ASSERT_TRUE(png::write(b, dir.file("t.png"), why)) << why;
  int w = 0, h = 0;
  std::vector<png_byte> px = test::readGrey(dir.file("t.png"), w, h);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 800);
  int white = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const png_byte v = px[static_cast<std::size_t>(y * w + x)];
      ASSERT_TRUE(v == 0 || v == 255) << x << "," << y;
      EXPECT_EQ(v == 255, b.at(x / 2, y / 4) != 0) << x << "," << y;
      white += v == 255;
    }
  EXPECT_EQ(white, 3 * 8);
}

TEST(PngWriter, ReplacesAnOldFileAndSaysWhyItCannotWrite) {
  test::TempDir dir;
  dir.write("c.png", "old");
  Bitmap b;
  std::string why;
  ASSERT_TRUE(png::write(b, dir.file("c.png"), why));
  EXPECT_EQ(dir.read("c.png").substr(1, 3), "PNG");
  EXPECT_FALSE(png::write(b, dir.file("no-such-folder/c.png"), why));
  EXPECT_EQ(why, "No such file or directory");
}

// The bytes of the screen's image as libpng's simplified writer made them before the rows
// were packed by hand: one palette index per image pixel, every pixel read through at().
std::string simplifiedWriterBytes(const Bitmap& b) {
  const int bw = png::kWidth / b.width(), bh = png::kHeight / b.height();
  std::vector<png_byte> px(static_cast<std::size_t>(png::kWidth) * png::kHeight, 0);
  for (int y = 0; y < png::kHeight; ++y)
    for (int x = 0; x < png::kWidth; ++x)
      px[static_cast<std::size_t>(y) * png::kWidth + static_cast<std::size_t>(x)] =
          b.at(x / bw, y / bh) != 0 ? 1 : 0;
  const png_byte colours[6] = {0, 0, 0, 255, 255, 255};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png::kWidth;
  image.height = png::kHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 2;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), png::kWidth, colours))
    return {};
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, px.data(), png::kWidth, colours))
    return {};
  bytes.resize(size);
  return bytes;
}

// The files stay what they were to the byte, on screens of every kind: blank, a scatter of
// every colour number (so bits land in every position of a byte), solid, the medium
// resolution's 320 columns, and sizes that leave image pixels right of or below the screen.
TEST(PngWriter, FilesAreTheBytesOfTheSimplifiedWriter) {
  struct Screen {
    const char* what;
    int w, h;
    int density;  // lit pixels per 64, of colours 1..3
  };
  const Screen screens[] = {
      {"blank", 640, 200, 0},     {"scattered", 640, 200, 20},
      {"solid", 640, 200, 64},    {"medium resolution", 320, 200, 20},
      {"narrower", 600, 200, 30}, {"lower", 640, 199, 30},
      {"one pixel", 1, 1, 64},
  };
  std::mt19937 rng(19);
  for (const Screen& sc : screens) {
    Bitmap b(sc.w, sc.h);
    for (int y = 0; y < sc.h; ++y)
      for (int x = 0; x < sc.w; ++x)
        if (static_cast<int>(rng() % 64) < sc.density)
          b.set(x, y, static_cast<std::uint8_t>(1 + rng() % 3));
    std::string why;
    const std::string want = simplifiedWriterBytes(b);
    ASSERT_FALSE(want.empty()) << sc.what;
    EXPECT_TRUE(png::encode(b, why) == want) << sc.what << ": " << why;
  }
}

TEST(PngWriter, AScreenLargerThanTheImageIsRefused) {
  test::TempDir dir;
  std::string why;
  EXPECT_TRUE(png::encode(Bitmap(1281, 200), why).empty());
  EXPECT_EQ(why, "a screen of 1281 x 200 pixels does not fit the image");
  EXPECT_FALSE(png::write(Bitmap(640, 0), dir.file("c.png"), why));
  EXPECT_EQ(why, "a screen of 640 x 0 pixels does not fit the image");
  EXPECT_FALSE(dir.has("c.png"));
}

// A true-colour picture as a cairo RGB24 image holds it: words 0x00RRGGBB, rows padded past
// the last pixel. Each pixel comes back with its own colour and the padding is not read.
TEST(PngWriter, TrueColourWordsComeBackAsTheirColours) {
  const int w = 3, h = 2, stride = 16;
  const std::uint32_t words[h][stride / 4] = {
      {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xDEADBEEFu},
      {0x123456u, 0xFFFFFFu, 0xFF000000u, 0xDEADBEEFu},  // the unused top byte is ignored
  };
  std::string why;
  const std::string bytes =
      png::encodeXrgb(reinterpret_cast<const unsigned char*>(words), w, h, stride, why);
  ASSERT_FALSE(bytes.empty()) << why;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);  // no alpha channel in the file
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> px(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, px.data(), 0, nullptr));
  const std::vector<png_byte> want = {255, 0,    0,    0,  255, 0,   0,   0,   255,
                                      18,  52,   86,   255, 255, 255, 0,   0,   0};
  EXPECT_EQ(px, want);
  // A picture of no pixels is refused by the encoder, with its reason.
  EXPECT_TRUE(png::encodeXrgb(reinterpret_cast<const unsigned char*>(words), 0, h, stride, why)
                  .empty());
  EXPECT_FALSE(why.empty());
}

TEST(PngWriter, SafeNames) {
  EXPECT_EQ(png::safeName("RP-1994-red-pine-2034"), "RP-1994-red-pine-2034.png");
  EXPECT_EQ(png::safeName("A/B C*:x"), "A_B_C__x.png");
  EXPECT_EQ(png::safeName("../up"), "_._up.png");
  EXPECT_EQ(png::safeName("st.1"), "st.1.png");
  EXPECT_EQ(png::safeName("\xe9t\xe9"), "_t_.png");
  EXPECT_EQ(png::safeName(""), "chart.png");
}

}  // namespace
}  // namespace varno
