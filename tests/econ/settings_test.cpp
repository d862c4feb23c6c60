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
