// The run options menu on a scripted keyboard: the menu, the checks of every option, the user
// diameter class entry, and RUNOPT.DEF read, checked and rewritten. Expected screens are the
// menu's records, turned into what the screen shows by the line-control rule: a blank or "1"
// starts a new line, "0" leaves one empty line first.
#include "datafiles/run_options.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <streambuf>
#include <string>

#include "driver/banner.h"
#include "platform/stop.h"
#include "test_support.h"

namespace varno {
namespace {

using test::onScreen;

// An exit status from a ProgramStop is 0 or 1 in these tests, so -1 cannot be mistaken for one.
constexpr int kReturned = -1;  // RUNOPT came back without stopping the program

// The menu as the driver runs it: option J = 1 comes back as a quit, and the run ends.
void runMenu(RunContext& ctx) {
  // Only the quit result leads on to the closing screen, whose stop carries status 0. After a
  // normal return this helper simply comes back, which the tests see as kReturned.
  if (RUNOPT(ctx) == RunOptionsEnd::Quit) FAREWELL(ctx);
}

// The delivered layout 10I7 / I2 / 5F7.1, values A5 B10 C3 D0 E0 F0 G0 H1 I2 J0 and the user
// scheme 5.0, 11.0, 17.0, 10000.0 (the fifth limit is a stale entry).
const std::string kRec1 = "      5     10      3      0      0      0      0      1      2      0";
const std::string kRec2 = " 4";
// 10000.0 fills its seven columns completely, so it follows 17.0 without a blank. The record can
// therefore only be taken apart by column, not by splitting at blanks.
const std::string kRec3 = "    5.0   11.0   17.010000.0    0.0";

// Joins the three records without checking them, so a test can pass a record that is too short,
// blank or malformed and have it reach the reader unchanged.
std::string defFile(const std::string& r1, const std::string& r2, const std::string& r3) {
  return r1 + "\n" + r2 + "\n" + r3 + "\n";
}

// Record 1 with the given options, each in 7 columns.
std::string optionsRecord(const std::array<int, 10>& v) {
  // Ten values of up to seven characters give exactly 70 characters, and later checks cut the file
  // at that length. An eight-digit value would widen its field and shift all that follow.
  std::string r;
  char buf[16];
  for (int x : v) {
    std::snprintf(buf, sizeof buf, "%7d", x);
    r += buf;
  }
  return r;
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// GoogleTest builds a new fixture object for each test, so each test starts with its own console,
// context and directory. Tests that loop over cases make a further Console per case for the same
// reason.
class RunOptionsMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    // These defaults differ from kRec1 in D (1 against 0) and I (1 against 2). A value wrongly
    // taken from the defaults instead of the file therefore shows up in the comparisons.
    const int defaults[10] = {5, 10, 3, 1, 0, 0, 0, 1, 1, 0};
    // IOPTDF counts its elements from 1, like the options A to J, while the C++ array counts from
    // 0.
    for (int k = 1; k <= 10; ++k) con.ctx.opts.IOPTDF(k) = defaults[k - 1];
    con.ctx.coef.RULE2 = "RULE-B";
  }

  void writeDef(const std::string& content) { con.dir.write("RUNOPT.DEF", content); }
  std::string def() { return con.dir.read("RUNOPT.DEF"); }

  // Runs the menu on a keyboard script; the stop status, or kReturned.
  int run(const std::string& keys) {
    // The script must hold one line for every question and every pause that the visit will reach.
    // The context and the file stay as they are between calls, so a test can call this twice to
    // make a second visit.
    con.keys(keys);
    try {
      runMenu(con.ctx);
    } catch (const ProgramStop& s) {
      // Only the program's own stop is turned into a status. Any other exception leaves this
      // function and fails the test.
      return s.status;
    }
    return kReturned;
  }

  std::string screen() { return test::lines(con.screen()); }

