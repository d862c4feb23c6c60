// Clearing the screen and placing the cursor while the graphics screen is shown.
#include <gtest/gtest.h>

#include "frame/dialogue.h"
#include "test_support.h"

namespace varno {
namespace {

TEST(GraphicsScreen, ClearScreenClearsThePixelsNotTheTerminal) {
  test::Console c;
  Display& d = c.ctx.display;
  GRSETMODE(d, 2, 0, 0, 0);
  GRLINE(d, 0, 0, 639, 199, 1, 2, false);
  d.row = 5;
  d.col = 9;
  CLRSCR(c.ctx);
  EXPECT_EQ(d.bitmap.count(), 0);
  EXPECT_EQ(d.row, 0);
  EXPECT_EQ(d.col, 0);
  EXPECT_EQ(c.screen(), "");  // no form feed to the terminal
  GRSETMODE(d, 0, 1, 80, 0);
  CLRSCR(c.ctx);
  EXPECT_EQ(c.screen(), "\f");
}

TEST(GraphicsScreen, CursorPlacementByTheModesPagesAndColumns) {
  test::Console c;
  Display& d = c.ctx.display;
  int st = -1;
  GRSETMODE(d, 2, 0, 0, 0);
  SETCUR(c.ctx, 25, 80, 0, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(d.row, 24);
  EXPECT_EQ(d.col, 79);
  SETCUR(c.ctx, 1, 1, 1, st);  // graphics: page 0 only
  EXPECT_EQ(st, 2);
  SETCUR(c.ctx, 1, 81, 0, st);
  EXPECT_EQ(st, 1);
  GRSETMODE(d, 1, 1, 0, 0);  // 320 x 200: 40 columns
  SETCUR(c.ctx, 1, 41, 0, st);
  EXPECT_EQ(st, 1);
  GRSETMODE(d, 0, 1, 40, 7);  // 40-column text: pages 0..7
  SETCUR(c.ctx, 1, 1, 7, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(c.screen(), "");  // a console that is not a terminal gets no cursor codes
}

}  // namespace
}  // namespace varno
