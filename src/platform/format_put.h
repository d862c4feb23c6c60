// The narrow number fields of a report's rows, written in place and in line: putI<W>,
// putIround<W> and putF<W, D> give the same columns as putI, putIround and putF of the same
// width and decimals, and with the width and decimals fixed where the row is built every test
// and loop that depends on them is settled when the program is compiled. A report writes
// tens of thousands of such fields a run. Included by format.h; not to be included alone.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace varno::fmt {

namespace detail {

// The widest field built in a buffer of blanks and copied in fixed pieces.
inline constexpr int kNarrow = 40;

// Room for a narrow field built right-aligned in blanks: the field, then copied in pieces of
// fixed size, since a call to copy or fill a few bytes costs more than the digits.
struct Blanks {
  char buf[48];
  Blanks() { std::memset(buf, ' ', sizeof buf); }
  char* end() { return buf + sizeof buf; }
};

// A number that does not fit: its field filled with asterisks.
inline char* putStars(char* p, int w) {
  for (int i = 0; i < w; ++i) *p++ = '*';
  return p;
}

// "00" to "99": the digits are written two at a time, which halves the divisions.
inline constexpr auto kPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// 10^0 to 10^19, the powers of ten below 2^64.
inline constexpr auto kPow10 = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// The decimal digits of x written backwards, ending just before end; returns their start.
template <class U>
[[gnu::always_inline]] inline char* pairsBefore(char* end, U x) {
  while (x >= 100) {
    const auto r = static_cast<std::size_t>(x % 100);
    x /= 100;
    end -= 2;
    std::memcpy(end, &kPairs[2 * r], 2);
  }
  if (x >= 10) {
    end -= 2;
    std::memcpy(end, &kPairs[2 * static_cast<std::size_t>(x)], 2);
  } else {
    *--end = static_cast<char>('0' + x);
  }
  return end;
}

// The same in 32 bits whenever x allows it: a division by a constant in 32 bits is the
// cheaper one.
[[gnu::always_inline]] inline char* digitsBefore(char* end, std::uint64_t x) {
  if (x <= std::numeric_limits<std::uint32_t>::max())
    return pairsBefore(end, static_cast<std::uint32_t>(x));
  return pairsBefore(end, x);
}

// The last w (1 to kNarrow) bytes before end copied to p; returns p + w.
[[gnu::always_inline]] inline char* copyTail(char* p, const char* end, int w) {
  const char* from = end - w;
  if (w >= 8) {
    // Pieces of 8 from the left, the last one ending at the field's end (it may overlap).
    for (int i = 0; i + 8 < w; i += 8) std::memcpy(p + i, from + i, 8);
    std::memcpy(p + w - 8, from + w - 8, 8);
  } else if (w >= 4) {
    std::memcpy(p, from, 4);
    std::memcpy(p + w - 4, from + w - 4, 4);
  } else {
    for (int i = 0; i < w; ++i) p[i] = from[i];
  }
  return p + w;
}

// A finite, non-negative double as m * 2^e, m below 2^53.
struct Binary {
  std::uint64_t m;
  int e;
};

[[gnu::always_inline]] inline Binary binary(double mag) {
  const auto bits = std::bit_cast<std::uint64_t>(mag);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0) return {fraction, -1074};  // subnormal
  return {fraction | std::uint64_t{1} << 52, biased - 1075};
}

// Iw of v when it is narrow (w from 1 to kNarrow) and v fits: written at p, which is moved
// past it. False, with nothing written, otherwise.
[[gnu::always_inline]] inline bool shortI(char*& p, long long v, int w) {
  Blanks b;
  char* end = b.end();
  const auto x = static_cast<std::uint64_t>(v);
  char* begin = digitsBefore(end, v < 0 ? 0 - x : x);
  if (v < 0) *--begin = '-';
  if (w < 1 || w > kNarrow || end - begin > w) return false;
  p = copyTail(p, end, w);
  return true;
}

