// Field formatting: widths, rounding on the exact binary value, overflow, column placement.
#include "platform/format.h"

#include <gtest/gtest.h>

namespace varno::fmt {
namespace {

struct FCase {
  double v;
  int w, d;
  const char* want;
};

TEST(Format, RealFieldsRoundHalvesAwayFromZeroOnTheExactValue) {
  const FCase cases[] = {
      {2.5, 5, 0, "   3."},
      {0.25, 5, 1, "  0.3"},     // exactly a half: away from zero, not to even
      {-0.25, 5, 1, " -0.3"},
      {0.15f, 5, 1, "  0.2"},    // 0.15f is 0.15000000596...: above the half
      {0.35f, 5, 1, "  0.3"},    // 0.35f is 0.34999999403...: below the half
      {99.95f, 5, 1, " 99.9"},   // 99.95f is 99.9499969...
      {9.96, 4, 1, "10.0"},      // the carry adds a digit
      {123.456, 8, 2, "  123.46"},
      {0.0, 4, 1, " 0.0"},
      {7.0, 8, 5, " 7.00000"},
  };
  for (const auto& c : cases) EXPECT_EQ(F(c.v, c.w, c.d), c.want) << c.v;
}

TEST(Format, RealFieldsDropMinusOfZeroAndLeadingZeroOnlyWhenNeeded) {
  EXPECT_EQ(F(-0.04, 5, 1), "  0.0");
  EXPECT_EQ(F(-0.0, 4, 1), " 0.0");
  EXPECT_EQ(F(0.5, 3, 1), "0.5");
  EXPECT_EQ(F(0.5, 2, 1), ".5");
  EXPECT_EQ(F(-0.5, 4, 1), "-0.5");
  EXPECT_EQ(F(-0.5, 3, 1), "-.5");
}

TEST(Format, NumbersThatDoNotFitFillTheFieldWithAsterisks) {
  EXPECT_EQ(F(12345.6, 6, 1), "******");
  EXPECT_EQ(F(9.96, 3, 1), "***");
  EXPECT_EQ(F(-10.0, 4, 1), "****");
  EXPECT_EQ(F(1e30, 9, 1), "*********");
  EXPECT_EQ(I(12345, 4), "****");
  EXPECT_EQ(I(-10, 2), "**");
}

TEST(Format, IntegerAndTextFields) {
  EXPECT_EQ(I(42, 4), "  42");
  EXPECT_EQ(I(-7, 2), "-7");
  EXPECT_EQ(I(0, 1), "0");
  EXPECT_EQ(A("AB", 4), "AB  ");
  EXPECT_EQ(A("ABCDEF", 4), "ABCD");
  EXPECT_EQ(X(3), "   ");
  EXPECT_EQ(rep(':', 4), "::::");
}

TEST(Format, NearestIntegerTakesHalvesAwayFromZero) {
  EXPECT_EQ(nint(2.5f), 3);
  EXPECT_EQ(nint(-2.5f), -3);
  EXPECT_EQ(nint(2.4999998f), 2);
  EXPECT_EQ(nint(0.5f), 1);
  EXPECT_EQ(nint(-0.4f), 0);
}

TEST(Format, ColumnPlacementCountsTheControlCharacterAsPositionOne) {
  std::string s = Line(" ::").T(78) << "::";
  ASSERT_EQ(s.size(), 79u);
  EXPECT_EQ(s.substr(0, 3), " ::");
  EXPECT_EQ(s.substr(3, 74), std::string(74, ' '));
  EXPECT_EQ(s.substr(77), "::");
  // A tab to the left overwrites what is there and keeps the rest.
  std::string t = Line("ABCDEF").T(3) << "x";
  EXPECT_EQ(t, "ABxDEF");
}

}  // namespace
}  // namespace varno::fmt
