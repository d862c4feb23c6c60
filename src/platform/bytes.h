// A growable run of bytes for the output layer's buffers: filled piece by piece with a plain
// copy, where a string's append and assign pay for checks these buffers never need (a piece
// that overlaps the buffer, a terminating NUL kept up to date).
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace varno {

class Bytes {
 public:
  const char* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_.get(), size_}; }
  void clear() { size_ = 0; }
  // Room for at least n bytes in all, so that filling up to n never moves the bytes.
  void reserve(std::size_t n) {
    if (n > cap_) regrow(n);
  }
  // n more bytes at the end, for the caller to fill.
  char* extend(std::size_t n) {
    if (cap_ - size_ < n) regrow(size_ + n > 2 * cap_ ? size_ + n : 2 * cap_);
    char* p = data_.get() + size_;
    size_ += n;
    return p;
  }
  // Where the next byte goes, for a caller that has made room with reserve and fills the bytes
  // itself; commit then counts the n bytes it filled.
  char* tail() { return data_.get() + size_; }
  void commit(std::size_t n) { size_ += n; }
  std::size_t capacity() const { return cap_; }
  void append(std::string_view s) {
    if (!s.empty()) std::memcpy(extend(s.size()), s.data(), s.size());
  }
  void assign(std::string_view s) {
    size_ = 0;
    append(s);
  }

 private:
  // The bytes moved to room for cap bytes.
  void regrow(std::size_t cap) {
    auto bigger = std::make_unique_for_overwrite<char[]>(cap);
    if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    cap_ = cap;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t cap_ = 0;
};

}  // namespace varno
