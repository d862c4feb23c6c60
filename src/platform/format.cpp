// Field formatting. F rounds on the exact binary value, with the halves found exactly, so
// that a half is decided on what the number really is, not on a rounded printout.
#include "platform/format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace varno::fmt {

using detail::Binary;
using detail::binary;
using detail::kPow10;
using detail::putStars;

namespace {

// The text [begin, end) right-aligned in w columns, or asterisks when it does not fit.
char* putRight(char* p, const char* begin, const char* end, int w) {
  const auto size = static_cast<int>(end - begin);
  if (size > w) return putStars(p, w);
  for (int i = size; i < w; ++i) *p++ = ' ';
  for (const char* c = begin; c != end; ++c) *p++ = *c;
  return p;
}

// A field of w columns (none for w below 1) put at the end of rec: built on the stack and
// appended in one piece when it is narrow, else written into room made for it.
template <class Put>
void appendField(std::string& rec, int w, Put put) {
  char small[64];
  if (w <= static_cast<int>(sizeof small)) {
    const char* end = put(small);
    rec.append(small, static_cast<std::size_t>(end - small));
    return;
  }
  const std::size_t at = rec.size();
  rec.resize(at + static_cast<std::size_t>(w));
  put(rec.data() + at);
}

}  // namespace

char* putI(char* p, long long v, int w) {
  if (detail::shortI(p, v, w)) return p;
  // A wide field, or one the number does not fit.
  char digits[24];
  char* end = digits + sizeof digits;
  const auto x = static_cast<std::uint64_t>(v);
  char* begin = detail::digitsBefore(end, v < 0 ? 0 - x : x);
  if (v < 0) *--begin = '-';
  return putRight(p, begin, end, w);
}

void appendI(std::string& rec, long long v, int w) {
  appendField(rec, w, [&](char* p) { return putI(p, v, w); });
}

std::string I(long long v, int w) {
  std::string s;
  appendI(s, v, w);
  return s;
}

char* putIround(char* p, float v, int w) {
  if (!inIntegerRange(v)) return putStars(p, w);
  return putI(p, nearest(v), w);
}

void appendIround(std::string& rec, float v, int w) {
  appendField(rec, w, [&](char* p) { return putIround(p, v, w); });
}

std::string Iround(float v, int w) {
  std::string s;
  appendIround(s, v, w);
  return s;
}

namespace {

// True when mag lies exactly halfway between two multiples of 10^-d. Write mag = m * 2^e
// with m odd. Then 2 * mag * 10^d = m * 5^d * 2^(e + d + 1), which is an odd integer, as a
// half needs, exactly when e + d + 1 = 0: for a larger e it is even, and for a smaller one
// it is no integer at all. So a half is a value whose lowest binary digit is 2^-(d + 1).
bool exactHalf(Binary b, int d) { return b.m != 0 && b.e + std::countr_zero(b.m) == -(d + 1); }

// The digits of a value, written in a buffer: "123.46", or "3." with no decimals.
struct Digits {
  char* begin;
  char* end;
};

// The integer q as a number of d decimals, written from begin on.
char* withDecimals(char* begin, char* last, std::uint64_t q, int d) {
  char* end = std::to_chars(begin, last, q).ptr;
  const int n = static_cast<int>(end - begin);
  if (n <= d) {  // below 1: zeros in front, to one before the point
    const int pad = d + 1 - n;
    std::copy_backward(begin, end, end + pad);
    std::fill(begin, begin + pad, '0');
    end += pad;
  }
  std::copy_backward(end - d, end, end + 1);
  end[-d] = '.';
  return end + 1;
}

// mag rounded to d decimals, halves away from zero, written from first + 1 on (first itself
// takes the digit a carry adds).
//
// Values below 2^53 with up to 19 decimals, every value of a report, are rounded as whole
// numbers: with mag = m * 2^-s, mag * 10^d = m * 10^d / 2^s, and adding half of 2^s before
// the shift takes the nearest integer with halves up, exactly (m * 10^d is below 2^117).
//
// Other values go to to_chars, which rounds correctly on the exact binary value but takes
// halves to even, so a half is written otherwise: mag = (k + 1/2) 10^-d =
// (10 k + 5) 10^-(d + 1) has exactly d + 1 decimals, the last a 5, so written with d + 1
// decimals it is exact; the 5 is dropped and the digits before it are raised by one.
Digits fixedDigits(char* first, char* last, double mag, int d) {
  char* begin = first + 1;
  const Binary b = binary(mag);
  if (b.e < 0 && d <= 19) {
    const int s = -b.e;
    unsigned __int128 q = 0;
    if (s < 118) {
      const unsigned __int128 scaled =
          static_cast<unsigned __int128>(b.m) * kPow10[static_cast<std::size_t>(d)];
      q = (scaled + (static_cast<unsigned __int128>(1) << (s - 1))) >> s;
    }  // else mag * 10^d < 2^117 / 2^118 rounds to 0
    if (q >> 64 == 0) return {begin, withDecimals(begin, last, static_cast<std::uint64_t>(q), d)};
  }
  if (!exactHalf(b, d)) {
    char* end = std::to_chars(begin, last, mag, std::chars_format::fixed, d).ptr;
    if (d == 0) *end++ = '.';
    return {begin, end};
  }
  char* end = std::to_chars(begin, last, mag, std::chars_format::fixed, d + 1).ptr - 1;
  char* p = end - 1;
  for (; p >= begin && (*p == '9' || *p == '.'); --p)
    if (*p == '9') *p = '0';
  if (p >= begin) {
    ++*p;
  } else {
    *--begin = '1';
  }
  return {begin, end};
}

// Room for the digits of any double at d decimals and a half's one more: 309 before the
// point, the point, d + 1 after.
std::size_t digitsRoom(int d) { return 311 + static_cast<std::size_t>(d); }

// Any other finite value: huge, tiny, many decimals or a wide field. Out of line, so that
// the usual field's path carries none of its room.
[[gnu::noinline]] char* putLongF(char* p, double v, double mag, int w, int d) {
  // The usual field is built on the stack; only a huge value or many decimals need more.
  // The first place is for the minus sign, the second for a carry.
  char small[64];
  std::string large;
  char* first = small + 1;
  char* last = small + sizeof small;
  if (mag >= 1e15 || d > 40) {
    large.resize(digitsRoom(d) + 2);
    first = large.data() + 1;
    last = large.data() + large.size();
  }
  auto [begin, end] = fixedDigits(first, last, mag, d);
  // A value that rounds to zero has no minus sign.
  const bool zero = std::find_if(begin, end, [](char c) { return c > '0'; }) == end;
  if (std::signbit(v) && !zero) *--begin = '-';
  if (end - begin > w) {
    // No room for the leading zero of a value that rounds below 1: ".5" or "-.5".
    char* digit = *begin == '-' ? begin + 1 : begin;
    if (*digit == '0') {
      std::copy_backward(begin, digit, digit + 1);
      ++begin;
    }
  }
  return putRight(p, begin, end, w);
}

}  // namespace

