// The typed, range-checked getters of one regime table.
#include "batch/regime_table.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/stop.h"

namespace varno::regime_toml {

// Looks up keys in one parsed TOML table and turns their values into C++ types. The getters share
// a pattern: an absent key gives an empty optional or a null pointer, while a wrong type or a
// value out of range is reported with its line and, in nearly every case, its text quoted through
// Source::written. The errors end in Source::fail, which does not return, so the code after a test
// can rely on it having passed. codes also appends to the regime's shared list of species codes.
void Source::fail(int line, const std::string& what) const {
  stopProgram(1, file + ":" + std::to_string(line) + ": " + what);
}

std::string Source::written(const toml::node& n) const {
  const toml::source_region& at = n.source();
  if (at.begin.line > 0 && at.begin.line == at.end.line && at.end.column > at.begin.column) {
    size_t start = 0;
    for (toml::source_index l = 1; l < at.begin.line && start != std::string_view::npos; ++l) {
      start = text.find('\n', start);
      if (start != std::string_view::npos) ++start;
    }
    // Columns are taken as counting from 1 with the end exclusive. If the first line is "dbh =
    // 5.50", the value spans columns 7 to 11, so 4 characters are copied from offset 6, and 0 + 11
    // - 1 = 10 just fits the length of 10.
    if (start != std::string_view::npos && start + at.end.column - 1 <= text.size()) {
      return std::string(text.substr(start + at.begin.column - 1, at.end.column - at.begin.column));
    }
  }
  std::ostringstream os;
  n.visit([&os](const auto& v) { os << v; });
  return os.str();
}

std::string number(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

namespace {

// The text completes a sentence ending in "is": "dbh = 0.5 is less than 1.0" or "tpa = 5000 is
// outside 0.1 to 4000.0".
std::string rangeText(Range r) {
  if (r.hi == kOpen) return "less than " + number(r.lo, r.decimals);
  return "outside " + number(r.lo, r.decimals) + " to " + number(r.hi, r.decimals);
}

}  // namespace

// Only references to src and t are kept, so both must outlive the Table.
Table::Table(const Source& src, const toml::table& t, std::string path, int fallbackLine)
    : src_(src), t_(t), path_(std::move(path)) {
  line_ = t.source().begin.line > 0 ? static_cast<int>(t.source().begin.line) : fallbackLine;
}

const Table& Table::allow(const std::vector<std::string_view>& keys,
                          const std::string& what) const {
  for (auto&& [k, v] : t_) {
    bool known = false;
    for (std::string_view allowed : keys) known = known || k.str() == allowed;
    if (!known) {
      int at = k.source().begin.line > 0 ? static_cast<int>(k.source().begin.line) : line_;
      src_.fail(at, key(k.str()) + " is not a key of " + what + ".");
    }
  }
  return *this;
}

int Table::line(std::string_view k) const {
  const toml::node* n = node(k);
  if (n && n->source().begin.line > 0) return static_cast<int>(n->source().begin.line);
  return line_;
}

std::string Table::key(std::string_view k) const {
  // An empty path leaves the bare key, without a leading dot.
  return path_.empty() ? std::string(k) : path_ + "." + std::string(k);
}

void Table::fail(std::string_view k, const std::string& what) const { src_.fail(line(k), what); }

// An absent key has no line of its own, so the table's line is given.
void Table::missing(std::string_view k) const { src_.fail(line_, key(k) + " is missing."); }

std::string Table::shown(std::string_view k) const {
  const toml::node* n = node(k);
  return key(k) + " = " + (n ? src_.written(*n) : std::string());
}

std::optional<int> Table::integer(std::string_view k, Range r) const {
  const toml::node* n = node(k);
  if (!n) return std::nullopt;
  if (!n->is_integer()) fail(k, shown(k) + " is not a whole number.");
  int64_t v = n->as_integer()->get();
  // Compared before narrowing, so the cast keeps the value as long as the range itself fits an
  // int. The decimals are set to 0 here whatever the caller's range says.
  if (v < r.lo || v > r.hi) fail(k, shown(k) + " is " + rangeText({r.lo, r.hi, 0}) + ".");
  return static_cast<int>(v);
}

std::optional<int> Table::integerIn(std::string_view k, std::initializer_list<int> values,
                                    const char* accepted) const {
  const toml::node* n = node(k);
  if (!n) return std::nullopt;
  if (!n->is_integer()) fail(k, shown(k) + " is not a whole number.");
  int64_t v = n->as_integer()->get();
  for (int ok : values) {
    if (v == ok) return ok;
  }
  fail(k, shown(k) + " is not " + accepted + ".");
}

std::optional<float> Table::real(std::string_view k, Range r) const {
  const toml::node* n = node(k);
  if (!n) return std::nullopt;
  double d;
  if (n->is_integer()) {
    d = static_cast<double>(n->as_integer()->get());
  } else if (n->is_floating_point()) {
    d = n->as_floating_point()->get();
  } else {
    fail(k, shown(k) + " is not a number.");
  }
  // Compared in single precision, as the dialogue compares the value it read.
  float v = static_cast<float>(d);
  // The bounds are narrowed like the value: 0.01 in single precision lies slightly below the
  // double 0.01 and would otherwise fail its own lower limit. isfinite refuses nan and inf even
  // where the range is open.
  bool inside = std::isfinite(v) && v >= static_cast<float>(r.lo) &&
                (r.hi == kOpen || v <= static_cast<float>(r.hi));
  if (!inside) fail(k, shown(k) + " is " + rangeText(r) + ".");
  return v;
}

std::optional<bool> Table::flag(std::string_view k) const {
  const toml::node* n = node(k);
  if (!n) return std::nullopt;
  if (!n->is_boolean()) fail(k, shown(k) + " is not true or false.");
  return n->as_boolean()->get();
}

std::optional<std::string> Table::text(std::string_view k) const {
  const toml::node* n = node(k);
  if (!n) return std::nullopt;
  if (!n->is_string()) fail(k, shown(k) + " is not a quoted text.");
  return n->as_string()->get();
}

std::optional<int> Table::word(std::string_view k, std::initializer_list<const char*> words) const {
  std::optional<std::string> s = text(k);
  if (!s) return std::nullopt;
  int i = 0;
  std::string list;
  for (const char* w : words) {
    // The match is exact, including case. The list grows as words are passed over, so it is
    // complete when none matched: "cost or revenue" for two words, with commas before the last of
    // a longer list.
    if (*s == w) return i;
    list += (i == 0 ? "" : i + 1 == static_cast<int>(words.size()) ? " or " : ", ");
    list += w;
    ++i;
  }
  fail(k, shown(k) + " is not " + list + ".");
}

std::optional<std::vector<int>> Table::codes(std::string_view k, int maxCount) const {
  const toml::node* n = node(k);
  if (!n) return std::nullopt;
  if (!n->is_array()) fail(k, shown(k) + " is not a list of NATL species codes.");
  const toml::array& a = *n->as_array();
  if (static_cast<int>(a.size()) > maxCount) {
    fail(k, key(k) + " has " + std::to_string(a.size()) + " codes; at most " +
                std::to_string(maxCount) + " are accepted.");
  }
  std::vector<int> out;
  for (size_t i = 0; i < a.size(); ++i) {
    std::string at = key(k) + "[" + std::to_string(i + 1) + "]";
    // The new variable hides the method of the same name even in its own initializer, hence
    // this->line.
    int line =
        a[i].source().begin.line > 0 ? static_cast<int>(a[i].source().begin.line) : this->line(k);
    if (!a[i].is_integer() || a[i].as_integer()->get() < 1 || a[i].as_integer()->get() > 999) {
      src_.fail(line, at + " = " + src_.written(a[i]) + " is not a NATL species code.");
    }
    int code = static_cast<int>(a[i].as_integer()->get());
    // Repeated codes are kept, in file order, and each is recorded with its own line and a
    // position counted from 1, such as "manage[2].reserve[1]".
    out.push_back(code);
    src_.regime->speciesCodes.push_back({code, RegimeSource{line, at}});
  }
  return out;
}

// The pointer leads into the parsed document and is valid only while that exists.
const toml::table* Table::table(std::string_view k) const {
  const toml::node* n = node(k);
  if (!n) return nullptr;
  if (!n->is_table()) fail(k, shown(k) + " is not a table.");
  return n->as_table();
}

const toml::array* Table::array(std::string_view k) const {
  const toml::node* n = node(k);
  if (!n) return nullptr;
  if (!n->is_array()) fail(k, shown(k) + " is not a list.");
  return n->as_array();
}

}  // namespace varno::regime_toml