  test::Console con;
};

TEST_F(RunOptionsMenu, MenuShowsEveryOptionWithItsValueAndTheFourSchemes) {
  writeDef(defFile(kRec1, kRec2, kRec3));
  ASSERT_EQ(run("Z\n"), kReturned);
  // The user text for 5.0, 11.0, 17.0, 10000.0 is 9 + 10 + 11 + 6 = 36 characters, padded to
  // 45. RULE2 is shown in 8 columns.
  const std::string rule =
      "=============================================================="
      "================";
  // The rule is split over two literals, so its length is checked before it is used in the
  // expected screen. Other tests search for the same 78 signs to recognise the top of the menu.
  ASSERT_EQ(rule.size(), 78u);
  EXPECT_EQ(screen(),
            onScreen({"1" + rule,
                   "     R U N    O P T I O N S",
                   "",
                   " OPTION   VALUE   DESCRIPTION",
                   " " + rule,
                   "   A        5     Years in projection interval",
                   "   B       10     Years in growth cycle",
                   "   C        3     Number of cycles (for extra cycles add to this value)",
                   "   D        0     Management: 0=off, 1=on",
                   "   E        0     Economic evaluation: 0=off, 1=on",
                   "   F        0     Message level: 0=normal,other=debug",
                   "   G        0     0=Only screen is used, 1=printer is used",
                   "   H        1     0=No volumes, 1=Volumes in INT. 1/4\", 2=Volumes in RULE-B  ",
                   "   I        2     Diameter classes:",
                   blanks(20) + "0=No diameter class breakouts",
                   blanks(20) + "1=Three classes: 0-4.9, 5.0-10.9, 11.0+",
                   blanks(20) + "2=Five classes: 0-2.9, 3.0-4.9, 5.0-10.9, 11.0-16.9, 17.0+",
                   blanks(20) + "3=User set to: 0.0-4.9, 5.0-10.9, 11.0-16.9, 17.0+" + blanks(9),
                   "",
                   "   J        0     1=Immediately end the program",
                   "",
                   "   Type option letter or type Z to continue:  "}));
}

// ---------------------------------------------------------------------------------------------
// Entries.

struct Rejection {
  // The text stops after the rejected entry. The loop below adds an empty line for the pause and a
  // Z to leave the menu.
  const char* keys;  // option letter and entry
  std::string prompt;
  // msg2 stays empty for a message of one record; in the table only option B has a second one.
  std::string msg1, msg2;
};

// Since an empty entry counts as -1, it falls below the lowest accepted value of every option,
// which is 1 for A and 0 or more for the rest. The lower-case "i" must be answered with a prompt
// that shows the capital letter.
TEST_F(RunOptionsMenu, RejectedEntriesShowTheOptionsMessageAndKeepTheOldValue) {
  // The file has A5 B10; A is checked against B and B against A. An empty entry is -1.
  const std::string a =
      "0NUMBER OF YEARS IN PROJECTION CYCLE MUST BE BETWEEN 1 AND 10, AND LESS THAN THE NUMBER "
      "OF YEARS IN A GROWTH CYCLE.";
  const std::string b1 =
      "0YEARS IN GROWTH CYCLE MUST BE GREATER THAN OR EQUAL TO THE NUMBER OF YEARS";
  const std::string b2 = " IN A PROJECTION INTERVAL.";
  const std::string c = "0NUMBER OF CYCLES MUST BE GREATER THAN OR EQUAL TO 0.";
  const std::string d = "0MANAGEMENT SWITCH MUST BE 0 OR 1.";
  const std::string e = "0ECONOMIC SWITCH MUST BE 0 OR 1.";
  const std::string f = "0THE MESSAGE LEVEL MUST BE 0 TO 10.";
  const std::string g = "0MUST BE 0 FOR SCREEN ONLY OR 1 FOR SCREEN AND PRINTER.";
  const std::string h = "0VOLUME OPTION MUST BE 0,1, OR 2.";
  const std::string i = "0DIAMETER CLASS OPTION MUST BE 0,1,2 OR 3.";
  const std::string j = "0MUST BE 0 TO CONTINUE OR 1 TO QUIT.";
  // Both sides of the range are tried where a number can show them. For A, 11 is above the fixed
  // limit of 10 and 0 is below 1; for B, 4 is wrong only because the file has A at 5.
  const Rejection cases[] = {
      {"A\n11\n", "\"A\"", a, ""}, {"A\n0\n", "\"A\"", a, ""}, {"A\n\n", "\"A\"", a, ""},
      {"B\n4\n", "\"B\"", b1, b2}, {"B\n\n", "\"B\"", b1, b2}, {"C\n-1\n", "\"C\"", c, ""},
      {"C\n\n", "\"C\"", c, ""},   {"D\n2\n", "\"D\"", d, ""}, {"D\n\n", "\"D\"", d, ""},
      {"E\n2\n", "\"E\"", e, ""},  {"E\n\n", "\"E\"", e, ""},  {"F\n11\n", "\"F\"", f, ""},
      {"F\n\n", "\"F\"", f, ""},   {"G\n2\n", "\"G\"", g, ""}, {"G\n\n", "\"G\"", g, ""},
      {"H\n3\n", "\"H\"", h, ""},  {"H\n\n", "\"H\"", h, ""},  {"i\n4\n", "\"I\"", i, ""},
      {"I\n\n", "\"I\"", i, ""},   {"J\n2\n", "\"J\"", j, ""}, {"J\n\n", "\"J\"", j, ""},
  };
  for (const Rejection& r : cases) {
    SCOPED_TRACE(r.keys);
    test::Console fresh;
    fresh.dir.write("RUNOPT.DEF", defFile(kRec1, kRec2, kRec3));
    // For the first case the script becomes A, 11, an empty line for the pause and Z. Without the
    // empty line the pause would take the Z, and the menu would have no key left.
    fresh.keys(std::string(r.keys) + "\nZ\n");
    ASSERT_NO_THROW(runMenu(fresh.ctx));
    // The last expected record is the top rule of the menu, so the match also proves that the menu
    // follows directly after the pause.
    std::string expected =
        r.msg2.empty() ? onScreen({"   Enter new value for option " + r.prompt + ":  ", r.msg1,
                                " Press <ENTER> to continue:", "1" + std::string(78, '=')})
                       : onScreen({"   Enter new value for option " + r.prompt + ":  ", r.msg1, r.msg2,
                                " Press <ENTER> to continue:", "1" + std::string(78, '=')});
    // The message is followed by the pause, a cleared screen and the menu again.
    EXPECT_NE(test::lines(fresh.screen()).find(expected), std::string::npos);
    // Nothing changed: the file is written back as it was read.
    EXPECT_EQ(fresh.dir.read("RUNOPT.DEF"), defFile(kRec1, kRec2, kRec3));
  }
}

TEST_F(RunOptionsMenu, YearsInIntervalMayNotExceedYearsInCycle) {
  // B is 3 here, so the entry 5 lies within 1 to 10 and can only fail the comparison with B. That
  // keeps this test apart from the fixed upper limit of 10.
  writeDef(defFile(optionsRecord({2, 3, 3, 0, 0, 0, 0, 1, 2, 0}), kRec2, kRec3));
  ASSERT_EQ(run("A\n5\n\nA\n3\nZ\n"), kReturned);
  EXPECT_NE(screen().find(onScreen({"0NUMBER OF YEARS IN PROJECTION CYCLE MUST BE BETWEEN 1 AND 10, "
                                 "AND LESS THAN THE NUMBER OF YEARS IN A GROWTH CYCLE."})),
            std::string::npos);
  EXPECT_EQ(con.ctx.opts.IOPT(1), 3);  // equal to B is accepted
}

TEST_F(RunOptionsMenu, YearsInCycleMayNotBeBelowYearsInInterval) {
  writeDef(defFile(kRec1, kRec2, kRec3));  // A5 B10
  // The first entry, 4, is below A and needs an empty line for its pause. The second, 5, equals A
  // and goes straight back to the menu, so Z follows at once.
  ASSERT_EQ(run("B\n4\n\nB\n5\nZ\n"), kReturned);
  EXPECT_NE(screen().find(onScreen({"0YEARS IN GROWTH CYCLE MUST BE GREATER THAN OR EQUAL TO THE "
                                 "NUMBER OF YEARS",
                                 " IN A PROJECTION INTERVAL."})),
            std::string::npos);
  EXPECT_EQ(con.ctx.opts.IOPT(2), 5);
}

TEST_F(RunOptionsMenu, ValuesAtTheEdgesOfTheirRangesAreAccepted) {
  struct Accept {
    const char* keys;
    int k, v;
  };
  // B is tried with 5 because the file has A at 5, which makes 5 the lowest value that B can take.
  // The lower-case c checks that the letter's case does not matter for an accepted entry either.
  const Accept cases[] = {{"A\n1\n", 1, 1}, {"B\n5\n", 2, 5}, {"C\n0\n", 3, 0},   {"c\n7\n", 3, 7},
                          {"D\n1\n", 4, 1}, {"E\n1\n", 5, 1}, {"F\n10\n", 6, 10}, {"H\n2\n", 8, 2},
                          {"H\n0\n", 8, 0}, {"I\n0\n", 9, 0}, {"J\n0\n", 10, 0}};
  for (const Accept& a : cases) {
    SCOPED_TRACE(a.keys);
    test::Console fresh;
    fresh.dir.write("RUNOPT.DEF", defFile(kRec1, kRec2, kRec3));
    // An accepted value causes no pause, so Z follows directly. An unexpected rejection would take
    // the Z as the answer to its pause.
    fresh.keys(std::string(a.keys) + "Z\n");
    ASSERT_NO_THROW(runMenu(fresh.ctx));
    EXPECT_EQ(fresh.ctx.opts.IOPT(a.k), a.v);
  }
}

TEST_F(RunOptionsMenu, ALetterNotInTheListIsAskedAgain) {
  writeDef(defFile(kRec1, kRec2, kRec3));
  ASSERT_EQ(run("K\nZ\n"), kReturned);
  // The message comes directly after the first question on the screen, so the menu is not drawn
  // again and no pause is taken. The next key, Z, answers the repeated question.
  EXPECT_NE(screen().find("continue:  \n\n\"K\" IS NOT ONE OF YOUR CHOICES.  TRY AGAIN:  "),
            std::string::npos);
}

TEST_F(RunOptionsMenu, ValuesTooWideForTheFileAreRejected) {
  // I7 holds at most 9999999; a larger value would be written back as asterisks and the
  // next run could not read its own file.
  writeDef(defFile(kRec1, kRec2, kRec3));
  // 10000000 has eight digits and is refused with a pause; 9999999 has seven and just fits.
  ASSERT_EQ(run("C\n10000000\n\nC\n9999999\nZ\n"), kReturned);
  EXPECT_NE(screen().find(onScreen(
                {"0THE VALUE MUST NOT BE MORE THAN 9999999.", " Press <ENTER> to continue:"})),
            std::string::npos);
  // The first 21 characters are the fields A, B and C. C fills its seven columns, so its digits
  // join the 10 of option B: "     10" and "9999999" become "     109999999".
  EXPECT_EQ(def().substr(0, 21), "      5     109999999");
}

// ---------------------------------------------------------------------------------------------
// The user diameter classes.

TEST_F(RunOptionsMenu, EnterAtTheFirstLimitGivesOneOpenClass) {
  writeDef(defFile(kRec1, kRec2, kRec3));
  ASSERT_EQ(run("I\n3\n\n\nZ\n"), kReturned);
  const auto& o = con.ctx.opts;
  EXPECT_EQ(o.NUSER, 1);
  // 10000.0 is the stored upper limit of the open class. It is the last limit in use in every
  // scheme, so with one class it stands in the first place.
  EXPECT_EQ(o.USRLIM(1), 10000.0f);
  EXPECT_EQ(o.NCLASS, 1);
  EXPECT_EQ(o.DCLIM(1), 10000.0f);
  // The text is 5 characters long and is filled with 40 blanks to the width of 45.
  EXPECT_EQ(USRTXT(o), " 0.0+" + blanks(40));
  EXPECT_NE(
      screen().find(onScreen({"1Before continuing, you must define the diameter class limits",
                           " that you will be using (up to a maximum of  5 classes).", "",
                           " Enter the upper diameter limit for each class and press <ENTER>.",
                           " Press <ENTER> again when you have entered the last limit.", "",
                           "  0.0 - ", "0Press <ENTER> for run option menu:"})),
      std::string::npos);
  // The stale limits after the first stay in the file.
  EXPECT_EQ(def(), defFile(optionsRecord({5, 10, 3, 0, 0, 0, 0, 1, 3, 0}), " 1",
                           "10000.0   11.0   17.010000.0    0.0"));
}

TEST_F(RunOptionsMenu, EachStoredLimitIsTheEnteredLimitPlusATenth) {
  // The file starts with a single open class, so the four limits checked below can only have come
  // from the keyboard.
  writeDef(defFile(kRec1, " 1", "10000.0    0.0    0.0    0.0    0.0"));
  // 4.9 -> 5.0, 10.9 -> 11.0, 16.9 -> 17.0; each next lower bound is shown in F4.1.
  ASSERT_EQ(run("I\n3\n4.9\n10.9\n16.9\n\n\nZ\n"), kReturned);
  const auto& o = con.ctx.opts;
  // Three limits were entered; the empty line that ended the entry added the open class as the
  // fourth.
  EXPECT_EQ(o.NUSER, 4);
  EXPECT_EQ(o.NCLASS, 4);
  // The comparison with these values is exact, without a tolerance, so a stored limit must be the
  // very float that the literal gives.
  const float want[4] = {5.0f, 11.0f, 17.0f, 10000.0f};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(o.USRLIM(k), want[k - 1]) << k;
    EXPECT_EQ(o.DCLIM(k), want[k - 1]) << k;
  }
  EXPECT_NE(screen().find(onScreen({"  0.0 - ", "  5.0 - ", " 11.0 - ", " 17.0 - ",
                                 "0Press <ENTER> for run option menu:"})),
            std::string::npos);
  EXPECT_EQ(def(), defFile(optionsRecord({5, 10, 3, 0, 0, 0, 0, 1, 3, 0}), " 4",
                           "    5.0   11.0   17.010000.0    0.0"));
}

