// The regime file reader: TOML through toml++, each value checked with the range and rule of
// the dialogue question it stands for, unknown keys refused so that a typo never goes unseen.
#include "batch/regime.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "batch/regime_table.h"
#include "platform/stop.h"

namespace varno {

using regime_toml::kOpen;
using regime_toml::Range;
using regime_toml::Source;
using regime_toml::Table;

// The digest covers every byte of the text, so a changed comment or line ending in the regime file
// changes it too. Each byte is XORed in before the multiplication, the order that makes this
// FNV-1a rather than FNV-1. Empty input gives the offset basis itself, cbf29ce484222325.
std::string regimeHash(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;  // the FNV-1a 64 offset basis and prime
  // Read as unsigned, a byte of 0x80 or more changes only the low eight bits; sign extension would
  // flip the upper ones as well.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen zero-padded hex digits and the terminating NUL.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

namespace {

constexpr Range kYear{1, 9999, 0};
constexpr Range kDiameter{0.0, kOpen, 1};

// Without a [projection] table p keeps its defaults, and a key left out stays an empty optional.
void readProjection(const Source& src, const Table& top, RegimeProjection& p) {
  const toml::table* t = top.table("projection");
  if (!t) return;
  Table pt(src, *t, "projection", top.line("projection"));
  pt.allow({"interval", "cycle", "cycles", "volumes", "classes", "class_limits"}, "[projection]");
  p.source = {pt.line(), "projection"};
  p.interval = pt.integer("interval", {1, 10, 0});
  p.cycle = pt.integer("cycle", {1, kOpen, 0});
  p.cycles = pt.integer("cycles", {0, kOpen, 0});
  p.volumes = pt.integer("volumes", {0, 2, 0});
  p.classes = pt.integer("classes", {0, 3, 0});
  // Compared only when both are given: interval 5 with cycle 3 is refused, interval 5 alone passes
  // here.
  if (p.interval && p.cycle && *p.interval > *p.cycle) {
    pt.fail("interval", pt.shown("interval") +
                            " is more than projection.cycle = " + std::to_string(*p.cycle) + ".");
  }
  if (const toml::array* a = pt.array("class_limits")) {
    // An absent classes also compares unequal to 3, so limits given without it are refused as
    // well.
    if (p.classes != 3) {
      pt.fail("class_limits", "projection.class_limits needs projection.classes = 3.");
    }
    if (a->size() > 4) pt.fail("class_limits", "projection.class_limits has more than 4 limits.");
    // The user class entry: each limit cut to one decimal, more than 0.1 above the last.
    float lo = 0.0f;
    for (size_t i = 0; i < a->size(); ++i) {
      std::string k = "projection.class_limits[" + std::to_string(i + 1) + "]";
      std::optional<double> d = (*a)[i].value<double>();
      if (!d) pt.fail("class_limits", k + " is not a number.");
      float x = static_cast<float>(*d);
      // Cuts rather than rounds: 5.37 becomes 53.7, then 53, then 5.3. The small addition keeps a
      // tenth stored just below its decimal value from losing a whole tenth.
      x = static_cast<float>(static_cast<int>((x + 0.00001f) * 10.0f)) / 10.0f;
      if (!std::isfinite(x) || x <= lo) {
        pt.fail("class_limits", k + " = " + src.written((*a)[i]) + " is not above " +
                                    regime_toml::number(lo, 1) + ".");
      }
      p.classLimits.push_back(x);
      // After a limit of 5.0, lo is 5.1, so 5.1 is refused and 5.2 accepted. The first limit is
      // held against 0, so 0.05, cut to 0.0, fails.
      lo = x + 0.1f;
    }
  }
}

// The keys each action takes besides the schedule and the triggers.
struct ActionKeys {
  const char* name;
  RegimeAction action;
  std::initializer_list<std::string_view> keys;
};
// The keys listed here are added to the schedule and trigger keys in readManage; a key missing
// from its action's list is refused before readAction can read it.
const ActionKeys kActions[] = {
    {"thin",
     RegimeAction::Thin,
     {"order", "residual_ba", "residual_tpa", "dbh_min", "dbh_max", "class_dbh", "reserve",
      "favor"}},
    {"clearcut", RegimeAction::Clearcut, {}},
    {"class", RegimeAction::TreeClass, {"tree_class"}},
    {"softwoods", RegimeAction::Softwoods, {}},
    {"hardwoods", RegimeAction::Hardwoods, {}},
    {"species", RegimeAction::Species, {"codes"}},
    {"size", RegimeAction::Size, {"dbh_min", "dbh_max"}},
    {"marked", RegimeAction::Marked, {"status"}},
    {"rows", RegimeAction::Rows, {"every_row", "proportion"}},
};

void readThin(const Table& t, ManageRule& r) {
  std::optional<int> order = t.word("order", {"above", "below", "list"});
  // Here and below, values are dereferenced straight after missing or fail, which relies on
  // neither returning.
  if (!order) t.missing("order");
  // The number from word is cast directly, so the word list and the values of RegimeThinOrder must
  // stay in step.
  r.order = static_cast<RegimeThinOrder>(*order);
  // -1 lies outside the accepted range and so marks a residual not given, distinct from a residual
  // of 0.
  r.residualBA = t.real("residual_ba", {0.0, 999.9}).value_or(-1.0f);
  r.residualTPA = t.real("residual_tpa", {0.0, 9999.9}).value_or(-1.0f);
  r.classDbh = t.real("class_dbh", kDiameter);
  // A class and a diameter range are two ways of choosing the trees; classDbh also makes the
  // history letter C instead of B.
  if (r.classDbh && (t.has("dbh_min") || t.has("dbh_max"))) {
    t.fail("class_dbh", t.key("class_dbh") + " and dbh_min or dbh_max cannot both be given.");
  }
  r.dbhMin = t.real("dbh_min", kDiameter).value_or(0.0f);
  r.dbhMax = t.real("dbh_max", kDiameter).value_or(10000.0f);
  if (r.dbhMax < r.dbhMin) {
    t.fail("dbh_max", t.shown("dbh_max") + " is less than the lower limit dbh_min.");
  }
  r.reserve = t.codes("reserve", 6).value_or(std::vector<int>{});
  r.favor = t.codes("favor", 6).value_or(std::vector<int>{});
  // Tests the contents, not the presence of the keys, so an empty list counts as not given.
  if (!r.reserve.empty() && !r.favor.empty()) {
    t.fail("favor", t.key("reserve") + " and favor cannot both be given.");
  }
}

void readAction(const Table& t, ManageRule& r) {
  switch (r.action) {
    case RegimeAction::Thin:
      readThin(t, r);
      break;
    case RegimeAction::TreeClass: {
      std::optional<int> c = t.integerIn("tree_class", {20, 30, 40}, "20, 30 or 40");
      if (!c) t.missing("tree_class");
      r.treeClass = *c;
      break;
    }
    case RegimeAction::Species: {
      std::optional<std::vector<int>> c = t.codes("codes", MAXSPC);
      // An empty list counts as missing: removalRequests makes one request per code, and the rule
      // would cut nothing.
      if (!c || c->empty()) t.missing("codes");
      r.codes = *c;
      break;
    }
    case RegimeAction::Size: {
      r.dbhMin = t.real("dbh_min", kDiameter).value_or(0.0f);
      std::optional<float> hi = t.real("dbh_max", kDiameter);
      // The dialogue has no open upper limit here: an empty answer is 0.0 and cuts nothing.
      if (!hi) {
        t.fail("dbh_max", t.key("dbh_max") +
                              " is missing: a size removal needs an upper diameter limit; to cut "
                              "every tree from dbh_min up, give one above the largest tree, "
                              "as 99.9.");
      }
      if (*hi < r.dbhMin) {
        t.fail("dbh_max", t.shown("dbh_max") + " is less than the lower limit dbh_min.");
      }
      r.dbhMax = *hi;
      break;
    }
    case RegimeAction::Marked:
      r.markedStatus = t.integer("status", {6, 9, 0}).value_or(6);
      break;
    case RegimeAction::Rows: {
      // Both forms end in rowAnswer: every_row = 3 stores 3, proportion = 0.25 stores 0.25. The
      // two ranges meet only at 1.
      std::optional<float> every = t.real("every_row", {1.0, kOpen});
      if (every && t.has("proportion")) {
        t.fail("proportion", t.key("every_row") + " and proportion cannot both be given.");
      }
      if (every) {
        r.rowAnswer = *every;
      } else if (std::optional<float> p = t.real("proportion", {0.0, 1.0, 2})) {
        // The range starts at 0, so zero itself has to be turned away here.
        if (*p <= 0.0f) t.fail("proportion", t.shown("proportion") + " is not above 0.00.");
        r.rowAnswer = *p;
      } else {
        t.missing("every_row or proportion");
      }
      break;
    }
    // Clearcut, softwoods and hardwoods take no keys of their own.
    default:
      break;
  }
}

// Rules are kept in file order, which matters: manageYear carries them out in that order and
// refreshes the stand totals in between, so an earlier cut can decide a later rule's triggers.
void readManage(const Source& src, const Table& top, std::vector<ManageRule>& rules) {
  regime_toml::eachTable(
      src, top, "manage", [&](const toml::table& raw, const std::string& path, size_t) {
        ManageRule r;
        // Find the action first: it decides which keys the rule may hold.
        const toml::node* a = raw.get("action");
        const ActionKeys* which = nullptr;
        if (a && a->is_string()) {
          for (const ActionKeys& k : kActions) {
            if (a->as_string()->get() == k.name) which = &k;
          }
        }
        std::vector<std::string_view> keys{"year",   "every",   "from",  "until",
                                           "min_ba", "min_tpa", "action"};
        if (which) keys.insert(keys.end(), which->keys.begin(), which->keys.end());
        Table t(src, raw, path, top.line("manage"));
        if (!a) t.missing("action");
        // Also catches an action that is not a string. It must precede allow, which uses the name
        // found.
        if (!which) {
          t.fail("action", t.shown("action") +
                               " is not thin, clearcut, class, softwoods, hardwoods, species, "
                               "size, marked or rows.");
        }
        t.allow(keys, std::string("a ") + which->name + " rule");
        r.source = {t.line(), path};
        r.action = which->action;
        r.year = t.integer("year", kYear);
        // A row thinning written as every = 3 (one row in three), with neither every_row nor
        // proportion: there every names the rows, and the rule has no every-n-years schedule.
        const bool rowsEvery = r.action == RegimeAction::Rows && raw.get("every") &&
                               !raw.get("every_row") && !raw.get("proportion");
        // With every left empty, the year check below lets every = 3 stand beside year = 2030: one
        // row in three, cut in 2030.
        if (!rowsEvery) r.every = t.integer("every", {1, 9999, 0});
        r.from = t.integer("from", kYear);
        r.until = t.integer("until", kYear);
        if (r.year && r.every) t.fail("every", path + ": year and every cannot both be given.");
        // With every = 10, from = 2030 and until = 2050, ruleDue gives 2030, 2040 and 2050. A rule
        // with neither year nor every is due in each year management is entered.
        if ((r.from || r.until) && !r.every) {
          t.fail(r.from ? "from" : "until", path + ": from and until go with every.");
        }
        if (r.from && r.until && *r.until < *r.from) {
          t.fail("until", t.shown("until") + " is before from = " + std::to_string(*r.from) + ".");
        }
        // Triggers are strict: min_ba = 100 holds only when BATOT is above 100.
        r.minBA = t.real("min_ba", {0.0, 999.9});
        r.minTPA = t.real("min_tpa", {0.0, kOpen});
        if (rowsEvery) {
          // The dereference rests on rowsEvery having found the key present.
          r.rowAnswer = *t.real("every", {1.0, kOpen});
        } else {
          readAction(t, r);
        }
        rules.push_back(std::move(r));
      });
}

}  // namespace

// Sections are read in a fixed order, so of several faults the one reported need not be the first
// in the file.
Regime parseRegime(std::string_view text, const std::string& file) {
  Regime r;
  r.file = file;
  r.hash = regimeHash(text);
  // Source is given the address of r, so file and hash are filled in before anything can fail.
  Source src{file, &r, text};
  toml::table doc;
  try {
    doc = toml::parse(text, file);
  } catch (const toml::parse_error& e) {
    // A syntax error takes the same path as a bad value, with the line where the parser stopped.
    src.fail(static_cast<int>(e.source().begin.line), std::string(e.description()) + ".");
  }
  Table top(src, doc, "", 1);
  top.allow({"title", "projection", "manage", "ingrowth", "economics"}, "a regime file");
  r.title = top.text("title").value_or("");
  readProjection(src, top, r.projection);
  readManage(src, top, r.manage);
  regime_toml::readIngrowth(src, top, r.ingrowth);
  regime_toml::readEconomics(src, top, r.economics);
  return r;
}

Regime readRegime(const std::string& path) {
  // Binary mode keeps line endings untranslated, so the hash is that of the file's own bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) stopProgram(1, path + ": cannot read the regime file.");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return parseRegime(bytes.str(), path);
}

}  // namespace varno
