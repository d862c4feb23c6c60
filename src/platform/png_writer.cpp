// The graphics screen as a PNG image through libpng, one bit per pixel. libpng's errors jump
// back to the encoder, which returns them as a reason.
#include "platform/png_writer.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"

namespace varno::png {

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

constexpr int kRowBytes = kWidth / 8;  // an image row, eight pixels to a byte
// Deflate's default level on unfiltered rows: the files of the graphics screen as they have
// always been, to the byte. The faster levels took a third of the time for files half as
// large again; a chart's runs of one colour gain nothing from the row filters.
constexpr int kLevel = 6;

// Each bit of a byte doubled, bit k to bits 2k and 2k + 1: eight screen pixels of a row as
// the sixteen image pixels that show them two wide.
constexpr std::array<std::uint16_t, 256> kDoubled = [] {
  std::array<std::uint16_t, 256> t{};
  for (unsigned v = 0; v < 256; ++v)
    for (unsigned k = 0; k < 8; ++k)
      if ((v >> k & 1u) != 0) t[v] = static_cast<std::uint16_t>(t[v] | 3u << (2 * k));
  return t;
}();

// Screen row y as an image row, the leftmost pixel in the highest bit, each pixel bw image
// pixels wide; a pixel of any colour but 0 is lit, and image pixels right of the screen stay
// dark.
void packRow(const Bitmap& b, int y, int bw, std::array<png_byte, kRowBytes>& line) {
  const std::uint8_t* px = b.row(y);
  if (b.width() == kWidth / 2) {
    for (int i = 0; i < kRowBytes / 2; ++i, px += 8) {
      unsigned v = 0;
      for (int k = 0; k < 8; ++k) v = v << 1 | (px[k] != 0 ? 1u : 0u);
      const std::uint16_t d = kDoubled[v];
      line[static_cast<std::size_t>(2 * i)] = static_cast<png_byte>(d >> 8);
      line[static_cast<std::size_t>(2 * i + 1)] = static_cast<png_byte>(d & 0xFFu);
    }
    return;
  }
  // Other screen widths (the medium resolution's 320) are not drawn on often enough to be
  // worth a table of their own.
  line.fill(0);
  const int lit = b.width() * bw;
  for (int x = 0; x < lit; ++x)
    if (px[x / bw] != 0)
      line[static_cast<std::size_t>(x / 8)] |= static_cast<png_byte>(0x80 >> (x % 8));
}

}  // namespace

std::string encode(const Bitmap& b, std::string& why) {
  const int w = b.width(), h = b.height();
  if (w < 1 || h < 1 || w > kWidth || h > kHeight) {
    why = "a screen of " + std::to_string(w) + " x " + std::to_string(h) +
          " pixels does not fit the image";
    return {};
  }
  // A screen narrower or lower than 640 x 200 gets wider or taller blocks.
  const int bw = kWidth / w, bh = kHeight / h;
  std::string out;
  EncodeState st{&out, {0}};
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &st, encodeError, encodeWarning);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    why = "out of memory for the PNG encoder";
    return {};
  }
  std::array<png_byte, kRowBytes> line{};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    why = st.message;
    return {};
  }
  png_set_write_fn(png, &st, appendBytes, noFlush);
  png_set_IHDR(png, info, kWidth, kHeight, 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Background black, colour 1 white, as the display shows them, in the standard colour space.
  png_color colours[2] = {{0, 0, 0}, {255, 255, 255}};
  png_set_PLTE(png, info, colours, 2);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, kLevel);
  png_write_info(png, info);
  // Each screen row packed once and written as the bh image rows of its blocks.
  for (int y = 0; y < h; ++y) {
    packRow(b, y, bw, line);
    for (int k = 0; k < bh; ++k) png_write_row(png, line.data());
  }
  line.fill(0);
  for (int y = h * bh; y < kHeight; ++y) png_write_row(png, line.data());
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