TEST_F(RunOptionsMenu, ALimitNotAboveTheLastBoundIsRejected) {
  writeDef(defFile(kRec1, kRec2, kRec3));
  // After 4.9 the bound is 5.0; 5.0 is not above it. 5.1 is: (5.1 + 0.00001) x 10 = 51.0001,
  // cut to 51, so 5.1 and the bound 5.2.
  ASSERT_EQ(run("I\n3\n4.9\n5.0\n5.1\n\n\nZ\n"), kReturned);
  // A rejected limit has no pause of its own. The message is followed at once by the same lower
  // bound, 5.0, and the next line of the script is the new entry.
  EXPECT_NE(screen().find(onScreen(
                {"  5.0 - ", " DBH CLASSES MUST BE ENTERED IN A STRICTLY INCREASING      ORDER.",
                 " PLEASE REENTER THE UPPER LIMIT.", "  5.0 - ", "  5.2 - "})),
            std::string::npos);
  // The rejected 5.0 takes no place in the list. The three classes have the limits 5.0, 5.2 and
  // 10000.0.
  EXPECT_EQ(con.ctx.opts.NUSER, 3);
  EXPECT_EQ(con.ctx.opts.USRLIM(2), 5.2f);
}

TEST_F(RunOptionsMenu, EntriesAreCutToOneDecimal) {
  writeDef(defFile(kRec1, kRec2, kRec3));
  // (4.96 + 0.00001) x 10 = 49.6001, cut to 49: limit 4.9, bound 5.0.
  ASSERT_EQ(run("I\n3\n4.96\n\n\nZ\n"), kReturned);
  EXPECT_EQ(con.ctx.opts.USRLIM(1), 5.0f);
  // The empty line after the first limit puts the open class in second place, where it replaces
  // the 11.0 read from the file.
  EXPECT_EQ(con.ctx.opts.USRLIM(2), 10000.0f);
}

