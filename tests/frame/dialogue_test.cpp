// The dialogue helpers: choices, number entry with retry, pauses and the text utilities.
#include "frame/dialogue.h"

#include <gtest/gtest.h>

#include "platform/stop.h"
#include "test_support.h"

namespace varno {
namespace {

// Just the first letter of "yes" is judged, after folding to upper case. The empty screen shows
// that an accepted answer prints nothing of its own.
TEST(Dialogue, ChoiceFoldsLowerCaseAndTakesTheFirstCharacter) {
  test::Console c("yes\n");
  EXPECT_EQ(CHOICE(c.ctx, "YN"), 'Y');
  EXPECT_EQ(c.screen(), "");
}

// "  n" is refused because its first character is a blank: leading blanks are not skipped to reach
// the n. An empty line counts as a blank too, and "q" is echoed in its folded form.
TEST(Dialogue, ChoiceAsksAgainForACharacterNotInTheList) {
  test::Console c("  n\nq\n\nN\n");
  EXPECT_EQ(CHOICE(c.ctx, "YN"), 'N');
  EXPECT_EQ(c.screen(),
            "\n\n\" \" IS NOT ONE OF YOUR CHOICES.  TRY AGAIN:  "
            "\n\n\"Q\" IS NOT ONE OF YOUR CHOICES.  TRY AGAIN:  "
            "\n\n\" \" IS NOT ONE OF YOUR CHOICES.  TRY AGAIN:  ");
}

// One refusal per line, not per byte: the rest of each line, "[2J" or the second byte of the
// two-byte character, is dropped. The escape keeps raw control bytes from acting on the terminal.
TEST(Dialogue, AControlCharacterOrAStrayByteIsEchoedAsAnEscape) {
  test::Console c("\x1b[2J\n\xc3\xa9\ny\n");
  EXPECT_EQ(CHOICE(c.ctx, "YN"), 'Y');
  EXPECT_EQ(c.screen(),
            "\n\n\"\\x1b\" IS NOT ONE OF YOUR CHOICES.  TRY AGAIN:  "
            "\n\n\"\\xc3\" IS NOT ONE OF YOUR CHOICES.  TRY AGAIN:  ");
}

// A comma and an illegal character have separate messages, and the point in 12.5 is illegal for an
// integer. Blanks around the sign and the digit drop out, so " - 7 " gives -7.
TEST(Dialogue, IntegerEntryRetriesOnCommasAndIllegalCharacters) {
  test::Console c("1,000\n12.5\n - 7 \n");
  int v = 99;
  INTIN(c.ctx, v);
  EXPECT_EQ(v, -7);
  EXPECT_EQ(c.screen(),
            "\nVARNO WILL NOT ACCEPT A COMMA. PLEASE REENTER VALUE:  "
            "\n\nYOU ENTERED AN ILLEGAL CHARACTER.\nTRY AGAIN:  ");
}

// The first line answers INTIN and the all-blank one REALIN. Callers can therefore preset a value
// outside their range and recognise an empty answer by it.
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

// The eleventh digit of 12345678901 is cut off, not refused, leaving 1234567890. After a retry
// REALIN adds a line end that INTIN does not, hence the final newline in the expected text.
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

// Ranged questions: the prompt before each attempt, the refusal and pause after a number out
// of range, and what an empty answer stands for.
TEST(Dialogue, RangedIntegerQuestionAsksUntilTheAnswerIsInRange) {
  // The preset for an empty answer, -1, lies outside 1 to 9, so pressing ENTER is refused like any
  // other bad number unless a case changes it.
  const Question<int> q{
      .prompt = {" Q: "}, .lo = 1, .hi = 9, .empty = -1, .refusal = {" ", " VARNO ACCEPTS 1 TO 9"}};
  // The leading blank of each record is a control character that shows as a line feed. The
  // refusal's first record is nothing but that blank, which gives the empty line before its text.
  const std::string ask = "\nQ: ";
  const std::string no = "\n\nVARNO ACCEPTS 1 TO 9";
  const std::string pause = "\nPress <ENTER> to continue:";
  const std::string junk = "\n\nYOU ENTERED AN ILLEGAL CHARACTER.\nTRY AGAIN:  ";
  // Changes a copy, so each case states just its difference from q and cannot affect the next one.
  auto with = [&](auto change) {
    Question<int> r = q;
    change(r);
    return r;
  };
  struct Case {
    const char* what;
    const char* keys;
    Question<int> q;
    int want;
    std::string screen;
  };
  // An empty name continues the case above it. In the two accepts cases the rule replaces lo and
  // hi altogether: 30 passes although hi is 9, while 5 is refused although it lies within 1 to 9.
  const Case cases[] = {
      {"in range", "5\n", q, 5, ask},
      {"both ends are accepted", "1\n", q, 1, ask},
      {"", "9\n", q, 9, ask},
      {"above and below, then in range", "10\n0\n-3\n 7 \n", q, 7,
       ask + no + ask + no + ask + no + ask},
      {"an open low end refuses the end itself", "1\n2\n", with([](auto& r) { r.loOpen = true; }),
       2, ask + no + ask},
      {"empty stands for a refused preset", "\n4\n", q, 4, ask + no + ask},
      {"empty stands for a preset in range", "\n", with([](auto& r) { r.empty = 3; }), 3, ask},
      {"empty after a refused number stands for the preset", "12\n\n",
       with([](auto& r) { r.empty = 3; }), 3, ask + no + ask},
      {"or, repeating, for the number refused", "12\n\n6\n", with([](auto& r) {
         // The preset would be accepted here, so the second refusal proves that the empty line
         // stood for 12 again. Without emptyRepeats the same keys end at 3, as in the case before.
         r.empty = 3;
         r.emptyRepeats = true;
       }),
       6, ask + no + ask + no + ask},
      {"a pause after the refusal", "0\nsome text\n2\n",
       with([](auto& r) { r.pause = " Press <ENTER> to continue:"; }), 2, ask + no + pause + ask},
      // Junk and commas are INTIN's to retry: the question itself is not asked again.
      {"junk", "x\n1,0\n8\n", q, 8,
       ask + junk + "\nVARNO WILL NOT ACCEPT A COMMA. PLEASE REENTER VALUE:  "},
      {"a rule in place of the range", "25\n30\n",
       with([](auto& r) { r.accepts = [](int v) { return v == 20 || v == 30 || v == 40; }; }), 30,
       ask + no + ask},
      {"", "5\n0\n", with([](auto& r) { r.accepts = [](int v) { return v == 0; }; }), 0,
       ask + no + ask},
      {"asked once by the caller, the refusal asks again", "0\n2\n", with([](auto& r) {
         // With no prompt the refusal has to do the asking, so it is the only text on the screen.
         r.prompt = {};
         r.refusal = {" Try again:  "};
       }),
       2, "\nTry again:  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.keys);
    // A new console for each case keeps unread keys and old output from leaking into the next.
    test::Console con(c.keys);
    EXPECT_EQ(askInt(con.ctx, c.q), c.want);
    EXPECT_EQ(con.screen(), c.screen);
  }
}

// .005 is too low, the empty line stands for -1 and is refused, and "ab" is retried inside REALIN
// without a new prompt. 100.01 is then read by that retry and refused by the range, and .01 passes
// because the low end is included.
TEST(Dialogue, RangedRealQuestionKeepsRealEntryAndItsRetryLine) {
  const Question<float> q{.prompt = {" ", "  Rate (.01 to 100): "},
                          .lo = 0.01f,
                          .hi = 100.0f,
                          .empty = -1.0f,
                          .refusal = {" ", " VARNO ACCEPTS A VALUE BETWEEN .01 AND 100"}};
  const std::string ask = "\n\n Rate (.01 to 100): ";
  const std::string no = "\n\nVARNO ACCEPTS A VALUE BETWEEN .01 AND 100";
  test::Console c(".005\n\nab\n100.01\n.01\n");
  EXPECT_EQ(askReal(c.ctx, q), 0.01f);
  EXPECT_EQ(c.screen(), ask + no + ask + no + ask +
                            "\n\nYOU ENTERED AN ILLEGAL CHARACTER.\nTRY AGAIN:  \n" + no + ask);
  // The low end open: zero refused, the smallest number above it accepted.
  Question<float> open = q;
  open.lo = 0.0f;
  open.loOpen = true;
  c.keys("0\n.001\n");
  EXPECT_EQ(askReal(c.ctx, open), 0.001f);
}

// The echo records come before the prompt on both attempts, 0 and 7, so the printer receives them
// twice.
TEST(Dialogue, RangedQuestionEchoesOnThePrinterWithEveryAttempt) {
  test::Console c("0\n7\n");
  c.connectPrinter();
  c.ctx.opts.IOPT(7) = 1;
  EXPECT_EQ(askInt(c.ctx, {.echo = {" ***  Action", " "},
                           .prompt = {" Q: "},
                           .lo = 1,
                           .hi = 9,
                           .refusal = {" NO"}}),
            7);
  EXPECT_EQ(c.screen(), "\n***  Action\n\nQ: \nNO\n***  Action\n\nQ: ");
  // The prompt and the refusal are the screen's only.
  EXPECT_EQ(test::count(c.printer(), "***  Action"), 2);
  EXPECT_EQ(test::count(c.printer(), "Q:"), 0);
  EXPECT_EQ(test::count(c.printer(), "NO"), 0);
}

// 12 is refused and the question asked once more before the input runs out. The stop has to come
// from the read, or the loop would never end.
TEST(Dialogue, RangedQuestionStopsAtTheEndOfInput) {
  test::Console c("12\n");
  try {
    askInt(c.ctx, {.prompt = {" Q: "}, .lo = 1, .hi = 9, .refusal = {" NO"}});
    FAIL() << "no stop";
  } catch (const ProgramStop& s) {
    EXPECT_EQ(s.status, 2);
  }
  EXPECT_EQ(c.screen(), "\nQ: \nNO\nQ: ");
}

TEST(Dialogue, PauseShowsTheFirstCharactersAndAcceptsAnyLine) {
  test::Console c("some text\n");
  // The length counts the control blank, so 24 characters are visible.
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
  // Positions count from 1 and 0 means not found. The last argument limits the search, so N is
  // missed when just the first character of "YN" is looked at.
  EXPECT_EQ(INDEXC('N', "YN", 2), 2);
  EXPECT_EQ(INDEXC('N', "YN", 1), 0);
  EXPECT_EQ(INDEXC('Z', "ABCDEFGHIJZ", 11), 11);
  EXPECT_EQ(LENTRIM("AB  ", 4), 2);
  EXPECT_EQ(LENTRIM("    ", 4), 0);
  // 3.25 is exact in binary, so this pins a half rounding up where rounding to even would give
  // 3.2. Results are padded to ten characters, and a negative value that rounds to zero loses its
  // sign.
  EXPECT_EQ(FMTF1(3.25f), "3.3       ");
  EXPECT_EQ(FMTF1(16.9f), "16.9      ");
  EXPECT_EQ(FMTF1(-0.04f), "0.0       ");
  EXPECT_EQ(FMTF1(10000.0f), "10000.0   ");
}

TEST(Dialogue, CursorPlacementReportsRangeAndPageErrors) {
  test::Console c;
  // Starts at a value that no check expects, so the first call must really store its status.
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

// Columns are record positions from 1, with the control character included. The single-title form
// adds a plain side row above and below the title, while the list form draws just the rows given,
// an empty one as plain sides. The first argument goes before the top edge only.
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

// The order of writing decides each result: opening sides, then the text, then the closing sides
// at positions 78 and 79. WXYZ from 76 thus keeps W and X, and ABCDEF from 78 loses A and B.
TEST(FramedTitle, ATextOverTheSidesIsOverwrittenByTheClosingSidesOnly) {
  const std::string blanks(79, ' ');
  struct Case {
    FrameRow row;
    std::string expected;
  } cases[] = {
      // From position 1 the text covers the opening sides.
      {{1, "ABCD"}, "ABCD" + std::string(73, ' ') + "::"},
      // Ending at position 79: its last two characters give way to the closing sides.
      {{76, "WXYZ"}, " ::" + std::string(72, ' ') + "WX::"},
      // Running beyond them, what lies past position 79 stays.
      {{78, "ABCDEF"}, " ::" + std::string(74, ' ') + "::CDEF"},
      // An empty text far to the right still reaches its column with blanks.
      {{90, ""}, " ::" + std::string(74, ' ') + "::" + std::string(10, ' ')},
  };
  for (const Case& t : cases) {
    const std::vector<std::string> recs = framedTitle(" ", {t.row});
    // Top edge, the one row, bottom edge. The check comes before recs[1] is read.
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[1], t.expected) << t.row.col << " " << t.row.text;
  }
}

}  // namespace
}  // namespace varno
