// The diary listing and, on the printer, the stand and the analysis inputs.
#include "econ/input_report.h"

#include <gtest/gtest.h>

#include "econ/econ_fixture.h"

namespace varno {
namespace {

using test::EconFixture;

// The printer is connected and chosen so that exact equality also proves the stand heading and the
// inputs are skipped when no entry exists.
TEST(InputReport, AnEmptyDiaryGivesOneLineEvenOnThePrinter) {
  EconFixture f;
  f.c.connectPrinter();
  ECNRPT(f.c.ctx, Unit::Printer);
  EXPECT_EQ(f.c.printer(), "\r\nTHERE ARE NO COST OR REVENUE ACTIVITIES SPECIFIED YET.");
}

// One single, one annual and one periodic entry: an annual entry takes one row with its range of
// years, a periodic one a row per occurrence, with number and name on the first row only.
TEST(InputReport, ListsEveryKindOfEntryInItsColumns) {
  EconFixture f;
  f.add(true, "SITE PREPARATION", {{2020, 120.0f}});
  f.addAnnual(true, "TAXES", 2021, 2030, 2.5f, -1.5f);
  // At 1 % a year the inflated flow for 2040 differs from 450, so the 450.00 expected below shows
  // that the listing prints base-year flows and gives the rate separately.
  f.add(false, "THINNING", {{2030, 300.0f}, {2040, 450.0f}, {2050, 600.0f}}, 1.0f);
  ECNRPT(f.c.ctx, Unit::Screen);
  const std::string s = f.c.screen();
  // Entry, 4 blanks, 12 characters of the name, the years, COST F10.2, REVENUE F10.2,
  // 5 blanks and the rate F7.2 (the first record blank is the control character).
  const std::string expected =
      "\n\n\nDIARY OF COST AND REVENUE ACTIVITIES: "
      "\n"
      "\n          (ALL CASH FLOWS ARE IN BASE YEAR DOLLARS PER ACRE)"
      "\n"
      "\nENTRY      NAME        YEAR(S)       COST     REVENUE   INFLATION RATE"
      "\n_____  ____________  ___________  _________  _________  ______________"
      "\n  1    SITE PREPARA     2020         120.00      0.00        0.00"
      "\n  2    TAXES          2021-2030        2.50      0.00       -1.50"
      "\n  3    THINNING         2030           0.00    300.00        1.00"
      "\n                        2040           0.00    450.00        1.00"
      "\n                        2050           0.00    600.00        1.00"
      "\n" +
      std::string(71, '-');
  EXPECT_EQ(s, expected);
}

// The flags and rates are set by hand because the fixture starts with a real analysis and add()
// never sets DUPFLG.
TEST(InputReport, ThePrinterCopyCarriesTheStandAndTheInputsAndTheWarningStaysOnScreen) {
  EconFixture f;
  f.c.connectPrinter();
  EconState& e = f.econ();
  e.NOMFLG = true;
  e.DISCRT = 8.0f;
  e.GENINF = 3.0f;
  e.STINFL = 1.0f;
  e.DUPFLG = true;
  // Both occurrences fall in slot 2025 - 2020 + 1 = 6, so two are recorded but the later flow, 6,
  // replaces the 5.
  f.add(true, "TAXES", {{2025, 5.0f}, {2025, 6.0f}});
  ECNRPT(f.c.ctx, Unit::Printer);
  const std::string p = f.c.printer();
  // Position 0 means that nothing is printed ahead of the stand heading.
  EXPECT_EQ(
      p.find("\r\n\r\n\r\n\r\n       ANALYSIS FOR STAND: TEST1   \r\n       STAND AGE IN 2030 IS  "
             "40 YEARS\r\n"),
      0u);
  EXPECT_NE(p.find("\r\n" + std::string(27, ' ') + "ECONOMIC ANALYSIS INPUTS\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(p.find("\r\n       NOMINAL DISCOUNT RATE" + std::string(23, ' ') + " 8.00%"),
            std::string::npos);
  EXPECT_NE(p.find("\r\n       GENERAL INFLATION RATE" + std::string(22, ' ') + " 3.00%"),
            std::string::npos);
  // This rate has a wider field, so fewer blanks precede it: 7 + 29 + 13 + 8 = 57 puts its percent
  // sign under those above (7 + 21 + 23 + 6 = 57).
  EXPECT_NE(p.find("\r\n       STUMPAGE PRICE INFLATION RATE" + std::string(13, ' ') + "   1.00%"),
            std::string::npos);
  // Base 2020 and 31 years: the analysis ends in 2050.
  EXPECT_NE(p.find("\r\n       END YEAR FOR THE ANALYSIS" + std::string(20, ' ') + "2050"),
            std::string::npos);
  EXPECT_EQ(p.find("There is at least 1"), std::string::npos);
  EXPECT_NE(f.c.screen().find("There is at least 1 periodic activity which occurs more than once"),
            std::string::npos);
}

}  // namespace
}  // namespace varno
