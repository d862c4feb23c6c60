// The number readers against the conversion they replaced: the text taken apart into strings
// of digits, rebuilt as a plain decimal and given to strtof. The two must agree on every
// input, the value to the bit and a refusal where the old one refused: on a table of hard
// cases and on many random texts made of the characters numbers are written with.
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/fields.h"

namespace varno::fields {
namespace {

// The former readers, kept as they were.
namespace before {

std::string stripBlanks(std::string_view s) {
  std::string r;
  for (char c : s)
    if (c != ' ' && c != '\t') r += c;
  return r;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
    std::string all = p.intDigits;
    if (static_cast<int>(all.size()) < d) all.insert(0, d - all.size(), '0');
    p.intDigits = all.substr(0, all.size() - d);
    p.fracDigits = all.substr(all.size() - d);
  }
  return toFloat(p);
}

std::optional<float> parseRealToken(std::string_view tok) {
  Parts p;
  if (!split(std::string(tok), p)) return std::nullopt;
  return toFloat(p);
}

std::optional<int> parseIntToken(std::string_view tok) { return toInt(std::string(tok)); }

}  // namespace before

// A float's bits, or a marker for a refusal: two results agree when these are equal.
std::int64_t bits(std::optional<float> v) {
  return v ? static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(*v)) : -1;
}

// Every reader on one text, old and new side by side.
void compare(const std::string& s) {
  EXPECT_EQ(bits(parseRealToken(s)), bits(before::parseRealToken(s))) << "token \"" << s << "\"";
  EXPECT_EQ(parseIntToken(s), before::parseIntToken(s)) << "int token \"" << s << "\"";
  EXPECT_EQ(readInt(s), before::readInt(s)) << "int field \"" << s << "\"";
  for (int d : {0, 1, 2, 3})
    EXPECT_EQ(bits(readReal(s, d)), bits(before::readReal(s, d)))
        << "field \"" << s << "\" d=" << d;
}

