// The graphics screen in memory and its operations. Statuses are checked before anything is
// drawn, so an operation with a bad argument leaves the screen as it was.
#include "platform/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/font.h"
#include "platform/output.h"
#include "platform/text_view.h"

namespace varno {

// Keeps the screen as two pixel arrays of equal size, the picture and the marks of pixels lit by
// characters, plus a table of the characters in the cells. The GR operations check their arguments
// first, return a non-zero status on failure, and otherwise draw through Display. Characters and
// character images update picture, marks and table together, while GRLINE changes the picture
// alone. GRCHBITS fills a buffer that GRPUTIMG then places. A Display starts in a text mode, so
// GRSETMODE has to choose a graphics mode before lines or images are accepted.
Bitmap::Bitmap(int width, int height)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width * height), 0) {}

std::uint8_t Bitmap::at(int x, int y) const {
  if (!inside(x, y)) return 0;
  return px_[static_cast<std::size_t>(y * width_ + x)];
}

void Bitmap::set(int x, int y, std::uint8_t colour) {
  if (inside(x, y)) px_[static_cast<std::size_t>(y * width_ + x)] = colour;
}

void Bitmap::flip(int x, int y, std::uint8_t colour) {
  if (inside(x, y)) px_[static_cast<std::size_t>(y * width_ + x)] ^= colour;
}

void Bitmap::clear() { px_.assign(px_.size(), 0); }

int Bitmap::count() const {
  int n = 0;
  for (std::uint8_t p : px_) n += p != 0;
  return n;
}

void Display::setMode(int mode) {
  // Setting the current mode again keeps the pixels, the texts and the cursor.
  if (mode == mode_) return;
  mode_ = mode;
  bitmap = Bitmap(mode == 4 || mode == 5 ? 320 : 640, 200);
  // The marks need the picture's size because both are written with the same coordinates.
  glyphs = Bitmap(bitmap.width(), bitmap.height());
  clear();
}

char Display::textAt(int r, int c) const {
  // Rows are 80 cells apart in every mode, so cell (1, 0) is index 80 even with 40 columns;
  // setText then refuses columns 40 to 79.
  if (r < 0 || r >= kRows || c < 0 || c >= kMaxColumns) return '\0';
  return text_[static_cast<std::size_t>(r * kMaxColumns + c)];
}

void Display::setText(int r, int c, char ch) {
  if (r < 0 || r >= kRows || c < 0 || c >= columns()) return;
  text_[static_cast<std::size_t>(r * kMaxColumns + c)] = ch;
}

// Division truncates toward zero, so the subtracted comparison keeps a corner well off the screen
// out of cell 0: x = -5 gives -1 / 8 - 1 = -1, which setText drops, while x = -4 still gives
// column 0.
std::pair<int, int> Display::nearestCell(int x, int y) const {
  // The cell whose top-left corner is closest, halves to the right and down.
  return {(y + 4) / 8 - (y + 4 < 0), (x + 4) / 8 - (x + 4 < 0)};
}

void Display::noteText(int x, int y, char ch) {
  const auto [r, c] = nearestCell(x, y);
  setText(r, c, ch);
}

void Display::clear() {
  bitmap.clear();
  glyphs.clear();
  text_.fill('\0');
  row = 0;
  col = 0;
}

int GRSETMODE(Display& d, int type, int colourFlag, int width, int page) {
  int mode = 6;
  int maxPage = 0;
  if (type < 0 || type > 2) return 1;
  if (type == 0) {
    if (colourFlag != 0 && colourFlag != 1) return 2;
    if (width != 40 && width != 80) return 3;
    // Width 80 with colour flag 1 gives 2 + 1 = mode 3.
    mode = (width == 40 ? 0 : 2) + colourFlag;
    maxPage = width == 40 ? 7 : 3;
  } else if (type == 1) {
    if (colourFlag != 0 && colourFlag != 1) return 2;
    mode = colourFlag == 1 ? 4 : 5;
  } else {
    // The page is ignored for this type, so it is zeroed to pass the range check below.
    page = 0;
  }
  if (page < 0 || page > maxPage) return 4;
  // The page is set separately because setMode leaves it alone; with an unchanged mode, only the
  // page changes.
  d.setMode(mode);
  d.page = page;
  return 0;
}