TEST_F(RunOptionsMenu, FourLimitsEndTheEntryByThemselves) {
  writeDef(defFile(kRec1, kRec2, kRec3));
  // Bounds 3.0, 5.0, 11.0, 17.0; the message shows the last bound as F5.1, " 17.0".
  ASSERT_EQ(run("I\n3\n2.9\n4.9\n10.9\n16.9\n\nZ\n"), kReturned);
  // The script has one empty line after the fourth limit, and it belongs to the closing pause. If
  // a fifth limit were asked for, that line would answer it and the pause would take the Z.
  std::string s = screen();
  EXPECT_NE(s.find(onScreen({" 11.0 - ", " Limit reached.  Last limit automatically SET TO 17.0+.",
                          "0Press <ENTER> for run option menu:"})),
            std::string::npos);
  EXPECT_EQ(s.find("17.0 - "), std::string::npos);  // no fifth limit is asked for
  const auto& o = con.ctx.opts;
  // Five is the most that the file can hold: four entered limits and the open class, which must
  // always have a place left.
  EXPECT_EQ(o.NUSER, 5);
  EXPECT_EQ(o.NCLASS, 5);
  // All five places are now in use, so the 0.0 that stood last in the file gives way to 10000.0.
  EXPECT_EQ(def(), defFile(optionsRecord({5, 10, 3, 0, 0, 0, 0, 1, 3, 0}), " 5",
                           "    3.0    5.0   11.0   17.010000.0"));
}