// The usual F field of a report, a value below 2^53 with at most 3 decimals (every float of
// a report) in a narrow field, rounded as a whole number in 64 bits: with mag = m * 2^-s,
// m * 10^d stays below 2^63, and adding half of 2^s before the shift takes the nearest
// integer with halves up, exactly. The digits are written from the right, the field (or its
// asterisks) at p, which is moved past it. False, with nothing written, for any other value.
[[gnu::always_inline]] inline bool shortF(char*& p, double v, double mag, int w, int d) {
  const Binary b = binary(mag);
  if (b.e >= 0 || d < 0 || d > 3 || w < 1 || w > kNarrow) return false;
  const int s = -b.e;
  const std::uint64_t scaled = b.m * kPow10[static_cast<std::size_t>(d)];
  const std::uint64_t q = s < 64 ? (scaled + (std::uint64_t{1} << (s - 1))) >> s : 0;
  Blanks field;
  char* end = field.end();
  char* begin = end;
  // The d decimals, each count with its own constant divisor, then the point.
  std::uint64_t x = q;
  switch (d) {
    case 1:
      *--begin = static_cast<char>('0' + x % 10);
      x /= 10;
      break;
    case 2:
      begin -= 2;
      std::memcpy(begin, &kPairs[2 * static_cast<std::size_t>(x % 100)], 2);
      x /= 100;
      break;
    case 3: {
      const auto f = static_cast<std::size_t>(x % 1000);
      x /= 1000;
      begin -= 2;
      std::memcpy(begin, &kPairs[2 * (f % 100)], 2);
      *--begin = static_cast<char>('0' + f / 100);
      break;
    }
    default:
      break;
  }
  *--begin = '.';
  // No room for the leading zero of a value that rounds below 1: ".5" or "-.5".
  const bool negative = q != 0 && std::signbit(v);  // a value that rounds to zero has no sign
  const bool belowOne = x == 0;
  if (!belowOne || (end - begin) + (negative ? 1 : 0) + 1 <= w) begin = digitsBefore(begin, x);
  if (negative) *--begin = '-';
  p = end - begin > w ? putStars(p, w) : copyTail(p, end, w);
  return true;
}

}  // namespace detail

// v rounded to the nearest integer, halves away from zero, for v in [-2^31, 2^31): the
// truncated value t is a float exactly (a float of 2^23 or more is a whole number), and so
// is v - t, the part cut off, which decides the rounding.
inline long long nearest(float v) {
  auto t = static_cast<long long>(v);
  const float cut = v - static_cast<float>(t);
  if (cut >= 0.5f) {
    ++t;
  } else if (cut <= -0.5f) {
    --t;
  }
  return t;
}

// A finite float in the integer range [-2^31, 2^31). The float below 2^31 is 2147483520 and
// the one below -2^31 is -2147483904, so this is exactly the floats an I field can show.
inline bool inIntegerRange(float v) {
  return std::isfinite(v) && v < 2147483648.0f && v >= -2147483648.0f;
}

template <int W>
[[gnu::always_inline]] inline char* putI(char* p, long long v) {
  static_assert(W >= 1 && W <= detail::kNarrow, "a narrow field");
  char* q = p;
  if (detail::shortI(q, v, W)) return q;
  return putI(p, v, W);
}

template <int W>
[[gnu::always_inline]] inline char* putIround(char* p, float v) {
  static_assert(W >= 1 && W <= detail::kNarrow, "a narrow field");
  char* q = p;
  if (inIntegerRange(v) && detail::shortI(q, nearest(v), W)) return q;
  return putIround(p, v, W);
}

template <int W, int D>
[[gnu::always_inline]] inline char* putF(char* p, double v) {
  static_assert(W >= 1 && W <= detail::kNarrow && D >= 0 && D <= 3, "a narrow field");
  char* q = p;
  if (std::isfinite(v) && detail::shortF(q, v, std::fabs(v), W, D)) return q;
  return putF(p, v, W, D);
}

}  // namespace varno::fmt
