// The display adapter: the video mode, the display page, the cursor and the pixels of the
// graphics screen, with the graphics operations that the stocking guides draw with. The
// 640 x 200 two-colour screen is a bitmap in memory; the terminal view, the PNG image and the
// printer copy are made from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace varno {

class Output;

// Pixels of a graphics screen, x to the right from 0, y down from 0 (row 0 at the top). A
// pixel holds a colour number; reads outside the screen give 0, writes outside are dropped.
class Bitmap {
 public:
  Bitmap(int width = 640, int height = 200);
  int width() const { return width_; }
  int height() const { return height_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::uint8_t at(int x, int y) const;
  // The width() pixels of row y, 0 <= y < height(), for a reader of whole rows.
  const std::uint8_t* row(int y) const {
    return px_.data() + static_cast<std::ptrdiff_t>(y) * width_;
  }
  void set(int x, int y, std::uint8_t colour);
  // Combines colour with the pixel by exclusive or.
  void flip(int x, int y, std::uint8_t colour);
  void clear();
  // Lit pixels in the whole bitmap.
  int count() const;

 private:
  int width_, height_;
  std::vector<std::uint8_t> px_;
};

// The screen as the video services see it. Modes are the adapter's numbers: 0 and 1 text of
// 40 columns, 2 and 3 text of 80 columns (3 the colour text the program starts in), 4 and 5
// medium resolution 320 x 200 four colours, 6 high resolution 640 x 200 two colours.
class Display {
 public:
  static constexpr int kRows = 25;
  static constexpr int kMaxColumns = 80;

  int mode() const { return mode_; }
  bool graphics() const { return mode_ >= 4 && mode_ <= 6; }
  int columns() const { return mode_ <= 1 || mode_ == 4 || mode_ == 5 ? 40 : 80; }
  // Highest display page of the mode and highest colour number of a character or line.
  int maxPage() const { return graphics() ? 0 : columns() == 40 ? 7 : 3; }
  int maxColour() const { return mode_ == 6 ? 1 : graphics() ? 3 : 31; }

  // Changes the mode; a new mode clears the screen and homes the cursor.
  void setMode(int mode);
  int page = 0;
  // Cursor, 0-based row and column.
  int row = 0, col = 0;

  Bitmap bitmap;
  // The pixels that characters have lit (1), so a view can tell texts from lines.
  Bitmap glyphs;

  // The character written last into a character cell, so that a view of the screen can
  // show the chart's texts as text; '\0' where none was written.
  char textAt(int r, int c) const;
  void setText(int r, int c, char ch);
  // Records a character whose 8 x 8 image was put with its top-left corner at pixel (x, y):
  // it goes to the character cell nearest to that corner.
  void noteText(int x, int y, char ch);
  // That cell, as {row, column}.
  std::pair<int, int> nearestCell(int x, int y) const;

  // Clears the pixels and the character cells and homes the cursor.
  void clear();

 private:
  int mode_ = 3;
  std::array<char, kRows * kMaxColumns> text_{};
};

// A bitmap image as GRCHBITS builds it and GRPUTIMG puts it: its size, then its rows, one
// colour number per pixel. ch is the character it shows (-1 for other images).
struct ImageBuffer {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rows;
  int ch = -1;
};

// The graphics operations. Each returns its status, 0 when done.

// type 0 text (width 40 or 80, colour flag 1 colour, 0 monochrome), 1 medium resolution
// (colour by the flag), 2 high resolution (other arguments ignored); page the display page.
// 1 bad type, 2 colour flag not 0 or 1, 3 width not 40 or 80, 4 page out of range.
int GRSETMODE(Display& d, int type, int colourFlag, int width, int page);

// One character at the cursor (the cursor stays). 1 bad page, 2 bad colour, 3 bad background.
int GRPUTCH(Display& d, int page, int ch, int colour, int background, bool xorFlag);

// count characters of str from the cursor, advancing it row by row, after the last row back to
// the first. Statuses as GRPUTCH.
int GRPUTSTR(Display& d, int page, std::string_view str, int count, int colour, int background,
             bool xorFlag);

// fill 0 a line between the points, 1 the outline of the box they span, 2 the filled box;
// both ends and every corner included, each pixel changed once. Drawn on the screen's part.
// 1 not a graphics mode, 2 bad colour, 3 fill not 0..2.
int GRLINE(Display& d, int x1, int y1, int x2, int y2, int colour, int fill, bool xorFlag);

// The 8 x 8 font image of character ch, each dot scale x scale pixels of the colour.
// 1 not graphics, 2 character above 127, 3 bad colour, 4 scale below 1.
int GRCHBITS(const Display& d, int ch, int colour, int scale, ImageBuffer& buf);

// buf with its top-left corner at (x, y); action 0 replace, 1 replace inverted, 2 exclusive
// or, 3 or, 4 and. 1 not graphics, 2 bad action.
int GRPUTIMG(Display& d, int x, int y, const ImageBuffer& buf, int action);

// Copies the screen to the printer in its plain ASCII form: 0 done, 255 no printer.
int GRPRTSCR(const Display& d, Output& out);

}  // namespace varno