TEST(FieldsReference, HardCasesReadAsBefore) {
  const std::vector<std::string> cases = {
      // empty, blanks, signs alone
      "", " ", "\t", "  \t ", "+", "-", "+-1", "--1", "-+1", " - 1", " + 1 2 . 5",
      // plain numbers, leading plus, leading zeros, points at either end
      "0", "-0", "+0", "0.", "-0.", ".0", "-.0", ".", "-.", "1", "+1", "-1", "007", "-007.50",
      "12.5", "+12.5", "1.", ".5", "+.5", "-.5", "00000000000000000000001.25", "1.2.3", "1..2",
      // exponents in every form: E e D d, with and without a sign, 1 to 7 digits, missing
      "1E5", "1e5", "1D5", "1d5", "1E+5", "1e-5", "1D+05", "1d-05", "-2.5D-3", "+2.5d+3",
      "1.E3", ".5E-1", "1E", "1E+", "1E-", "E5", ".E5", "1E5.0", "1E5E5", "1EE5", "1E000001",
      "1E999999", "1E-999999", "0E999999", "1E1000000", "0.0E-999999", "-0E+999999", "1F5",
      "1e 5", "1 E 5", " 1 5 ", "12 3", "1\t2",
      // overflow and the largest float, halfway to infinity and just either side
      "3.4028234e38", "3.4028235e38", "3.40282347e38", "3.4028235677973366e38",
      "3.4028235677973365e38", "3.4028235677973367e38", "-3.4028236e38", "1e39", "-1e39",
      "340282356779733661637539395458142568448", "340282356779733661637539395458142568447",
      "99999999999999999999999999999999999999999", "1E38", "10E38", "0.1E40",
      // smallest normal, denormals, underflow to zero, halfway to the smallest denormal
      "1.17549435e-38", "1.1754942e-38", "1e-39", "-1e-40", "1.4e-45", "1.401298464e-45",
      "7.0064923216240861e-46", "7.006492321624086e-46", "7.0064923216240862e-46",
      "7.006492321624085e-46", "1e-46", "-1e-46", "1e-60", "-1e-60", "2.1019476964872256e-45",
      "0.000000000000000000000000000000000000000000001", "1E-45", "1E-46", "-1E-50",
      // halfway between neighbouring floats, and a hair either side
      "16777217", "16777217.0000000000001", "16777216.9999999999999", "16777219",
      "0.1", "0.3", "33554433", "33554435", "1.00000005960464477539062500",
      "1.000000059604644775390625", "1.000000059604644775390624", "1.000000059604644775390626",
      "8388608.5", "8388609.5", "4194304.25", "4194304.75", "0.000030517578125",
      // many digits
      "3.14159265358979323846264338327950288419716939937510582097494459230781640628620899",
      "1.00000005960464477539062500000000000000000000000000000000000000000000000000000000001",
      std::string(200, '9'), "0." + std::string(100, '0') + "1", std::string(50, '0') + "1E-50",
      "1" + std::string(300, '0') + "E-300", "-" + std::string(120, '1') + ".5D-119",
      // the edges of the plain decimals read by one float operation: digits up to 2^24, powers
      // of ten up to 10 either way, and just beyond each
      "16777215", "16777216", "-16777216", "+16777216", "16777218", "1677721.6", "1677721.7",
      ".16777216", "0.16777217", "16777216E10", "16777216E11", "16777217E10", "-16777216E-10",
      "16777216D-11", "16777215E11", "9999999E-11", "3E11", "4986E-11", "0.00000004986", "1.6777216E17", "167772.16E-8", "1E10", "1E11", "1E-10", "1E-11",
      "10000000000", "100000000000", "0.0000000001", "0.00000000001", "9999999.9", "99999999",
      "0.3E-9", "3E-10", "7E10", "7.E-10", "8589934592", "1234567.8", "12345678", "123456789",
      "0.1234567", "0.12345678", "4.35", "-2.45", "1.17", "98.6", "0.7", "1e0", "5E-1",
      "00000000000000000000000000016777216", "16777216.0", "1.0000000", "0.00000000000001E13",
      "0", "0.000", "-0.0000000000", "+0E10", "-0E-11", "0E99", "-.0E-10", "000.000E+10",
      // integers at the edges of int
      "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999", "+2147483647",
      // garbage
      "abc", "1x", "x1", "0x10", "inf", "-inf", "nan", "INF", "1,5", "1/2", "1e5x", "$1",
      "1.5-", "1-5", "\r", "1\r", "  12.3  ", "12.3\n",
  };
  for (const std::string& s : cases) compare(s);
}

TEST(FieldsReference, RandomTextsReadAsBefore) {
  // Texts drawn from the characters of numbers, weighted to digits, and numbers built from
  // a sign, digits, a point and an exponent of random lengths.
  const std::string alphabet = "0123456789012345678901234567890123456789 +-.EeDd\tx";
  std::mt19937 gen(20261226);
  std::uniform_int_distribution<int> len(0, 14), pick(0, static_cast<int>(alphabet.size()) - 1);
  for (int k = 0; k < 200000; ++k) {
    std::string s;
    for (int n = len(gen); n > 0; --n) s += alphabet[static_cast<std::size_t>(pick(gen))];
    compare(s);
  }
  std::uniform_int_distribution<int> digit(0, 9), few(0, 3), many(0, 25), coin(0, 1);
  std::uniform_int_distribution<int> expo(-50, 45);
  const char signs[] = {'\0', '+', '-'}, letters[] = {'E', 'e', 'D', 'd'};
  for (int k = 0; k < 300000; ++k) {
    std::string s;
    if (char c = signs[few(gen) % 3]) s += c;
    for (int n = many(gen); n > 0; --n) s += static_cast<char>('0' + digit(gen));
    if (coin(gen)) {
      s += '.';
      for (int n = many(gen); n > 0; --n) s += static_cast<char>('0' + digit(gen));
    }
    if (coin(gen)) {
      s += letters[few(gen)];
      int e = expo(gen);
      if (e < 0 || coin(gen)) s += e < 0 ? '-' : '+';
      s += std::to_string(std::abs(e));
    }
    compare(s);
  }
}