TEST_F(RunOptionsMenu, ALimitThatWouldReachTheOpenClassIsRejected) {
  writeDef(defFile(kRec1, kRec2, kRec3));
  // 9999.9 + 0.1 would equal the open limit 10000.0 and leave the classes out of order.
  ASSERT_EQ(run("I\n3\n9999.9\n9999.8\n\n\nZ\n"), kReturned);
  EXPECT_NE(screen().find(onScreen({"  0.0 - ", " DBH CLASS LIMITS MUST BE LESS THAN 9999.9.",
                                 " PLEASE REENTER THE UPPER LIMIT.", "  0.0 - "})),
            std::string::npos);
  // Only 9999.8 was accepted. Its stored limit is 9999.9, the highest one-decimal value below the
  // open class.
  EXPECT_EQ(con.ctx.opts.NUSER, 2);
  // The search starts before the final line end, so it finds the one in front of the last record.
  // The 14 characters after it are the first two limits, seven columns each.
  EXPECT_EQ(def().substr(def().rfind('\n', def().size() - 2) + 1, 14), " 9999.910000.0");
}

// USRTXT needs only the number of classes and their limits, so these tests fill a bare RunOptions
// and use no console or file.
TEST(UserClassText, ForTheFiveClassBoundsListsTheRangesOfSchemeTwo) {
  // Scheme 2 reads "0-2.9, 3.0-4.9, 5.0-10.9, 11.0-16.9, 17.0+"; the user text writes the
  // first lower bound with its decimal like all the others.
  RunOptions o;
  o.NUSER = 5;
  const float lim[5] = {3.0f, 5.0f, 11.0f, 17.0f, 10000.0f};
  for (int k = 1; k <= 5; ++k) o.USRLIM(k) = lim[k - 1];
  EXPECT_EQ(USRTXT(o), " 0.0-2.9, 3.0-4.9, 5.0-10.9, 11.0-16.9, 17.0+");
  // The pieces are 9 + 9 + 10 + 11 + 6 = 45 characters, which fills the field exactly, without a
  // blank added.
  EXPECT_EQ(USRTXT(o).size(), 45u);
}

TEST(UserClassText, IsWidenedRatherThanCut) {
  // 9 + 11 + 11 + 11 + 6 = 48 characters.
  RunOptions o;
  o.NUSER = 5;
  const float lim[5] = {10.0f, 20.0f, 30.0f, 40.0f, 10000.0f};
  for (int k = 1; k <= 5; ++k) o.USRLIM(k) = lim[k - 1];
  // 45 is thus a least width and not a limit: the text of 48 characters comes back whole, with the
  // open class still readable at its end.
  EXPECT_EQ(USRTXT(o), " 0.0-9.9, 10.0-19.9, 20.0-29.9, 30.0-39.9, 40.0+");
}

// ---------------------------------------------------------------------------------------------
// The options file.

TEST_F(RunOptionsMenu, FileIsWrittenBackInItsOwnLayoutAndReadBackEqual) {
  writeDef(defFile(kRec1, kRec2, kRec3));
  ASSERT_EQ(run("Z\n"), kReturned);
  EXPECT_EQ(def(), defFile(kRec1, kRec2, kRec3));
  const auto& o = con.ctx.opts;
  const int want[10] = {5, 10, 3, 0, 0, 0, 0, 1, 2, 0};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(o.IOPT(k), want[k - 1]) << k;
  EXPECT_EQ(o.NUSER, 4);
  // The fifth limit lies beyond the four classes in use, yet it is read and written back too.
  // Otherwise the file would not come back equal.
  const float lim[5] = {5.0f, 11.0f, 17.0f, 10000.0f, 0.0f};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(o.USRLIM(k), lim[k - 1]) << k;

  // A change goes into the file and comes back at the next entry.
  ASSERT_EQ(run("C\n12\nF\n4\nZ\n"), kReturned);
  EXPECT_EQ(def(), defFile("      5     10     12      0      0      4      0      1      2      0",
                           kRec2, kRec3));
  test::Console next;
  // The second console has a context of its own and gets nothing but the text of the file, so the
  // values checked below must have passed through the file.
  next.dir.write("RUNOPT.DEF", def());
  next.keys("Z\n");
  ASSERT_NO_THROW(runMenu(next.ctx));
  EXPECT_EQ(next.ctx.opts.IOPT(3), 12);
  EXPECT_EQ(next.ctx.opts.IOPT(6), 4);
  EXPECT_EQ(next.ctx.opts.USRLIM(3), 17.0f);
}

