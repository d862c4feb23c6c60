// PNG images through libpng's simplified interface, which reports its errors in the image
// structure instead of jumping out of the caller.
#include "platform/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/files.h"

namespace varno::png {

std::string encode(const Bitmap& b, std::string& why) {
  // One palette index per pixel; a screen narrower than 640 gets wider blocks.
  const int bw = kWidth / b.width(), bh = kHeight / b.height();
  std::vector<png_byte> px(static_cast<std::size_t>(kWidth) * kHeight, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      px[static_cast<std::size_t>(y) * kWidth + x] = b.at(x / bw, y / bh) != 0 ? 1 : 0;
  // Background black, colour 1 white, as the display shows them.
  const png_byte colours[6] = {0, 0, 0, 255, 255, 255};

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 2;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), kWidth, colours)) {
    why = image.message;
    return {};
  }
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, px.data(), kWidth, colours)) {
    why = image.message;
    return {};
  }
  bytes.resize(size);
  return bytes;
}

bool write(const Bitmap& b, const std::string& path, std::string& why) {
  std::string bytes = encode(b, why);
  if (bytes.empty()) return false;
  if (int err = files::replaceFile(path, bytes)) {
    why = std::strerror(err);
    return false;
  }
  return true;
}

std::string safeStem(const std::string& base) {
  std::string s;
  for (char ch : base) {
    const bool keep = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                      (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' ||
                      (ch == '.' && !s.empty());
    s += keep ? ch : '_';
  }
  return s;
}

std::string safeName(const std::string& base) {
  std::string s = safeStem(base);
  if (s.empty()) s = "chart";
  return s + ".png";
}

}  // namespace varno::png
