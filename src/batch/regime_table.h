// Reading one TOML table of a regime file with the checks of the dialogue: each getter takes
// a key, checks its type and range, and stops the program with "FILE:LINE: KEY = VALUE ..."
// when the value is not accepted. Used only by the regime reader.
#pragma once

#include <toml++/toml.h>

#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/regime.h"

namespace varno::regime_toml {

constexpr double kOpen = std::numeric_limits<double>::infinity();

// An accepted range; hi = kOpen for "lo or more". Decimals say how the bounds are written.
struct Range {
  double lo, hi;
  int decimals = 1;
};

// The file's name for messages, and the regime whose species codes are collected.
struct Source {
  std::string file;
  Regime* regime = nullptr;
  std::string_view text;  // the file's text, to quote a value as it was written
  // The node's text as written when it lies on one line, else as toml++ prints it.
  std::string written(const toml::node& n) const;
  [[noreturn]] void fail(int line, const std::string& what) const;
};

class Table {
 public:
  // path is the table's key path ("manage[2]"); fallbackLine its line when toml++ has none.
  Table(const Source& src, const toml::table& t, std::string path, int fallbackLine);
  // Stops at the first key not among keys; `what` names the table ("[projection]").
  const Table& allow(const std::vector<std::string_view>& keys, const std::string& what) const;

  bool has(std::string_view key) const { return t_.contains(key); }
  int line(std::string_view key) const;  // the value's line, else the table's
  int line() const { return line_; }
  std::string key(std::string_view k) const;  // the key's full path
  [[noreturn]] void fail(std::string_view k, const std::string& what) const;
  [[noreturn]] void missing(std::string_view k) const;
  // "KEY = VALUE" as written in the file.
  std::string shown(std::string_view k) const;

  std::optional<int> integer(std::string_view k, Range r) const;
  // A whole number from a list of accepted values, told as `accepted` ("20, 30 or 40").
  std::optional<int> integerIn(std::string_view k, std::initializer_list<int> values,
                               const char* accepted) const;
  // A number, integer or decimal, converted to single precision and compared as such.
  std::optional<float> real(std::string_view k, Range r) const;
  std::optional<bool> flag(std::string_view k) const;
  std::optional<std::string> text(std::string_view k) const;
  // One of the words, as its index.
  std::optional<int> word(std::string_view k, std::initializer_list<const char*> words) const;
  // A list of NATL species codes (at most maxCount), collected for the species check.
  std::optional<std::vector<int>> codes(std::string_view k, int maxCount) const;

  const toml::table* table(std::string_view k) const;
  const toml::array* array(std::string_view k) const;
  const toml::table& raw() const { return t_; }

 private:
  const toml::node* node(std::string_view k) const { return t_.get(k); }
  const Source& src_;
  const toml::table& t_;
  std::string path_;
  int line_;
};

// The number's text with the given decimals ("999.9", "10").
std::string number(double v, int decimals);

// The sections kept in files of their own.
void readIngrowth(const Source& src, const Table& top, std::vector<IngrowthEntry>& out);
void readEconomics(const Source& src, const Table& top, std::optional<RegimeEconomics>& out);

// Calls f(table, path, index) for each element of the list of tables parent.k.
template <typename F>
void eachTable(const Source& src, const Table& parent, const char* k, F&& f) {
  const toml::array* a = parent.array(k);
  if (!a) return;
  for (size_t i = 0; i < a->size(); ++i) {
    std::string path = parent.key(k) + "[" + std::to_string(i + 1) + "]";
    const toml::table* t = (*a)[i].as_table();
    if (!t) {
      int line = static_cast<int>((*a)[i].source().begin.line);
      src.fail(line > 0 ? line : parent.line(k), path + " is not a table.");
    }
    f(*t, path, i);
  }
}

}  // namespace varno::regime_toml
