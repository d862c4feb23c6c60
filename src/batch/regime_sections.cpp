// The ingrowth and economics sections of a regime file, checked as the ingrowth items, the
// economics menu and the diary check their answers.
#include <set>

#include "batch/regime_table.h"

namespace varno::regime_toml {

namespace {

// Converts the ingrowth and economics tables into the structs of a Regime, wrapping each TOML
// table in a Table whose getters stop the program on a bad value. The two public readers walk
// their lists with eachTable, which hands over one element and its key path at a time; readTree,
// readActivity and readRates do the inner parts. A getter gives an empty optional for an absent
// key, and the caller then reports it missing, fills in a default or leaves it empty. Species
// codes are also added to the shared src.regime->speciesCodes, so src.regime must point to a live
// Regime.
constexpr Range kYear{1, 9999, 0};

void readTree(const Source& src, const toml::table& raw, const std::string& path, int line,
              IngrowthTree& tree) {
  Table t(src, raw, path, line);
  t.allow({"species", "dbh", "crown_ratio", "tpa", "status", "tree_class"}, "an ingrowth tree");
  tree.source = {t.line(), path};
  // The code is collected for the check against the species table made after start-up.
  if (!t.has("species")) t.missing("species");
  // raw.get gives a null pointer for an absent key, so the has test must come first; missing does
  // not return, which also protects *dbh and *tpa further down.
  if (!raw.get("species")->is_integer()) {
    t.fail("species", t.shown("species") + " is not a NATL species code.");
  }
  tree.species = static_cast<int>(raw.get("species")->as_integer()->get());
  src.regime->speciesCodes.push_back(
      {tree.species, RegimeSource{t.line("species"), t.key("species")}});
  std::optional<float> dbh = t.real("dbh", {1.0, kOpen});
  if (!dbh) t.missing("dbh");
  tree.dbh = *dbh;
  tree.crownRatio = t.real("crown_ratio", {0.0, 9.9}).value_or(0.0f);
  std::optional<float> tpa = t.real("tpa", {0.1, 4000.0});
  if (!tpa) t.missing("tpa");
  tree.tpa = *tpa;
  tree.status = t.integerIn("status", {1, 2, 3, 6, 7, 8, 9}, "1, 2, 3 or 6 to 9").value_or(1);
  tree.treeClass = t.integerIn("tree_class", {20, 30, 40}, "20, 30 or 40").value_or(20);
}

// The three stumpage rates of a table, each as the economics menu takes it.
RegimeRates readRates(const Table& t) {
  // The 2 sets the decimals of the message, "outside 0.00 to 999.99". A rate left out stays empty
  // instead of becoming 0, so it can be told apart from a rate given as 0.
  constexpr Range kRate{0.0, 999.99, 2};
  return {t.real("sawtimber", kRate), t.real("pulpwood", kRate), t.real("residue", kRate)};
}

void readActivity(const Source& src, const toml::table& raw, const std::string& path, int line,
                  RegimeActivity& act) {
  Table t(src, raw, path, line);
  t.allow({"name", "kind", "inflation", "year", "annual", "periodic", "amount"},
          "a diary activity");
  act.source = {t.line(), path};
  std::optional<std::string> name = t.text("name");
  if (!name) t.missing("name");
  if (name->size() > 15) t.fail("name", t.shown("name") + " is longer than 15 characters.");
  act.name = *name;
  std::optional<int> kind = t.word("kind", {"cost", "revenue"});
  if (!kind) t.missing("kind");
  // word returns the position in its list, so the list must keep the order of ActivityKind: "cost"
  // is 0 and Cost, "revenue" is 1 and Revenue.
  act.kind = static_cast<ActivityKind>(*kind);
  act.inflation = t.real("inflation", {-100.0, 100.0}).value_or(0.0f);

  // Each has adds 0 or 1. Only a sum of 1 gets past the two tests, so exactly one branch of the
  // chain below runs and sets the occurrence. With year and annual both given the sum is 2 and the
  // message points to the line of annual.
  int given = t.has("year") + t.has("annual") + t.has("periodic");
  if (given == 0) t.missing("year");
  if (given > 1) {
    t.fail(t.has("periodic") ? "periodic" : "annual",
           path + ": only one of year, annual and periodic can be given.");
  }
  if (std::optional<int> y = t.integer("year", kYear)) {
    act.occurrence = Occurrence::Single;
    act.year = *y;
  } else if (const toml::table* a = t.table("annual")) {
    Table at(src, *a, t.key("annual"), t.line("annual"));
    at.allow({"from", "to"}, "an annual activity");
    act.occurrence = Occurrence::Annual;
    std::optional<int> from = at.integer("from", kYear), to = at.integer("to", kYear);
    if (!from) at.missing("from");
    if (!to) at.missing("to");
    // A span of a single year is refused as well: from = 2000 with to = 2000 stops here.
    if (*to <= *from) {
      at.fail("to", at.shown("to") + " is not later than from = " + std::to_string(*from) + ".");
    }
    act.from = *from;
    act.to = *to;
  } else if (const toml::table* p = t.table("periodic")) {
    Table pt(src, *p, t.key("periodic"), t.line("periodic"));
    pt.allow({"first", "every", "until"}, "a periodic activity");
    act.occurrence = Occurrence::Periodic;
    std::optional<int> first = pt.integer("first", kYear);
    std::optional<int> every = pt.integer("every", {1, 9999, 0});
    std::optional<int> until = pt.integer("until", kYear);
    if (!first) pt.missing("first");
    if (!every) pt.missing("every");
    if (!until) pt.missing("until");
    // The dialogue takes 2 or more occurrences, at most one year slot each.
    int count = *until < *first ? 0 : (*until - *first) / *every + 1;
    // first = 2000, every = 5 and until = 2012 give 12 / 5 + 1 = 3 occurrences: 2000, 2005 and
    // 2010. An until before first is counted as 0 without dividing, because integer division
    // rounds toward zero and 2010 to 2008 by 5 would come out as 0 + 1 = 1.
    if (count < 2) {
      pt.fail("until", t.key("periodic") + " gives " + std::to_string(count) +
                           " occurrence(s); it must give 2 or more.");
    }
    if (count > MAXOCC) {
      pt.fail("until", t.key("periodic") + " gives " + std::to_string(count) +
                           " occurrences; at most " + std::to_string(MAXOCC) + " are kept.");
    }
    act.first = *first;
    act.every = *every;
    act.until = *until;
  }
  // The limit depends on the occurrence, so this must follow the chain that sets it: an annual
  // amount has no upper limit, the other two kinds stop at 99999.99.
  std::optional<float> amount = act.occurrence == Occurrence::Annual
                                    ? t.real("amount", {0.0, kOpen, 2})
                                    : t.real("amount", {0.0, 99999.99, 2});
  if (!amount) t.missing("amount");
  act.amount = *amount;
}

}  // namespace

// Appends one entry for each element in file order, and leaves out unchanged when the regime has
// no ingrowth list. An entry is added only after all its trees have been read and counted.
void readIngrowth(const Source& src, const Table& top, std::vector<IngrowthEntry>& out) {
  eachTable(src, top, "ingrowth", [&](const toml::table& raw, const std::string& path, size_t) {
    Table t(src, raw, path, top.line("ingrowth"));
    t.allow({"year", "new_stand", "age", "trees"}, "[[ingrowth]]");
    IngrowthEntry e;
    e.source = {t.line(), path};
    std::optional<int> year = t.integer("year", kYear);
    if (!year) t.missing("year");
    e.year = *year;
    e.newStand = t.flag("new_stand").value_or(false);
    e.age = t.integer("age", {0, 200, 0});
    if (!t.has("trees")) t.missing("trees");
    eachTable(src, t, "trees", [&](const toml::table& tr, const std::string& tp, size_t) {
      IngrowthTree tree;
      readTree(src, tr, tp, t.line("trees"), tree);
      e.trees.push_back(tree);
    });
    // An empty list, trees = [], passes the has test above and is caught by this count. The upper
    // limit is tested after the trees are read, so a bad tree is reported before a list that is
    // too long.
    if (e.trees.empty() || e.trees.size() > MAXTRS) {
      t.fail("trees", t.key("trees") + " holds " + std::to_string(e.trees.size()) +
                          " trees; it must hold 1 to " + std::to_string(MAXTRS) + ".");
    }
    out.push_back(std::move(e));
  });
}

// Builds the section in a local value and assigns out as the last step. Without an economics table
// it returns early and out keeps what it held.
void readEconomics(const Source& src, const Table& top, std::optional<RegimeEconomics>& out) {
  const toml::table* raw = top.table("economics");
  if (!raw) return;
  Table t(src, *raw, "economics", top.line("economics"));
  t.allow({"rates", "rate", "inflation", "stumpage_inflation", "base_year", "stumpage",
           "species_rates", "value_harvests", "final_harvest", "activity"},
          "[economics]");
  RegimeEconomics e;
  e.source = {t.line(), "economics"};
  std::optional<int> kind = t.word("rates", {"real", "nominal"});
  // Index 1 is "nominal". Without the rates key nominal stays unset, and the test that follows
  // refuses a rate or an inflation whose kind is unknown.
  if (kind) e.nominal = (*kind == 1);
  if (!kind && (t.has("rate") || t.has("inflation"))) {
    t.fail(t.has("rate") ? "rate" : "inflation",
           "economics.rates = \"real\" or \"nominal\" is missing beside the rate.");
  }
  if (kind) {
    // A real rate left out is ECON.DEF's, as the menu keeps it; a nominal rate goes with its
    // general inflation, which must not be above it, so both are given.
    e.rate = t.real("rate", {0.01, 100.0, 2});
    if (!e.rate && *e.nominal) t.missing("rate");
    if (*e.nominal) {
      // The general inflation: above 0 and not above the nominal rate.
      e.inflation = t.real("inflation", {0.01, *e.rate, 2});
      if (!e.inflation) t.missing("inflation");
    } else if (t.has("inflation")) {
      t.fail("inflation", "economics.inflation goes only with economics.rates = \"nominal\".");
    }
  }
  e.stumpageInflation = t.real("stumpage_inflation", {0.0, 100.0, 2});
  // The inventory year is not among this function's inputs, so 9999 serves here as a plain
  // ceiling.
  e.baseYear = t.integer("base_year", {1800, 9999, 0});
  if (const toml::table* s = t.table("stumpage")) {
    Table st(src, *s, "economics.stumpage", t.line("stumpage"));
    st.allow({"sawtimber", "pulpwood", "residue"}, "economics.stumpage");
    e.stumpage = readRates(st);
  }
  // Shared by all elements of the list: insert reports false for a code already there, so a second
  // entry for a species stops at its own line.
  std::set<int> seen;
  eachTable(src, t, "species_rates", [&](const toml::table& sr, const std::string& p, size_t) {
    Table st(src, sr, p, t.line("species_rates"));
    st.allow({"species", "sawtimber", "pulpwood", "residue"}, "a species rate");
    SpeciesRates rates;
    rates.source = {st.line(), p};
    if (!st.has("species")) st.missing("species");
    if (!sr.get("species")->is_integer()) {
      st.fail("species", st.shown("species") + " is not a NATL species code.");
    }
    rates.species = static_cast<int>(sr.get("species")->as_integer()->get());
    if (!seen.insert(rates.species).second) {
      st.fail("species", st.shown("species") + " has rates already.");
    }
    src.regime->speciesCodes.push_back(
        {rates.species, RegimeSource{st.line("species"), st.key("species")}});
    rates.rates = readRates(st);
    e.speciesRates.push_back(rates);
  });
  if (e.speciesRates.size() > MAXPRC) {
    t.fail("species_rates", "economics.species_rates holds " +
                                std::to_string(e.speciesRates.size()) + " species; at most " +
                                std::to_string(MAXPRC) + " are accepted.");
  }
  e.valueHarvests = t.flag("value_harvests").value_or(true);
  e.finalHarvest = t.flag("final_harvest").value_or(false);
  eachTable(src, t, "activity", [&](const toml::table& a, const std::string& p, size_t) {
    RegimeActivity act;
    readActivity(src, a, p, t.line("activity"), act);
    e.activities.push_back(act);
  });
  if (e.activities.size() > MAXACT) {
    t.fail("activity", "economics.activity holds " + std::to_string(e.activities.size()) +
                           " entries; the diary keeps at most " + std::to_string(MAXACT) + ".");
  }
  out = std::move(e);
}

}  // namespace varno::regime_toml
