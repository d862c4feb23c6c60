// The records of a report page, built once into one text buffer and written to the screen and
// the printer from there: a page costs its characters, not a string and an allocation for
// each of its records.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output.h"

namespace varno {

// The rule of dashes under the column headings of the stand pages: a blank, 79 dashes.
inline constexpr std::string_view kDashRule =
    " -------------------------------------------------------------------------------";
static_assert(kDashRule.size() == 80);

class PageRecords {
 public:
  // Room for a page of about records records of chars characters in all, so that building
  // it does not reallocate on the way.
  explicit PageRecords(std::size_t records = 0, std::size_t chars = 0) {
    starts_.reserve(records);
    text_.reserve(chars);
  }

  // Forgets the records and keeps the room.
  void clear() {
    text_.clear();
    starts_.clear();
  }

  // Starts a new, empty record; the pieces below extend it.
  void begin() { starts_.push_back(text_.size()); }
  // A whole record at once.
  void add(std::string_view rec) {
    begin();
    text(rec);
  }

  // The text as it stands.
  void text(std::string_view s) { text_.append(s); }
  // Aw: the text cut or blank-padded to w characters.
  void text(std::string_view s, std::size_t w) {
    char* p = room(w);
    if (!s.empty()) std::memcpy(p, s.data(), std::min(s.size(), w));
  }
  // n blanks, returned for the fields to be written over them. The pointer holds until the
  // next piece is added.
  char* room(std::size_t n) {
    const std::size_t at = text_.size();
    text_.resize(at + n, ' ');
    return text_.data() + at;
  }
  // n copies of c (a rule).
  void fill(char c, std::size_t n) { text_.append(n, c); }

  std::size_t size() const { return starts_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
    return std::string_view(text_).substr(starts_[i], end - starts_[i]);
  }

  // Records from (included) to to (excluded) to one unit.
  void write(Output& out, Unit unit, std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i < to; ++i) out.write(unit, (*this)[i]);
  }
  void write(Output& out, Unit unit) const { write(out, unit, 0, size()); }

 private:
  std::string text_;
  std::vector<std::size_t> starts_;
};

}  // namespace varno