namespace {

// The page, colour and background checks shared by the character operations.
int characterStatus(const Display& d, int page, int colour, int background) {
  if (page < 0 || page > d.maxPage()) return 1;
  if (colour < 0 || colour > d.maxColour()) return 2;
  if (!d.graphics() && (background < 0 || background > 7)) return 3;
  return 0;
}

// One character into the cell at the cursor; the checks are done.
void putCharacter(Display& d, int ch, int colour, bool xorFlag) {
  // Codes outside 33 to 126, the space among them, are recorded as '\0', meaning no text in the
  // cell.
  char shown = ch > 32 && ch < 127 ? static_cast<char>(ch) : '\0';
  if (!d.graphics()) {
    d.setText(d.row, d.col, shown);
    return;
  }
  const int x0 = d.col * 8;
  const int y0 = d.row * 8;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // An unlit dot gives 0, which erases the old pixel when set but leaves it alone when
      // flipped.
      std::uint8_t v = font::lit(ch, x, y) ? static_cast<std::uint8_t>(colour) : 0;
      d.glyphs.set(x0 + x, y0 + y, v != 0);
      if (xorFlag) {
        d.bitmap.flip(x0 + x, y0 + y, v);
      } else {
        d.bitmap.set(x0 + x, y0 + y, v);
      }
    }
  }
  // Colour 0 without exclusive or writes a blank.
  if (!xorFlag && colour == 0) shown = '\0';
  // Under exclusive or, a code without a printable form leaves the recorded character; otherwise
  // the cell is overwritten, even with '\0'.
  if (shown != '\0' || !xorFlag) d.setText(d.row, d.col, shown);
}

}  // namespace

int GRPUTCH(Display& d, int page, int ch, int colour, int background, bool xorFlag) {
  if (int st = characterStatus(d, page, colour, background)) return st;
  // Only the low byte counts: 321 is drawn as 65, 'A'.
  putCharacter(d, ch & 0xFF, colour, xorFlag);
  return 0;
}

int GRPUTSTR(Display& d, int page, std::string_view str, int count, int colour, int background,
             bool xorFlag) {
  if (int st = characterStatus(d, page, colour, background)) return st;
  // A count beyond the string stops at its end, and a negative count writes nothing.
  for (int i = 0; i < count && i < static_cast<int>(str.size()); ++i) {
    putCharacter(d, static_cast<unsigned char>(str[static_cast<std::size_t>(i)]), colour, xorFlag);
    if (++d.col >= d.columns()) {
      d.col = 0;
      if (++d.row >= Display::kRows) d.row = 0;
    }
  }
  return 0;
}

