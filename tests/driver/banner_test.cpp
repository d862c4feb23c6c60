// The banner's text blocks: the introduction and the cautions with their pauses, and the run
// comments on the printer.
#include "driver/banner.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace varno {
namespace {

// A data file positioned at its two text blocks, as start-up leaves it.
void openBlocks(test::Console& c, const std::string& intro, int cautionLines) {
  // Each block closes with its own END record, so an empty intro still leaves one END ahead of the
  // cautions.
  std::string text = intro + "END\n";
  for (int i = 1; i <= cautionLines; ++i) text += " caution " + std::to_string(i) + "\n";
  text += "END\n";
  c.dir.write("LSVARNO.DAT", text);
  // A failed ASSERT returns from this helper only; the calling test carries on.
  ASSERT_TRUE(c.ctx.lsvarno.open(c.dir.file("LSVARNO.DAT")));
  c.ctx.species.TITLE = "A TITLE OF SOMEONE ELSE";
}

TEST(Banner, IntroductionLinesAreRecordsOfTheDataFile) {
  test::Console c("\nn\n");
  // The first character of a record is carriage control: a blank is dropped, and 0 becomes an
  // empty line ahead of the text.
  openBlocks(c, " Line one\n0Line two after a blank line\n", 3);
  BANNER(c.ctx, Unit::Screen);
  std::string s = c.screen();
  EXPECT_NE(s.find("\f\nLine one\n\nLine two after a blank line\n"
                   "Do you want to see a list of cautions for applying VARNO? (Y/N) "),
            std::string::npos);
  EXPECT_EQ(s.find("caution 1"), std::string::npos);
  // The file must be closed even when the cautions are declined and left unread.
  EXPECT_FALSE(c.ctx.lsvarno.isOpen());
}

TEST(Banner, TheTitleFillsItsLineOfTheBox) {
  test::Console c("\nn\n");
  openBlocks(c, "", 0);
  BANNER(c.ctx, Unit::Screen);
  std::string title(75, ' ');
  // The title has 23 characters, so replacing 23 blanks keeps the field at 75: 23 of title and 52
  // of padding before the box edge.
  title.replace(0, 23, "A TITLE OF SOMEONE ELSE");
  EXPECT_NE(c.screen().find("\n\u2551 " + title + "\u2551\n"), std::string::npos);
}

TEST(Banner, TwentyFourCautionLinesPauseOnceForMoreAndNotAgain) {
  test::Console c("\ny\n\n");
  openBlocks(c, "", 24);
  BANNER(c.ctx, Unit::Screen);
  std::string s = c.screen();
  EXPECT_NE(s.find("caution 24\nPress <ENTER> for more:\f"), std::string::npos);
  // The search starts at the first caution so that a pause shown earlier does not count. The
  // newline keeps "caution 1" from matching "caution 10".
  EXPECT_EQ(s.find("Press <ENTER> to continue:", s.find("caution 1\n")), std::string::npos);
}

TEST(Banner, TwentyFiveCautionLinesEndWithTheContinuePause) {
  // One more Enter than for 24 lines: the 25th line opens a second page, which ends in its own
  // pause.
  test::Console c("\ny\n\n\n");
  openBlocks(c, "", 25);
  BANNER(c.ctx, Unit::Screen);
  std::string s = c.screen();
  EXPECT_NE(s.find("Press <ENTER> for more:\f\ncaution 25\nPress <ENTER> to continue:"),
            std::string::npos);
}

TEST(Banner, RunCommentsGoToThePrinterUntilAnEmptyLine) {
  // The last line holds three blanks, and it still counts as empty and ends the comments.
  test::Console c("y\nStand 12, spring cruise\n   \n");
  c.connectPrinter();
  c.ctx.species.TITLE = "T";
  BANNER(c.ctx, Unit::Printer);
  std::string p = c.printer();
  // Searching backwards from position 0 can match only at the start, so this checks how the
  // printout begins.
  EXPECT_EQ(p.rfind("\r\n\r\n\r\n\u2554", 0), 0u);
  EXPECT_NE(p.find("\u255D\r\nStand 12, spring cruise"), std::string::npos);
  // The comment is 23 characters long and must be the very end of the printout, with no line end
  // after it.
  EXPECT_EQ(p.substr(p.size() - 23), "Stand 12, spring cruise");
  EXPECT_NE(c.screen().find("\n\n\nDo you want to add comments to identify this run? (Y/N) "),
            std::string::npos);
}

}  // namespace
}  // namespace varno
