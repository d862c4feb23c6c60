// The real program on the delivered data and a small tree list of its own: the stand report
// "INITIAL CONDITIONS" on the screen and the printer for each diameter class option.
// Every row below was worked by hand from the tree list (basal area 0.005454 D^2 x trees,
// mean DBH weighted by trees) and, for the volume page, from the delivered coefficients
// of LSVARNO.DAT (sections 13, 15 and 31 to 41) with V = SI^b2 (1 - e^(-b3 D))^b4 b1 T.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

// Stand E2E-1, 2020, age 40, site index for RED PINE (group 2). Site indices: 55 for RED
// PINE, 65 for RED MAPLE (group 11), 60 for every other group, so none is converted.
// Trees (NATL code, DBH, trees per acre, status, class) and basal area:
//   1 RED PINE 125    2.0"  100  live 20   2.1816
//   2 RED PINE 125    6.0"   50  live 20   9.8172
//   3 RED PINE 125   12.0"   20  live 20  15.70752
//   4 WHITE PINE 129  4.0"   80  live 20   6.98112
//   5 RED MAPLE 316   9.0"   25  live 30  11.04435
//   6 RED MAPLE 316  14.0"   10  dead      (counted nowhere)
const char* const kTreeList = kStandE2E1;

// Keys: banner, no cautions, the options given, Z; with the printer the top-of-page note and
// no run comments; no species list; the tree list, not shown; then ENTER for every pause.
std::string keys(const std::string& options, bool printing) {
  return "\nn\nc\n0\n" + options + "z\n" + (printing ? "\nn\n" : "") + "n\nSTAND.TRE\nn\n" +
         std::string(12, '\n');
}

RunResult runStand(const std::string& options, bool printing) {
  E2E e;
  e.dir.write("STAND.TRE", kTreeList);
  RunResult r = e.run(keys(options, printing));
  EXPECT_EQ(r.status, 2);  // the script ends at the end menu
  return r;
}

// Records as the screen shows them (each after a new line, control character dropped) and
// as the printer gets them (after CR LF).
std::string screenLines(const std::vector<std::string>& recs) {
  std::string s;
  for (const auto& r : recs) s += (r[0] == '0' ? "\n\n" : "\n") + r.substr(1);
  return s + "\n";
}
std::string printerLines(const std::vector<std::string>& recs) {
  std::string s;
  for (const auto& r : recs) s += (r[0] == '0' ? "\r\n\r\n" : "\r\n") + r.substr(1);
  return s + "\r\n";
}

const std::string kZeros = "        0" "   0.0" "       0" "   0.0";  // no cut, no mortality
const std::string kHeader = " REPORT FOR STAND \"E2E-1   \".   YEAR= 2020.  INITIAL CONDITIONS"
                            "       .";
const std::string kSite = " AGE= 40,  CYCLE= 0,  SITE INDEX FOR RED PINE     =  55.0";

