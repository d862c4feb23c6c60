// PNG images through libpng's simplified interface, which reports its errors in the image
// structure instead of jumping out of the caller.
#include "platform/png_writer.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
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

namespace {

// libpng's errors: the message kept for the caller, then back to the setjmp point.
struct EncodeState {
  std::string* out;
  char message[200];
};

void encodeError(png_structp png, png_const_charp msg) {
  auto* st = static_cast<EncodeState*>(png_get_error_ptr(png));
  std::snprintf(st->message, sizeof st->message, "%s", msg);
  png_longjmp(png, 1);
}

void encodeWarning(png_structp, png_const_charp) {}

void appendBytes(png_structp png, png_bytep data, png_size_t n) {
  auto* st = static_cast<EncodeState*>(png_get_io_ptr(png));
  st->out->append(reinterpret_cast<const char*>(data), n);
}

void noFlush(png_structp) {}

}  // namespace

std::string encodeXrgb(const unsigned char* pixels, int width, int height, int stride,
                       std::string& why) {
  std::string out;
  EncodeState st{&out, {0}};
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(pixels) + static_cast<std::ptrdiff_t>(y) * stride;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &st, encodeError, encodeWarning);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    why = "out of memory for the PNG encoder";
    return {};
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    why = st.message;
    return {};
  }
  png_set_write_fn(png, &st, appendBytes, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // A chart is mostly runs of one colour, which deflate's fastest level packs well without
  // any row filter: on the charts' pages a third of the time of libpng's adaptive filters at
  // the default level, for files about a fifth larger.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  // Each word's unused byte is dropped; in little-endian order the bytes come blue first.
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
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
