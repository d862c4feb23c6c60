// The diary editor and the diary operations, worked by hand from the inflation factor
// F = (1 + GENINF/100) x (1 + ACTINF/100) and CFINFL(t) = CFBASE(t) x F^(t - 1).
#include "econ/diary.h"

#include <gtest/gtest.h>

#include "econ/econ_fixture.h"
#include "econ/settings.h"
#include "platform/stop.h"
#include "test_support.h"

namespace varno {
namespace {

using test::count;
using test::EconFixture;

TEST(Diary, SingleAnnualAndPeriodicEntriesHoldTheirInflatedFlows) {
  // Entry 1: a cost of 100 in 2022 (slot 3) with general inflation 4: 100 x 1.04^2 = 108.16;
  // a first answer of -5 is refused.
  EconFixture f("1\n1\nPLANTING\n0\n1\n2022\n-5\n100\n0\n");
  f.econ().GENINF = 4.0f;
  DIARYED(f.c.ctx);
  EconState& e = f.econ();
  ASSERT_EQ(e.NACT, 1);
  EXPECT_EQ(e.NOCC(1), 1);
  EXPECT_EQ(e.OCCIDX(1, 1), 3);
  EXPECT_FLOAT_EQ(e.CFBASE(1, 3), 100.0f);
  EXPECT_NEAR(e.CFINFL(1, 3), 108.16f, 1e-4f);
  EXPECT_NE(f.c.screen().find("\n\nVARNO ACCEPTS VALUES >= 0 AND <= 99999.99 "), std::string::npos);

  // Annual revenue 2020-2022 of 100 at 5 % above no general inflation: 100, 105, 110.25. A
  // last year equal to the first is refused, and so is a negative flow.
  e.GENINF = 0.0f;
  f.c.keys("2\n2\nFEES\n5\n2\n2020\n2020\n2022\n-1\n100\n0\n");
  DIARYED(f.c.ctx);
  ASSERT_EQ(e.NACT, 2);
  EXPECT_EQ(e.NOCC(2), 0);
  EXPECT_EQ(e.FRSTIX(2), 1);
  EXPECT_EQ(e.LASTIX(2), 3);
  EXPECT_FLOAT_EQ(e.CFINFL(2, 1), 100.0f);
  EXPECT_NEAR(e.CFINFL(2, 2), 105.0f, 1e-4f);
  EXPECT_NEAR(e.CFINFL(2, 3), 110.25f, 1e-4f);
  EXPECT_FLOAT_EQ(e.CFINFL(2, 4), 0.0f);
  const std::string s = f.c.screen();
  EXPECT_NE(s.find("VARNO ACCEPTS A YEAR BETWEEN 2020 AND 2050"), std::string::npos);
  EXPECT_NE(s.find("\n\nVARNO ACCEPTS A VALUE GREATER THAN ZERO "), std::string::npos);

  // Periodic revenue typed 2040, 2030, 2035 is kept as 2030, 2035, 2040; each flow stays in
  // its own slot (21, 11, 16).
  f.c.keys("3\n2\nTHINNING\n0\n3\n3\n2040\n40\n2030\n30\n2035\n35\n0\n");
  DIARYED(f.c.ctx);
  ASSERT_EQ(e.NOCC(3), 3);
  EXPECT_EQ(e.OCCYR(3, 1), 2030);
  EXPECT_EQ(e.OCCYR(3, 2), 2035);
  EXPECT_EQ(e.OCCYR(3, 3), 2040);
  EXPECT_EQ(e.OCCIDX(3, 1), 11);
  EXPECT_EQ(e.OCCIDX(3, 3), 21);
  EXPECT_FLOAT_EQ(e.CFBASE(3, 11), 30.0f);
  EXPECT_FLOAT_EQ(e.CFBASE(3, 21), 40.0f);
  EXPECT_FALSE(e.DUPFLG);
}

TEST(Diary, ACostAddedAfterTwoRevenuesMovesThemUpWithAllTheirFields) {
  EconFixture f("3\n1\nROADS\n0\n1\n2021\n50\n0\n");
  f.add(false, "STUMPAGE", {{2025, 80.0f}}, 2.0f);
  f.addAnnual(false, "LEASE", 2022, 2024, 7.0f);
  DIARYED(f.c.ctx);
  EconState& e = f.econ();
  ASSERT_EQ(e.NACT, 3);
  EXPECT_EQ(e.NCOST, 1);
  EXPECT_EQ(e.NREV, 2);
  EXPECT_EQ(e.ACTNAM(1), "ROADS          ");
  EXPECT_FLOAT_EQ(e.CFBASE(1, 2), 50.0f);
  // Nothing of the first revenue was left behind in entry 1.
  EXPECT_FLOAT_EQ(e.CFBASE(1, 6), 0.0f);
  EXPECT_EQ(e.ACTNAM(2), "STUMPAGE       ");
  EXPECT_FLOAT_EQ(e.ACTINF(2), 2.0f);
  EXPECT_EQ(e.OCCYR(2, 1), 2025);
  // 80 x 1.02^5 = 88.3265
  EXPECT_NEAR(e.CFINFL(2, 6), 88.3265f, 1e-3f);
  EXPECT_EQ(e.ACTNAM(3), "LEASE          ");
  EXPECT_EQ(e.YEAR1(3), 2022);
  EXPECT_FLOAT_EQ(e.CFBASE(3, 5), 7.0f);
  EXPECT_FLOAT_EQ(e.CFBASE(2, 3), 0.0f);
}

TEST(Diary, ADuplicateYearKeepsTheUserInTheDiaryUntilTheEntryIsEdited) {
  // Two occurrences in 2025; leaving is refused, and so is leaving through "add" with 0 at
  // the type question; editing entry 1 with distinct years lets the user out.
  EconFixture f(
      "1\n1\nTAXES\n0\n3\n2\n2025\n10\n2025\n20\n"
      "0\n\n"
      "2\n0\n\n"
      "1\nTAXES\n0\n3\n2\n2025\n10\n2026\n20\n"
      "0\n");
  DIARYED(f.c.ctx);
  const std::string s = f.c.screen();
  EXPECT_EQ(count(s, "You MUST edit the periodic activity with more than one"), 2);
  EXPECT_NE(s.find("There is at least 1 periodic activity which occurs more than once in"),
            std::string::npos);
  EconState& e = f.econ();
  EXPECT_FALSE(e.DUPFLG);
  EXPECT_EQ(e.NACT, 1);
  EXPECT_EQ(e.OCCYR(1, 2), 2026);
  EXPECT_FLOAT_EQ(e.CFBASE(1, 6), 10.0f);
  EXPECT_FLOAT_EQ(e.CFBASE(1, 7), 20.0f);
}

TEST(Diary, WithASingleYearOpenOnlyASingleOccurrenceIsAccepted) {
  // Base year and ENDYR both 2030: annual (2) and periodic (3) could never be answered.
  EconFixture f("1\n1\nMARKING\n0\n2\n3\n1\n2030\n25\n0\n");
  EconState& e = f.econ();
  e.BASEYR = 2030;
  e.ENDYR = 2030;
  e.NYRS = 1;
  DIARYED(f.c.ctx);
  EXPECT_EQ(e.NOCC(1), 1);
  EXPECT_FLOAT_EQ(e.CFBASE(1, 1), 25.0f);
  const std::string s = f.c.screen();
  EXPECT_EQ(count(s, "THE ANALYSIS HAS ONLY ONE YEAR:  VARNO ACCEPTS ONLY A SINGLE OCCURRENCE."),
            2);
}

TEST(Diary, AThirtyFirstEntryIsRefused) {
  // 31, then ENTER at the pause that keeps the refusal on the screen, then 0.
  EconFixture f("31\n\n0\n");
  for (int k = 1; k <= MAXACT; ++k) f.add(true, "COST", {{2021, 1.0f}});
  DIARYED(f.c.ctx);
  EXPECT_EQ(f.econ().NACT, 30);
  EXPECT_NE(f.c.screen().find("THE DIARY IS FULL:  VARNO KEEPS AT MOST 30 ACTIVITIES.\n"
                              "To change the activities, edit an entry already in the diary.\n"
                              "Press <ENTER> to continue:"),
            std::string::npos);
}

TEST(Diary, ReindexMovesEverySlotWithTheBaseYearBothWays) {
  EconFixture f;
  EconState& e = f.econ();
  e.GENINF = 4.0f;
  f.add(true, "PLANTING", {{2023, 100.0f}});
  f.addAnnual(false, "LEASE", 2021, 2023, 10.0f);

  // One year later: 2023 is slot 3, 100 x 1.04^2 = 108.16; the lease is in slots 1..3 as
  // 10, 10.4, 10.816, and slot 4 is empty.
  e.BASEYR = 2021;
  ASSERT_TRUE(reindexProblem(e, 2021).empty());
  REINDEX(e, 2020);
  EXPECT_EQ(e.OCCIDX(1, 1), 3);
  EXPECT_NEAR(e.CFINFL(1, 3), 108.16f, 1e-4f);
  EXPECT_FLOAT_EQ(e.CFBASE(1, 4), 0.0f);
  EXPECT_FLOAT_EQ(e.CFINFL(1, 4), 0.0f);
  EXPECT_EQ(e.FRSTIX(2), 1);
  EXPECT_EQ(e.LASTIX(2), 3);
  EXPECT_FLOAT_EQ(e.CFINFL(2, 1), 10.0f);
  EXPECT_NEAR(e.CFINFL(2, 3), 10.816f, 1e-4f);
  EXPECT_FLOAT_EQ(e.CFBASE(2, 4), 0.0f);

  // Three years earlier (2018): 2023 is slot 6, 100 x 1.04^5 = 121.66529; the lease is in
  // slots 4..6, 10 x 1.04^3 = 11.2486 in slot 4.
  e.BASEYR = 2018;
  REINDEX(e, 2021);
  EXPECT_EQ(e.OCCIDX(1, 1), 6);
  EXPECT_NEAR(e.CFINFL(1, 6), 121.66529f, 1e-3f);
  EXPECT_FLOAT_EQ(e.CFBASE(1, 3), 0.0f);
  EXPECT_EQ(e.FRSTIX(2), 4);
  EXPECT_EQ(e.LASTIX(2), 6);
  EXPECT_NEAR(e.CFINFL(2, 4), 11.2486f, 1e-3f);
  EXPECT_FLOAT_EQ(e.CFBASE(2, 1), 0.0f);

  // A base year after the lease's first year would leave 2021 without a slot.
  EXPECT_NE(reindexProblem(e, 2022).find("OCCURS IN 2021, BEFORE THE NEW BASE YEAR."),
            std::string::npos);
}

TEST(Diary, ABaseYearThatWouldLoseAnOccurrenceIsRefusedAndTheOldOneKept) {
  EconFixture f("2025\n\n");
  f.add(true, "PLANTING", {{2022, 100.0f}});
  optionBaseYear(f.c.ctx);
  EXPECT_EQ(f.econ().BASEYR, 2020);
  EXPECT_EQ(f.econ().OCCIDX(1, 1), 3);
  const std::string s = f.c.screen();
  EXPECT_NE(s.find("ACTIVITY  1 (PLANTING    ) OCCURS IN 2022, BEFORE THE NEW BASE YEAR."),
            std::string::npos);
  EXPECT_NE(s.find("THE BASE YEAR STAYS 2020."), std::string::npos);
}

TEST(Diary, ReinflAfterASwitchToNominalInflatesEveryEntry) {
  // Nominal 8 %, general inflation 3 %: real rate 1.08 / 1.03 - 1 = 4.85 %. The cost of 100
  // in slot 3 at 2 % above inflation: F = 1.03 x 1.02 = 1.0506, 100 x 1.0506^2 = 110.376;
  // the annual 10 in slots 2..3 at 0 %: 10.3 and 10.609.
  EconFixture f("2\n8\n3\n\n");
  f.add(true, "PLANTING", {{2022, 100.0f}}, 2.0f);
  f.addAnnual(false, "LEASE", 2021, 2022, 10.0f);
  EXPECT_NEAR(f.econ().CFINFL(1, 3), 104.04f, 1e-3f);
  optionDiscountRate(f.c.ctx);
  EconState& e = f.econ();
  EXPECT_TRUE(e.NOMFLG);
  EXPECT_FLOAT_EQ(e.GENINF, 3.0f);
  EXPECT_NE(f.c.screen().find("\n\n Assumed real rate:  4.85"), std::string::npos);
  EXPECT_NEAR(e.CFINFL(1, 3), 110.376f, 1e-3f);
  EXPECT_NEAR(e.CFINFL(2, 2), 10.3f, 1e-4f);
  EXPECT_NEAR(e.CFINFL(2, 3), 10.609f, 1e-4f);
}

}  // namespace
}  // namespace varno
