// Reading a PNG back in the tests: the image as 8-bit grey values.
#pragma once

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

namespace varno::test {

// The image at path as 8-bit grey values, row by row; empty when it cannot be read.
inline std::vector<png_byte> readGrey(const std::string& path, int& w, int& h) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_GRAY;
  std::vector<png_byte> px(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) return {};
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  return px;
}

}  // namespace varno::test
