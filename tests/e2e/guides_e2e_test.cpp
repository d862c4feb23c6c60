// The real program showing a stocking guide from the management menu: the percentages worked
// by hand from a small tree list, the chart's image in the current folder, and the printed
// copy between its page ejects with the stand's cycle number where the stand is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

// Stand E2E-1, 2020. Live basal area 0.005454 D^2 T per record:
//   red pine (group 2)    2.0" 100: 2.1816, 6.0" 50: 9.8172, 12.0" 20: 15.70752
//   white pine (group 3)  4.0"  80: 6.98112
//   red maple (group 11)  9.0"  25: 11.04435 (no guide); a dead 14" red maple counts not.
// BATOT 45.73179, 275 trees. Red pine 27.70632 / 45.73179 = 60.6 % -> 61; white pine
// 15.3 % -> 15.
const char* const kTreeList = kStandE2E1;

// Options: one cycle, management on, printer off, volumes, no diameter classes; no species
// list; the tree list not shown; the three pauses of the initial report. Manage in 2020 with
// graphics; the statistics pause; K; Red Pine with screen and printer, the top-of-page note,
// the guide's pause and the chart's; 7 back to management; then the keyboard ends.
std::string keys() {
  std::string k = "\nn\na\n5\nb\n10\nc\n1\nd\n1\ne\n0\ng\n0\nh\n1\ni\n0\nz\nn\nSTAND.TRE\nn\n";
  k += "\n\n\ny\ny\n\nk\n4\n2\n\n\n\n7\n";
  return k;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::size_t a = 0;
  for (std::size_t b; (b = text.find("\r\n", a)) != std::string::npos; a = b + 2)
    v.push_back(text.substr(a, b - a));
  v.push_back(text.substr(a));
  return v;
}

TEST(GuidesE2E, RedPineChartIsShownSavedAndPrinted) {
  E2E e;
  e.dir.write("STAND.TRE", kTreeList);
  RunResult r = e.run(keys());
  ASSERT_EQ(r.status, 2) << r.screen;  // the keyboard ran out in the management menu
  for (const char* row : {"\n1.  Aspen                     0", "\n4.  Red Pine                 61",
                          "\n5.  White Pine               15"})
    EXPECT_NE(r.screen.find(row), std::string::npos) << row;
  EXPECT_NE(r.screen.find("\nChart saved as E2E-1-red-pine-2020.png"), std::string::npos);

  // The image: a PNG of 1280 x 800 (the size in its header, big-endian).
  ASSERT_TRUE(e.dir.has("E2E-1-red-pine-2020.png"));
  const std::string png = e.dir.read("E2E-1-red-pine-2020.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](std::size_t at) {
    unsigned v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
    return v;
  };
  EXPECT_EQ(be32(16), 1280u);
  EXPECT_EQ(be32(20), 800u);

  // The printer: the note, then the copy between two page ejects.
  const std::string eject = "\r\n\f\b \r";
  ASSERT_EQ(count(r.printer, eject), 2);
  EXPECT_LT(r.printer.find("\nNOTE:  Cycle numbers are used"), r.printer.find(eject));
  const std::size_t from = r.printer.find(eject) + eject.size();
  const std::vector<std::string> copy =
      lines(r.printer.substr(from, r.printer.rfind(eject) - from));
  // An empty first piece (the eject's own line), then the 25 rows.
  ASSERT_EQ(copy.size(), 26u);
  EXPECT_EQ(copy[1], "                                   RED PINE");
  EXPECT_EQ(copy[24].substr(0, 46), "                                TREES PER ACRE");
  // Cycle 0 at 275 trees and 45.73 square feet: x = 275 / (1200 / 565) + 45 = 174.48 -> 174,
  // y = 45.73 / 1.875 + 30 = 54.39 -> 54, pixel row 145; its digit's nearest cell is row
  // (145 + 4) / 8 = 18, column (174 + 4) / 8 = 22.
  ASSERT_GT(copy[19].size(), 22u);
  EXPECT_EQ(copy[19][22], '0');
  EXPECT_EQ(copy[19].find_first_of("0123456789"), 22u);
}

}  // namespace
}  // namespace varno::test