TEST(FieldsReference, RandomPlainDecimalsReadAsBefore) {
  // Digits around 2^24 and below it, with a point anywhere in them, leading zeros and a power
  // of ten around the largest taken in one float operation.
  std::mt19937 gen(1024);
  std::uniform_int_distribution<std::uint32_t> near(16777216 - 2000, 16777216 + 2000),
      below(0, 16777216);
  std::uniform_int_distribution<int> few(0, 3), expo(-13, 13), coin(0, 1), pos(0, 9);
  const char signs[] = {'\0', '+', '-'};
  for (int k = 0; k < 300000; ++k) {
    std::string digits = std::to_string(coin(gen) ? near(gen) : below(gen) >> few(gen) * 6);
    digits.insert(0, static_cast<std::size_t>(few(gen) == 0 ? few(gen) : 0), '0');
    std::string s;
    if (char c = signs[few(gen) % 3]) s += c;
    const std::size_t at = static_cast<std::size_t>(pos(gen));
    if (coin(gen) && at <= digits.size()) digits.insert(at, 1, '.');
    s += digits;
    if (coin(gen)) s += "E" + std::to_string(expo(gen));
    compare(s);
  }
}

TEST(FieldsReference, RandomFloatsWrittenOutReadAsBefore) {
  // Every float written with 6 to 9 significant digits reads back as before; the nearest
  // decimals to halfway points are among them.
  std::mt19937 gen(7);
  std::uniform_int_distribution<std::uint32_t> any;
  char buf[64];
  for (int k = 0; k < 200000; ++k) {
    float f = std::bit_cast<float>(any(gen));
    if (!std::isfinite(f)) continue;
    std::snprintf(buf, sizeof buf, "%.*e", 5 + k % 4, static_cast<double>(f));
    compare(buf);
    // Halfway to the next float up, written with enough digits to be exact or nearly.
    float up = std::nextafter(f, INFINITY);
    if (!std::isfinite(up)) continue;
    std::snprintf(buf, sizeof buf, "%.17e",
                  (static_cast<double>(f) + static_cast<double>(up)) / 2.0);
    compare(buf);
  }
}

// The former free-format read of n reals: tokens cut at blanks, commas and tabs, across
// records, the rest of the last record ignored.
struct OldRead {
  bool ok = true;
  ReadError err;
  std::vector<std::int64_t> values;
  std::vector<int> lines;
};

OldRead oldReals(const std::vector<std::string>& recs, std::size_t& next, int n) {
  OldRead r;
  while (static_cast<int>(r.values.size()) < n) {
    if (next >= recs.size()) {
      r.ok = false;
      r.err.endOfFile = true;
      r.err.line = static_cast<int>(next);
      return r;
    }
    const std::string& line = recs[next++];
    std::size_t i = 0;
    while (static_cast<int>(r.values.size()) < n) {
      while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == '\t')) ++i;
      if (i >= line.size()) break;
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != ',' && line[j] != '\t') ++j;
      std::string tok = line.substr(i, j - i);
      auto v = before::parseRealToken(tok);
      if (!v) {
        r.ok = false;
        r.err.line = static_cast<int>(next);
        r.err.token = tok;
        return r;
      }
      r.values.push_back(bits(v));
      r.lines.push_back(static_cast<int>(next));
      i = j;
    }
  }
  return r;
}

class Records : public LineSource {
 public:
  explicit Records(const std::vector<std::string>& l) : l_(l) {}
  bool next(std::string& line) override {
    if (n_ >= l_.size()) return false;
    line = l_[n_++];
    return true;
  }
  int lineNumber() const override { return static_cast<int>(n_); }

 private:
  const std::vector<std::string>& l_;
  std::size_t n_ = 0;
};