char* putF(char* p, double v, int w, int d) {
  if (d < 0) d = 0;
  if (!std::isfinite(v)) return putStars(p, w);
  const double mag = std::fabs(v);
  if (detail::shortF(p, v, mag, w, d)) return p;
  return putLongF(p, v, mag, w, d);
}

void appendF(std::string& rec, double v, int w, int d) {
  appendField(rec, w, [&](char* p) { return putF(p, v, w, d); });
}

std::string F(double v, int w, int d) {
  std::string s;
  appendF(s, v, w, d);
  return s;
}

std::string number(double v, int d) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // A field wider than any double's digits: never asterisks, never a dropped leading zero.
  std::string s;
  appendF(s, v, static_cast<int>(digitsRoom(d < 0 ? 0 : d)) + 1, d);
  return s.substr(s.find_first_not_of(' '));
}

std::string A(std::string_view s) { return std::string(s); }

std::string A(std::string_view s, int w) {
  std::string r(s.substr(0, static_cast<std::size_t>(w)));
  r.resize(static_cast<std::size_t>(w), ' ');
  return r;
}

std::string visible(std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  std::string r;
  auto escape = [&](unsigned char b) {
    r += "\\x";
    r += kHex[b >> 4];
    r += kHex[b & 15];
  };
  auto cont = [&](std::size_t k) {
    return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
  };
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b == 0x7F) {
      escape(b);
      ++i;
      continue;
    }
    if (b < 0x80) {
      r += static_cast<char>(b);
      ++i;
      continue;
    }
    // Length of a well-formed UTF-8 sequence starting here, 0 when it is not one: no
    // overlong forms, no surrogates, nothing above U+10FFFF.
    std::size_t n = 0;
    const auto b1 = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
    if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
      n = 2;
    } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
      bool ok = (b != 0xE0 || b1 >= 0xA0) && (b != 0xED || b1 < 0xA0);
      n = ok ? 3 : 0;
    } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      bool ok = (b != 0xF0 || b1 >= 0x90) && (b != 0xF4 || b1 < 0x90);
      n = ok ? 4 : 0;
    }
    // U+0080..U+009F are controls too (0x9b starts an escape sequence on some terminals).
    if (n == 2 && b == 0xC2 && b1 < 0xA0) n = 0;
    if (n == 0) {
      if (b == 0xC2 && cont(i + 1)) {  // a C1 control: both bytes escaped
        escape(b);
        escape(b1);
        i += 2;
      } else {
        escape(b);
        ++i;
      }
      continue;
    }
    r.append(s.substr(i, n));
    i += n;
  }
  return r;
}

std::vector<std::string> wrapped(std::string_view rec, int width) {
  std::vector<std::string> out;
  std::string line(rec);
  const std::string indent = "   ";
  while (static_cast<int>(line.size()) > width) {
    // The last blank at or before the width, past the control character and the indent.
    const std::size_t first = out.empty() ? 1 : indent.size();
    std::size_t cut = line.rfind(' ', static_cast<std::size_t>(width));
    if (cut == std::string::npos || cut <= first) {
      cut = line.find(' ', static_cast<std::size_t>(width));
      if (cut == std::string::npos) break;
    }
    std::size_t end = line.find_last_not_of(' ', cut);
    std::size_t next = line.find_first_not_of(' ', cut);
    if (end == std::string::npos || end < first) break;
    out.push_back(line.substr(0, end + 1));
    if (next == std::string::npos) {
      line.clear();
      break;
    }
    line = indent + line.substr(next);
  }
  if (!line.empty() || out.empty()) out.push_back(line);
  return out;
}

std::string X(int n) { return std::string(n > 0 ? n : 0, ' '); }

std::string rep(char c, int n) { return std::string(n > 0 ? n : 0, c); }

int nint(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(nearest(v));
}

Line& Line::operator<<(std::string_view field) {
  if (s_.size() < pos_ + field.size()) s_.resize(pos_ + field.size(), ' ');
  s_.replace(pos_, field.size(), field);
  pos_ += field.size();
  return *this;
}

Line& Line::T(int n) {
  pos_ = n > 1 ? static_cast<std::size_t>(n - 1) : 0;
  if (s_.size() < pos_) s_.resize(pos_, ' ');
  return *this;
}

}  // namespace varno::fmt