TEST(StandE2E, NoClassesWithVolumesOnTheScreenAndThePrinter) {
  RunResult r = runStand("g\n1\nh\n1\ni\n0\n", true);
  // Groups: RED PINE 170 trees, 27.70632 sq ft, (200 + 300 + 240) / 170 = 4.35 inches;
  // WHITE PINE 80, 6.98112, 4.0; RED MAPLE 25, 11.04435, 9.0. Stand 275 trees, 45.73179,
  // 1285 / 275 = 4.67. No increment yet in the initial report.
  std::vector<std::string> page = {
      " RED PINE    " "       170" "    27.7" "   4.4" "  0.00" + kZeros + "    55.0",
      " WHITE PINE  " "        80" "     7.0" "   4.0" "  0.00" + kZeros + "    60.0",
      " RED MAPLE   " "        25" "    11.0" "   9.0" "  0.00" + kZeros + "    65.0",
      " " + std::string(79, '-'),
      " STAND TOTALS " "      275" "    45.7" "   4.7" "  0.00" + kZeros};
  EXPECT_NE(r.screen.find(screenLines({kHeader, kSite})), std::string::npos);
  EXPECT_NE(r.screen.find(screenLines(page)), std::string::npos);
  EXPECT_NE(r.printer.find(printerLines(page)), std::string::npos);
  EXPECT_NE(r.printer.find("::             S T A N D    C O N D I T I O N S    F O R    2020"
                           "            ::"),
            std::string::npos);

  // Volume page. RED PINE 12" x 20: sawlog bdft 3840.057 x 55^0.25 x (1 - e^-0.24)^3.1 x 20
  // = 1740.9; sawlog cuft (SCV) 296.84 below the merchantable 338.97, so pulp 42.13 plus the
  // 6" pole trees' 167.85 = 209.99 (2.66 cords), merchantable 506.82.
  // WHITE PINE 4" x 80, residue only: 3.912 x 4^2.43239 = 113.98 lb a tree, 80 trees
  // 4.559 t, / 25 lb a cuft = 364.7 cuft. RED MAPLE 9" class 30 poles: 288.433 x 65^0.25 x
  // (1 - e^-0.18)^2.55 x 25 x 0.75 = 154.54 (1.96 cords).
  // Stand: 296.84 sawlog, 364.53 pulp (4.61 cords), 661.36 merchantable;
  // MAI (296.84 + 364.53) / 40 = 16.53.
  const std::string whitePine = " WHITE PINE  " "      0" "        0" "          0" "      0.0"
                                "          0" "        365" "      4.6";
  for (const std::string* out : {&r.screen, &r.printer}) {
    const std::string nl = out == &r.screen ? "\n" : "\r\n";
    EXPECT_NE(out->find(nl + "RED PINE    " "    297" "     1741" "        210" "      2.7"
                             "        507"),
              std::string::npos);
    EXPECT_NE(out->find(nl + whitePine.substr(1) + nl), std::string::npos);
    EXPECT_NE(out->find(nl + "RED MAPLE   " "      0" "        0" "        155" "      2.0"
                             "        155"),
              std::string::npos);
    EXPECT_NE(out->find(nl + "STAND TOTALS" "    297" "     1741" "        365" "      4.6"
                             "        661"),
              std::string::npos);
    EXPECT_NE(out->find(nl + "BDFT VOLUMES ARE IN INT. 1/4." + nl + nl +
                        "MEAN ANNUAL INCREMENT =    16.5 CUFT/YEAR."),
              std::string::npos);
    EXPECT_EQ(count(*out, "Definition of Tree Classes:"), 1);
  }
}

// The class rows of the three-class scheme (0-4.9, 5.0-10.9, 11.0+).
TEST(StandE2E, ThreeClassesOnTheScreenPauseBeforeEveryGroupAfterTheFirst) {
  RunResult r = runStand("i\n1\n", false);
  std::vector<std::string> redPine = {
      " RED PINE    " + std::string(59, ' ') + "    55.0",
      "   0.0- 4.9   " "      100" "     2.2" "   2.0" "  0.00" + kZeros,
      "   5.0-10.9   " "       50" "     9.8" "   6.0" "  0.00" + kZeros,
      "  11.0+       " "       20" "    15.7" "  12.0" "  0.00" + kZeros,
      "0GROUP TOTALS " "      170" "    27.7" "   4.4" "  0.00" + kZeros};
  // All species: 2" and 4" trees (180, 2.1816 + 6.98112, 520 / 180 = 2.89), the 6" and 9"
  // trees (75, 9.8172 + 11.04435, 525 / 75 = 7.0), the 12" trees.
  std::vector<std::string> all = {
      " ALL SPECIES",
      "   0.0- 4.9   " "      180" "     9.2" "   2.9" "  0.00" + kZeros,
      "   5.0-10.9   " "       75" "    20.9" "   7.0" "  0.00" + kZeros,
      "  11.0+       " "       20" "    15.7" "  12.0" "  0.00" + kZeros};
  EXPECT_NE(r.screen.find(screenLines(redPine)), std::string::npos);
  EXPECT_NE(r.screen.find(screenLines(all)), std::string::npos);
  // 7 + 3 + 5 lines reach 15 after each group: pauses before WHITE PINE and RED MAPLE and
  // before the all-species rows, each followed by the header block again.
  EXPECT_EQ(count(r.screen, "\nPress <ENTER> for more"), 3);
  EXPECT_EQ(count(r.screen, "REPORT FOR STAND"), 4);
  EXPECT_EQ(r.printer, "");
}

