// The economics menu: ECON.DEF read and written in its fixed layout, the first call, the
// options with their checks, and the analysis length rule.
#include "econ/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "econ/econ_fixture.h"
#include "platform/stop.h"

namespace varno {
namespace {

using test::EconFixture;

const std::string kDelivered = "150.00 12.00  3.00  1.00     0  5.00  0.00     0\n";

TEST(EconDef, TheRecordReadsAndWritesInItsFixedLayout) {
  EconState e;
  std::string error;
  // Six columns a field; a field without a point has two implied decimals, blanks read 0.
  ASSERT_TRUE(readEconDefRecord("150.00  1200  3.00  1.50     1  8.00  3.00      ", e, error));
  EXPECT_FLOAT_EQ(e.SAWRATE[0], 150.0f);
  EXPECT_FLOAT_EQ(e.POLRATE[0], 12.0f);
  EXPECT_FLOAT_EQ(e.RESRATE[0], 3.0f);
  EXPECT_FLOAT_EQ(e.STINFL, 1.5f);
  EXPECT_EQ(e.CFTOPT, 1);
  EXPECT_FLOAT_EQ(e.DISCRT, 8.0f);
  EXPECT_FLOAT_EQ(e.GENINF, 3.0f);
  EXPECT_EQ(e.DISCOPT, 0);
  EXPECT_EQ(econDefRecord(e), "150.00 12.00  3.00  1.50     1  8.00  3.00     0");

  EXPECT_FALSE(readEconDefRecord("150.00 12.00  3.x0", e, error));
  EXPECT_EQ(error, "columns 13-18 (default residue rate): expected a number, got \"  3.x0\"");
}

// A field that fits its six columns but not the range the menu accepts (and the writer's
// field can hold) is refused at reading; the message names the columns, the field, its
// bytes (escaped) and the range.
TEST(EconDef, AFieldOutsideTheMenusRangeIsRefusedAtReading) {
  struct Case {
    const char* rec;
    const char* error;
  };
  const Case cases[] = {
      {"1000.0 12.00  3.00  1.00     0  5.00  0.00     0",
       "columns 1-6 (default sawtimber rate): expected 0 to 999.99, got \"1000.0\""},
      {"150.00 -1.00  3.00  1.00     0  5.00  0.00     0",
       "columns 7-12 (default poletimber rate): expected 0 to 999.99, got \" -1.00\""},
      {"150.00 12.00  3.00100.01     0  5.00  0.00     0",
       "columns 19-24 (stumpage price inflation rate): expected 0 to 100, got \"100.01\""},
      {"150.00 12.00  3.00  1.00     2  5.00  0.00     0",
       "columns 25-30 (cash flow table option): expected 0 or 1, got \"     2\""},
      {"150.00 12.00  3.00  1.00     0  0.00  0.00     0",
       "columns 31-36 (discount rate): expected .01 to 100, got \"  0.00\""},
      {"150.00 12.00  3.00  1.00     0  5.00-100.0     0",
       "columns 37-42 (general inflation rate): expected 0 to 5.00, got \"-100.0\""},
      {"150.00 12.00  3.00  1.00     0  5.00  5.01     0",
       "columns 37-42 (general inflation rate): expected 0 to 5.00, got \"  5.01\""},
      {"150.00 12.00  3.00  1.00     0  5.00  0.00    -1",
       "columns 43-48 (discounting option): expected 0 or 1, got \"    -1\""},
      {"150.00 12.00  3.00 1\x1b.00",
       "columns 19-24 (stumpage price inflation rate): expected a number, got \" 1\\x1b.00\""},
  };
  for (const Case& k : cases) {
    EconState e;
    std::string error;
    EXPECT_FALSE(readEconDefRecord(k.rec, e, error)) << k.rec;
    EXPECT_EQ(error, k.error);
  }
}

// Reading 1000.0 stops the first call before anything happens: one message (within 80
// columns) and status 1, the settings in memory and the file as they were.
TEST(EconDef, AnOutOfRangeFileStopsTheCallAndIsNotRewritten) {
  EconFixture f("\nZ\n");
  const std::string bad = "1000.0 12.00  3.00  1.00     0  5.00  0.00     0\n";
  f.c.dir.write("ECON.DEF", bad);
  f.c.ctx.flags.ECINIT = true;
  f.econ().SAWRATE[0] = 140.0f;
  try {
    ECONOM(f.c.ctx);
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 1);
  }
  EXPECT_EQ(f.c.screen(),
            "\nECON.DEF:1: columns 1-6 (default sawtimber rate): expected 0 to 999.99, got\n"
            "  \"1000.0\"");
  EXPECT_EQ(f.c.dir.read("ECON.DEF"), bad);
  EXPECT_FLOAT_EQ(f.econ().SAWRATE[0], 140.0f);
  EXPECT_TRUE(f.c.ctx.flags.ECINIT);
}

// Every value the menu accepts, at the ends of its range, is written in its field and read
// back; a value outside the ranges (which the menu never sets) is not written at all.
TEST(EconDef, EveryValueTheMenuAcceptsIsWrittenWithoutAsterisksAndReadsBack) {
  struct Case {
    float saw, pole, res, stinfl;
    int cftopt;
    float discrt, geninf;
    int discopt;
    const char* rec;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, 0.0f, 0, 0.01f, 0.0f, 0,
       "  0.00  0.00  0.00  0.00     0  0.01  0.00     0"},
      {999.99f, 999.99f, 999.99f, 100.0f, 1, 100.0f, 100.0f, 1,
       "999.99999.99999.99100.00     1100.00100.00     1"},
      // The inflation rate may equal the discount rate; 99.999 rounds to 100.00.
      {0.5f, 12.345f, 3.0f, 99.999f, 0, 8.0f, 8.0f, 0,
       "  0.50 12.35  3.00100.00     0  8.00  8.00     0"},
  };
  for (const Case& k : cases) {
    EconState e;
    e.SAWRATE[0] = k.saw;
    e.POLRATE[0] = k.pole;
    e.RESRATE[0] = k.res;
    e.STINFL = k.stinfl;
    e.CFTOPT = k.cftopt;
    e.DISCRT = k.discrt;
    e.GENINF = k.geninf;
    e.DISCOPT = k.discopt;
    std::string rec, error;
    EXPECT_TRUE(checkedEconDefRecord(e, rec, error)) << error;
    EXPECT_EQ(rec, k.rec);
  }
  EconState e;
  e.SAWRATE[0] = 1000.0f;
  std::string rec, error;
  EXPECT_FALSE(checkedEconDefRecord(e, rec, error));
  EXPECT_EQ(error, "columns 1-6 (default sawtimber rate): expected a number, got \"******\"");
}

