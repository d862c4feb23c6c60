// Number fields of records. A number is checked and converted where it lies in the record:
// a plain decimal with few digits by one exact float operation, any other by std::from_chars;
// both give the correctly rounded single-precision value of the decimal text, the same value
// a C library's strtof gives, without building a string per value. Only a number that has to
// be rewritten for the converter (an exponent letter D, implied decimals, blanks inside a
// fixed field) is copied, into a buffer on the stack when it is short.
#include "platform/fields.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>

namespace varno::fields {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// A blank or a tab, told by one comparison and one bit test rather than two comparisons.
bool isBlank(char c) {
  constexpr std::uint64_t kBlankBits = (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t');
  const auto u = static_cast<unsigned char>(c);
  return u <= ' ' && ((kBlankBits >> u) & 1u) != 0;
}

// Where the parts of a number lie in its text: an optional sign, the integer digits, an
// optional point with the fraction digits, an optional exponent (E, e, D or d, an optional
// sign and one to six digits).
struct Parts {
  bool neg = false;
  std::size_t intBegin = 0, intEnd = 0;    // integer digits
  std::size_t fracBegin = 0, fracEnd = 0;  // fraction digits
  bool point = false;
  std::size_t expMark = 0;  // position of the exponent letter, or the end of the text
  long exp = 0;
};

// Checks that s is a whole number and finds its parts; false when it is not a number.
bool split(std::string_view s, Parts& p) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) p.neg = s[i++] == '-';
  p.intBegin = i;
  while (i < s.size() && isDigit(s[i])) ++i;
  p.intEnd = p.fracBegin = p.fracEnd = i;
  if (i < s.size() && s[i] == '.') {
    p.point = true;
    p.fracBegin = ++i;
    while (i < s.size() && isDigit(s[i])) ++i;
    p.fracEnd = i;
  }
  if (p.intBegin == p.intEnd && p.fracBegin == p.fracEnd) return false;
  p.expMark = i;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    bool eneg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
    std::size_t e0 = i;
    long e = 0;
    while (i < s.size() && isDigit(s[i])) e = e * 10 + (s[i++] - '0');
    if (i == e0 || i - e0 > 6) return false;
    p.exp = eneg ? -e : e;
  }
  return i == s.size();
}

// A number too large for a float is refused; one too small becomes a zero of its sign.
// from_chars reports both as out of range, so the size is told from the position of the first
// digit that is not zero: no float lies beyond 1e39 or below 1e-46, and every decimal from 1
// upwards that is out of range has overflowed.
bool outOfRange(std::string_view s, const Parts& p, float& v) {
  long long lead = 0;  // power of ten of the first significant digit, less the exponent
  bool found = false;
  for (std::size_t i = p.intBegin; i < p.intEnd && !found; ++i)
    if (s[i] != '0') {
      lead = static_cast<long long>(p.intEnd - i) - 1;
      found = true;
    }
  for (std::size_t i = p.fracBegin; i < p.fracEnd && !found; ++i)
    if (s[i] != '0') {
      lead = -static_cast<long long>(i - p.fracBegin) - 1;
      found = true;
    }
  if (lead + p.exp >= 0) return false;
  v = p.neg ? -0.0f : 0.0f;
  return true;
}