// Random files of records made of the given tokens (now and then a bad one, from the 12th
// on) between runs of separators, read in lists of random lengths until the file ends or a
// read fails, old and new side by side.
void compareFreeReads(const std::vector<std::string>& tokens, unsigned seed,
                      const std::vector<std::string>& seps = {" ", ",", "\t", "  ", " , ", ",,"}) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> tok(0, static_cast<int>(tokens.size()) - 1),
      sep(0, static_cast<int>(seps.size()) - 1),
      count(0, 6), want(1, 9);
  std::uniform_int_distribution<int> bad(0, 40);
  for (int file = 0; file < 3000; ++file) {
    std::vector<std::string> recs;
    for (int r = count(gen) + 1; r > 0; --r) {
      std::string line = seps[static_cast<std::size_t>(sep(gen))];
      for (int t = count(gen); t > 0; --t) {
        int k = tok(gen);
        if (k >= 11 && bad(gen) != 0) k = 0;  // bad tokens now and then
        line += tokens[k];
        line += seps[static_cast<std::size_t>(sep(gen))];
      }
      recs.push_back(line);
    }
    Records src(recs);
    FreeReader reader(src);
    std::size_t oldNext = 0;
    for (;;) {
      int n = want(gen);
      OldRead old = oldReals(recs, oldNext, n);
      std::vector<float> got(static_cast<std::size_t>(n));
      std::vector<int> lines(static_cast<std::size_t>(n));
      ReadError err;
      bool ok = reader.reals(got.data(), n, err, lines.data());
      ASSERT_EQ(ok, old.ok) << "file " << file;
      if (!ok) {
        EXPECT_EQ(err.endOfFile, old.err.endOfFile);
        EXPECT_EQ(err.line, old.err.line);
        EXPECT_EQ(err.token, old.err.token);
        break;
      }
      for (int k = 0; k < n; ++k) {
        EXPECT_EQ(bits(got[static_cast<std::size_t>(k)]), old.values[static_cast<std::size_t>(k)]);
        EXPECT_EQ(lines[static_cast<std::size_t>(k)], old.lines[static_cast<std::size_t>(k)]);
      }
    }
  }
}

TEST(FieldsReference, ColumnsAndFreeRecordsReadAsBefore) {
  for (const std::string rec : {"", "AB", "ABCDEF", "  12.5  -3 x", " 1 2 3 4 5 6 7 8"})
    for (int a = 1; a <= 8; ++a)
      for (int b = a - 1; b <= 9; ++b) {
        EXPECT_EQ(cols(rec, a, b), before::cols(rec, a, b));
        // The view reads as the padded columns do.
        EXPECT_EQ(readInt(colsView(rec, a, b)), before::readInt(before::cols(rec, a, b)));
        EXPECT_EQ(bits(readReal(colsView(rec, a, b), 1)),
                  bits(before::readReal(before::cols(rec, a, b), 1)));
      }

  compareFreeReads({"1", "-2.5", "+.5", "3.E2", "4D-3", "0.1", "1e39", "1e-60", "7.", "-0",
                    "12345678901234567890", "x", "1.2.3", ""},
                   19);
}

TEST(FieldsReference, FreeRecordsOfPlainDecimalsReadAsBefore) {
  // The tokens at the edges of the plain decimals read in one pass, and near misses that are
  // read in full or refused.
  compareFreeReads({"16777216", "-16777216", "16777217", "1677721.6", "0.0000000001",
                    "0.00000000001", "0.00000004986", "+.5", "-0", "5.", "1234.5678", "99999999.9", "1.5x",
                    "-", ".", "+", "1.5.", "1.5e", "16777216e1", "--1", "1-",
                    std::string("2.5\0", 4), std::string("\0", 1)},
                   26);
}

TEST(FieldsReference, ColumnAlignedRecordsReadAsBefore) {
  // Numbers aligned in columns: runs of blanks shorter than, as long as and longer than a
  // word of eight, ending in a comma or a tab now and then, and records that end in blanks.
  compareFreeReads({"4.5000", "-0.5000", "0.00900", "11.0", "-10.51", "7", "1E3", "x"}, 47,
                   {" ", "   ", "       ", "        ", "         ", std::string(16, ' '),
                    std::string(23, ' '), "       ,", "        \t ", "\t       ", " ,      "});
}

