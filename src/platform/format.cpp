// Field formatting. F works from the exact decimal expansion of the binary value so that
// halves are decided on what the number really is, not on a rounded printout.
#include "platform/format.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace varno::fmt {

namespace {

std::string stars(int w) { return std::string(w > 0 ? w : 0, '*'); }

std::string rightAlign(const std::string& body, int w) {
  if (static_cast<int>(body.size()) > w) return stars(w);
  return std::string(w - body.size(), ' ') + body;
}

}  // namespace

std::string I(long long v, int w) { return rightAlign(std::to_string(v), w); }

std::string Iround(float v, int w) {
  // The float below 2^31 is 2147483520 and the one below -2^31 is -2147483904, so the
  // integer range of floats is exactly [-2^31, 2^31).
  if (!std::isfinite(v) || v >= 2147483648.0f || v < -2147483648.0f) return stars(w);
  return I(std::lround(v), w);
}

std::string F(double v, int w, int d) {
  if (std::isnan(v) || std::isinf(v)) return stars(w);
  bool neg = std::signbit(v);
  double mag = std::fabs(v);
  // Exact digits of the magnitude: any double prints exactly with enough fractional digits;
  // 80 covers every value whose rounding to d <= 20 decimals is not zero.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.80f", mag);
  std::string s(buf);
  std::size_t dot = s.find('.');
  std::string ip = s.substr(0, dot);
  std::string fp = s.substr(dot + 1);
  std::string digits = ip + fp.substr(0, d);  // kept digits, integer part first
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
  if (static_cast<int>(body.size()) > w && intPart == "0") {
    // No room for the leading zero: write the number as ".5" or "-.5".
    body = (neg ? "-" : "") + std::string(".") + fracPart;
  }
  return rightAlign(body, w);
}

std::string number(double v, int d) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  std::string s = F(v, 400, d);  // room for the largest double's 309 digits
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
  return static_cast<int>(std::lround(v));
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
