// The volume equation with the power of its stem base taken from the base's logarithm, which
// a record's equations share, and checked to round to the float that pow would give.
#include "reports/volume_equation.h"

#include <cmath>

namespace varno {

// How far the product by e^(b4 ln base), v', can lie from the product by pow, v, with
// u = 2^-53 the unit roundoff of a double and |y| = |b4 ln base| at most 64 (a positive float
// base of at most 1 has a logarithm of at least -104, and of at least -16.7 where it comes
// from 1 - e^(-b3 D) with b3 above 0, the base then being 0 or at least 2^-24):
// - pow is within 1 ulp of base^b4 (glibc documents about half that): a factor 1 + e0,
//   |e0| <= 2u;
// - ln base is within 1 ulp, and b4 (a float, exact in double) times it rounds once, so the
//   exponent is off by at most |y| (2u + u + 2u^2) < 3.01u |y| <= 193u; exp is within 1 ulp
//   (|e3| <= 2u), so e^(b4 ln base) = base^b4 e^(at most 193u) (1 + e3);
// - the three products round with at most u each, on either side (no underflow or overflow
//   in double: b1 and T are floats and the result a normal float), so the two chains of
//   products differ from their powers' ratio by at most (1 + u)^3 / (1 - u)^3 < 1 + 6.01u.
// In all |v' / v - 1| < (193 + 2 + 2 + 6.01) u (1 + 1e-12) < 204u, and as |v'| < 2^53 ulp(v'),
// |v' - v| < 205 ulp(v'). The margin is 2^13 = 8192 ulps, more than thirty times that.
static_assert(kEquationMaxExponent <= 64.0);
static_assert(kEquationMarginUlps > 32 * 205);

float exactEquation(double siteTerm, float b1, float b4, float base, float T) {
  const double p2 = std::pow(static_cast<double>(base), static_cast<double>(b4));
  double v = siteTerm * p2;
  v = v * static_cast<double>(b1);
  v = v * static_cast<double>(T);
  return static_cast<float>(v);
}

}  // namespace varno
