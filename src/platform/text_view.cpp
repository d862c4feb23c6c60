// Text views of the graphics screen. Braille keeps the lines' shape at four times the cell
// resolution each way; the ASCII form names the shape of the cell's pixels.
#include "platform/text_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace varno {

namespace {

// The braille pattern U+2800 + bits as UTF-8; dots 1-2-3-7 down the left column, 4-5-6-8
// down the right.
std::string braille(unsigned bits) {
  const unsigned cp = 0x2800u + bits;
  std::string s;
  s += static_cast<char>(0xE0u | (cp >> 12));
  s += static_cast<char>(0x80u | ((cp >> 6) & 0x3Fu));
  s += static_cast<char>(0x80u | (cp & 0x3Fu));
  return s;
}

unsigned brailleBits(const Bitmap& b, int r, int c) {
  static const unsigned kDot[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  unsigned bits = 0;
  for (int dx = 0; dx < 2; ++dx)
    for (int dy = 0; dy < 4; ++dy)
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
          if (b.at(c * 8 + dx * 4 + x, r * 8 + dy * 2 + y) != 0) bits |= kDot[dx][dy];
  return bits;
}

}  // namespace

char asciiCell(const Bitmap& b, int r, int c) {
  int n = 0, minx = 8, maxx = -1, miny = 8, maxy = -1;
  int inRow[8] = {}, inCol[8] = {};
  float sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (b.at(c * 8 + x, r * 8 + y) == 0) continue;
      ++n;
      ++inRow[y], ++inCol[x];
      minx = std::min(minx, x), maxx = std::max(maxx, x);
      miny = std::min(miny, y), maxy = std::max(maxy, y);
      sx += x, sy += y, sxx += x * x, syy += y * y, sxy += x * y;
    }
  }
  if (n == 0) return ' ';
  const int wide = maxx - minx, tall = maxy - miny;
  if (wide <= 2 && tall <= 2) return '.';
  if (wide <= 2) return '|';
  if (tall <= 2) return '-';
  // A slanting stroke is thin: no row or column holds many more pixels than the slope
  // gives. A crossing (a tick on the frame) is not.
  const int rowMost = *std::max_element(inRow, inRow + 8);
  const int colMost = *std::max_element(inCol, inCol + 8);
  if (rowMost > (wide + 1) / (tall + 1) + 2 || colMost > (tall + 1) / (wide + 1) + 2) return '#';
  // Its pixels' x and y go together; y grows downwards, so both rising together is '\'.
  const float vx = sxx - sx * sx / n, vy = syy - sy * sy / n, cxy = sxy - sx * sy / n;
  const float corr = cxy / std::sqrt(vx * vy);
  if (corr <= -0.6f) return '/';
  if (corr >= 0.6f) return '\\';
  return '#';
}

std::vector<std::string> textView(const Display& d, bool utf8) {
  std::vector<std::string> rows;
  const int cols = d.columns();
  // The lines alone: pixels lit by characters show as the characters, in their nearest cells.
  Bitmap lines = d.bitmap;
  for (int y = 0; y < lines.height(); ++y)
    for (int x = 0; x < lines.width(); ++x)
      if (d.glyphs.at(x, y) != 0) lines.set(x, y, 0);
  for (int r = 0; r < Display::kRows; ++r) {
    std::string line;
    for (int c = 0; c < cols; ++c) {
      if (char ch = d.textAt(r, c); ch != '\0') {
        line += ch;
      } else if (!d.graphics()) {
        line += ' ';
      } else if (utf8) {
        unsigned bits = brailleBits(lines, r, c);
        line += bits == 0 ? std::string(" ") : braille(bits);
      } else {
        line += asciiCell(lines, r, c);
      }
    }
    rows.push_back(line);
  }
  return rows;
}

bool localeIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
  const char* name = nullptr;
  for (const char* v : {lcAll, lcCtype, lang}) {
    if (v != nullptr && *v != '\0') {
      name = v;
      break;
    }
  }
  if (name == nullptr) return false;
  std::string s;
  for (const char* p = name; *p != '\0'; ++p)
    if (*p != '-') s += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return s.find("utf8") != std::string::npos;
}

}  // namespace varno
