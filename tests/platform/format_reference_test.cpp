// F against the formatting it replaced: the exact 80-digit expansion of the value, rounded by
// hand. The two must agree to the byte on every value, every field width and every count of
// decimals the reports use: on a table of hard cases and on millions of random values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/format.h"

namespace varno::fmt {
namespace {

// The former F, kept as it was: the exact digits of the magnitude (80 decimals hold every
// value whose rounding to 20 or fewer decimals is not zero), rounded up on a 5 or more.
std::string referenceF(double v, int w, int d) {
  auto stars = [](int n) { return std::string(n > 0 ? n : 0, '*'); };
  if (std::isnan(v) || std::isinf(v)) return stars(w);
  bool neg = std::signbit(v);
  double mag = std::fabs(v);
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.80f", mag);
  std::string s(buf);
  std::size_t dot = s.find('.');
  std::string ip = s.substr(0, dot);
  std::string fp = s.substr(dot + 1);
  std::string digits = ip + fp.substr(0, d);
  bool up = static_cast<std::size_t>(d) < fp.size() && fp[d] >= '5';
  if (up) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
    }
  }
  std::string intPart = digits.substr(0, digits.size() - d);
  std::string fracPart = digits.substr(digits.size() - d);
  std::size_t nz = intPart.find_first_not_of('0');
  intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
  bool zero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
  if (zero) neg = false;
  std::string body = (neg ? "-" : "") + intPart + (d > 0 ? "." + fracPart : std::string("."));
  if (static_cast<int>(body.size()) > w && intPart == "0")
    body = (neg ? "-" : "") + std::string(".") + fracPart;
  if (static_cast<int>(body.size()) > w) return stars(w);
  return std::string(w - body.size(), ' ') + body;
}

std::string referenceNumber(double v, int d) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  std::string s = referenceF(v, 400, d);
  return s.substr(s.find_first_not_of(' '));
}

struct Field {
  int w, d;
};

// Every width and decimals of an F field in the program, and a few beyond.
const Field kFields[] = {{4, 0}, {5, 0},  {4, 1},  {5, 1},  {6, 1},  {7, 1},   {8, 1},
                         {9, 1}, {10, 1}, {11, 1}, {5, 2},  {6, 2},  {7, 2},   {8, 2},
                         {9, 2}, {10, 2}, {11, 2}, {8, 4},  {8, 5},  {9, 5},   {1, 0},
                         {2, 1}, {3, 1},  {3, 2},  {12, 3}, {20, 7}, {30, 12}, {40, 20}};

// The values next to v: n doubles below and above it, and v itself.
void withNeighbours(std::vector<double>& out, double v, int n) {
  double lo = v, hi = v;
  out.push_back(v);
  for (int i = 0; i < n; ++i) {
    lo = std::nextafter(lo, -std::numeric_limits<double>::infinity());
    hi = std::nextafter(hi, std::numeric_limits<double>::infinity());
    out.push_back(lo);
    out.push_back(hi);
  }
}

std::vector<double> hardCases() {
  std::vector<double> v;
  // Exact binary halves at 0 to 20 decimals, m * 2^-(d+1) with m odd: small, large and the
  // largest odd m of a double, each with its neighbours.
  for (int d = 0; d <= 20; ++d) {
    for (double m :
         {1.0, 3.0, 5.0, 7.0, 19.0, 199.0, 1999.0, 99999.0, 16777215.0, 9007199254740991.0}) {
      withNeighbours(v, std::ldexp(m, -(d + 1)), 2);
    }
  }
  // Decimal halves that are no binary halves (0.15, 99.95, 2.675, ...), as floats and as
  // doubles, with their neighbours: the printout rounds them, the exact value decides.
  for (double x : {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.95, 1.005, 2.675, 9.95, 9.995, 99.95,
                   999.95, 1234.5675, 0.00005, 12.34565, 0.125, 0.375}) {
    withNeighbours(v, x, 3);
    withNeighbours(v, static_cast<float>(x), 3);
    float f = static_cast<float>(x);
    for (int i = 0; i < 3; ++i) {
      f = std::nextafter(f, 0.0f);
      v.push_back(f);
    }
  }
  // Carries that add a digit, values that round to zero, whole numbers.
  for (double x : {0.96, 9.96, 99.96, 999.5, 9999.95, 99999.95, 0.04, 0.004, 0.0, 1.0, 7.0, 10.0,
                   100.0, 1000.0, 1e6, 123.456}) {
    withNeighbours(v, x, 1);
  }
  // Huge and tiny.
  for (double x :
       {1e15, 1e16, 1e22, 1e23, 1e30, 1e300, 9007199254740992.0,
        static_cast<double>(std::numeric_limits<float>::max()), std::numeric_limits<double>::max(),
        1e-7, 1e-20, 5e-21, 1e-30, static_cast<double>(std::numeric_limits<float>::denorm_min()),
        std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min()}) {
    withNeighbours(v, x, 1);
  }
  // Every value with its minus sign too, and the values that are no numbers.
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) v.push_back(-v[i]);
  v.push_back(std::numeric_limits<double>::quiet_NaN());
  v.push_back(std::numeric_limits<double>::infinity());
  v.push_back(-std::numeric_limits<double>::infinity());
  return v;
}

