// Reading numbers from text records: fixed-format fields (columns of a record) and
// free-format number streams that run across records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varno::fields {

// Columns a..b (1-based, inclusive) of a record; a short record reads as blanks there.
std::string cols(std::string_view rec, int a, int b);
// The same columns as far as the record has them, without a copy: for the readers below,
// to which the missing blanks make no difference.
std::string_view colsView(std::string_view rec, int a, int b);

// Fixed-format integer field (Iw): blanks anywhere are ignored, a sign may lead, a blank
// field is 0. Anything else (a letter, a point) gives nullopt.
std::optional<int> readInt(std::string_view field);

// Fixed-format real field (Fw.d): blanks ignored, optional sign, optional decimal point and
// exponent (E or D). Without a point the last d digits are the decimals. Blank field is 0.
std::optional<float> readReal(std::string_view field, int d);

// One free-format token: an integer ("-12") or, for reals, any number ("3", "0.5", "1.e3").
std::optional<int> parseIntToken(std::string_view tok);
std::optional<float> parseRealToken(std::string_view tok);

// Where a free-format read stopped: at the end of the input, or at a token that is not a
// number of the kind asked for.
struct ReadError {
  bool endOfFile = false;
  int line = 0;       // record number of the bad token, or of the last record read
  std::string token;  // the offending text
};

// A source of records, numbered from 1 in the order they are read.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // Next record into line; false at the end.
  virtual bool next(std::string& line) = 0;
  // Number of the record last returned.
  virtual int lineNumber() const = 0;
};

// Free-format reads: numbers separated by blanks or commas, across as many records as
// needed; what is left of the last record read is ignored.
class FreeReader {
 public:
  explicit FreeReader(LineSource& src) : src_(src) {}
  // Reads n values into out[0..n-1]; on failure fills err and returns false. When lines is
  // given, lines[i] receives the record number value i was read from.
  bool reals(float* out, int n, ReadError& err, int* lines = nullptr);
  bool ints(int* out, int n, ReadError& err);

 private:
  template <class T, class Parse>
  bool read(T* out, int n, ReadError& err, Parse parse, int* lines);
  LineSource& src_;
  std::string line_;  // the record being read, its room kept from one read to the next
};

}  // namespace varno::fields
