// The batch and the dialogue reach the same figures. Each regime is run twice with the real
// program: its answer script through the dialogue, the regime through `varno batch --db`.
// Every stand table row, volume page row, summary row, thinning cut line, management history
// line and investment measure the screen shows is read back out of the screen by the report's
// own layout, and the stored value rounded to that field by the formatting module must give
// the same characters. Both sides come from the program: the test is that they agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/e2e_harness.h"
#include "platform/format.h"
#include "store/sqlite.h"

namespace varno::test {

namespace {

using Fields = std::vector<std::string>;
// Printed rows by their place in the reports ("2024 AFTER RED PINE 2").
using Rows = std::map<std::string, Fields>;

std::vector<std::string> screenLines(const std::string& screen) {
  std::vector<std::string> lines;
  std::string line;
  for (char ch : screen) {
    if (ch == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (ch != '\f' && ch != '\r') {
      line += ch;
    }
  }
  lines.push_back(line);
  return lines;
}

std::string trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool startsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// Cuts a line into fields of the given widths from column from (0-based).
Fields slice(const std::string& line, std::size_t from, const std::vector<std::size_t>& widths) {
  Fields f;
  std::string padded = line + std::string(200, ' ');
  for (std::size_t w : widths) {
    f.push_back(padded.substr(from, w));
    from += w;
  }
  return f;
}

// Adds a printed row; a row printed twice (a report shown again) must not change.
void put(Rows& rows, const std::string& key, const Fields& f) {
  auto [it, added] = rows.emplace(key, f);
  if (!added) {
    EXPECT_EQ(it->second, f) << "printed twice with other figures: " << key;
  }
}

// The stage under which the store keeps the stand of a report heading.
std::string stageOf(const std::string& heading) {
  if (heading == "AFTER MANAGEMENT") return "AFTER";
  if (heading == "AFTER INGROWTH") return "INGROWTH";
  return "BEFORE";  // INITIAL CONDITIONS, AFTER PROJECTION CYCLE
}

// The widths of the stand conditions row's eight values after its 13 leading characters:
// I9 live trees (I10 without classes), F8.1, F6.1, F6.2, I9, F6.1, I8, F6.1.
std::vector<std::size_t> standWidths(bool classes) {
  return {classes ? 9u : 10u, 8, 6, 6, 9, 6, 8, 6};
}
// The volume row after its 12-character name: I7, I9, I11, F9.1, I11, I11, F9.1.
const std::vector<std::size_t> kVolumeWidths = {7, 9, 11, 9, 11, 11, 9};
// The annual cash flow table's rows of totals, as the screen shows them (the record's leading
// line-control character dropped): a 12-character label from column 4, then per year of the
// page 1 blank and F10.2 from column 17; the page's years in I4 from column 24, 11 apart.
const std::vector<std::string> kCashFlowTotals = {"TOT ANN COST", "CUM TOT COST", "TOT ANN RECP",
                                                  "CUM TOT RECP", "ANN NET REV",  "CUM NET REV"};
// The summary row: I4 year, I5 age, 2X, A6, I5, I5, I5, F6.1, I6, I8, I6, I6, I6, I6.
const std::vector<std::size_t> kSummaryWidths = {4, 5, 2, 6, 5, 5, 5, 6, 6, 8, 6, 6, 6, 6};

struct Screen {
  Rows stand, volumes, summary, cuts;
  Rows cashFlows;  // "2044 TOT ANN COST" -> the printed figure
  std::vector<std::string> history;
  std::map<std::string, std::string> measures;  // measure name -> printed figure or reason
  std::vector<std::string> realRates, nominalRates;
};

// Reads every figure of the reports out of the dialogue's screen.
Screen readScreen(const std::string& text) {
  Screen sc;
  const std::vector<std::string> lines = screenLines(text);
  std::string year, stage, group;
  int classNo = 0;
  bool classes = false;
  enum { None, StandPage, VolumePage, SummaryTable, History, Measures, CashFlowPage } in = None;
  std::string mgtYear;
  std::vector<std::string> cashFlowYears;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& l = lines[k];
    // REPORT FOR STAND "A8".   YEAR= I5.  A25.
    if (startsWith(l, "REPORT FOR STAND \"")) {
      year = trim(l.substr(36, 5));
      stage = stageOf(trim(l.substr(44, 25)));
      in = StandPage;
      group.clear();
      continue;
    }
    if (startsWith(l, "SPECIES GR.    TREE/AC")) continue;
    if (trim(l) == "S T A N D    V O L U M E") {
      in = VolumePage;
      continue;
    }
    if (l.find("M A N A G E M E N T    I N") != std::string::npos) {
      mgtYear = trim(l.substr(l.find(" I N ") + 5, 10));
      in = None;
      continue;
    }
    if (l.find("SUMMARY OF MANAGEMENT AND GROWTH PROJECTION") != std::string::npos) {
      in = None;
      continue;
    }
    if (startsWith(l, "Management Applied:")) {
      in = History;
      ++k;  // its underline
      continue;
    }
    if (startsWith(l, "YEAR  AGE  STATUS")) {
      in = SummaryTable;
      ++k;  // its rule
      continue;
    }
    if (trim(l) == "ANNUAL CASH FLOW PATTERN") {
      in = CashFlowPage;
      cashFlowYears.clear();
      continue;
    }
    if (trim(l) == "INVESTMENT PERFORMANCE ANALYSIS") {
      in = Measures;
      sc.measures.clear();
      sc.realRates.clear();
      sc.nominalRates.clear();
      continue;
    }
    // " TREE" I3 ",  " A12 ", DBH=" F5.1 "    CUT VALUES: TREES/AC=" F6.1 ", BA/AC=" F6.1
    if (startsWith(l, "TREE") && l.find("CUT VALUES: TREES/AC=") == 37) {
      put(sc.cuts, mgtYear + " " + trim(l.substr(4, 3)),
          {trim(l.substr(10, 12)), l.substr(28, 5), l.substr(58, 6), l.substr(72, 6)});
      continue;
    }
    switch (in) {
      case StandPage: {
        if (l.empty() || startsWith(l, "----") || startsWith(l, "AGE=") ||
            l.find("CUT        MORTALITY") != std::string::npos ||
            l.find("LIVE       BA/") != std::string::npos)
          continue;
        if (startsWith(l, "CAI = ")) {
          in = None;
          continue;
        }
        const std::string key = year + " " + stage + " ";
        if (startsWith(l, "GROUP TOTALS ")) {
          put(sc.stand, key + group + " 0", slice(l, 13, standWidths(true)));
        } else if (startsWith(l, "STAND TOTALS ")) {
          put(sc.stand, key + " 0", slice(l, 13, standWidths(true)));
        } else if (l == "ALL SPECIES") {
          group.clear();
          classNo = 0;
          classes = true;
        } else if (l.size() > 13 && l[0] == ' ' && l[3] == '.' && (l[5] == '-' || l[5] == '+')) {
          put(sc.stand, key + group + " " + std::to_string(++classNo),
              slice(l, 13, standWidths(true)));
        } else if (l.size() >= 79 && trim(l.substr(12, 59)).empty()) {
          // A group's name line with its site index (F8.1), its classes below.
          group = trim(l.substr(0, 12));
          classNo = 0;
          classes = true;
          put(sc.stand, key + group + " SI", {l.substr(71, 8)});
        } else if (!classes && l.size() >= 79) {
          group = trim(l.substr(0, 12));
          Fields f = slice(l, 12, standWidths(false));
          f.push_back(l.substr(71, 8));
          put(sc.stand, key + group + " 0", f);
        }
        break;
      }
      case VolumePage: {
        if (startsWith(l, "MEAN ANNUAL INCREMENT =")) {
          put(sc.volumes, year + " " + stage + " MAI", {l.substr(23, 8)});
          in = None;
        } else if (startsWith(l, "NOTE:  Mean annual increment")) {
          in = None;
        } else if (l.size() >= 79 && !startsWith(l, "SPECIES GR.") && !startsWith(l, "---") &&
                   l.substr(0, 12).find_first_not_of(' ') == 0) {
          const std::string name = trim(l.substr(0, 12));
          put(sc.volumes, year + " " + stage + " " + (name == "STAND TOTALS" ? "" : name),
              slice(l, 12, kVolumeWidths));
        }
        break;
      }
      case SummaryTable:
        if (l.empty()) continue;
        if (!std::isdigit(static_cast<unsigned char>(l[0]))) {
          in = None;
          continue;
        }
        put(sc.summary, std::to_string(sc.summary.size() + 1), slice(l, 0, kSummaryWidths));
        break;
      case History:
        if (trim(l).empty()) {
          if (!sc.history.empty()) in = None;
          continue;
        }
        sc.history.push_back(trim(l));
        break;
      case Measures: {
        if (startsWith(l, "------") && !sc.measures.empty()) {
          // The closing line for rates not found says nothing the stored rates do not.
          if (!sc.realRates.empty()) sc.measures.erase("irr_reason");
          // The store keeps the nominal value of the first rate.
          if (sc.nominalRates.size() > 1) sc.nominalRates.resize(1);
          in = None;
          continue;
        }
        const std::string t = trim(l);
        auto money = [&](const char* label, const char* name) {
          if (startsWith(t, label)) sc.measures[name] = l.substr(l.find('$') + 1, 10);
        };
        money("NET PRESENT VALUE (NPV)", "npv");
        money("EQUIVALENT ANNUAL INCOME (EAI)", "eai");
        money("SOIL EXPECTATION VALUE (SEV)", "sev");
        if (t.find("IS NOT DEFINED AT A REAL RATE OF 0%") != std::string::npos)
          sc.measures["eai_sev_reason"] = "NOT DEFINED AT A REAL RATE OF 0%";
        if (startsWith(t, "BENEFIT/COST RATIO ") && t.find("EXCEEDS") == std::string::npos)
          sc.measures["bc"] = l.substr(l.size() - 8);
        if (t.find("BENEFIT/COST RATIO CANNOT") != std::string::npos)
          sc.measures["bc_reason"] = t.substr(0, t.find('.'));
        if (startsWith(t, "YEARS TO PAY BACK")) sc.measures["payback"] = l.substr(l.size() - 9, 3);
        if (startsWith(t, "NO PAYBACK WITHIN LIFE OF INVESTMENT"))
          sc.measures["payback_reason"] = "NO PAYBACK WITHIN LIFE OF INVESTMENT";
        if (t.find("INTERNAL RATE") != std::string::npos) {
          const bool real = t.find("REAL INTERNAL") != std::string::npos;
          // A value line: the rate in F7.2 at column 64 and "%".
          if (l.back() == '%' && t.find("BETWEEN") == std::string::npos) {
            (real ? sc.realRates : sc.nominalRates).push_back(l.substr(l.size() - 8, 7));
          } else if (real) {
            sc.measures["irr_reason"] = t;
          }
        }
        break;
      }
      case CashFlowPage: {
        if (startsWith(l, "Press <ENTER>")) {
          in = None;
        } else if (startsWith(l, "         ITEM ")) {
          for (std::size_t c = 24; c + 4 <= l.size(); c += 11)
            cashFlowYears.push_back(l.substr(c, 4));
        } else {
          const std::string label = trim(l.substr(0, 16));
          if (std::find(kCashFlowTotals.begin(), kCashFlowTotals.end(), label) ==
              kCashFlowTotals.end())
            continue;  // an activity's own row: the store keeps the totals
          for (std::size_t i = 0; i < cashFlowYears.size(); ++i)
            put(sc.cashFlows, cashFlowYears[i] + " " + label, {l.substr(18 + 11 * i, 10)});
        }
        break;
      }
      case None:
        break;
    }
  }
  return sc;
}

// The stored side: each row formatted into the fields the report prints it in.
struct Stored {
  Rows stand, volumes, summary, cuts, cashFlows;
  std::set<std::string> finalHarvestYears;  // the year of the cash flows holding it
  std::vector<std::string> history;
  std::map<std::string, std::string> measures;
  std::vector<std::string> realRates, nominalRates;
};

float real(const store::Stmt& q, int col) { return static_cast<float>(q.real(col)); }
std::string integer(const store::Stmt& q, int col) { return std::to_string(q.integer(col)); }

Stored readStore(const std::string& path) {
  Stored st;
  store::Db db;
  EXPECT_TRUE(db.open(path, false)) << path;
  {
    // Stand rows: cells, group totals, all-species classes, stand totals, and each group's
    // site index on its name line.
    store::Stmt q(db,
                  "SELECT year, stage, species_group_name, diameter_class, live_tpa, "
                  "live_ba_sqft_per_acre, dbh_mean_in, cai_in_per_year, cut_tpa, "
                  "cut_ba_sqft_per_acre, dead_tpa, dead_ba_sqft_per_acre, site_index_ft, "
                  "(SELECT max(diameter_class) FROM stand) FROM stand");
    while (q.step()) {
      const bool classes = q.integer(13) > 0;
      const std::string key = integer(q, 0) + " " + q.text(1) + " " + q.text(2) + " ";
      const int c = static_cast<int>(q.integer(3));
      // Without classes a group's row holds its live trees in I10 and its site index.
      const bool groupRow = !classes && !q.text(2).empty();
      const int tpaWidth = groupRow ? 10 : 9;
      Fields f = {fmt::Iround(real(q, 4), tpaWidth), fmt::F(real(q, 5), 8, 1),
                  fmt::F(real(q, 6), 6, 1),          fmt::F(real(q, 7), 6, 2),
                  fmt::Iround(real(q, 8), 9),        fmt::F(real(q, 9), 6, 1),
                  fmt::Iround(real(q, 10), 8),       fmt::F(real(q, 11), 6, 1)};
      if (groupRow) f.push_back(fmt::F(real(q, 12), 8, 1));
      st.stand[key + std::to_string(c)] = f;
      if (classes && c == 0 && !q.text(2).empty())
        st.stand[key + "SI"] = {fmt::F(real(q, 12), 8, 1)};
    }
  }
  {
    // The volume page shows the groups and the stand totals, not the cells.
    store::Stmt q(db,
                  "SELECT year, stage, species_group_name, sawlog_cuft_per_acre, "
                  "sawlog_bdft_per_acre, pulpwood_cuft_per_acre, pulpwood_cords_per_acre, "
                  "merch_cuft_per_acre, residue_cuft_per_acre, residue_tons_per_acre, "
                  "mai_cuft_per_acre_per_year, species_group FROM volumes "
                  "WHERE diameter_class = 0");
    while (q.step()) {
      const std::string key = integer(q, 0) + " " + q.text(1) + " ";
      st.volumes[key + q.text(2)] = {
          fmt::Iround(real(q, 3), 7),  fmt::Iround(real(q, 4), 9), fmt::Iround(real(q, 5), 11),
          fmt::F(real(q, 6), 9, 1),    fmt::Iround(real(q, 7), 11), fmt::Iround(real(q, 8), 11),
          fmt::F(real(q, 9), 9, 1)};
      if (q.integer(11) == 0 && q.type(10) != SQLITE_NULL)
        st.volumes[key + "MAI"] = {fmt::F(real(q, 10), 8, 1)};
    }
  }
  {
    store::Stmt q(db,
                  "SELECT row, year, age_years, stage, live_tpa, died_tpa, ba_sqft_per_acre, "
                  "dbh_mean_in, sawlog_cuft_per_acre, sawlog_bdft_per_acre, "
                  "pulpwood_cuft_per_acre, pulpwood_cords_per_acre, residue_cuft_per_acre, "
                  "residue_tons_per_acre FROM summary");
    while (q.step()) {
      st.summary[integer(q, 0)] = {
          fmt::I(static_cast<int>(q.integer(1)), 4), fmt::I(static_cast<int>(q.integer(2)), 5),
          "  ",                                      fmt::A(q.text(3), 6),
          fmt::Iround(real(q, 4), 5),                fmt::Iround(real(q, 5), 5),
          fmt::Iround(real(q, 6), 5),                fmt::F(real(q, 7), 6, 1),
          fmt::Iround(real(q, 8), 6),                fmt::Iround(real(q, 9), 8),
          fmt::Iround(real(q, 10), 6),               fmt::Iround(real(q, 11), 6),
          fmt::Iround(real(q, 12), 6),               fmt::Iround(real(q, 13), 6)};
    }
  }
  {
    store::Stmt q(db, "SELECT history FROM management ORDER BY seq");
    while (q.step()) st.history.push_back(q.text(0));
  }
  {
    // The cut records of each year, as the tree list holds them after that year's management.
    store::Stmt q(db,
                  "SELECT year, seq, species_group, dbh_in, tpa, ba_sqft_per_acre FROM trees "
                  "WHERE stage = 'AFTER' AND status = 2 AND year_cut = year");
    store::Stmt names(db, "SELECT DISTINCT species_group, species_group_name FROM stand");
    std::map<long long, std::string> name;
    while (names.step()) name[names.integer(0)] = names.text(1);
    while (q.step()) {
      st.cuts[integer(q, 0) + " " + integer(q, 1)] = {name[q.integer(2)], fmt::F(real(q, 3), 5, 1),
                                                      fmt::F(real(q, 4), 6, 1),
                                                      fmt::F(real(q, 5), 6, 1)};
    }
  }
  {
    // The table shows the cost rows only with a cost in the diary and the revenue rows only
    // with a revenue; the final harvest, which the dialogue does not have, is taken out of the
    // year that holds it by leaving that year's revenue side uncompared.
    store::Stmt q(db,
                  "SELECT year, cost_dollars_per_acre, cum_cost_dollars_per_acre, "
                  "revenue_dollars_per_acre, cum_revenue_dollars_per_acre, net_dollars_per_acre, "
                  "cum_net_dollars_per_acre, final_harvest_dollars_per_acre, "
                  "(SELECT count(*) FROM cash_flows WHERE cost_dollars_per_acre <> 0), "
                  "(SELECT count(*) FROM cash_flows "
                  " WHERE revenue_dollars_per_acre <> final_harvest_dollars_per_acre) "
                  "FROM cash_flows");
    while (q.step()) {
      const std::string year = integer(q, 0) + " ";
      const bool costs = q.integer(8) > 0, revenues = q.integer(9) > 0;
      const bool finalHarvest = real(q, 7) != 0.0f;
      if (finalHarvest) st.finalHarvestYears.insert(integer(q, 0));
      for (int k = 0; k < 6; ++k) {
        if ((k < 2 && !costs) || (k >= 2 && k < 4 && !revenues) || (k >= 2 && finalHarvest))
          continue;
        st.cashFlows[year + kCashFlowTotals[static_cast<std::size_t>(k)]] = {
            fmt::F(real(q, 1 + k), 10, 2)};
      }
    }
  }
  {
    store::Stmt q(db,
                  "SELECT npv_dollars_per_acre, eai_dollars_per_acre, sev_dollars_per_acre, "
                  "eai_sev_reason, bc_ratio, bc_reason, irr_nominal_pct, irr_reason, "
                  "payback_years, payback_reason, case_id FROM measures "
                  "WHERE with_final_harvest = 0");
    while (q.step()) {
      auto& m = st.measures;
      m["npv"] = fmt::F(real(q, 0), 10, 2);
      if (q.type(1) != SQLITE_NULL) m["eai"] = fmt::F(real(q, 1), 10, 2);
      if (q.type(2) != SQLITE_NULL) m["sev"] = fmt::F(real(q, 2), 10, 2);
      if (!q.text(3).empty()) m["eai_sev_reason"] = q.text(3);
      if (q.type(4) != SQLITE_NULL) m["bc"] = fmt::F(real(q, 4), 8, 2);
      if (!q.text(5).empty()) m["bc_reason"] = q.text(5);
      if (q.type(6) != SQLITE_NULL) st.nominalRates.push_back(fmt::F(real(q, 6), 7, 2));
      if (!q.text(7).empty()) m["irr_reason"] = q.text(7);
      if (q.type(8) != SQLITE_NULL) m["payback"] = fmt::I(static_cast<int>(q.integer(8)), 3);
      if (!q.text(9).empty()) m["payback_reason"] = q.text(9);
    }
    store::Stmt r(db, "SELECT irr_real_pct FROM irr WHERE with_final_harvest = 0 ORDER BY k");
    while (r.step()) st.realRates.push_back(fmt::F(real(r, 0), 7, 2));
  }
  return st;
}

// Every row of one side has its row on the other, with the same figures.
void expectSameRows(const Rows& printed, const Rows& stored, const char* what) {
  for (const auto& [key, fields] : printed) {
    auto it = stored.find(key);
    if (it == stored.end()) {
      ADD_FAILURE() << what << " row printed but not stored: " << key;
      continue;
    }
    EXPECT_EQ(fields, it->second) << what << " row " << key;
  }
  for (const auto& [key, fields] : stored) {
    if (!printed.count(key)) ADD_FAILURE() << what << " row stored but not printed: " << key;
  }
}

struct Case {
  const char* dir;         // where the regime and its answer script are
  const char* name;        // NAME.toml and NAME.keys
  const char* stand;       // the bundled stand the answer script reads
  bool economics;          // the measures are compared
  bool cashFlows = false;  // the answers show the cash flow table (option F = 1)
};

void runBothWays(const Case& c) {
  SCOPED_TRACE(c.name);
  const std::string base = std::string(c.dir) + "/" + c.name;
  E2E e;
  // The batch first: it reads RUNOPT.DEF as delivered, which the dialogue then rewrites.
  RunResult batch = e.run("", {"batch", base + ".toml", c.stand, "--db", "r.sqlite", "--quiet"});
  ASSERT_EQ(batch.status, 0) << batch.errors;
  RunResult dialogue = e.run(readFile(base + ".keys"));
  ASSERT_EQ(dialogue.status, 0) << dialogue.errors;

  const Screen sc = readScreen(dialogue.screen);
  const Stored st = readStore(e.dir.file("r.sqlite"));
  // The screen shows something of each report, so that a layout the reader misses fails.
  EXPECT_FALSE(sc.stand.empty());
  EXPECT_FALSE(sc.volumes.empty());
  EXPECT_FALSE(sc.summary.empty());
  expectSameRows(sc.stand, st.stand, "stand table");
  expectSameRows(sc.volumes, st.volumes, "volume page");
  expectSameRows(sc.summary, st.summary, "summary");
  // A clearcut prints no cut lines: the cut records of the years with cut lines are compared.
  Rows cuts;
  for (const auto& [key, fields] : st.cuts) {
    const std::string year = key.substr(0, key.find(' ') + 1);
    auto printed = sc.cuts.lower_bound(year);
    if (printed != sc.cuts.end() && startsWith(printed->first, year)) cuts[key] = fields;
  }
  expectSameRows(sc.cuts, cuts, "cut line");
  // A summary without management says so in one word.
  EXPECT_EQ(sc.history, st.history.empty() ? std::vector<std::string>{"None"} : st.history);
  if (c.economics) {
    EXPECT_FALSE(sc.measures.empty());
    EXPECT_EQ(sc.measures, st.measures);
    EXPECT_EQ(sc.realRates, st.realRates);
    EXPECT_EQ(sc.nominalRates, st.nominalRates);
    EXPECT_EQ(!sc.cashFlows.empty(), c.cashFlows);
    if (c.cashFlows) {
      // A final harvest's year is compared on its cost side only.
      Rows printed = sc.cashFlows;
      std::erase_if(printed, [&](const auto& row) {
        return st.finalHarvestYears.count(row.first.substr(0, 4)) &&
               row.first.find("COST") == std::string::npos;
      });
      expectSameRows(printed, st.cashFlows, "cash flow");
    }
  } else {
    EXPECT_TRUE(st.measures.empty());
  }
}

}  // namespace

TEST(DialogueAndBatch, EveryExampleRegimeGivesTheFiguresOfItsAnswerScript) {
  const std::string ex = std::string(VARNO_EXAMPLES_DIR) + "/regimes";
  for (const Case& c : {Case{ex.c_str(), "no-management", "ASPEN.TRE", false},
                        Case{ex.c_str(), "thin-from-below", "REDPINE.TRE", false},
                        Case{ex.c_str(), "clearcut-new-stand", "ASPEN.TRE", false},
                        Case{ex.c_str(), "economics", "HARDWOOD.TRE", true}})
    runBothWays(c);
}

// Regimes written from the regime manual alone, with the answers a forester would type.
TEST(DialogueAndBatch, RegimesWrittenFromTheManualGiveTheFiguresOfTheirAnswers) {
  const std::string dir = std::string(VARNO_TEST_DIR) + "/batch/regimes";
  for (const Case& c :
       {Case{dir.c_str(), "thin-above-tpa-reserve", "REDPINE.TRE", false},
        Case{dir.c_str(), "size-every-20-min-ba", "ASPEN.TRE", false},
        Case{dir.c_str(), "nominal-periodic-lease", "REDPINE.TRE", true},
        Case{dir.c_str(), "annual-tax-clearcut-new-stand", "HARDWOOD.TRE", true, true}})
    runBothWays(c);
}

}  // namespace varno::test