TEST(StandE2E, FiveClassesOnThePrinterRunOnWithoutPauses) {
  RunResult r = runStand("g\n1\nh\n0\ni\n2\n", true);
  // Classes 0-2.9, 3.0-4.9, 5.0-10.9, 11.0-16.9, 17.0+: the 2", the 4", the 6" and 9",
  // the 12" trees; nothing from 17 inches.
  std::vector<std::string> all = {
      " ALL SPECIES",
      "   0.0- 2.9   " "      100" "     2.2" "   2.0" "  0.00" + kZeros,
      "   3.0- 4.9   " "       80" "     7.0" "   4.0" "  0.00" + kZeros,
      "   5.0-10.9   " "       75" "    20.9" "   7.0" "  0.00" + kZeros,
      "  11.0-16.9   " "       20" "    15.7" "  12.0" "  0.00" + kZeros,
      "  17.0+       " "        0" "     0.0" "   0.0" "  0.00" + kZeros,
      " " + std::string(79, '-'),
      " STAND TOTALS " "      275" "    45.7" "   4.7" "  0.00" + kZeros};
  EXPECT_NE(r.printer.find(printerLines(all)), std::string::npos);
  EXPECT_NE(r.screen.find(screenLines(all)), std::string::npos);
  EXPECT_EQ(count(r.printer, "REPORT FOR STAND"), 1);
  EXPECT_EQ(count(r.printer, "Press <ENTER> for more"), 0);
  EXPECT_EQ(count(r.screen, "\nPress <ENTER> for more"), 3);
  // Volumes are off: no volume page anywhere.
  EXPECT_EQ(r.printer.find("V O L U M E"), std::string::npos);
}

TEST(StandE2E, AUserSchemeOfTwoClasses) {
  // Option I = 3 with one upper limit of 7.9: classes 0-7.9 and 8.0+.
  RunResult r = runStand("i\n3\n7.9\n\n\n", false);
  std::vector<std::string> redPine = {
      " RED PINE    " + std::string(59, ' ') + "    55.0",
      // 2" and 6": 150 trees, 2.1816 + 9.8172, 500 / 150 = 3.33.
      "   0.0- 7.9   " "      150" "    12.0" "   3.3" "  0.00" + kZeros,
      "   8.0+       " "       20" "    15.7" "  12.0" "  0.00" + kZeros,
      "0GROUP TOTALS " "      170" "    27.7" "   4.4" "  0.00" + kZeros};
  // All species: 230 trees below 8 inches, 18.97992 sq ft, 820 / 230 = 3.57; above,
  // the 12" and 9" trees: 45, 26.75187, 465 / 45 = 10.33.
  std::vector<std::string> all = {
      " ALL SPECIES",
      "   0.0- 7.9   " "      230" "    19.0" "   3.6" "  0.00" + kZeros,
      "   8.0+       " "       45" "    26.8" "  10.3" "  0.00" + kZeros};
  EXPECT_NE(r.screen.find(screenLines(redPine)), std::string::npos);
  EXPECT_NE(r.screen.find(screenLines(all)), std::string::npos);
  // 7 + 2 + 5 = 14 lines after RED PINE: WHITE PINE follows on the same screen; the pauses
  // come before RED MAPLE and before the all-species rows.
  EXPECT_EQ(count(r.screen, "\nPress <ENTER> for more"), 2);
}

}  // namespace
}  // namespace varno::test
