// One volume equation, V = SI^b2 x (1 - e^(-b3 D))^b4 x b1 x T, taken term by term: the
// site term SI^b2 once a tally for a group, the stem base 1 - e^(-b3 D) and its logarithm
// once a record, and the power of the base by e^(b4 ln base) wherever that gives the same
// float as pow would, which is checked on each result.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace varno {

// The stem base of a record's equations of one b3: 1 - e^(-b3 D) in single precision, and
// its natural logarithm in double (taken only where the base is above 0).
struct StemBase {
  float base = 0.0f;
  double logBase = 0.0;
};

// The stem base of b3 at DBH D.
inline StemBase stemBase(float b3, float D) {
  StemBase s;
  s.base = 1.0f - std::exp(-b3 * D);
  // A base of 0 or below (or NaN) has no logarithm: its equations take pow.
  if (s.base > 0.0f) s.logBase = std::log(static_cast<double>(s.base));
  return s;
}

// The equation from its site term SI^b2 (double), b1, b4, the stem base and the trees per
// acre T, as the volume tables were fitted: the powers and products in double, the result
// stored as a float. base^b4 is taken by pow.
float exactEquation(double siteTerm, float b1, float b4, float base, float T);

// The margin of roundsClearOfFloatMidpoints, in units of the last place of a double; the
// bound it keeps clear of is worked out in volume_equation.cpp.
inline constexpr std::uint64_t kEquationMarginUlps = std::uint64_t{1} << 13;

// The largest |b4 ln base| taken by e^(b4 ln base); beyond it pow (the bound grows with it).
inline constexpr double kEquationMaxExponent = 64.0;

// Whether every double within kEquationMarginUlps units in the last place of v rounds to the
// same float as v: v lies in the range of normal floats, and far enough from every midpoint
// between two floats (the overflow threshold among them).
inline bool roundsClearOfFloatMidpoints(double v) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  // Zero, the subnormal floats, the overflow to infinity, infinities and NaN: not vouched
  // for (in the binade of 2^127 the overflow threshold is one of the midpoints below).
  if (e < -126 || e > 127) return false;
  // A float keeps 23 of the double's 52 fraction bits; the 29 dropped decide the rounding,
  // and the midpoint between the two floats around v is where they read 2^28. The midpoints
  // beyond v's binade are at least 2^27 ulps away, far outside the margin.
  const std::uint64_t dropped = bits & ((std::uint64_t{1} << 29) - 1);
  const std::uint64_t half = std::uint64_t{1} << 28;
  const std::uint64_t distance = dropped > half ? dropped - half : half - dropped;
  return distance > kEquationMarginUlps;
}

// The same float as exactEquation, base^b4 taken as e^(b4 ln base) and the result checked;
// where the check cannot vouch for it, exactEquation's own. fellBack, when given, is told
// whether exactEquation gave the result. Inline: a tally takes a few for every record.
[[gnu::always_inline]] inline float equation(double siteTerm, float b1, float b4,
                                             const StemBase& stem, float T,
                                             bool* fellBack = nullptr) {
  const double y = static_cast<double>(b4) * stem.logBase;
  // A base of 0 or below has logBase 0 and must take pow too; so does a NaN exponent.
  if (stem.base > 0.0f && std::fabs(y) <= kEquationMaxExponent) {
    double v = siteTerm * std::exp(y);
    v = v * static_cast<double>(b1);
    v = v * static_cast<double>(T);
    if (roundsClearOfFloatMidpoints(v)) {
      if (fellBack) *fellBack = false;
      return static_cast<float>(v);
    }
  }
  if (fellBack) *fellBack = true;
  return exactEquation(siteTerm, b1, b4, stem.base, T);
}

}  // namespace varno
