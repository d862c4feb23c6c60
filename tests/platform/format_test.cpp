// Field formatting: widths, rounding on the exact binary value, overflow, column placement.
#include "platform/format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace varno::fmt {
namespace {

struct FCase {
  double v;
  int w, d;
  const char* want;
};

TEST(Format, RealFieldsRoundHalvesAwayFromZeroOnTheExactValue) {
  const FCase cases[] = {
      {2.5, 5, 0, "   3."},        {0.25, 5, 1, "  0.3"},  // exactly a half: away from zero, not to
                                                           // even
      {-0.25, 5, 1, " -0.3"},      {0.15f, 5, 1, "  0.2"},  // 0.15f is 0.15000000596...: above the
                                                            // half
      {0.35f, 5, 1, "  0.3"},   // 0.35f is 0.34999999403...: below the half
      {99.95f, 5, 1, " 99.9"},  // 99.95f is 99.9499969...
      {9.96, 4, 1, "10.0"},     // the carry adds a digit
      {123.456, 8, 2, "  123.46"}, {0.0, 4, 1, " 0.0"},    {7.0, 8, 5, " 7.00000"},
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

TEST(Format, FieldsAppendedToARecordKeepWhatIsThere) {
  std::string rec = " ROW";
  appendF(rec, 2.5, 5, 0);
  appendI(rec, 42, 4);
  appendIround(rec, -2.5f, 3);
  appendF(rec, 123.456, 4, 1);  // does not fit: four asterisks
  EXPECT_EQ(rec, " ROW   3.  42 -3****");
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

TEST(Format, RealsInIntegerFieldsRoundAndShowAsterisksOutsideTheIntegerRange) {
  struct Case {
    float v;
    int w;
    const char* want;
  };
  const Case cases[] = {
      {2.5f, 4, "   3"},
      {-2.5f, 4, "  -3"},
      {1234.4f, 4, "1234"},
      {9999.5f, 4, "****"},          // rounds to 10000: five digits
      {3.0e10f, 9, "*********"},     // the tree count that used to print 2147483647
      {3.0e10f, 11, "***********"},  // 11 digits would fit, but it is no 32-bit integer
      {2147483648.0f, 12, "************"},
      {2147483520.0f, 12, "  2147483520"},  // the largest float below 2^31
      {-2147483648.0f, 12, " -2147483648"},
      {-2147483904.0f, 12, "************"},
      {std::numeric_limits<float>::quiet_NaN(), 7, "*******"},
      {std::numeric_limits<float>::infinity(), 7, "*******"},
      {-std::numeric_limits<float>::infinity(), 7, "*******"},
  };
  for (const auto& c : cases) EXPECT_EQ(Iround(c.v, c.w), c.want) << c.v;
}

// The integer fields' rounding against the library's lround: every half from -2^24 to 2^24
// in steps that reach each binade, its neighbours, whole numbers, and random floats of the
// whole range.
TEST(Format, NearestAgreesWithLroundOnHalvesTheirNeighboursAndRandomFloats) {
  std::vector<float> v;
  for (float k = 0.0f; k < 16777216.0f; k = k < 64.0f ? k + 1.0f : k * 1.37f) {
    for (float x : {k, k + 0.5f, k + 0.25f, k + 0.75f}) {
      float lo = x, hi = x;
      for (int i = 0; i < 3; ++i) {
        lo = std::nextafter(lo, -1e30f);
        hi = std::nextafter(hi, 1e30f);
        v.insert(v.end(), {x, lo, hi, -x, -lo, -hi});
      }
    }
  }
  std::mt19937 rng(7);
  for (int i = 0; i < 1'000'000; ++i) {
    const float x = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    if (std::isfinite(x) && x < 2147483648.0f && x >= -2147483648.0f) v.push_back(x);
  }
  v.insert(v.end(), {2147483520.0f, -2147483648.0f, 0.49999997f, -0.49999997f, 0.0f, -0.0f,
                     std::numeric_limits<float>::denorm_min(), 8388607.5f, -8388607.5f});
  int mismatches = 0;
  for (float x : v) {
    if (nearest(x) != std::lround(x) && ++mismatches <= 10)
      ADD_FAILURE() << std::hexfloat << x << ": " << nearest(x) << " against " << std::lround(x);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(Format, NumbersForMessagesTakeTheRoomTheyNeed) {
  EXPECT_EQ(number(-50.0, 1), "-50.0");
  EXPECT_EQ(number(99999.9f, 1), "99999.9");
  EXPECT_EQ(number(3.0e10f, 0), "30000001024.");  // the float nearest 3.0E10
  EXPECT_EQ(number(std::numeric_limits<float>::quiet_NaN(), 1), "NaN");
  EXPECT_EQ(number(-std::numeric_limits<float>::infinity(), 1), "-Infinity");
}

TEST(Format, EchoedTextsShowControlsAndBadBytesAsEscapes) {
  struct Case {
    std::string in, want;
  };
  const Case cases[] = {
      {"STAND1.TRE", "STAND1.TRE"},
      {std::string("A\0B", 3), "A\\x00B"},
      {"\x1b[2J", "\\x1b[2J"},
      {"tab\there", "tab\\x09here"},
      {"del\x7f", "del\\x7f"},
      {"Tr\xc3\xa4"
       "d",
       "Tr\xc3\xa4"
       "d"},                                     // a valid two-byte letter stays
      {"\xe2\x95\x94", "\xe2\x95\x94"},          // a box corner stays
      {"\xf0\x9f\x8c\xb2", "\xf0\x9f\x8c\xb2"},  // a four-byte sequence stays
      {"\xc3", "\\xc3"},                         // cut short
      {"\xff\xfe", "\\xff\\xfe"},                // never UTF-8
      {"\xc0\xaf", "\\xc0\\xaf"},                // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},       // a surrogate
      {"\xc2\x9b"
       "1m",
       "\\xc2\\x9b"
       "1m"},  // the C1 escape introducer
  };
  for (const auto& c : cases) EXPECT_EQ(visible(c.in), c.want) << c.in;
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