TEST_F(RunOptionsMenu, LeavingSetsTheClassesOfTheChosenScheme) {
  struct Scheme {
    int option, nclass;
    std::array<float, 5> dclim;
  };
  // Limits not listed are zero, and the loop below compares only the first nclass of them. What
  // DCLIM holds beyond the classes in use is left open.
  const Scheme cases[] = {{0, 1, {10000.0f}},
                          {1, 3, {5.0f, 11.0f, 10000.0f}},
                          {2, 5, {3.0f, 5.0f, 11.0f, 17.0f, 10000.0f}},
                          {3, 4, {5.0f, 11.0f, 17.0f, 10000.0f}}};  // the user scheme of the file
  for (const Scheme& c : cases) {
    SCOPED_TRACE(c.option);
    test::Console fresh;
    fresh.dir.write("RUNOPT.DEF",
                    defFile(optionsRecord({5, 10, 3, 0, 0, 0, 0, 1, c.option, 0}), kRec2, kRec3));
    // The script never touches option I. The classes must be set on leaving even when the scheme
    // was merely read from the file.
    fresh.keys("Z\n");
    ASSERT_NO_THROW(runMenu(fresh.ctx));
    EXPECT_EQ(fresh.ctx.opts.NCLASS, c.nclass);
    for (int k = 1; k <= c.nclass; ++k)
      EXPECT_EQ(fresh.ctx.opts.DCLIM(k), c.dclim[static_cast<std::size_t>(k - 1)]) << k;
  }
}

TEST_F(RunOptionsMenu, EndingTheProgramLeavesTheFileAsItWas) {
  // G is 1, so printing is on and quitting has to eject the page. J is 0, and the comparison with
  // this text shows that the 1 typed for J is not stored.
  const std::string before = defFile(optionsRecord({5, 10, 3, 0, 0, 0, 1, 1, 2, 0}), kRec2, kRec3);
  writeDef(before);
  con.connectPrinter();
  // J = 1, then the closing screen's pause.
  EXPECT_EQ(run("J\n1\n\n"), 0);
  EXPECT_EQ(def(), before);
  // Printing is on: the printer gets a page eject, CR LF FF BS blank CR.
  EXPECT_EQ(con.printer(), "\r\n\f\b \r");
  EXPECT_NE(screen().find("Thank you for using VARNO"), std::string::npos);
}

TEST_F(RunOptionsMenu, OptionJOneComesBackAsQuitAfterTheEjectAndBeforeAnyRewrite) {
  const std::string before = defFile(optionsRecord({5, 10, 3, 0, 0, 0, 1, 1, 2, 0}), kRec2, kRec3);
  writeDef(before);
  con.connectPrinter();
  // RUNOPT is called directly here, so the script ends with the 1. The pause of the closing screen
  // belongs to FAREWELL, which runMenu would call.
  con.keys("J\n1\n");
  EXPECT_EQ(RUNOPT(con.ctx), RunOptionsEnd::Quit);
  EXPECT_EQ(def(), before);
  // The eject has already reached the printer when RUNOPT returns, so a caller that handles the
  // quit must not count on FAREWELL for it.
  EXPECT_EQ(con.printer(), "\r\n\f\b \r");
  EXPECT_EQ(screen().find("Thank you for using VARNO"), std::string::npos);
}

TEST_F(RunOptionsMenu, MissingFileAtEntryEndsTheProgram) {
  // No file is written first. The whole screen is compared below, so the message must come before
  // any part of the menu, and the Z is there only in case a key is asked for.
  EXPECT_EQ(run("Z\n"), 1);
  EXPECT_EQ(screen(), "\nCannot find \"RUNOPT.DEF\".  Program ends.");
}

// A keyboard that runs an action at its first read, then serves its script.
class ActingKeyboard : public std::streambuf {
 public:
  ActingKeyboard(std::string script, std::function<void()> act)
      : script_(std::move(script)), act_(std::move(act)) {}

 protected:
  // The stream calls this whenever its read area is empty. As that area holds a single character,
  // each character of the script passes through here.
  int_type underflow() override {
    if (act_) {
      act_();
      // Clearing the function makes the action run once, although underflow is called again for
      // every further character.
      act_ = nullptr;
    }
    if (pos_ >= script_.size()) return traits_type::eof();
    ch_ = script_[pos_++];
    // The read area points into this object, which is why the character is kept in a member: a
    // local variable would be gone when the stream reads it.
    setg(&ch_, &ch_, &ch_ + 1);
    // The conversion keeps a character with a negative value from being taken for the end of the
    // input.
    return traits_type::to_int_type(ch_);
  }

 private:
  std::string script_;
  std::function<void()> act_;
  std::size_t pos_ = 0;
  char ch_ = 0;
};

TEST_F(RunOptionsMenu, MissingFileAtExitEndsTheProgramWithoutWritingIt) {
  writeDef(defFile(kRec1, kRec2, kRec3));
  std::string path = con.dir.file("RUNOPT.DEF");
  // The file is there when the menu reads it at entry and is removed at the first key. The missing
  // file is therefore met only when Z asks for the rewrite.
  ActingKeyboard kbd("C\n4\nZ\n", [&] { std::remove(path.c_str()); });
  std::streambuf* own = con.in.rdbuf();
  // The cast reaches the base class's rdbuf, which takes a new buffer. The standard string and
  // file streams hide it behind their own rdbuf without an argument.
  static_cast<std::ios&>(con.in).rdbuf(&kbd);
  int status = kReturned;
  try {
    runMenu(con.ctx);
  } catch (const ProgramStop& s) {
    status = s.status;
  }
  // The console outlives kbd, which is a local object, so its own buffer must be back in place
  // before this test ends.
  static_cast<std::ios&>(con.in).rdbuf(own);
  EXPECT_EQ(status, 1);
  std::string s = screen();
  // Taking the text from the last line end on checks that the message is the last thing shown,
  // after the menu and the entry for C.
  EXPECT_EQ(s.substr(s.rfind('\n')), "\nCannot find \"RUNOPT.DEF\".  Program ends.");
  // The rewrite must not create the file anew: a removed file stays removed, and the changed C is
  // lost with it.
  EXPECT_FALSE(con.dir.has("RUNOPT.DEF"));
}

