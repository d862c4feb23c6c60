// The dialogue helpers: choices, number entry with retry, pauses and the text utilities.
#include "frame/dialogue.h"

#include <gtest/gtest.h>

#include "platform/stop.h"
#include "test_support.h"

namespace varno {
namespace {

TEST(Dialogue, ChoiceFoldsLowerCaseAndTakesTheFirstCharacter) {
  test::Console c("yes\n");
  EXPECT_EQ(CHOICE(c.ctx, "YN"), 'Y');
  EXPECT_EQ(c.screen(), "");
}

TEST(Dialogue, ChoiceAsksAgainForACharacterNotInTheList) {
  test::Console c("  n\nq\n\nN\n");
  EXPECT_EQ(CHOICE(c.ctx, "YN"), 'N');
  EXPECT_EQ(c.screen(),
            "\n\n\" \" IS NOT ONE OF YOUR CHOICES.  TRY AGAIN:  "
            "\n\n\"Q\" IS NOT ONE OF YOUR CHOICES.  TRY AGAIN:  "
            "\n\n\" \" IS NOT ONE OF YOUR CHOICES.  TRY AGAIN:  ");
}

TEST(Dialogue, AControlCharacterOrAStrayByteIsEchoedAsAnEscape) {
  test::Console c("\x1b[2J\n\xc3\xa9\ny\n");
  EXPECT_EQ(CHOICE(c.ctx, "YN"), 'Y');
  EXPECT_EQ(c.screen(),
            "\n\n\"\\x1b\" IS NOT ONE OF YOUR CHOICES.  TRY AGAIN:  "
            "\n\n\"\\xc3\" IS NOT ONE OF YOUR CHOICES.  TRY AGAIN:  ");
}

TEST(Dialogue, IntegerEntryRetriesOnCommasAndIllegalCharacters) {
  test::Console c("1,000\n12.5\n - 7 \n");
  int v = 99;
  INTIN(c.ctx, v);
  EXPECT_EQ(v, -7);
  EXPECT_EQ(c.screen(),
            "\nVARNO WILL NOT ACCEPT A COMMA. PLEASE REENTER VALUE:  "
            "\n\nYOU ENTERED AN ILLEGAL CHARACTER.\nTRY AGAIN:  ");
}

TEST(Dialogue, AnEmptyEntryLeavesThePresetValue) {
  test::Console c("\n   \n");
  int v = -1;
  INTIN(c.ctx, v);
  EXPECT_EQ(v, -1);
  float x = -1.0f;
  REALIN(c.ctx, x);
  EXPECT_EQ(x, -1.0f);
}

TEST(Dialogue, BlanksBetweenDigitsAreIgnored) {
  test::Console c("1 0\n");
  int v = 0;
  INTIN(c.ctx, v);
  EXPECT_EQ(v, 10);
}

TEST(Dialogue, RealEntryReadsTheFirstTenCharactersAndEndsTheRetryLine) {
  test::Console c("3\n12345678901\nab\n2.5\n");
  float x = 0.0f;
  REALIN(c.ctx, x);
  EXPECT_EQ(x, 3.0f);
  REALIN(c.ctx, x);
  EXPECT_EQ(x, 1234567890.0f);
  c.screen(true);
  REALIN(c.ctx, x);
  EXPECT_EQ(x, 2.5f);
  EXPECT_EQ(c.screen(), "\n\nYOU ENTERED AN ILLEGAL CHARACTER.\nTRY AGAIN:  \n");
}

TEST(Dialogue, PauseShowsTheFirstCharactersAndAcceptsAnyLine) {
  test::Console c("some text\n");
  PAUSE(c.ctx, " Press <ENTER> for report: ", 25);
  // The control blank is not shown; 25 characters of the record end before the colon.
  EXPECT_EQ(c.screen(), "\nPress <ENTER> for report");
}

TEST(Dialogue, EndOfKeyboardInputStopsWithStatusTwo) {
  test::Console c("");
  try {
    CHOICE(c.ctx, "YN");
    FAIL() << "no stop";
  } catch (const ProgramStop& s) {
    EXPECT_EQ(s.status, 2);
    EXPECT_FALSE(s.message.empty());
  }
}

TEST(Dialogue, TextUtilities) {
  EXPECT_EQ(INDEXC('N', "YN", 2), 2);
  EXPECT_EQ(INDEXC('N', "YN", 1), 0);
  EXPECT_EQ(INDEXC('Z', "ABCDEFGHIJZ", 11), 11);
  EXPECT_EQ(LENTRIM("AB  ", 4), 2);
  EXPECT_EQ(LENTRIM("    ", 4), 0);
  EXPECT_EQ(FMTF1(3.25f), "3.3       ");
  EXPECT_EQ(FMTF1(16.9f), "16.9      ");
  EXPECT_EQ(FMTF1(-0.04f), "0.0       ");
  EXPECT_EQ(FMTF1(10000.0f), "10000.0   ");
}

TEST(Dialogue, CursorPlacementReportsRangeAndPageErrors) {
  test::Console c;
  int st = -1;
  SETCUR(c.ctx, 1, 1, 0, st);
  EXPECT_EQ(st, 0);
  SETCUR(c.ctx, 26, 1, 0, st);
  EXPECT_EQ(st, 1);
  SETCUR(c.ctx, 1, 81, 0, st);
  EXPECT_EQ(st, 1);
  SETCUR(c.ctx, 1, 1, 8, st);
  EXPECT_EQ(st, 2);
  SETCUR(c.ctx, 1, 1, 4, st);
  EXPECT_EQ(st, 2);
}

TEST(Dialogue, TopNoteShowsTheNoteAndWaits) {
  test::Console c("\n");
  TOPNOTE(c.ctx);
  std::string stars(35, '*');
  EXPECT_EQ(c.screen(), "\f\n\n\n" + stars + "  NOTE  " + stars +
                            "\n\nIf you wish to set top of page on printer, please do so now.\n"
                            "\nPress <ENTER> when you are ready to continue:  ");
}

}  // namespace
}  // namespace varno

namespace varno {
namespace {

TEST(FramedTitle, EdgesSidesAndTitleRowsAtTheirPositions) {
  const std::string colons(78, ':');
  const std::string side = " ::" + std::string(74, ' ') + "::";
  // "AB" at record position 6: " ::" and two blanks before it; "::" at positions 78 and 79.
  const std::string title = " ::  AB" + std::string(70, ' ') + "::";
  EXPECT_EQ(framedTitle("1", 6, "AB"),
            (std::vector<std::string>{"1" + colons, side, title, side, " " + colons}));
  const std::vector<std::string> two = framedTitle("", {{6, "AB"}, {}, {4, "C"}});
  EXPECT_EQ(two, (std::vector<std::string>{colons, title, side,
                                           " ::C" + std::string(73, ' ') + "::", " " + colons}));
  EXPECT_EQ(side.size(), 79u);
}

}  // namespace
}  // namespace varno
