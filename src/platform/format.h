// Fixed-width fields for every report: the I, F, A and X edit descriptors, column placement
// and rounding to the nearest integer. Every function returns exactly the width it is given;
// a number that does not fit fills its field with asterisks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varno::fmt {

// Iw: integer right-aligned in w columns.
std::string I(long long v, int w);
// The same field appended to the record being built (so too appendIround and appendF), or
// written at p, which has room for its w columns, returning the end (putIround and putF too).
void appendI(std::string& rec, long long v, int w);
char* putI(char* p, long long v, int w);

// Iw of a real: rounded to the nearest integer (halves away from zero) and right-aligned in w
// columns. A value outside the 32-bit integer range, or not a number, fills the field with
// asterisks like any number that does not fit. Every real shown in an I field goes through it.
std::string Iround(float v, int w);
// The nearest integer of a finite v in [-2^31, 2^31), halves away from zero (as lround):
// nearest(v), in format_put.h with the in-line fields.
void appendIround(std::string& rec, float v, int w);
char* putIround(char* p, float v, int w);

// Fw.d: real rounded to d decimals on its exact binary value, halves away from zero,
// right-aligned in w columns. A value that rounds to zero has no minus sign; the leading
// zero before the point is dropped only when the field has no room for it.
std::string F(double v, int w, int d);
void appendF(std::string& rec, double v, int w, int d);
char* putF(char* p, double v, int w, int d);

// A number for a message: d decimals, as wide as it needs, no padding; a value that is not
// a finite number reads "NaN", "Infinity" or "-Infinity".
std::string number(double v, int d);

// A: the text as it stands. Aw: the text cut or blank-padded to w characters.
std::string A(std::string_view s);
std::string A(std::string_view s, int w);

// A text echoed back in a message (a typed answer, a field read from a file), made safe for
// the terminal: control characters, DEL, the C1 controls and bytes that are not valid UTF-8
// are shown as escapes such as \x1b; everything else, valid UTF-8 included, stays as it is.
std::string visible(std::string_view s);

// A message record of the program's own broken into records of at most width characters
// (the line-control character included), so that it stays within an 80-column screen: each
// break falls at the last blank that fits, and the records after the first begin with the
// control blank and two blanks of indent. A word longer than a whole line is left unbroken.
std::vector<std::string> wrapped(std::string_view rec, int width = 80);

// nX: n blanks.
std::string X(int n);

// n copies of one character (borders and rules).
std::string rep(char c, int n);

// Nearest integer, halves away from zero (the NINT of the reports).
int nint(float v);

// A record built field by field, with Tn column placement: column n is record position n,
// position 1 being the line-control character.
class Line {
 public:
  Line() = default;
  explicit Line(std::string_view start) { *this << start; }
  // Writes at the current position, overwriting what a tab to the left has passed over.
  Line& operator<<(std::string_view field);
  // Tn: the next field starts at record position n (1-based).
  Line& T(int n);
  const std::string& str() const { return s_; }
  operator const std::string&() const { return s_; }

 private:
  std::string s_;
  std::size_t pos_ = 0;
};

}  // namespace varno::fmt

#include "platform/format_put.h"  // IWYU pragma: export