TEST(FieldsReference, FixedFieldsOfPlainDecimalsReadAsBefore) {
  // Fields as the fixed columns of records hold them: a plain decimal, signed or not, with or
  // without a point, between runs of blanks and tabs, now and then a blank inside it; read
  // with the implied decimals of the field formats and beyond the ten taken in one operation.
  std::mt19937 gen(3);
  std::uniform_int_distribution<std::uint32_t> value(0, 16777216 + 5000);
  std::uniform_int_distribution<int> pad(0, 4), few(0, 3), coin(0, 1), pos(0, 9);
  const char signs[] = {'\0', '+', '-'}, blanks[] = {' ', '\t'};
  for (int k = 0; k < 200000; ++k) {
    std::string digits = std::to_string(value(gen) >> few(gen) * 7);
    digits.insert(0, static_cast<std::size_t>(few(gen) == 0 ? few(gen) : 0), '0');
    const std::size_t at = static_cast<std::size_t>(pos(gen));
    if (coin(gen) && at <= digits.size()) digits.insert(at, 1, '.');
    if (few(gen) == 0) digits.insert(static_cast<std::size_t>(pos(gen)) % (digits.size() + 1), 1, ' ');
    std::string s;
    for (int n = pad(gen); n > 0; --n) s += blanks[few(gen) == 0 ? 1 : 0];
    if (char c = signs[few(gen) % 3]) s += c;
    s += digits;
    for (int n = pad(gen); n > 0; --n) s += blanks[few(gen) == 0 ? 1 : 0];
    compare(s);
    for (int d : {10, 11})
      EXPECT_EQ(bits(readReal(s, d)), bits(before::readReal(s, d))) << "field \"" << s << "\" d=" << d;
  }
  // The values of the fields by hand: implied decimals, a point that overrides them, signs,
  // and a blank field.
  struct Case {
    const char* field;
    int d;
    float value;
  };
  const Case cases[] = {{"  12.5", 1, 12.5f},   {"   125", 1, 12.5f}, {"   125", 0, 125.0f},
                        {"  -125", 2, -1.25f},  {" +3.", 3, 3.0f},     {"     ", 1, 0.0f},
                        {"   -.5", 1, -0.5f},   {"\t 7 ", 1, 0.7f},    {"16777216", 10, 0.0016777216f},
                        {"   0", 11, 0.0f}};
  for (const Case& c : cases) EXPECT_EQ(readReal(c.field, c.d), c.value) << '"' << c.field << '"';
  EXPECT_EQ(bits(readReal("  -0.0", 1)), bits(-0.0f));
  EXPECT_EQ(readReal("  1 2.5", 1), 12.5f);  // a blank inside is passed over
  EXPECT_EQ(readReal("  1.5-", 1), std::nullopt);
  EXPECT_EQ(readReal("  +", 1), std::nullopt);
}

TEST(FieldsReference, FixedIntegerFieldsReadAsBefore) {
  // Integer fields with blanks and tabs around and inside, a sign first, at the edges of int.
  const std::vector<std::string> cases = {
      "   1", " 318", "  -1", "- 12", "+ 7 ", "1 2 3", "\t42\t", "  ", "-", "+", " -+1", "1-",
      " 2147483647", "-2147483648", "2147483648", "-2147483649", "21474836470", "0000000000012",
      "-0", "12x", "1.0"};
  for (const std::string& s : cases) EXPECT_EQ(readInt(s), before::readInt(s)) << '"' << s << '"';
  EXPECT_EQ(readInt("- 12"), -12);
  EXPECT_EQ(readInt(" 2 0 0"), 200);
  EXPECT_EQ(readInt("-2147483648"), std::numeric_limits<int>::min());
  EXPECT_EQ(readInt("   "), 0);
}

}  // namespace
}  // namespace varno::fields
