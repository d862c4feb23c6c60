// The terminal and printer views of the graphics screen, and the locale test that chooses
// between them.
#include "platform/text_view.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

Display highResolution() {
  Display d;
  GRSETMODE(d, 2, 0, 0, 0);
  return d;
}

// The UTF-8 bytes of braille pattern U+2800 + bits.
std::string braille(unsigned bits) {
  const unsigned cp = 0x2800u + bits;
  return {static_cast<char>(0xE0u | (cp >> 12)), static_cast<char>(0x80u | ((cp >> 6) & 0x3Fu)),
          static_cast<char>(0x80u | (cp & 0x3Fu))};
}

TEST(TextView, BrailleDotsStandForBlocksFourWideTwoTall) {
  struct Case {
    int x, y;
    unsigned bits;
  };
  // Dots 1, 2, 3, 7 down the left half of the cell, 4, 5, 6, 8 down the right.
  const Case cases[] = {{0, 0, 0x01}, {3, 1, 0x01}, {0, 2, 0x02}, {1, 5, 0x04}, {2, 7, 0x40},
                        {4, 0, 0x08}, {7, 3, 0x10}, {5, 4, 0x20}, {7, 7, 0x80}};
  for (const Case& c : cases) {
    Display d = highResolution();
    d.bitmap.set(8 + c.x, 16 + c.y, 1);  // the cell at row 2, column 1
    const std::vector<std::string> rows = textView(d, true);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[2], " " + braille(c.bits) + std::string(78, ' ')) << c.x << "," << c.y;
  }
  // A cell with all eight blocks lit.
  Display d = highResolution();
  GRLINE(d, 0, 0, 7, 7, 1, 2, false);
  EXPECT_EQ(textView(d, true)[0].substr(0, 3), braille(0xFF));
}

TEST(TextView, AsciiNamesTheShapeOfTheCell) {
  struct Case {
    int x1, y1, x2, y2, fill;
    char shown;
  };
  const Case cases[] = {
      {3, 0, 3, 7, 0, '|'}, {0, 4, 7, 4, 0, '-'},  {0, 7, 7, 0, 0, '/'}, {0, 0, 7, 7, 0, '\\'},
      {2, 2, 3, 3, 2, '.'}, {0, 3, 7, 7, 0, '\\'}, {0, 0, 7, 7, 2, '#'},
  };
  for (const Case& c : cases) {
    Display d = highResolution();
    GRLINE(d, c.x1, c.y1, c.x2, c.y2, 1, c.fill, false);
    EXPECT_EQ(asciiCell(d.bitmap, 0, 0), c.shown)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
  // A tick meeting the frame: a crossing, not a slant.
  Display d = highResolution();
  GRLINE(d, 0, 1, 7, 1, 1, 0, false);
  GRLINE(d, 1, 1, 1, 4, 1, 0, false);
  EXPECT_EQ(asciiCell(d.bitmap, 0, 0), '#');
  EXPECT_EQ(asciiCell(d.bitmap, 1, 0), ' ');
}

TEST(TextView, CharactersShowAsThemselvesWithoutTheirPixels) {
  Display d = highResolution();
  // A digit drawn between two character rows: it shows in its nearest cell only.
  ImageBuffer buf;
  GRCHBITS(d, '5', 1, 1, buf);
  GRPUTIMG(d, 16, 5, buf, 3);  // rows 5..12: nearest cell row 1
  d.row = 3;
  d.col = 10;
  GRPUTSTR(d, 0, "ULMZ", 4, 1, 0, false);
  GRLINE(d, 0, 199, 639, 199, 1, 0, false);
  for (bool utf8 : {true, false}) {
    const std::vector<std::string> rows = textView(d, utf8);
    EXPECT_EQ(rows[0], std::string(80, ' '));
    EXPECT_EQ(rows[1], "  5" + std::string(77, ' '));
    EXPECT_EQ(rows[3].substr(0, 14), std::string(10, ' ') + "ULMZ");
    EXPECT_EQ(rows[24], utf8 ? [] {
      std::string s;
      for (int i = 0; i < 80; ++i) s += braille(0xC0);
      return s;
    }()
                             : std::string(80, '-'));
  }
}

TEST(TextView, TheLocaleDecidesUtf8) {
  struct Case {
    const char *all, *ctype, *lang;
    bool utf8;
  };
  const Case cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", true}, {nullptr, nullptr, "de_DE.utf8", true},
      {"C", nullptr, "en_US.UTF-8", false},    {"", nullptr, "en_US.UTF-8", true},
      {nullptr, "C.UTF-8", "C", true},         {nullptr, nullptr, "C", false},
      {nullptr, nullptr, nullptr, false},      {"POSIX", "", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(localeIsUtf8(c.all, c.ctype, c.lang), c.utf8)
        << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " "
        << (c.lang ? c.lang : "-");
}

}  // namespace
}  // namespace varno
