// A whole economic evaluation from the economics menu of the real program, on the screen and
// the printer: a diary of site preparation, yearly taxes, a thinning and a timber sale on the
// delivered red pine stand. Every figure checked here was worked independently in double
// precision from the diary: at 5 % real over 11 years (2024-2034) the net flows are -300,
// -4 x 10, +250 in 2029 and 1500 x 1.02^10 = 1828.49 in 2034.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

std::string keys() {
  std::string k = "\nn\n";                       // banner, no cautions
  k += "c\n1\ne\n1\ng\n1\nz\n\nn\nn\n";          // one cycle, economics and printer on
  k += "REDPINE.TRE\nn\n\n";                     // the stand; the rates page
  k += "i\n1\n1\nSITE PREP\n0\n1\n2024\n300\n";  // costs: site preparation in 2024
  k += "2\n1\nTAXES\n0\n2\n2025\n2034\n4\n";     // taxes every year 2025-2034
  k += "3\n2\nTIMBER SALE\n2\n1\n2034\n1500\n";  // revenues: the sale, 2 % above inflation
  k += "4\n2\nTHINNING\n0\n1\n2029\n250\n0\n";   // a thinning; back to the menu
  k += "l\n\n\n";                                // screen and printer: note, input report
  k += std::string(7, '\n');  // profile (2), report, notes, sensitivity (2), risk
  return k;
}

TEST(EvaluationE2E, FullEvaluationOnScreenAndPrinter) {
  E2E e;
  const RunResult r = e.run(keys());
  EXPECT_EQ(r.status, 2);  // the keyboard ends at the economics menu
  ASSERT_NE(r.screen.find("RISK ANALYSIS"), std::string::npos) << r.screen;
  for (const std::string* out : {&r.screen, &r.printer}) {
    const std::string& s = *out;
    // Profile: 22 % and 24 % real bracket the root.
    EXPECT_NE(s.find("                 22.00%                        $     27.13"),
              std::string::npos);
    EXPECT_NE(s.find("                 24.00%                        $    -16.70"),
              std::string::npos);
    // NPV 987.53, EAI = 0.05 x 1.05^10 / (1.05^10 - 1) x NPV = 127.89, B/C 3.98, paid back
    // in the tenth period, IRR 23.198 % reported as the lower end of its bracket.
    EXPECT_NE(s.find("       NET PRESENT VALUE (NPV)                             $    987.53"),
              std::string::npos);
    EXPECT_NE(s.find("       EQUIVALENT ANNUAL INCOME (EAI)                      $    127.89"),
              std::string::npos);
    EXPECT_NE(s.find("       BENEFIT/COST RATIO                                         3.98"),
              std::string::npos);
    EXPECT_NE(s.find("       YEARS TO PAY BACK AT DISCOUNT                          10 YEARS"),
              std::string::npos);
    EXPECT_NE(s.find("       REAL INTERNAL RATE OF RETURN                             23.19%"),
              std::string::npos);
    // Sensitivity: 10 % of the sale's 1122.54 present value; EAI 14.54, SEV 290.75.
    EXPECT_NE(s.find("  TIMBER SALE        $     112.25       $      14.54       $     290.75"),
              std::string::npos);
    // Risk: the sale may fall 987.53 / 1122.54 = 87.97 %; the thinning's 195.88 is not enough.
    EXPECT_NE(s.find("     TIMBER SALE                 -87.97%                 $    -987.53"),
              std::string::npos);
    EXPECT_NE(s.find("     THINNING                   -100.00%                 $    -195.88"),
              std::string::npos);
    EXPECT_NE(s.find("     TAXES                       100.00%                 $      30.89"),
              std::string::npos);
  }
  EXPECT_EQ(count(r.printer, "Press <ENTER>"), 0);
  EXPECT_NE(r.screen.find("Press <ENTER> to return to the Economics Menu:"), std::string::npos);
}

}  // namespace
}  // namespace varno::test
