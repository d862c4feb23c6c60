// The real program projecting a bundled stand through several cycles on the screen and the
// printer, to the end of the stand and the end of the run.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

// Banner, no cautions; options: interval 5, cycle 12, 2 cycles, no management or economics,
// printer on, volumes on, no diameter classes; Z, the top-of-page note, no run comments, no
// species list; the red pine plantation, not listed; then ENTER for every pause and N to
// every question until the end menu, where 3 ends the run.
std::string keys() {
  std::string k = "\nn\na\n5\nb\n12\nc\n2\nd\n0\ne\n0\ng\n1\nh\n1\ni\n0\nz\n\nn\nn\n";
  k += "REDPINE.TRE\nn\n";
  // Initial report: report, volume page, volume note, then the driver's pause.
  k += "\n\n\n\n";
  // Each cycle: report and volume page, then no ingrowth.
  k += "\n\nn\n";
  // Second cycle, then no ingrowth and no change of options.
  k += "\n\nn\nn\n";
  // End of stand pause, end menu 3, the summary's pause, farewell pause.
  k += "\n3\n\n\n";
  return k;
}

TEST(ProjectionE2E, TwoCyclesOfTwelveYearsReachTheEndOfTheRun) {
  E2E e;
  RunResult r = e.run(keys());
  ASSERT_EQ(r.status, 0) << r.screen.substr(r.screen.size() > 3000 ? r.screen.size() - 3000 : 0);
  // Three steps of 5, 5 and 2 years per cycle; the plantation was inventoried in 2024.
  EXPECT_EQ(count(r.screen, "Trees will be projected in   3 intervals for a total of  12 years."),
            2);
  EXPECT_NE(r.screen.find("BEGIN CYCLE  1 FOR 2024"), std::string::npos);
  EXPECT_NE(r.screen.find("BEGIN CYCLE  2 FOR 2036"), std::string::npos);
  EXPECT_NE(r.screen.find("Projection for cycle  2 finished."), std::string::npos);
  // The mortality note covers the cycle just grown: 2036 - 12 to 2036, then 2036 to 2048.
  EXPECT_NE(r.screen.find("NOTE: MORTALITY VALUES ARE FOR  2024 TO 2036"), std::string::npos);
  EXPECT_NE(r.screen.find("NOTE: MORTALITY VALUES ARE FOR  2036 TO 2048"), std::string::npos);
  EXPECT_NE(r.screen.find("All  2 cycles are complete for this stand."), std::string::npos);
  EXPECT_NE(r.screen.find("Projection Is Complete For This Stand."), std::string::npos);
  EXPECT_NE(r.screen.find("VARNO HAS ENDED NORMALLY."), std::string::npos);

  // The printer has the continuous copy: both cycle banners and reports, with the ages
  // 30, 42 and 54, and the page eject after the end of the stand.
  EXPECT_NE(r.printer.find("BEGIN CYCLE  2 FOR 2036"), std::string::npos);
  EXPECT_EQ(count(r.printer, "AFTER PROJECTION CYCLE   ."), 2);
  EXPECT_EQ(count(r.printer, "INITIAL CONDITIONS       ."), 1);
  EXPECT_NE(r.printer.find("\r\nAGE= 42,  CYCLE= 1,"), std::string::npos);
  EXPECT_NE(r.printer.find("\r\nAGE= 54,  CYCLE= 2,"), std::string::npos);
  EXPECT_NE(r.printer.find("\r\nNOTE: MORTALITY VALUES ARE FOR  2036 TO 2048"), std::string::npos);
  EXPECT_NE(r.printer.find("\r\nProjection Is Complete For This Stand.\r\n\f\b \r"),
            std::string::npos);
  EXPECT_EQ(r.printer.find("Press <ENTER>"), std::string::npos);
  // The definitions note comes with the first volume report only, on both units.
  EXPECT_EQ(count(r.screen, "Definition of Tree Classes:"), 1);
  EXPECT_EQ(count(r.printer, "Definition of Tree Classes:"), 1);
}

}  // namespace
}  // namespace varno::test