TEST(FormatReference, HardCasesMatchTheExactExpansionInEveryField) {
  int mismatches = 0;
  for (double x : hardCases()) {
    for (const Field& f : kFields) {
      const std::string want = referenceF(x, f.w, f.d);
      if (F(x, f.w, f.d) != want && ++mismatches <= 20)
        ADD_FAILURE() << std::hexfloat << x << " F" << f.w << "." << f.d << ": got \""
                      << F(x, f.w, f.d) << "\", want \"" << want << "\"";
    }
    for (int d = 0; d <= 20; ++d) {
      if (number(x, d) != referenceNumber(x, d) && ++mismatches <= 20)
        ADD_FAILURE() << std::hexfloat << x << " number(" << d << "): got " << number(x, d)
                      << ", want " << referenceNumber(x, d);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// A half at the last decimal goes away from zero, with either sign, at every count of
// decimals; to even it would often go down.
TEST(FormatReference, ExactHalvesGoAwayFromZeroAtEveryCountOfDecimals) {
  for (int d = 0; d <= 20; ++d) {
    const double half = std::ldexp(5.0, -(d + 1));  // 5 / 2^(d+1): a half at d decimals
    EXPECT_EQ(F(half, 40, d), referenceF(half, 40, d)) << d;
    EXPECT_EQ(F(-half, 40, d), referenceF(-half, 40, d)) << d;
  }
  // 2.5 / 10 = 0.25 and 2.5 are halves; 0.125 rounds up to 0.13, not to the even 0.12.
  EXPECT_EQ(F(0.125, 5, 2), " 0.13");
  EXPECT_EQ(F(-0.125, 5, 2), "-0.13");
  EXPECT_EQ(F(0.375, 5, 2), " 0.38");
  EXPECT_EQ(F(1.5, 3, 0), " 2.");
  EXPECT_EQ(F(0.5, 2, 0), "1.");
}

// The in-line fields of the report rows, whose width and decimals are fixed when the program
// is compiled, against the exact expansion on every hard case, in every narrow field in use.
template <int W, int D>
int inlineMismatches(const std::vector<double>& values) {
  int mismatches = 0;
  char got[W];
  for (double x : values) {
    char* end = putF<W, D>(got, x);
    const std::string want = referenceF(x, W, D);
    if ((end != got + W || std::string(got, W) != want) && ++mismatches <= 5)
      ADD_FAILURE() << std::hexfloat << x << " F" << W << "." << D << ": got \""
                    << std::string(got, W) << "\", want \"" << want << "\"";
  }
  return mismatches;
}

TEST(FormatReference, InlineFieldsMatchTheExactExpansion) {
  const std::vector<double> v = hardCases();
  const int mismatches = inlineMismatches<4, 0>(v) + inlineMismatches<5, 0>(v) +
                         inlineMismatches<4, 1>(v) + inlineMismatches<5, 1>(v) +
                         inlineMismatches<6, 1>(v) + inlineMismatches<8, 1>(v) +
                         inlineMismatches<9, 1>(v) + inlineMismatches<6, 2>(v) +
                         inlineMismatches<8, 2>(v) + inlineMismatches<1, 0>(v) +
                         inlineMismatches<2, 1>(v) + inlineMismatches<3, 2>(v) +
                         inlineMismatches<12, 3>(v) + inlineMismatches<40, 3>(v);
  EXPECT_EQ(mismatches, 0);
}

// Integer fields, plain and in line, against the C library's %*lld: every width from 1 to
// 42 (two past the narrow fields' limit), on the edges of the digit counts, both signs,
// and the extremes of long long.
template <int W>
int integerMismatches(const std::vector<long long>& values) {
  int mismatches = 0;
  for (long long x : values) {
    char want[64];
    std::snprintf(want, sizeof want, "%*lld", W, x);
    std::string expected = want;
    if (expected.size() > static_cast<std::size_t>(W)) expected.assign(W, '*');
    char got[W];
    putI<W>(got, x);
    if (std::string(got, W) != expected && ++mismatches <= 5)
      ADD_FAILURE() << x << " putI<" << W << ">: got \"" << std::string(got, W) << "\"";
    if (I(x, W) != expected && ++mismatches <= 5)
      ADD_FAILURE() << x << " I" << W << ": got \"" << I(x, W) << "\"";
  }
  return mismatches;
}

template <int... W>
int integerMismatchesIn(std::integer_sequence<int, W...>, const std::vector<long long>& v) {
  return (integerMismatches<W + 1>(v) + ...);
}

TEST(FormatReference, IntegerFieldsMatchPrintf) {
  std::vector<long long> v = {0, std::numeric_limits<long long>::max(),
                              std::numeric_limits<long long>::min(),
                              std::numeric_limits<long long>::min() + 1};
  for (std::uint64_t p = 1; p <= 1'000'000'000'000'000'000ull; p *= 10) {
    for (std::uint64_t x : {p - 1, p, p + 1, 2 * p, 5 * p - 1}) {
      v.push_back(static_cast<long long>(x));
      v.push_back(-static_cast<long long>(x));
    }
  }
  for (std::uint64_t x : {0xFFFFFFFFull, 0x100000000ull, 0xFFFFFFFFFull})
    v.insert(v.end(), {static_cast<long long>(x), -static_cast<long long>(x)});
  std::mt19937_64 rng(4242);
  for (int i = 0; i < 2000; ++i) v.push_back(static_cast<long long>(rng()) >> (rng() % 63));
  EXPECT_EQ(integerMismatchesIn(std::make_integer_sequence<int, 40>(), v), 0);
  // Two widths past the narrow limit, through the plain field only.
  for (int w : {41, 42}) {
    for (long long x : v) {
      char want[64];
      std::snprintf(want, sizeof want, "%*lld", w, x);
      EXPECT_EQ(I(x, w), want) << x;
    }
  }
}

// Reals in integer fields, in line, as the plain field: halves, neighbours, the integer
// range's edges, no numbers.
TEST(FormatReference, InlineRoundedIntegerFieldsMatchThePlainOnes) {
  std::vector<float> v = {0.5f, -0.5f, 2.5f, -2.5f, 0.49999997f, 9999.5f, 99999.5f,
                          2147483520.0f, 2147483648.0f, -2147483648.0f, -2147483904.0f,
                          std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  std::mt19937 rng(99);
  for (int i = 0; i < 100'000; ++i) {
    const float x = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    v.insert(v.end(), {x, std::ldexp(static_cast<float>(rng() % 4096), -4) - 128.0f});
  }
  int mismatches = 0;
  auto check = [&](float x, auto put, int w) {
    char got[16];
    put(got, x);
    if (std::string(got, static_cast<std::size_t>(w)) != Iround(x, w) && ++mismatches <= 10)
      ADD_FAILURE() << std::hexfloat << x << " I" << w << ": got \""
                    << std::string(got, static_cast<std::size_t>(w)) << "\"";
  };
  for (float x : v) {
    check(x, [](char* p, float y) { return putIround<4>(p, y); }, 4);
    check(x, [](char* p, float y) { return putIround<7>(p, y); }, 7);
    check(x, [](char* p, float y) { return putIround<9>(p, y); }, 9);
    check(x, [](char* p, float y) { return putIround<11>(p, y); }, 11);
  }
  EXPECT_EQ(mismatches, 0);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int kRandom = 100'000;  // the sanitizers make each call many times slower
#else
constexpr int kRandom = 1'000'000;
#endif

// Random floats (the reports' reals, widened) and random doubles: any bit pattern, values of
// the sizes the reports show, and values a few steps from a decimal half.
TEST(FormatReference, RandomValuesMatchTheExactExpansion) {
  std::mt19937_64 rng(20240519);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kFields) - 1);
  std::uniform_real_distribution<double> exponent(-4.0, 7.0);
  int mismatches = 0;
  for (int i = 0; i < kRandom; ++i) {
    const Field f = kFields[pick(rng)];
    const std::uint64_t bits = rng();
    double x = 0.0;
    switch (i % 6) {
      case 0:  // any float
        x = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        break;
      case 1:  // any double
        x = std::bit_cast<double>(bits);
        break;
      case 2:  // a float of a report's size
        x = static_cast<float>(std::pow(10.0, exponent(rng)));
        break;
      case 3:  // a double of a report's size
        x = std::pow(10.0, exponent(rng));
        break;
      default: {  // a float or a double a few steps from a half at the field's decimals
        const double scale = std::pow(10.0, f.d);
        const double half = (std::floor(std::pow(10.0, exponent(rng)) * scale) + 0.5) / scale;
        x = i % 6 == 4 ? static_cast<double>(static_cast<float>(half)) : half;
        for (int k = static_cast<int>(bits % 5); k > 0; --k)
          x = std::nextafter(x, bits & 8 ? 0.0 : 1e300);
        break;
      }
    }
    if (bits & 16) x = -x;
    const std::string want = referenceF(x, f.w, f.d);
    const std::string got = F(x, f.w, f.d);
    if (got != want && ++mismatches <= 20)
      ADD_FAILURE() << std::hexfloat << x << " F" << f.w << "." << f.d << ": got \"" << got
                    << "\", want \"" << want << "\"";
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace varno::fmt
