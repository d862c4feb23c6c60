// The records of a report page, built once into one text buffer and written to the screen and
// the printer from there: a page costs its characters, not a string and an allocation for
// each of its records.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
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
    grow(chars);
  }

  // Forgets the records and keeps the room.
  void clear() {
    size_ = 0;
    starts_.clear();
  }

  // Starts a new, empty record; the pieces below extend it.
  void begin() { starts_.push_back(size_); }
  // A whole record at once.
  void add(std::string_view rec) {
    begin();
    text(rec);
  }

  // The text as it stands.
  void text(std::string_view s) {
    if (!s.empty()) std::memcpy(field(s.size()), s.data(), s.size());
  }
  // Aw: the text cut or blank-padded to w characters.
  void text(std::string_view s, std::size_t w) {
    char* p = room(w);
    if (!s.empty()) std::memcpy(p, s.data(), std::min(s.size(), w));
  }
  // n blanks, returned for fields to be written over them. The pointer holds until the next
  // piece is added.
  char* room(std::size_t n) {
    char* p = field(n);
    std::memset(p, ' ', n);
    return p;
  }
  // n characters not yet written, for fields that write every one of their columns (the
  // fixed-width fields of the formatting module). The pointer holds as room's.
  [[gnu::always_inline]] char* field(std::size_t n) {
    if (n > capacity_ - size_) [[unlikely]]
      grow(std::max(2 * capacity_, size_ + n));
    char* p = text_.get() + size_;
    size_ += n;
    return p;
  }

  std::size_t size() const { return starts_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : size_;
    return {text_.get() + starts_[i], end - starts_[i]};
  }

  // Records from (included) to to (excluded) to one unit.
  void write(Output& out, Unit unit, std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i < to; ++i) out.write(unit, (*this)[i]);
  }
  void write(Output& out, Unit unit) const { write(out, unit, 0, size()); }

 private:
  [[gnu::noinline]] void grow(std::size_t capacity) {
    if (capacity == 0) return;
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ != 0) std::memcpy(larger.get(), text_.get(), size_);
    text_ = std::move(larger);
    capacity_ = capacity;
  }

  // The characters of every record, one after the other; size_ of capacity_ in use.
  std::unique_ptr<char[]> text_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::vector<std::size_t> starts_;
};

}  // namespace varno