// A buffer for a number rewritten for the converter: on the stack when it is short, as the
// numbers of records are, else on the heap (cutting digits off would change the rounding).
class Scratch {
 public:
  explicit Scratch(std::size_t n) {
    if (n > sizeof local_) {
      heap_.resize(n);
      data_ = heap_.data();
    }
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  char* data() { return data_; }

 private:
  char local_[64];
  std::string heap_;
  char* data_ = local_;
};

// Ten to the powers 0 to 10: each is an exact float (5^10 is below 2^24).
constexpr float kPowerOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// Digits read as an integer are exact in a float up to this value.
constexpr std::uint32_t kExactDigits = std::uint32_t{1} << 24;

// The digits m, at most 2^24, times ten to a power at most 10 either way: both are exact
// floats, so one product or quotient, rounded once, is the correctly rounded value.
float exactValue(std::uint32_t m, long power, bool neg) {
  const float digits = static_cast<float>(m);
  const float x = power >= 0 ? digits * kPowerOfTen[power] : digits / kPowerOfTen[-power];
  return neg ? -x : x;
}

// The digits so far with one more: false once they are past the exact floats.
bool addDigit(std::uint32_t& m, char c) {
  m = m * 10 + static_cast<std::uint32_t>(c - '0');
  return m <= kExactDigits;
}

// The value of a plain decimal such as the numbers of the data files: its digits, read as an
// integer, at most 2^24, and its power of ten (the exponent less the decimals) at most 10
// either way. False for any other number.
bool plainDecimal(std::string_view s, const Parts& p, float& v) {
  std::uint32_t m = 0;
  for (std::size_t i = p.intBegin; i < p.intEnd; ++i)
    if (!addDigit(m, s[i])) return false;
  for (std::size_t i = p.fracBegin; i < p.fracEnd; ++i)
    if (!addDigit(m, s[i])) return false;
  const long power = p.exp - static_cast<long>(p.fracEnd - p.fracBegin);
  if (power < -10 || power > 10) return false;
  v = exactValue(m, power, p.neg);
  return true;
}

// The value of a number text that split accepted. from_chars takes the text as it is except
// for a leading plus and the exponent letter D, which it does not know. The value goes to v
// rather than into an optional: the float and its flag would be stored and read back apart.
bool toFloat(std::string_view s, const Parts& p, float& v) {
  if (plainDecimal(s, p, v)) return true;
  std::size_t from = s[0] == '+' ? 1 : 0;
  std::from_chars_result r{};
  const bool letterD = p.expMark < s.size() && (s[p.expMark] == 'D' || s[p.expMark] == 'd');
  if (!letterD) {
    r = std::from_chars(s.data() + from, s.data() + s.size(), v);
  } else {
    // The text is copied with the letter changed.
    Scratch scratch(s.size());
    char* buf = scratch.data();
    std::size_t n = s.size() - from;
    s.copy(buf, n, from);
    buf[p.expMark - from] = 'e';
    r = std::from_chars(buf, buf + n, v);
  }
  if (r.ec == std::errc::result_out_of_range) return outOfRange(s, p, v);
  return true;
}

bool isSeparator(char c) { return c == ' ' || c == ',' || c == '\t'; }

// The first character from c on that is no separator, or the record's end e (where its
// terminating NUL stops the scan). The blanks that align the columns of a record are passed
// eight at a time while eight characters are left: the exclusive or of their word with eight
// blanks is zero up to its first other byte, whose place its lowest set bit tells.
const char* skipSeparators(const char* c, const char* e) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020u;
  while (e - c >= 8) {
    std::uint64_t w;
    std::memcpy(&w, c, sizeof w);
    w ^= kBlanks;
    if (w != 0) {
      if constexpr (std::endian::native == std::endian::little)
        c += std::countr_zero(w) / 8;
      break;
    }
    c += 8;
  }
  while (isSeparator(*c)) ++c;
  return c;
}

// The digits from c up to e appended to m, c left past them. Nine digits or fewer never wrap
// an unsigned 32-bit integer, so the callers test the count once instead of the value at every
// digit: the value only grows digit by digit, and ends at most 2^24 exactly when it stayed so.
// In a record, whose terminating NUL is no digit, e need not be tested (Bounded false).
template <bool Bounded>
void digitRun(const char*& c, const char* e, std::uint32_t& m) {
  for (unsigned d; (!Bounded || c != e) && (d = static_cast<unsigned char>(*c) - unsigned{'0'}) <= 9;
       ++c)
    m = m * 10 + d;
}

// A plain decimal from c up to e: its sign, its digits with the integer and fraction parts
// joined, the number of decimals and whether a point was typed; c is left past them. False
// when there is no digit, or when they are too many to be read as one exact float (more than
// nine digits, a value past 2^24); such a text is then read in full, to the same value.
template <bool Bounded>
bool plainDigits(const char*& c, const char* e, bool& neg, std::uint32_t& m, long& decimals,
                 bool& point) {
  neg = (!Bounded || c != e) && *c == '-';
  if ((!Bounded || c != e) && (*c == '-' || *c == '+')) ++c;
  const char* first = c;
  m = 0;
  digitRun<Bounded>(c, e, m);
  long digits = c - first;
  decimals = 0;
  point = (!Bounded || c != e) && *c == '.';
  if (point) {
    const char* fraction = ++c;
    digitRun<Bounded>(c, e, m);
    decimals = c - fraction;
    digits += decimals;
  }
  return digits > 0 && digits <= 9 && m <= kExactDigits;
}

