// Number fields of records. Conversions go through strtof on a cleaned decimal text so that
// every value is the correctly rounded single-precision number of what was typed.
#include "platform/fields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace varno::fields {

namespace {

std::string stripBlanks(std::string_view s) {
  std::string r;
  for (char c : s)
    if (c != ' ' && c != '\t') r += c;
  return r;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Splits a number into sign, mantissa digits with optional point, and exponent. Returns
// false when the text is not a number.
struct Parts {
  bool neg = false;
  std::string intDigits, fracDigits;
  bool point = false;
  long exp = 0;
};

bool split(const std::string& s, Parts& p) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) p.neg = s[i++] == '-';
  while (i < s.size() && isDigit(s[i])) p.intDigits += s[i++];
  if (i < s.size() && s[i] == '.') {
    p.point = true;
    ++i;
    while (i < s.size() && isDigit(s[i])) p.fracDigits += s[i++];
  }
  if (p.intDigits.empty() && p.fracDigits.empty()) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    bool eneg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
    std::string ed;
    while (i < s.size() && isDigit(s[i])) ed += s[i++];
    if (ed.empty() || ed.size() > 6) return false;
    p.exp = std::stol(ed) * (eneg ? -1 : 1);
  }
  return i == s.size();
}

std::optional<float> toFloat(const Parts& p) {
  std::string t = (p.neg ? "-" : "") + (p.intDigits.empty() ? "0" : p.intDigits) + "." +
                  p.fracDigits + "e" + std::to_string(p.exp);
  errno = 0;
  float v = std::strtof(t.c_str(), nullptr);
  if (errno == ERANGE && (v == HUGE_VALF || v == -HUGE_VALF)) return std::nullopt;
  return v;
}

std::optional<int> toInt(const std::string& s) {
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  if (i == s.size()) return std::nullopt;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (!isDigit(s[i])) return std::nullopt;
    v = v * 10 + (s[i] - '0');
    if (v > 2147483648LL) return std::nullopt;
  }
  if (neg) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
    return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

std::string cols(std::string_view rec, int a, int b) {
  std::string r;
  for (int c = a; c <= b; ++c) {
    std::size_t k = static_cast<std::size_t>(c - 1);
    r += k < rec.size() ? rec[k] : ' ';
  }
  return r;
}

std::optional<int> readInt(std::string_view field) {
  std::string s = stripBlanks(field);
  if (s.empty()) return 0;
  return toInt(s);
}

std::optional<float> readReal(std::string_view field, int d) {
  std::string s = stripBlanks(field);
  if (s.empty()) return 0.0f;
  Parts p;
  if (!split(s, p)) return std::nullopt;
  if (!p.point && d > 0) {
    // No point typed: the last d digits are the decimals.
    std::string all = p.intDigits;
    if (static_cast<int>(all.size()) < d) all.insert(0, d - all.size(), '0');
    p.intDigits = all.substr(0, all.size() - d);
    p.fracDigits = all.substr(all.size() - d);
  }
  return toFloat(p);
}

std::optional<int> parseIntToken(std::string_view tok) { return toInt(std::string(tok)); }

std::optional<float> parseRealToken(std::string_view tok) {
  Parts p;
  if (!split(std::string(tok), p)) return std::nullopt;
  return toFloat(p);
}

template <class T, class Parse>
bool FreeReader::read(T* out, int n, ReadError& err, Parse parse, int* lines) {
  int got = 0;
  std::string line;
  while (got < n) {
    if (!src_.next(line)) {
      err.endOfFile = true;
      err.line = src_.lineNumber();
      err.token.clear();
      return false;
    }
    std::size_t i = 0;
    while (got < n) {
      while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == '\t')) ++i;
      if (i >= line.size()) break;
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != ',' && line[j] != '\t') ++j;
      std::string tok = line.substr(i, j - i);
      auto v = parse(tok);
      if (!v) {
        err.endOfFile = false;
        err.line = src_.lineNumber();
        err.token = tok;
        return false;
      }
      if (lines != nullptr) lines[got] = src_.lineNumber();
      out[got++] = *v;
      i = j;
    }
  }
  return true;
}

bool FreeReader::reals(float* out, int n, ReadError& err, int* lines) {
  return read(
      out, n, err, [](const std::string& t) { return parseRealToken(t); }, lines);
}

bool FreeReader::ints(int* out, int n, ReadError& err) {
  return read(
      out, n, err, [](const std::string& t) { return parseIntToken(t); }, nullptr);
}

}  // namespace varno::fields
