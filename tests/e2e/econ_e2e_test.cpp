// The real program with economic evaluation on: the economics menu after the tree list is
// read, a diary entry, the settings kept in ECON.DEF, and the evaluation's cash flow table
// from the economics question after a growth cycle.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

TEST(EconE2E, TheMenuFromTheYearPromptsKeepsTheDiaryAndTheSettings) {
  E2E e;
  // Interval 5, one cycle of 10 years, economics on, printer off, volumes on.
  e.dir.write("RUNOPT.DEF",
              "      5     10      1      0      1      0      0      1      1      0\n"
              " 5\n    3.0    5.0   11.0   17.010000.0\n");
  std::string k = "\nn\nz\nn\nREDPINE.TRE\nn\n";
  // First call: the pause, then A = 175.50, a cost of 25 in 2024, the table on, Z.
  k += "\na\n175.5\ni\n1\n1\nMARKING\n0\n1\n2024\n25\n0\nf\n1\nz\n";
  // The reports and no economics in 2024; after the cycle, economics in 2034.
  k += std::string(20, '\n') + "n\n" + std::string(20, '\n') + "y\n";
  // The banner pause, K, the listing pause and the three pages of the table.
  k += "\nk\n\n\n\n\n";
  RunResult r = e.run(k);
  EXPECT_EQ(e.dir.read("ECON.DEF"), "175.50 12.00  3.00  1.00     1  5.00  0.00     0\n");
  const std::string& s = r.screen;
  EXPECT_NE(s.find("User Has Not Yet Supplied Stumpage Rates."), std::string::npos);
  EXPECT_NE(s.find("::                    E C O N O M I C S    F O R    2034"), std::string::npos);
  EXPECT_NE(s.find("  A   $175.50  Stumpage rate per 1000 board feet"), std::string::npos);
  EXPECT_NE(s.find("  1    MARKING          2024          25.00      0.00        0.00"),
            std::string::npos);
  // ENDYR 2034, base year 2024: eleven years on pages of five, five and one.
  EXPECT_EQ(count(s, "ANNUAL CASH FLOW PATTERN"), 3);
  EXPECT_NE(s.find("         ITEM           2034\n"), std::string::npos);
  EXPECT_NE(s.find("    MARKING            25.00       0.00"), std::string::npos);
}

}  // namespace
}  // namespace varno::test