// A free-format real that is a plain decimal, read in the one pass that finds where it ends
// (at a separator or the end of the record, given back in end): an optional sign, digits and
// an optional point with decimals, at most nine digits and their value at most 2^24. False
// for any other token, which is then cut out and read in full. The record's terminating NUL,
// which is neither a digit nor a point, ends the scans of the digits.
bool quickReal(const char* c, const char* recordEnd, const char*& end, float& v) {
  bool neg = false, point = false;
  std::uint32_t m = 0;
  long decimals = 0;
  if (!plainDigits<false>(c, recordEnd, neg, m, decimals, point)) return false;
  if (c != recordEnd && !isSeparator(*c)) return false;
  v = exactValue(m, -decimals, neg);
  end = c;
  return true;
}

// A free-format real: false when the token is not a number or too large.
bool realToken(std::string_view tok, float& v) {
  Parts p;
  return split(tok, p) && toFloat(tok, p, v);
}

// An optional sign and digits; with blanks set, blanks and tabs among them are passed over.
std::optional<int> toInt(std::string_view s, bool blanks) {
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  long long v = 0;
  bool digits = false;
  for (; i < s.size(); ++i) {
    if (blanks && isBlank(s[i])) continue;
    if (!isDigit(s[i])) return std::nullopt;
    digits = true;
    v = v * 10 + (s[i] - '0');
    if (v > 2147483648LL) return std::nullopt;
  }
  if (!digits) return std::nullopt;
  if (neg) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
    return std::nullopt;
  return static_cast<int>(v);
}

// Calls f with the text of a fixed field without its blanks and room for more after it.
template <class F>
auto withoutBlanks(std::string_view field, std::size_t room, F f) {
  Scratch scratch(field.size() + room);
  char* buf = scratch.data();
  std::size_t n = 0;
  for (char c : field)
    if (!isBlank(c)) buf[n++] = c;
  return f(buf, n);
}

// A fixed real field that holds a plain decimal between blanks: an optional sign, digits and
// an optional point with decimals, read where it lies. Without a point the last d digits are
// the decimals. False for any other field (blanks inside the number, an exponent, too many
// digits), which is then read in full.
bool quickField(std::string_view field, int d, float& v) {
  const char* c = field.data();
  const char* const e = c + field.size();
  while (c != e && isBlank(*c)) ++c;
  if (c == e) {
    v = 0.0f;
    return true;
  }
  bool neg = false, point = false;
  std::uint32_t m = 0;
  long decimals = 0;
  if (!plainDigits<true>(c, e, neg, m, decimals, point)) return false;
  while (c != e && isBlank(*c)) ++c;
  if (c != e) return false;
  if (!point && d > 0) {
    if (d > 10) return false;
    decimals = d;
  }
  v = exactValue(m, -decimals, neg);
  return true;
}

}  // namespace

std::string cols(std::string_view rec, int a, int b) {
  std::string r(static_cast<std::size_t>(b - a + 1 > 0 ? b - a + 1 : 0), ' ');
  std::size_t first = static_cast<std::size_t>(a - 1);
  if (first < rec.size()) rec.copy(r.data(), r.size(), first);
  return r;
}

std::string_view colsView(std::string_view rec, int a, int b) {
  std::size_t first = static_cast<std::size_t>(a - 1);
  if (b < a || first >= rec.size()) return {};
  return rec.substr(first, static_cast<std::size_t>(b - a + 1));
}

