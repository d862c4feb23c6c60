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

// A nominal analysis at 8 % with 3 % inflation whose net flows -1000, +2240 x 1.03 and
// -1244 x 1.03^2 have two real roots. Worked in double precision: the roots of
// -1000 + 2307.2 v - 1319.7596 v^2 are v = 0.953687 and 0.794512, nominal 4.856 % and
// 25.863 %, real 1.8021 % and 22.1974 %. The first has the value negative below it (the upper
// end of its bracket, 1.81), the second positive below it (the lower end, 22.19); in nominal
// terms 1.0181 x 1.03 = 4.86 % and 1.2219 x 1.03 = 25.86 %.
std::string nominalKeys() {
  std::string k = "\nn\n";
  k += "c\n1\ne\n1\ng\n1\nz\n\nn\nn\n";
  k += "REDPINE.TRE\nn\n\n";
  k += "h\n2\n8\n3\n\n";  // nominal 8 %, general inflation 3 %
  k += "i\n1\n1\nSITE PREP\n0\n1\n2024\n1000\n";
  k += "2\n1\nREPLANT\n0\n1\n2026\n1244\n";
  k += "3\n2\nEARLY SALE\n0\n1\n2025\n2240\n0\n";
  k += "l\n\n\n";
  // Profile (2), the first real rate on the screen and again while printing, the report,
  // the notes, sensitivity (2), risk.
  k += std::string(9, '\n');
  return k;
}

// The record as shown: text before col (record positions), the field from col on, the
// control character dropped.
std::string shownAt(const std::string& rec, int col, const std::string& field) {
  std::string r = rec;
  r.resize(static_cast<std::size_t>(col - 1), ' ');
  return (r + field).substr(1);
}

TEST(EvaluationE2E, NominalAnalysisWithTwoRates) {
  E2E e;
  const RunResult r = e.run(nominalKeys());
  EXPECT_EQ(r.status, 2);
  ASSERT_NE(r.screen.find("RISK ANALYSIS"), std::string::npos) << r.screen;
  const std::string lead(8, ' ');
  const std::string first = shownAt(lead + "FIRST REAL INTERNAL RATE OF RETURN", 64, "   1.81%");
  const std::string second = shownAt(lead + "SECOND REAL INTERNAL RATE OF RETURN", 64, "  22.19%");
  const std::string nom1 = shownAt(lead + "FIRST NOMINAL INTERNAL RATE OF RETURN", 64, "   4.86%");
  const std::string nom2 = shownAt(lead + "SECOND NOMINAL INTERNAL RATE OF RETURN", 64, "  25.86%");
  const std::string cont = "\nPress <ENTER> to continue:";
  // The screen pauses after its first real rate, and once more while the printer copy passes
  // its own first real rate, before the closing rule.
  EXPECT_NE(r.screen.find(first + cont + "\n\n" + second + "\n\n" + nom1 + "\n\n" + nom2 + cont +
                          "\n" + std::string(77, '-') + cont),
            std::string::npos)
      << r.screen;
  EXPECT_NE(r.printer.find(first + "\r\n\r\n" + second + "\r\n\r\n" + nom1 + "\r\n\r\n" + nom2 +
                           "\r\n" + std::string(77, '-')),
            std::string::npos);
  // NPV = -1000 + 2136.30 - 1131.48 = 4.82 at 8 %; the real rate is 1.08 / 1.03 - 1 =
  // 4.8544 %, P = 1.048544^10 = 1.60644: EAI = 0.048544 x P / (P - 1) x NPV = 0.62,
  // SEV = P / (P - 1) x NPV = 12.76; B/C = 2136.30 / 2131.48 = 1.00; paid back in the sale year.
  const std::string seven(7, ' ');
  for (const std::string* out : {&r.screen, &r.printer}) {
    const std::string& s = *out;
    EXPECT_NE(s.find(shownAt(seven + " NET PRESENT VALUE (NPV)", 60, " $      4.82")),
              std::string::npos);
    EXPECT_NE(s.find(shownAt(seven + " EQUIVALENT ANNUAL INCOME (EAI)", 60, " $      0.62")),
              std::string::npos);
    EXPECT_NE(s.find(shownAt(seven + " SOIL EXPECTATION VALUE (SEV)", 60, " $     12.76")),
              std::string::npos);
    EXPECT_NE(s.find(shownAt(seven + " BENEFIT/COST RATIO", 64, "    1.00")), std::string::npos);
    EXPECT_NE(s.find(shownAt(seven + " YEARS TO PAY BACK AT DISCOUNT", 63, "  1 YEARS")),
              std::string::npos);
    EXPECT_NE(s.find("When multiple internal rates of return are calculated"), std::string::npos);
    // 10 % of the sale's 2136.30: 213.63, EAI 0.128590 x 213.63 = 27.47, SEV 2.64896 x 213.63
    // = 565.90.
    EXPECT_NE(s.find("  EARLY SALE         $     213.63       $      27.47       $     565.90"),
              std::string::npos);
    // Risk at NPV 4.82: the costs may rise 0.48 % and 0.43 %, the sale may fall 0.23 %.
    EXPECT_NE(s.find("     SITE PREP                     0.48%                 $       4.82"),
              std::string::npos);
    EXPECT_NE(s.find("     REPLANT                       0.43%                 $       4.82"),
              std::string::npos);
    EXPECT_NE(s.find("     EARLY SALE                   -0.23%                 $      -4.82"),
              std::string::npos);
  }
  EXPECT_EQ(count(r.printer, "Press <ENTER>"), 0);
}

}  // namespace
}  // namespace varno::test
