// The graphics operations on the in-memory screen: statuses, exclusive or, the box outline,
// image actions, character cells and the cursor's wrap.
#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include "platform/font.h"
#include "test_support.h"

namespace varno {
namespace {

Display highResolution() {
  Display d;
  EXPECT_EQ(GRSETMODE(d, 2, 0, 0, 0), 0);
  return d;
}

TEST(Graphics, SetModeStatusesAndModes) {
  struct Case {
    int type, colour, width, page, status, mode;
  };
  // Starting from the 80-column colour text mode (3) each time.
  const Case cases[] = {
      {3, 1, 80, 0, 1, 3}, {-1, 1, 80, 0, 1, 3}, {0, 2, 80, 0, 2, 3}, {0, 1, 60, 0, 3, 3},
      {0, 1, 80, 4, 4, 3}, {0, 1, 80, 3, 0, 3},  {0, 0, 80, 0, 0, 2}, {0, 1, 40, 7, 0, 1},
      {0, 0, 40, 8, 4, 3}, {1, 1, 0, 0, 0, 4},   {1, 0, 99, 0, 0, 5}, {1, 3, 80, 0, 2, 3},
      {1, 1, 80, 1, 4, 3}, {2, 9, 99, 9, 0, 6},  {2, 0, 0, 0, 0, 6},
  };
  for (const Case& c : cases) {
    Display d;
    EXPECT_EQ(GRSETMODE(d, c.type, c.colour, c.width, c.page), c.status)
        << c.type << " " << c.colour << " " << c.width << " " << c.page;
    EXPECT_EQ(d.mode(), c.mode) << c.type << " " << c.colour << " " << c.width << " " << c.page;
  }
  Display d;
  GRSETMODE(d, 1, 1, 0, 0);
  EXPECT_EQ(d.bitmap.width(), 320);
  GRSETMODE(d, 2, 0, 0, 0);
  EXPECT_EQ(d.bitmap.width(), 640);
  EXPECT_EQ(d.bitmap.height(), 200);
}

TEST(Graphics, SwitchingModeClearsButTheSameModeKeepsTheScreen) {
  Display d = highResolution();
  GRLINE(d, 0, 0, 9, 0, 1, 0, false);
  GRSETMODE(d, 2, 0, 0, 0);
  EXPECT_EQ(d.bitmap.count(), 10);
  GRSETMODE(d, 0, 1, 80, 0);
  GRSETMODE(d, 2, 0, 0, 0);
  EXPECT_EQ(d.bitmap.count(), 0);
}

TEST(Graphics, OperationsRefuseBadArgumentsAndDrawNothing) {
  Display text;  // the program starts in colour text
  ImageBuffer buf;
  EXPECT_EQ(GRLINE(text, 0, 0, 5, 5, 1, 0, false), 1);
  EXPECT_EQ(GRCHBITS(text, 'A', 1, 1, buf), 1);
  EXPECT_EQ(GRPUTIMG(text, 0, 0, buf, 0), 1);
  EXPECT_EQ(GRPUTCH(text, 4, 'A', 7, 0, false), 1);   // 80-column text has pages 0..3
  EXPECT_EQ(GRPUTCH(text, 0, 'A', 32, 0, false), 2);  // text colours 0..31
  EXPECT_EQ(GRPUTCH(text, 0, 'A', 31, 8, false), 3);  // backgrounds 0..7
  EXPECT_EQ(GRPUTCH(text, 3, 'A', 31, 7, false), 0);

  Display d = highResolution();
  EXPECT_EQ(GRLINE(d, 0, 0, 5, 5, 2, 0, false), 2);
  EXPECT_EQ(GRLINE(d, 0, 0, 5, 5, -1, 0, false), 2);
  EXPECT_EQ(GRLINE(d, 0, 0, 5, 5, 1, 3, false), 3);
  EXPECT_EQ(GRCHBITS(d, 128, 1, 1, buf), 2);
  EXPECT_EQ(GRCHBITS(d, -1, 1, 1, buf), 2);
  EXPECT_EQ(GRCHBITS(d, 'A', 2, 1, buf), 3);
  EXPECT_EQ(GRCHBITS(d, 'A', 1, 0, buf), 4);
  EXPECT_EQ(GRCHBITS(d, 'A', 1, 1, buf), 0);
  EXPECT_EQ(GRPUTIMG(d, 0, 0, buf, 5), 2);
  EXPECT_EQ(GRPUTIMG(d, 0, 0, buf, -1), 2);
  EXPECT_EQ(GRPUTCH(d, 1, 'A', 1, 0, false), 1);  // graphics has page 0 only
  EXPECT_EQ(GRPUTCH(d, 0, 'A', 2, 0, false), 2);
  EXPECT_EQ(GRPUTSTR(d, 0, "AB", 2, 3, 0, false), 2);
  EXPECT_EQ(d.bitmap.count(), 0);

  Display medium;
  GRSETMODE(medium, 1, 1, 0, 0);
  EXPECT_EQ(GRLINE(medium, 0, 0, 5, 0, 3, 0, false), 0);  // four colours at 320 x 200
  EXPECT_EQ(medium.bitmap.at(5, 0), 3);
}

TEST(Graphics, LineIncludesBothEndsAndXorTwiceCancels) {
  Display d = highResolution();
  GRLINE(d, 10, 20, 30, 20, 1, 0, true);
  EXPECT_EQ(d.bitmap.count(), 21);  // 10..30
  EXPECT_EQ(d.bitmap.at(10, 20), 1);
  EXPECT_EQ(d.bitmap.at(30, 20), 1);
  GRLINE(d, 30, 20, 10, 20, 1, 0, true);
  EXPECT_EQ(d.bitmap.count(), 0);

  // A sloped line: one pixel for each column of its longer axis, ends included.
  GRLINE(d, 100, 50, 140, 60, 1, 0, true);
  EXPECT_EQ(d.bitmap.count(), 41);
  EXPECT_EQ(d.bitmap.at(100, 50), 1);
  EXPECT_EQ(d.bitmap.at(140, 60), 1);
  GRLINE(d, 100, 50, 140, 60, 1, 0, true);
  EXPECT_EQ(d.bitmap.count(), 0);

  // Without exclusive or a second line leaves the pixels lit; colour 0 clears them.
  GRLINE(d, 5, 5, 5, 9, 1, 0, false);
  GRLINE(d, 5, 5, 5, 9, 1, 0, false);
  EXPECT_EQ(d.bitmap.count(), 5);
  GRLINE(d, 5, 5, 5, 9, 0, 0, false);
  EXPECT_EQ(d.bitmap.count(), 0);
}

TEST(Graphics, BoxOutlineChangesEachPixelOnceCornersIncluded) {
  Display d = highResolution();
  GRLINE(d, 20, 15, 10, 10, 1, 1, true);
  // Two rows of 11 and two sides of 4 between them.
  EXPECT_EQ(d.bitmap.count(), 30);
  for (auto [x, y] : {std::pair{10, 10}, {20, 10}, {10, 15}, {20, 15}})
    EXPECT_EQ(d.bitmap.at(x, y), 1) << x << "," << y;
  EXPECT_EQ(d.bitmap.at(15, 12), 0);
  GRLINE(d, 10, 10, 20, 15, 1, 2, true);  // the filled box inverts it: the inside is left
  EXPECT_EQ(d.bitmap.count(), 9 * 4);
  EXPECT_EQ(d.bitmap.at(15, 12), 1);
  EXPECT_EQ(d.bitmap.at(10, 10), 0);
}

TEST(Graphics, LinesAreClippedToTheScreen) {
  Display d = highResolution();
  EXPECT_EQ(GRLINE(d, -5, 3, 4, 3, 1, 0, false), 0);
  EXPECT_EQ(d.bitmap.count(), 5);  // x 0..4
  GRLINE(d, 630, 190, 700, 260, 1, 2, false);
  EXPECT_EQ(d.bitmap.count(), 5 + 10 * 10);
  EXPECT_EQ(d.bitmap.at(639, 199), 1);
}

TEST(Graphics, PutImageActions) {
  // Screen pixels 0 0 1 1 under image pixels 0 1 0 1.
  struct Case {
    int action;
    std::array<int, 4> result;
  };
  const Case cases[] = {{0, {0, 1, 0, 1}},
                        {1, {1, 0, 1, 0}},
                        {2, {0, 1, 1, 0}},
                        {3, {0, 1, 1, 1}},
                        {4, {0, 0, 0, 1}}};
  for (const Case& c : cases) {
    Display d = highResolution();
    d.bitmap.set(102, 7, 1);
    d.bitmap.set(103, 7, 1);
    ImageBuffer img{4, 1, {0, 1, 0, 1}, -1};
    EXPECT_EQ(GRPUTIMG(d, 100, 7, img, c.action), 0);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(d.bitmap.at(100 + i, 7), c.result[static_cast<std::size_t>(i)])
          << "action " << c.action << " pixel " << i;
  }
  // Clipped at the right edge: no write past the screen.
  Display d = highResolution();
  ImageBuffer img{4, 1, {1, 1, 1, 1}, -1};
  EXPECT_EQ(GRPUTIMG(d, 638, 199, img, 0), 0);
  EXPECT_EQ(d.bitmap.count(), 2);
}

TEST(Graphics, CharacterBitsComeFromTheFontScaled) {
  Display d = highResolution();
  ImageBuffer buf;
  ASSERT_EQ(GRCHBITS(d, 'R', 1, 2, buf), 0);
  EXPECT_EQ(buf.width, 16);
  EXPECT_EQ(buf.height, 16);
  EXPECT_EQ(buf.ch, 'R');
  int lit = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(buf.rows[static_cast<std::size_t>(y * 16 + x)] != 0, font::lit('R', x / 2, y / 2));
      lit += buf.rows[static_cast<std::size_t>(y * 16 + x)] != 0;
    }
  EXPECT_GT(lit, 0);
  ASSERT_EQ(GRCHBITS(d, 7, 1, 1, buf), 0);  // a control character is blank
  for (std::uint8_t v : buf.rows) EXPECT_EQ(v, 0);
}

TEST(Font, ControlCharactersBlankPrintableOnesDrawnDigitsKeepApart) {
  auto blank = [](int ch) {
    for (int r = 0; r < 8; ++r)
      if (font::row(ch, r) != 0) return false;
    return true;
  };
  for (int ch = 0; ch < 32; ++ch) EXPECT_TRUE(blank(ch)) << ch;
  EXPECT_TRUE(blank(32));
  EXPECT_TRUE(blank(127));
  EXPECT_TRUE(blank(200));
  for (int ch = 33; ch < 127; ++ch) EXPECT_FALSE(blank(ch)) << ch;
  // Labels put digits 8 pixels apart and titles put capitals cell by cell: the right column
  // and the bottom row stay dark.
  for (int ch = '0'; ch <= 'Z'; ++ch) {
    if (ch > '9' && ch < 'A') continue;
    EXPECT_EQ(font::row(ch, 7), 0) << static_cast<char>(ch);
    for (int r = 0; r < 8; ++r) EXPECT_FALSE(font::lit(ch, 7, r)) << static_cast<char>(ch);
  }
}

TEST(Graphics, CharactersGoToTheCursorCellAndTheStringWraps) {
  Display d = highResolution();
  d.row = 24;
  d.col = 78;
  EXPECT_EQ(GRPUTSTR(d, 0, "WXYZ", 4, 1, 0, false), 0);
  EXPECT_EQ(d.textAt(24, 78), 'W');
  EXPECT_EQ(d.textAt(24, 79), 'X');
  EXPECT_EQ(d.textAt(0, 0), 'Y');
  EXPECT_EQ(d.textAt(0, 1), 'Z');
  EXPECT_EQ(d.row, 0);
  EXPECT_EQ(d.col, 2);
  // The glyph fills the cell: pixel (x, y) of 'Y' at cell (0, 0).
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(d.bitmap.at(x, y) != 0, font::lit('Y', x, y));

  // GRPUTCH leaves the cursor; colour 0 writes a blank; exclusive or twice cancels.
  d.row = 3;
  d.col = 5;
  GRPUTCH(d, 0, 'A', 1, 0, false);
  EXPECT_EQ(d.textAt(3, 5), 'A');
  EXPECT_EQ(d.col, 5);
  GRPUTCH(d, 0, 'A', 0, 0, false);
  EXPECT_EQ(d.textAt(3, 5), '\0');
  const int before = d.bitmap.count();
  GRPUTCH(d, 0, 'B', 1, 0, true);
  EXPECT_GT(d.bitmap.count(), before);
  GRPUTCH(d, 0, 'B', 1, 0, true);
  EXPECT_EQ(d.bitmap.count(), before);
}

TEST(Graphics, ImagesOfCharactersAreNotedInTheNearestCell) {
  Display d = highResolution();
  ImageBuffer buf;
  GRCHBITS(d, '7', 1, 1, buf);
  GRPUTIMG(d, 29, 176, buf, 3);  // (29 + 4) / 8 = 4, 176 / 8 = 22
  EXPECT_EQ(d.textAt(22, 4), '7');
  GRPUTIMG(d, 16, 3, buf, 3);  // (3 + 4) / 8 = 0
  EXPECT_EQ(d.textAt(0, 2), '7');
  GRPUTIMG(d, 16, 4, buf, 3);  // (4 + 4) / 8 = 1
  EXPECT_EQ(d.textAt(1, 2), '7');
}

TEST(Graphics, PrintScreenNeedsAPrinter) {
  test::Console c;
  Display d = highResolution();
  EXPECT_EQ(GRPRTSCR(d, c.out), 255);
  c.connectPrinter();
  d.row = 0;
  d.col = 2;
  GRPUTSTR(d, 0, "OK", 2, 1, 0, false);
  EXPECT_EQ(GRPRTSCR(d, c.out), 0);
  const std::string p = c.printer();
  EXPECT_EQ(p.substr(0, 6), "\r\n  OK");
  EXPECT_EQ(p.size(), 6u + 24u * 2u);  // the other 24 rows are empty
}

}  // namespace
}  // namespace varno
