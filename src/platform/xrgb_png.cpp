// True-colour PNG images of cairo RGB24 pictures, coded for what a chart is: a white page
// with a few lines and labels. Each row is stored Up-filtered (its difference from the row
// above), which turns all that continues the row above into zero bytes, and the filtered
// bytes are deflated by a coder that knows two repeats only: a run of zeros and one pixel
// repeated. Those two are nearly all of a chart, and a run costs one code whatever its length,
// where zlib's matcher (and libpng's row transforms before it) spends time on every byte
// even of a blank page: about 40 ms against 3 to 6 for a stand's three charts. The codes are
// deflate's fixed ones, so the files come out larger than zlib's at its own fastest level
// (about a third); the image is lossless either way.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/png_writer.h"

namespace varno::png {

namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFFu;
constexpr std::uint64_t kAdlerMod = 65521;
// Wider rows could overflow the running sums of the check value below.
constexpr int kMaxWidth = 1 << 20;

std::uint32_t pixelAt(const unsigned char* row, int x) {
  std::uint32_t w;
  std::memcpy(&w, row + 4 * static_cast<std::ptrdiff_t>(x), 4);
  return w & kRgb;
}

// The Up filter of a pixel: each of red, green and blue less the one above, modulo 256.
std::uint32_t upDiff(std::uint32_t c, std::uint32_t a) {
  const std::uint32_t h = 0x80808080u;
  return (((c | h) - (a & ~h)) ^ ((c ^ ~a) & h)) & kRgb;
}

// Pixels from x on, up to w, that equal the pixels above them; eight at a time in 64-bit words.
int sameAsAbove(const unsigned char* cur, const unsigned char* above, int x, int w) {
  constexpr std::uint64_t kRgb2 = 0x00FFFFFF00FFFFFFull;
  int k = x;
  for (; k + 8 <= w; k += 8) {
    std::uint64_t a[4], b[4];
    std::memcpy(a, cur + 4 * static_cast<std::ptrdiff_t>(k), 32);
    std::memcpy(b, above + 4 * static_cast<std::ptrdiff_t>(k), 32);
    if ((((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) & kRgb2) != 0) break;
  }
  while (k < w && pixelAt(cur, k) == pixelAt(above, k)) ++k;
  return k - x;
}

// Deflate's fixed codes, written least significant bit first as the format reads them.
struct Code {
  std::uint32_t bits;
  int n;
};

std::uint32_t reversed(std::uint32_t v, int n) {
  std::uint32_t r = 0;
  for (int i = 0; i < n; ++i) r |= ((v >> i) & 1u) << (n - 1 - i);
  return r;
}

Code literalCode(int s) {
  if (s < 144) return {reversed(0x30u + static_cast<std::uint32_t>(s), 8), 8};
  if (s < 256) return {reversed(0x190u + static_cast<std::uint32_t>(s - 144), 9), 9};
  if (s < 280) return {reversed(static_cast<std::uint32_t>(s - 256), 7), 7};
  return {reversed(0xC0u + static_cast<std::uint32_t>(s - 280), 8), 8};
}

// The literal codes, and for each length of 3 to 258 bytes the whole code of a copy from 1
// and from 3 bytes back: length symbol, its extra bits, distance symbol.
struct Tables {
  std::array<Code, 256> literal;
  std::array<std::array<Code, 259>, 2> copy;  // [0] 1 back, [1] 3 back
  Tables() {
    for (int s = 0; s < 256; ++s) literal[static_cast<std::size_t>(s)] = literalCode(s);
    static const int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (int len = 3; len <= 258; ++len) {
      int i = 28;
      while (base[i] > len) --i;
      const Code sym = literalCode(257 + i);
      for (int d = 0; d < 2; ++d) {
        const std::uint32_t dist = reversed(d == 0 ? 0u : 2u, 5);  // distance 1 or 3
        const std::uint32_t bits = sym.bits |
                                   static_cast<std::uint32_t>(len - base[i]) << sym.n |
                                   dist << (sym.n + extra[i]);
        copy[static_cast<std::size_t>(d)][static_cast<std::size_t>(len)] = {bits,
                                                                            sym.n + extra[i] + 5};
      }
    }
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

// The deflate stream and the Adler-32 check of the bytes it codes, kept as the two running
// sums and reduced when they grow large; a run adds to them by formula, not byte by byte.
class Coder {
 public:
  explicit Coder(std::string& out) : out_(out), t_(tables()) {}

  void put(Code c) {
    acc_ |= static_cast<std::uint64_t>(c.bits) << count_;
    count_ += c.n;
    if (count_ >= 32) {
      for (int i = 0; i < 4; ++i) buf_[used_ + static_cast<std::size_t>(i)] =
          static_cast<char>(acc_ >> (8 * i));
      used_ += 4;
      acc_ >>= 32;
      count_ -= 32;
      if (used_ == buf_.size()) spill();
    }
  }

  void literal(unsigned byte) {
    put(t_.literal[byte]);
    s1_ += byte;
    s2_ += s1_;
    zero_ = byte == 0;
  }

  void pixel(std::uint32_t d) {
    literal((d >> 16) & 0xFFu);
    literal((d >> 8) & 0xFFu);
    literal(d & 0xFFu);
    if (s2_ > (1ull << 60)) reduce();
  }

  // n zero bytes: copies of the zero before them, after one literal zero when the byte
  // before is not one.
  void zeros(std::uint64_t n) {
    s2_ += n * s1_;
    if (!zero_) {
      put(t_.literal[0]);
      --n;
      zero_ = true;
    }
    if (n >= 3) {
      copies(n, 0);
    } else {
      for (; n > 0; --n) put(t_.literal[0]);
    }
    reduce();
  }

  // k more copies of the pixel d just written.
  void repeat(std::uint32_t d, std::uint64_t k) {
    const std::uint64_t d0 = (d >> 16) & 0xFFu, d1 = (d >> 8) & 0xFFu, d2 = d & 0xFFu;
    const std::uint64_t sum = d0 + d1 + d2, n = 3 * k;
    // Each byte adds its value times the number of bytes from it to the end of the run.
    s2_ += n * s1_ + sum * (k * n - 3 * k * (k - 1) / 2) - k * (d1 + 2 * d2);
    s1_ += k * sum;
    copies(n, 1);
    zero_ = d2 == 0;
    reduce();
  }

  void end(std::uint32_t& adler) {
    put({0, 7});  // end of block, symbol 256
    spill();
    while (count_ > 0) {
      out_ += static_cast<char>(acc_ & 0xFFu);
      acc_ >>= 8;
      count_ = count_ > 8 ? count_ - 8 : 0;
    }
    reduce();
    adler = static_cast<std::uint32_t>(s2_ << 16 | s1_);
  }

 private:
  // n bytes (at least 3) as copies of at most 258, none shorter than 3.
  void copies(std::uint64_t n, int dist) {
    const auto& c = t_.copy[static_cast<std::size_t>(dist)];
    while (n > 0) {
      const std::uint64_t len = n > 258 ? (n - 258 >= 3 ? 258 : n - 3) : n;
      put(c[len]);
      n -= len;
    }
  }

  // The whole words written so far, moved to the output in one piece.
  void spill() {
    out_.append(buf_.data(), used_);
    used_ = 0;
  }

  void reduce() {
    s1_ %= kAdlerMod;
    s2_ %= kAdlerMod;
  }

  std::string& out_;
  const Tables& t_;
  std::array<char, 1 << 14> buf_;
  std::size_t used_ = 0;
  std::uint64_t acc_ = 0;
  int count_ = 0;
  std::uint64_t s1_ = 1, s2_ = 0;
  bool zero_ = false;  // the last byte written was a zero
};

// The zlib stream of the rows, each an Up filter byte and its pixels' differences.
void deflateRows(const unsigned char* pixels, int width, int height, int stride,
                 std::string& out) {
  out += '\x78';  // deflate with a 32K window
  out += '\x01';  // fastest compression, no dictionary; the two bytes a multiple of 31
  Coder c(out);
  c.put({3, 3});  // the last block, coded with the fixed codes
  const std::vector<unsigned char> none(4 * static_cast<std::size_t>(width), 0);
  for (int y = 0; y < height; ++y) {
    const unsigned char* cur = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    // The first row's Up filter is taken against a row of zeros.
    const unsigned char* above = y == 0 ? none.data() : cur - stride;
    c.literal(2);  // Up
    // A row equal to the one above to the byte, unused bytes and all, is one run of zeros.
    if (y > 0 && std::memcmp(cur, above, 4 * static_cast<std::size_t>(width)) == 0) {
      c.zeros(3 * static_cast<std::uint64_t>(width));
      continue;
    }
    bool after = false;  // a pixel of this row is written, its difference in last
    std::uint32_t last = 0;
    for (int x = 0; x < width;) {
      if (int z = sameAsAbove(cur, above, x, width); z > 0) {
        c.zeros(3 * static_cast<std::uint64_t>(z));
        x += z;
        last = 0;
        after = true;
        continue;
      }
      const std::uint32_t d = upDiff(pixelAt(cur, x), pixelAt(above, x));
      int k = x + 1;
      while (k < width && upDiff(pixelAt(cur, k), pixelAt(above, k)) == d) ++k;
      int run = k - x;
      if (!after || last != d) {
        c.pixel(d);
        --run;
      }
      if (run > 0) c.repeat(d, static_cast<std::uint64_t>(run));
      x = k;
      last = d;
      after = true;
    }
  }
  std::uint32_t adler = 0;
  c.end(adler);
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((adler >> shift) & 0xFFu);
}

void putWord(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFFu);
}

// Closes the chunk whose length field starts at `at`: its length, then its check value.
void closeChunk(std::string& out, std::size_t at) {
  const std::size_t n = out.size() - at - 8;
  for (int i = 0; i < 4; ++i)
    out[at + static_cast<std::size_t>(i)] = static_cast<char>((n >> (24 - 8 * i)) & 0xFFu);
  const auto* p = reinterpret_cast<const Bytef*>(out.data() + at + 4);
  putWord(out, static_cast<std::uint32_t>(crc32(0L, p, static_cast<uInt>(n + 4))));
}

std::size_t openChunk(std::string& out, const char* type) {
  const std::size_t at = out.size();
  out.append(4, '\0');
  out.append(type, 4);
  return at;
}

}  // namespace

std::string encodeXrgb(const unsigned char* pixels, int width, int height, int stride,
                       std::string& why) {
  if (width <= 0 || height <= 0) {
    why = "the picture has no pixels";
    return {};
  }
  if (width > kMaxWidth) {
    why = "the picture is too wide for the PNG encoder";
    return {};
  }
  if (stride < 4 * width) {
    why = "the picture's rows are shorter than its width";
    return {};
  }
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::size_t at = openChunk(out, "IHDR");
  putWord(out, static_cast<std::uint32_t>(width));
  putWord(out, static_cast<std::uint32_t>(height));
  out.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace
  closeChunk(out, at);
  at = openChunk(out, "IDAT");
  deflateRows(pixels, width, height, stride, out);
  if (out.size() - at - 8 > 0x7FFFFFFFu) {
    why = "the picture is too large for the PNG encoder";
    return {};
  }
  closeChunk(out, at);
  closeChunk(out, openChunk(out, "IEND"));
  return out;
}

}  // namespace varno::png