int GRLINE(Display& d, int x1, int y1, int x2, int y2, int colour, int fill, bool xorFlag) {
  if (!d.graphics()) return 1;
  if (colour < 0 || colour > d.maxColour()) return 2;
  if (fill < 0 || fill > 2) return 3;
  const std::uint8_t c = static_cast<std::uint8_t>(colour);
  auto plot = [&](int x, int y) {
    if (xorFlag) {
      d.bitmap.flip(x, y, c);
    } else {
      d.bitmap.set(x, y, c);
    }
  };
  if (fill == 0) {
    // Bresenham's line from end to end, one pixel per step of the longer axis.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    // dy is kept negative so that err can hold the balance of both axes in one number.
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    for (;;) {
      plot(x, y);
      if (x == x2 && y == y2) break;
      // Both tests use the error from before the step, so one pass may move x and y together. From
      // (0, 0) to (4, 2), err starts at 2 and the pixels are (0, 0), (1, 1), (2, 1), (3, 2), (4,
      // 2).
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
    return 0;
  }
  const int xa = std::min(x1, x2), xb = std::max(x1, x2);
  const int ya = std::min(y1, y2), yb = std::max(y1, y2);
  if (fill == 2) {
    for (int y = ya; y <= yb; ++y)
      for (int x = xa; x <= xb; ++x) plot(x, y);
    return 0;
  }
  // The outline: the top and bottom rows whole, the sides between them, so that every pixel
  // (the corners too) is changed exactly once.
  for (int x = xa; x <= xb; ++x) {
    plot(x, ya);
    // In a box one row high, a second exclusive or would undo the first.
    if (yb != ya) plot(x, yb);
  }
  for (int y = ya + 1; y < yb; ++y) {
    plot(xa, y);
    if (xb != xa) plot(xb, y);
  }
  return 0;
}

int GRCHBITS(const Display& d, int ch, int colour, int scale, ImageBuffer& buf) {
  if (!d.graphics()) return 1;
  if (ch < 0 || ch > 127) return 2;
  if (colour < 0 || colour > d.maxColour()) return 3;
  if (scale < 1) return 4;
  // The buffer is touched only after all checks, so a refused call keeps its earlier image.
  buf.width = 8 * scale;
  buf.height = 8 * scale;
  buf.ch = ch;
  buf.rows.assign(static_cast<std::size_t>(buf.width * buf.height), 0);
  // Dividing by scale repeats each font dot: at scale 2, pixels 6 and 7 both read dot 3.
  for (int y = 0; y < buf.height; ++y)
    for (int x = 0; x < buf.width; ++x)
      if (font::lit(ch, x / scale, y / scale))
        buf.rows[static_cast<std::size_t>(y * buf.width + x)] = static_cast<std::uint8_t>(colour);
  return 0;
}

int GRPUTIMG(Display& d, int x, int y, const ImageBuffer& buf, int action) {
  if (!d.graphics()) return 1;
  if (action < 0 || action > 4) return 2;
  // Limits inversion to the mode's colour bits: with four colours, 1 becomes 2.
  const auto all = static_cast<std::uint8_t>(d.maxColour());
  for (int j = 0; j < buf.height; ++j) {
    for (int i = 0; i < buf.width; ++i) {
      if (!d.bitmap.inside(x + i, y + j)) continue;
      const std::size_t k = static_cast<std::size_t>(j * buf.width + i);
      // Pixels missing from a short rows vector count as 0.
      const std::uint8_t v = k < buf.rows.size() ? buf.rows[k] : 0;
      const std::uint8_t p = d.bitmap.at(x + i, y + j);
      std::uint8_t r = v;
      switch (action) {
        case 1:
          r = static_cast<std::uint8_t>(~v & all);
          break;
        case 2:
          r = static_cast<std::uint8_t>(p ^ v);
          break;
        case 3:
          r = static_cast<std::uint8_t>(p | v);
          break;
        case 4:
          r = static_cast<std::uint8_t>(p & v);
          break;
        default:
          break;
      }
      d.bitmap.set(x + i, y + j, r);
      // The mark follows the image's own pixel v, not the combined result, and is only ever added
      // here.
      if (buf.ch >= 0 && action != 4 && v != 0) d.glyphs.set(x + i, y + j, 1);
    }
  }
  // A character's image shows as that character in a view of the screen; AND only masks.
  if (buf.ch > 32 && buf.ch < 127 && action != 4) d.noteText(x, y, static_cast<char>(buf.ch));
  return 0;
}

int GRPRTSCR(const Display& d, Output& out) {
  if (!out.printerConnected()) return 255;
  for (const std::string& line : textView(d, false)) {
    // Trailing blanks are cut; a wholly blank line finds no position and prints as a single space.
    std::size_t end = line.find_last_not_of(' ');
    out.printer(" " + (end == std::string::npos ? std::string() : line.substr(0, end + 1)));
  }
  return 0;
}

}  // namespace varno