// A settings file the user may read but not write: the end of the call says so, with the
// system's reason, instead of claiming the file cannot be found.
TEST(EconDef, AFileThatCannotBeRewrittenEndsTheProgramWithTheSystemsReason) {
  EconFixture f("\nZ\n");
  ASSERT_EQ(::chmod(f.c.dir.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(f.c.dir.file("ECON.DEF").c_str(), 0444), 0);
  const std::string told =
      " Cannot write \"ECON.DEF\" (status 13: Permission denied).  Program ends.";
  int result = test::asPlainUser([&] {
    try {
      ECONOM(f.c.ctx);
    } catch (const ProgramStop& stop) {
      const std::string s = f.c.screen();
      return stop.status == 1 && s.size() >= told.size() - 1 &&
                     s.compare(s.size() - (told.size() - 1), told.size() - 1, told, 1) == 0
                 ? 0
                 : 1;
    }
    return 2;
  });
  if (result == -1) GTEST_SKIP() << "no user other than root to run as";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(f.c.dir.read("ECON.DEF"), kDelivered);
}

TEST(EconDef, AFirstCallThatOnlyLeavesRewritesTheDeliveredFileUnchanged) {
  EconFixture f("\nZ\n");
  f.c.ctx.flags.ECINIT = true;
  ECONOM(f.c.ctx);
  EXPECT_EQ(f.c.dir.read("ECON.DEF"), kDelivered);
  EXPECT_FALSE(f.c.ctx.flags.ECINIT);
  const std::string s = f.c.screen();
  EXPECT_NE(s.find("User Has Not Yet Supplied Stumpage Rates."), std::string::npos);
  EXPECT_NE(s.find("\nPress <ENTER> for Economics Menu:"), std::string::npos);
  EXPECT_NE(s.find("  A   $150.00  Stumpage rate per 1000 board feet of sawtimber"),
            std::string::npos);
  EXPECT_NE(s.find("  G      2020  Base year for economic analysis (less than or equal to 2020)."),
            std::string::npos);
}

TEST(EconDef, TypedSettingsAreWrittenBackAndTheRatesShownAgain) {
  // A: empty and 1000 refused, then 175.5; E: empty keeps 1.00; F: 2 refused, then 1;
  // H: nominal 8 with inflation 3; J: 1.
  EconFixture f("\nA\n\n1000\n175.5\nE\n\nF\n2\n\n1\nH\n2\n8\n3\n\nJ\n1\nZ\n");
  f.c.ctx.flags.ECINIT = true;
  ECONOM(f.c.ctx);
  EXPECT_EQ(f.c.dir.read("ECON.DEF"), "175.50 12.00  3.00  1.00     1  8.00  3.00     1\n");
  const std::string s = f.c.screen();
  EXPECT_NE(s.find("\n\nVARNO ACCEPTS A STUMPAGE RATE FROM 0 TO 999.99"), std::string::npos);
  EXPECT_NE(s.find("VARNO ACCEPTS A 0 OR A 1"), std::string::npos);
  EXPECT_NE(s.find("Changing sawtimber price will not affect previous harvest values"),
            std::string::npos);
  // The rates are shown at the first call and again after A.
  std::size_t first = s.find("DEFAULT STUMPAGE RATES:");
  EXPECT_NE(s.find("DEFAULT STUMPAGE RATES:", first + 1), std::string::npos);
  EXPECT_NE(s.find("     $     175.50  $      12.00  $       3.00"), std::string::npos);
  EXPECT_NE(s.find("  H      8.00  Nominal discount rate (in percent)."), std::string::npos);
}

TEST(EconDef, AMissingFileEndsTheProgramWithItsMessage) {
  EconFixture f;
  std::remove(f.c.dir.file("ECON.DEF").c_str());
  try {
    ECONOM(f.c.ctx);
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 1);
  }
  EXPECT_NE(f.c.screen().find("Cannot find \"ECON.DEF\".  Program ends."), std::string::npos);
}