struct OutOfRange {
  std::array<int, 10> iopt;
  std::string rec2, rec3;
  std::string message;
  int k, used;  // the option replaced and the value it gets (k 0: the user scheme)
};

TEST_F(RunOptionsMenu, OutOfRangeValuesInTheFileAreReplacedAndReported) {
  // Start-up defaults: A5 B10 C3 D1 E0 F0 G0 H1 I1 J0.
  const std::string pre = " RUNOPT.DEF: ";
  // Each case has one value or one user scheme out of order, so one message and one pause are
  // expected. In the scheme cases, 5.0 twice is not an increase, a first limit of 0.0 is not above
  // 0, and 9999.0 does not close the list.
  const OutOfRange cases[] = {
      {{0, 10, 3, 0, 0, 0, 0, 1, 2, 0},
       kRec2,
       kRec3,
       "option A (Years in projection interval) is out of range: 0.  The default 5 is used.",
       1,
       5},
      // A above B: the default 5 is above B as well, so the smallest value, 1.
      {{7, 3, 3, 0, 0, 0, 0, 1, 2, 0},
       kRec2,
       kRec3,
       "option A (Years in projection interval) is out of range: 7.  The value 1 is used.",
       1,
       1},
      {{5, 0, 3, 0, 0, 0, 0, 1, 2, 0},
       kRec2,
       kRec3,
       "option B (Years in growth cycle) is out of range: 0.  The default 10 is used.",
       2,
       10},
      {{5, 10, -4, 0, 0, 0, 0, 1, 2, 0},
       kRec2,
       kRec3,
       "option C (Number of cycles) is out of range: -4.  The default 3 is used.",
       3,
       3},
      {{5, 10, 3, 2, 0, 0, 0, 1, 2, 0},
       kRec2,
       kRec3,
       "option D (Management) is out of range: 2.  The default 1 is used.",
       4,
       1},
      {{5, 10, 3, 0, -1, 0, 0, 1, 2, 0},
       kRec2,
       kRec3,
       "option E (Economic evaluation) is out of range: -1.  The default 0 is used.",
       5,
       0},
      {{5, 10, 3, 0, 0, 11, 0, 1, 2, 0},
       kRec2,
       kRec3,
       "option F (Message level) is out of range: 11.  The default 0 is used.",
       6,
       0},
      {{5, 10, 3, 0, 0, 0, 3, 1, 2, 0},
       kRec2,
       kRec3,
       "option G (Printer) is out of range: 3.  The default 0 is used.",
       7,
       0},
      {{5, 10, 3, 0, 0, 0, 0, 3, 2, 0},
       kRec2,
       kRec3,
       "option H (Volumes) is out of range: 3.  The default 1 is used.",
       8,
       1},
      {{5, 10, 3, 0, 0, 0, 0, 1, 4, 0},
       kRec2,
       kRec3,
       "option I (Diameter classes) is out of range: 4.  The default 1 is used.",
       9,
       1},
      {{5, 10, 3, 0, 0, 0, 0, 1, 2, 5},
       kRec2,
       kRec3,
       "option J (End the program) is out of range: 5.  The default 0 is used.",
       10,
       0},
      {{5, 10, 3, 0, 0, 0, 0, 1, 2, 0},
       " 6",
       kRec3,
       "the number of user diameter classes is out of range: 6.  One class (0.0+) is used.",
       0,
       0},
      {{5, 10, 3, 0, 0, 0, 0, 1, 2, 0},
       " 0",
       kRec3,
       "the number of user diameter classes is out of range: 0.  One class (0.0+) is used.",
       0,
       0},
      {{5, 10, 3, 0, 0, 0, 0, 1, 2, 0},
       " 3",
       "    5.0    5.010000.0    0.0    0.0",
       "the user diameter class limits do not increase from 0.  One class (0.0+) is used.",
       0,
       0},
      {{5, 10, 3, 0, 0, 0, 0, 1, 2, 0},
       " 2",
       "    0.010000.0    0.0    0.0    0.0",
       "the user diameter class limits do not increase from 0.  One class (0.0+) is used.",
       0,
       0},
      {{5, 10, 3, 0, 0, 0, 0, 1, 2, 0},
       " 2",
       "    5.0 9999.0    0.0    0.0    0.0",
       "the last user diameter class limit is not 10000.0.  One class (0.0+) is used.",
       0,
       0},
  };
  for (const OutOfRange& c : cases) {
    SCOPED_TRACE(c.message);
    test::Console fresh;
    const int defaults[10] = {5, 10, 3, 1, 0, 0, 0, 1, 1, 0};
    for (int k = 1; k <= 10; ++k) fresh.ctx.opts.IOPTDF(k) = defaults[k - 1];
    fresh.dir.write("RUNOPT.DEF", defFile(optionsRecord(c.iopt), c.rec2, c.rec3));
    fresh.keys("\nZ\n");  // the pause after the message, then leave
    ASSERT_NO_THROW(runMenu(fresh.ctx));
    // The messages, the pause, then the cleared screen of the menu.
    std::string s = fresh.screen();
    // The form feed is where the menu clears the screen. Comparing all the text before it means
    // that a second message would fail the test as well.
    EXPECT_EQ(s.substr(0, s.find('\f')), onScreen({pre + c.message, " Press <ENTER> to continue:"}));
    // The expected options start as the file's own, and only the reported one is changed. A repair
    // that reset the other options to their defaults would be noticed.
    std::array<int, 10> want = c.iopt;
    if (c.k != 0) {
      want[static_cast<std::size_t>(c.k - 1)] = c.used;
      EXPECT_EQ(fresh.ctx.opts.IOPT(c.k), c.used);
    } else {
      EXPECT_EQ(fresh.ctx.opts.NUSER, 1);
      EXPECT_EQ(fresh.ctx.opts.USRLIM(1), 10000.0f);
    }
    // The file now holds the values in use.
    std::string file = fresh.dir.read("RUNOPT.DEF");
    EXPECT_EQ(file.substr(0, 70), optionsRecord(want));
    if (c.k == 0) {
      // Position 70 is the line end of the first record, so the rest starts at 71. A scheme
      // replaced here has its unused limits set to 0.0, whereas limits left over after an entry at
      // the keyboard stay in the file.
      EXPECT_EQ(file.substr(71), " 1\n10000.0    0.0    0.0    0.0    0.0\n");
    }
  }
}