std::optional<int> readInt(std::string_view field) {
  // Blanks are passed over where they lie; a sign may only come first. The digits are read
  // in the one pass that passes the blanks, the value checked against 2^31 at every digit.
  const char* c = field.data();
  const char* const e = c + field.size();
  while (c != e && isBlank(*c)) ++c;
  if (c == e) return 0;
  const bool neg = *c == '-';
  if (*c == '+' || *c == '-') ++c;
  std::uint64_t v = 0;
  bool digits = false;
  for (; c != e; ++c) {
    const unsigned d = static_cast<unsigned char>(*c) - unsigned{'0'};
    if (d <= 9) {
      v = v * 10 + d;
      if (v > 2147483648u) return std::nullopt;
      digits = true;
    } else if (!isBlank(*c)) {
      return std::nullopt;
    }
  }
  if (!digits || (!neg && v > 2147483647u)) return std::nullopt;
  return neg ? static_cast<int>(-static_cast<std::int64_t>(v)) : static_cast<int>(v);
}

std::optional<float> readReal(std::string_view field, int d) {
  float quick = 0.0f;
  if (quickField(field, d, quick)) return quick;
  // Room for the exponent written after the digits of a number without a point.
  constexpr std::size_t kExpRoom = 24;
  return withoutBlanks(field, kExpRoom, [d](char* buf, std::size_t n) -> std::optional<float> {
    if (n == 0) return 0.0f;
    std::string_view s(buf, n);
    Parts p;
    if (!split(s, p)) return std::nullopt;
    float v = 0.0f;
    if (p.point || d <= 0) return toFloat(s, p, v) ? std::optional<float>(v) : std::nullopt;
    // No point typed: the last d digits are the decimals, which is the digits as typed
    // times ten to the power of the exponent less d. The digits and the new exponent are
    // written over the text; the value is the same decimal number.
    std::size_t k = p.intEnd;
    buf[k++] = 'e';
    auto r = std::to_chars(buf + k, buf + n + kExpRoom, static_cast<long long>(p.exp) - d);
    std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
    Parts q = p;
    q.expMark = p.intEnd;
    q.exp = p.exp - d;
    return toFloat(t, q, v) ? std::optional<float>(v) : std::nullopt;
  });
}

std::optional<int> parseIntToken(std::string_view tok) { return toInt(tok, false); }

std::optional<float> parseRealToken(std::string_view tok) {
  float v = 0.0f;
  return realToken(tok, v) ? std::optional<float>(v) : std::nullopt;
}

template <class T, class Parse>
bool FreeReader::read(T* out, int n, ReadError& err, Parse parse, int* lines) {
  int got = 0;
  std::string& line = line_;
  while (got < n) {
    if (!src_.next(line)) {
      err.endOfFile = true;
      err.line = src_.lineNumber();
      err.token.clear();
      return false;
    }
    const char* const begin = line.c_str();
    const char* const end = begin + line.size();
    std::size_t i = 0;
    while (got < n) {
      // The terminating NUL is no separator: the scan ends at the end of the record.
      const char* c = skipSeparators(begin + i, end);
      i = static_cast<std::size_t>(c - begin);
      if (c >= end) break;
      std::size_t j = i;
      T v{};
      if constexpr (std::is_same_v<T, float>) {
        const char* after = nullptr;
        if (quickReal(c, end, after, v)) {
          if (lines != nullptr) lines[got] = src_.lineNumber();
          out[got++] = v;
          i = static_cast<std::size_t>(after - begin);
          continue;
        }
      }
      while (j < line.size() && !isSeparator(line[j])) ++j;
      std::string_view tok(line.data() + i, j - i);
      if (!parse(tok, v)) {
        err.endOfFile = false;
        err.line = src_.lineNumber();
        err.token.assign(tok);
        return false;
      }
      if (lines != nullptr) lines[got] = src_.lineNumber();
      out[got++] = v;
      i = j;
    }
  }
  return true;
}

bool FreeReader::reals(float* out, int n, ReadError& err, int* lines) {
  return read(
      out, n, err, [](std::string_view t, float& v) { return realToken(t, v); }, lines);
}

bool FreeReader::ints(int* out, int n, ReadError& err) {
  return read(
      out, n, err, [](std::string_view t, int& v) {
        auto r = toInt(t, false);
        v = r.value_or(0);
        return r.has_value();
      }, nullptr);
}

}  // namespace varno::fields
