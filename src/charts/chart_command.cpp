// The charts of a results database: each case's rows read back into a case record (only the
// tables the charts draw from), then drawn as a batch draws a case it has just run.
#include "charts/chart_command.h"

#include <cstdlib>

#include "charts/from_case.h"
#include "store/sqlite.h"

namespace varno::charts {

namespace {

// The database gives reals in double precision and the record's fields are floats, so every real
// column is narrowed here.
float real(const store::Stmt& s, int col) { return static_cast<float>(s.real(col)); }

// The result of stageFromName is not looked at. Before is the starting value, so the stage is
// defined even when the lookup leaves it untouched.
store::Stage stage(const std::string& name) {
  store::Stage st = store::Stage::Before;
  store::stageFromName(name, st);
  return st;
}

// Runs sql with the case id bound to ?1, calling row for each row; false on a failure.
template <class Row>
bool eachRow(store::Db& db, const char* sql, long long id, Row row, std::string& why) {
  store::Stmt st(db, sql);
  // A statement that could not be prepared, for instance because a table or column is absent, ends
  // here before row is called.
  if (!st.ok()) {
    why = db.error();
    return false;
  }
  st.bind(1, static_cast<std::int64_t>(id));
  while (st.step()) row(st);
  // step gives false both at the end of the rows and on an error, and done tells the two apart.
  // Without this test a read broken off halfway would pass as a short but complete result.
  if (!st.done()) {
    why = db.error();
    return false;
  }
  return true;
}

// The rows the charts draw from of case id: its stand name, summary, history, stand totals by
// group, cash flows and measures with their rates of return. False with the reason when the
// case is not there, failed or cannot be read.
bool readCase(store::Db& db, long long id, store::CaseRecord& rec, std::string& why) {
  // A query without rows counts as a success in eachRow, so a missing case shows only by the
  // callback never having run.
  bool found = false;
  bool ok = eachRow(
      db, "SELECT stand_name, status FROM cases WHERE case_id = ?1", id,
      [&](const store::Stmt& s) {
        found = true;
        rec.info.standName = s.text(0);
        // Any status text other than "complete" is taken as failed.
        rec.info.status = s.text(1) == "complete" ? store::CaseStatus::Complete
                                                  : store::CaseStatus::Failed;
      },
      why);
  if (!ok) return false;
  if (!found) {
    why = "there is no case " + std::to_string(id);
    return false;
  }
  if (rec.info.status != store::CaseStatus::Complete) {
    why = "case " + std::to_string(id) + " failed and has no results";
    return false;
  }
  // The queries are joined by &&, so the first failure skips the rest and its reason stays in why.
  // A table with no rows for the case is no failure: a case run without economics just leaves
  // cashFlows and measures empty.
  ok = eachRow(db,
               "SELECT row, year, age_years, stage, live_tpa, died_tpa, ba_sqft_per_acre, "
               "dbh_mean_in, sawlog_cuft_per_acre, sawlog_bdft_per_acre, pulpwood_cuft_per_acre, "
               "pulpwood_cords_per_acre, residue_cuft_per_acre, residue_tons_per_acre "
               "FROM summary WHERE case_id = ?1 ORDER BY row",
               id,
               [&](const store::Stmt& s) {
                 store::SummaryRow r;
                 r.row = static_cast<int>(s.integer(0));
                 r.year = static_cast<int>(s.integer(1));
                 r.age = static_cast<int>(s.integer(2));
                 r.stage = stage(s.text(3));
                 // The order here must match columns 4 to 13 of the SELECT: k = 0 puts column 4,
                 // live_tpa, into tpaLive, and k = 9 puts column 13, residue_tons_per_acre, into
                 // residueTons. A column moved in one place only would fill the wrong fields
                 // without an error.
                 float* v[10] = {&r.tpaLive, &r.tpaDied,  &r.ba,       &r.dbhMean,     &r.sawCuft,
                                 &r.sawBdft, &r.pulpCuft, &r.pulpCords, &r.residueCuft, &r.residueTons};
                 for (int k = 0; k < 10; ++k) *v[k] = real(s, 4 + k);
                 rec.summary.push_back(r);
               },
               why) &&
       eachRow(db, "SELECT seq, year, history FROM management WHERE case_id = ?1 ORDER BY seq", id,
               [&](const store::Stmt& s) {
                 store::ManagementRow m;
                 m.seq = static_cast<int>(s.integer(0));
                 m.year = static_cast<int>(s.integer(1));
                 m.history = s.text(2);
                 rec.management.push_back(m);
               },
               why) &&
       eachRow(db,
               "SELECT year, stage, species_group, live_ba_sqft_per_acre FROM stand "
               "WHERE case_id = ?1 AND diameter_class = 0 ORDER BY rowid",
               id,
               [&](const store::Stmt& s) {
                 // Only these four fields are filled. A chart that needs another one needs its
                 // column in the SELECT and its assignment here.
                 store::StandRow r;
                 r.year = static_cast<int>(s.integer(0));
                 r.stage = stage(s.text(1));
                 r.group = static_cast<int>(s.integer(2));
                 r.baLive = real(s, 3);
                 rec.stand.push_back(r);
               },
               why) &&
       eachRow(db,
               "SELECT year, cost_dollars_per_acre, revenue_dollars_per_acre, "
               "net_dollars_per_acre, final_harvest_dollars_per_acre FROM cash_flows "
               "WHERE case_id = ?1 ORDER BY year",
               id,
               [&](const store::Stmt& s) {
                 store::CashFlowRow f;
                 f.year = static_cast<int>(s.integer(0));
                 f.cost = real(s, 1);
                 f.revenue = real(s, 2);
                 f.net = real(s, 3);
                 f.finalHarvest = real(s, 4);
                 rec.cashFlows.push_back(f);
               },
               why) &&
       eachRow(db,
               "SELECT with_final_harvest, discount_rate_pct, nominal, inflation_pct, "
               "npv_dollars_per_acre FROM measures WHERE case_id = ?1 ORDER BY with_final_harvest",
               id,
               [&](const store::Stmt& s) {
                 store::MeasuresRow m;
                 m.withFinalHarvest = s.integer(0) != 0;
                 m.discountRatePct = real(s, 1);
                 m.nominal = s.integer(2) != 0;
                 m.inflationPct = real(s, 3);
                 m.npv = real(s, 4);
                 rec.measures.push_back(m);
               },
               why) &&
       eachRow(db,
               "SELECT with_final_harvest, irr_real_pct FROM irr WHERE case_id = ?1 ORDER BY k", id,
               [&](const store::Stmt& s) {
                 // Each rate joins the measures row with the same final harvest flag, so the
                 // measures must be read before this query. A rate whose flag matches no row is
                 // dropped.
                 for (store::MeasuresRow& m : rec.measures)
                   if (m.withFinalHarvest == (s.integer(0) != 0)) m.irrsRealPct.push_back(real(s, 1));
               },
               why);
  return ok;
}

}  // namespace

// Returns 0 when all went well and 1 otherwise. A bad case number or a case that cannot be read
// sets the status and the others are still drawn; a database that does not open or a charts module
// that does not load ends the command at once.
int chartMain(ChartsModule& module, const std::string& db, const std::vector<std::string>& cases,
              const std::string& dir, Format f, std::ostream& out, std::ostream& err) {
  store::Db d;
  if (!d.open(db, false)) {
    err << "varno: " << db << ": " << d.error() << "\n";
    return 1;
  }
  std::vector<long long> ids;
  int status = 0;
  for (const std::string& c : cases) {
    char* end = nullptr;
    const long long id = std::strtoll(c.c_str(), &end, 10);
    // strtoll stops at the first character it cannot use, so "12a" leaves end on the "a" and is
    // refused. An empty text leaves end on the terminator and needs its own test; "0" and "-3"
    // parse but fall below 1.
    if (c.empty() || *end != '\0' || id < 1) {
      err << "varno: a case is a whole number of 1 or more, not '" << c << "'\n";
      status = 1;
      continue;
    }
    ids.push_back(id);
  }
  // The test is on the arguments, not on ids: when every number given was refused, nothing is
  // drawn rather than every complete case.
  if (cases.empty()) {
    store::Stmt st(d, "SELECT case_id FROM cases WHERE status = 'complete' ORDER BY case_id");
    if (!st.ok()) {
      err << "varno: " << db << ": " << d.error() << "\n";
      return 1;
    }
    while (st.step()) ids.push_back(st.integer(0));
  }
  for (long long id : ids) {
    // A new record for each case, since readCase appends to its lists.
    store::CaseRecord rec;
    std::string why;
    if (!readCase(d, id, rec, why)) {
      err << "varno: " << db << ": " << why << "\n";
      status = 1;
      continue;
    }
    // The module is asked for only once a case has been read, so a run with no usable case reports
    // its own errors and not a missing module.
    if (std::string failure; module.load(failure) == nullptr) {
      err << "varno: " << failure << "\n";
      return 1;
    }
    const ChartsWritten w = writeStandCharts(module, dir, developmentFromCase(rec),
                                             stockingFromCase(rec), investmentFromCase(rec), f);
    for (const std::string& failure : w.failures) err << "varno: case " << id << ": " << failure << "\n";
    if (!w.failures.empty()) status = 1;
    for (const std::string& note : w.notes) out << "case " << id << ": " << note << ".\n";
    // Failures and files can come from the same case, so what was written is listed even when the
    // status is already 1.
    if (!w.files.empty()) {
      out << "case " << id << ":";
      for (std::size_t i = 0; i < w.files.size(); ++i) out << (i ? ", " : " ") << dir << "/" << w.files[i];
      out << "\n";
    }
  }
  return status;
}

}  // namespace varno::charts