TEST(AnalysisLength, FollowsTheDiscountingOptionAndRefusesASingleYear) {
  // ENDYR 2050; base 2020: option 0 runs 2020..2050 = 31 years, option 1 to 2030 = 11.
  EconFixture f("0\n");
  RunContext& x = f.c.ctx;
  EconState& e = f.econ();
  EXPECT_EQ(endYear(x), 2050);
  optionDiscounting(x);
  EXPECT_EQ(e.NYRS, 31);
  f.c.keys("1\n");
  optionDiscounting(x);
  EXPECT_EQ(e.NYRS, 11);
  EXPECT_EQ(e.DISCOPT, 1);

  // Base year 2030 with option 1 would be one year: the length message, option 0 and
  // 2030..2050 = 21 years.
  f.c.keys("2030\n\n");
  e.DISCOPT = 1;
  optionBaseYear(x);
  EXPECT_EQ(e.BASEYR, 2030);
  EXPECT_EQ(e.DISCOPT, 0);
  EXPECT_EQ(e.NYRS, 21);
  EXPECT_NE(f.c.screen().find("\nTHE LENGTH OF ANALYSIS MUST BE GREATER THAN 1 YEAR\n"
                              "Press <ENTER> to return to the Economics Menu:"),
            std::string::npos);
}

TEST(AnalysisLength, ABaseYearOrOptionGivingMoreThan120YearsIsRefused) {
  // Base 1900 to ENDYR 2050 would be 151 years.
  EconFixture f("1700\n1900\n\n");
  RunContext& x = f.c.ctx;
  EconState& e = f.econ();
  optionBaseYear(x);
  EXPECT_EQ(e.BASEYR, 2020);
  std::string s = f.c.screen(true);
  EXPECT_NE(s.find("VARNO ACCEPTS A BASE YEAR FROM 1800 TO 2030"), std::string::npos);
  // The refusal fits one line of the 80-column screen.
  EXPECT_NE(s.find("\nTHE ANALYSIS WOULD RUN 151 YEARS FROM 1900;  VARNO ANALYSES AT MOST 120.\n"),
            std::string::npos);

  // Base 1920 with option 1 runs to 2030 (111 years); option 0 would run 131: refused.
  e.DISCOPT = 1;
  f.c.keys("1920\n0\n\n");
  optionBaseYear(x);
  EXPECT_EQ(e.BASEYR, 1920);
  EXPECT_EQ(e.NYRS, 111);
  optionDiscounting(x);
  EXPECT_EQ(e.DISCOPT, 1);
  EXPECT_EQ(e.NYRS, 111);
  EXPECT_NE(f.c.screen().find("THE DISCOUNTING OPTION STAYS 1."), std::string::npos);
}

TEST(EconMenu, SpeciesRatesAreAddedFromTheDefaultsAndAnEleventhIsRefused) {
  EconFixture f("131\nA\n200\nZ\n");
  RunContext& x = f.c.ctx;
  EconState& e = f.econ();
  e.SAWRATE[0] = 150.0f;
  e.POLRATE[0] = 12.0f;
  x.species.NSPEC = 2;
  x.species.ISPCOD(1) = 131;
  x.species.SPNAME(1) = "RED PINE    ";
  x.species.ISPCOD(2) = 316;
  x.species.SPNAME(2) = "RED MAPLE   ";
  optionSpeciesRates(x);
  ASSERT_EQ(e.NPRICE, 1);
  EXPECT_EQ(e.PRCODE(1), 131);
  EXPECT_FLOAT_EQ(e.SAWRATE[1], 200.0f);
  EXPECT_FLOAT_EQ(e.POLRATE[1], 12.0f);
  EXPECT_NE(f.c.screen(true).find("\n   A   $200.00 Per 1000 board feet of sawtimber."),
            std::string::npos);

  // An unknown code asks again; with ten species set, an eleventh is refused by name.
  e.NPRICE = 10;
  for (int k = 2; k <= 10; ++k) e.PRCODE(k) = 900 + k;
  f.c.keys("999\n316\n\n");
  optionSpeciesRates(x);
  EXPECT_EQ(e.NPRICE, 10);
  const std::string s = f.c.screen();
  EXPECT_NE(s.find("VARNO DOES NOT RECOGNIZE THIS SPECIES CODE.  TRY AGAIN."), std::string::npos);
  EXPECT_NE(s.find("\nYOU CANNOT SET MORE THAN 10 PRICES.  \nRED MAPLE    WILL RETAIN THE "
                   "DEFAULT PRICES."),
            std::string::npos);
}

}  // namespace
}  // namespace varno