TEST_F(RunOptionsMenu, ADefaultOutOfRangeGivesWayToTheSmallestAcceptedValue) {
  // The fixture's default of 3 would be accepted, so it is spoiled here. With both the file's -1
  // and the default -5 below 0, the lower end of the range is all that remains.
  con.ctx.opts.IOPTDF(3) = -5;
  writeDef(defFile(optionsRecord({5, 10, -1, 0, 0, 0, 0, 1, 2, 0}), kRec2, kRec3));
  ASSERT_EQ(run("\nZ\n"), kReturned);
  EXPECT_NE(
      screen().find(
          "RUNOPT.DEF: option C (Number of cycles) is out of range: -1.  The value 0 is used."),
      std::string::npos);
  EXPECT_EQ(con.ctx.opts.IOPT(3), 0);
}

TEST_F(RunOptionsMenu, AnUnreadableRecordNamesTheLineAndTheFieldAndEndsTheProgram) {
  struct Bad {
    std::string content, message;
  };
  // Columns are counted from 1, so the third field of seven is 15-21. The record with five options
  // ends at column 35, just before F. The last case shows that all five limits must be present
  // even though the file says that four are in use.
  const Bad cases[] = {
      {defFile("      5     10     x3      0      0      0      0      1      2      0", kRec2,
               kRec3),
       " RUNOPT.DEF:1: option C (columns 15-21): expected a whole number, got \"x3\""},
      {defFile("      5     10    3.0      0      0      0      0      1      2      0", kRec2,
               kRec3),
       " RUNOPT.DEF:1: option C (columns 15-21): expected a whole number, got \"3.0\""},
      {defFile("      5     10      3      0      0", kRec2, kRec3),
       " RUNOPT.DEF:1: option F (columns 36-42): the record ends before this field"},
      {kRec1 + "\n", " RUNOPT.DEF:2: the record is missing (the number of user diameter classes)"},
      {defFile(kRec1, "  ", kRec3),
       " RUNOPT.DEF:2: number of user diameter classes (columns 1-2): the field is blank"},
      {defFile(kRec1, kRec2, "    5.0   1a.0   17.010000.0    0.0"),
       " RUNOPT.DEF:3: user class limit 2 (columns 8-14): expected a number, got \"1a.0\""},
      {defFile(kRec1, kRec2, "    5.0   11.0   17.010000.0"),
       " RUNOPT.DEF:3: user class limit 5 (columns 29-35): the record ends before this field"},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.message);
    test::Console fresh;
    fresh.dir.write("RUNOPT.DEF", b.content);
    fresh.keys("Z\n");
    int status = kReturned;
    try {
      runMenu(fresh.ctx);
    } catch (const ProgramStop& s) {
      status = s.status;
    }
    EXPECT_EQ(status, 1);
    // The complete screen is compared, so the message stands alone: no pause, no cleared screen
    // and no menu. Unlike a value out of range, an unreadable field is not replaced by a default.
    EXPECT_EQ(fresh.screen(), onScreen({b.message}));
  }
}

TEST_F(RunOptionsMenu, TopOfPageNoteIsShownOnceWhenPrinting) {
  writeDef(defFile(optionsRecord({5, 10, 3, 0, 0, 0, 1, 1, 2, 0}), kRec2, kRec3));
  con.connectPrinter();
  ASSERT_EQ(run("Z\n\n"), kReturned);  // Z, then the note's pause
  const std::string note = "If you wish to set top of page on printer, please do so now.";
  std::string first = screen();
  EXPECT_NE(first.find(note), std::string::npos);
  // The flag lives in the context and not in the file, so it lasts from one visit to the next
  // within the same run.
  EXPECT_TRUE(con.ctx.flags.PRTNOTE);
  // The text of the first visit is dropped here; otherwise the search after the second visit would
  // find the old note.
  con.screen(true);
  // A second visit has no key for a note's pause: showing it again would run out of keys.
  ASSERT_EQ(run("Z\n"), kReturned);
  EXPECT_EQ(screen().find(note), std::string::npos);
}

}  // namespace
}  // namespace varno
