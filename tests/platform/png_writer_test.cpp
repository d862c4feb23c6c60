// The PNG image of the graphics screen: its size, its two colours and its blocks of 2 x 4
// pixels, read back with libpng; the safe file names; replacing and failing.
#include "platform/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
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
