// The tables of a results database, created on first use. Column names carry their units;
// stages are "BEFORE", "CUT", "AFTER" and "INGROWTH"; group and class 0 mean all of them.
#include "store/schema.h"

namespace varno::store {

namespace {

// Short names to keep the table list readable; the strings go into CREATE TABLE as they are.
constexpr const char* I = "INTEGER";
constexpr const char* R = "REAL";
constexpr const char* T = "TEXT";

// The order here is a contract. The reader takes columns by position, and merging replaces column
// 0 with a shifted id, so case_id must stay first. `cases` leads so that a case is copied before
// the rows that refer to it. A change of columns needs the matching change in reader.cpp and a new
// kSchemaVersion, because CREATE TABLE IF NOT EXISTS leaves an existing table as it was.
std::vector<Table> makeTables() {
  return {
      {"cases",
       {{"case_id", I}, {"stand_file", T}, {"stand_name", T}, {"property_name", T},
        {"regime_title", T}, {"regime_file", T}, {"regime_hash", T}, {"source", T},
        {"program_version", T}, {"start_time", T}, {"status", T}, {"error_message", T},
        {"inventory_year", I}, {"inventory_age_years", I}, {"site_group", I},
        {"site_group_name", T}, {"site_index_ft", R}}},
      {"stand",
       {{"case_id", I}, {"year", I}, {"age_years", I}, {"cycle", I}, {"stage", T},
        {"species_group", I}, {"species_group_name", T}, {"diameter_class", I},
        {"class_lower_in", R}, {"class_upper_in", R}, {"live_tpa", R},
        {"live_ba_sqft_per_acre", R}, {"dbh_mean_in", R}, {"dbh_quadratic_mean_in", R},
        {"cai_in_per_year", R}, {"cut_tpa", R}, {"cut_ba_sqft_per_acre", R}, {"dead_tpa", R},
        {"dead_ba_sqft_per_acre", R}, {"site_index_ft", R}}},
      {"volumes",
       {{"case_id", I}, {"year", I}, {"age_years", I}, {"cycle", I}, {"stage", T},
        {"species_group", I}, {"species_group_name", T}, {"diameter_class", I},
        {"sawlog_cuft_per_acre", R}, {"sawlog_bdft_per_acre", R}, {"pulpwood_cuft_per_acre", R},
        {"pulpwood_cords_per_acre", R}, {"merch_cuft_per_acre", R}, {"residue_cuft_per_acre", R},
        {"residue_tons_per_acre", R}, {"mai_cuft_per_acre_per_year", R}}},
      {"summary",
       {{"case_id", I}, {"row", I}, {"year", I}, {"age_years", I}, {"stage", T},
        {"live_tpa", R}, {"died_tpa", R}, {"ba_sqft_per_acre", R}, {"dbh_mean_in", R},
        {"sawlog_cuft_per_acre", R}, {"sawlog_bdft_per_acre", R}, {"pulpwood_cuft_per_acre", R},
        {"pulpwood_cords_per_acre", R}, {"residue_cuft_per_acre", R},
        {"residue_tons_per_acre", R}}},
      {"management",
       {{"case_id", I}, {"seq", I}, {"year", I}, {"action", T}, {"action_name", T},
        {"history", T}, {"cut_tpa", R}, {"cut_ba_sqft_per_acre", R}}},
      {"trees",
       {{"case_id", I}, {"year", I}, {"cycle", I}, {"stage", T}, {"record", I}, {"seq", I},
        {"species_code", I}, {"species_group", I}, {"status", I}, {"tree_class", I},
        {"year_cut", I}, {"dbh_in", R}, {"tpa", R}, {"ba_sqft_per_acre", R},
        {"crown_ratio", R}, {"crown_ratio_diff", R}, {"cai_in_per_year", R}}},
      {"cash_flows",
       {{"case_id", I}, {"year", I}, {"cost_dollars_per_acre", R},
        {"revenue_dollars_per_acre", R}, {"net_dollars_per_acre", R},
        {"cum_cost_dollars_per_acre", R}, {"cum_revenue_dollars_per_acre", R},
        {"cum_net_dollars_per_acre", R}, {"final_harvest_dollars_per_acre", R}}},
      {"npv_profile",
       {{"case_id", I}, {"with_final_harvest", I}, {"rate_pct", R},
        {"npv_dollars_per_acre", R}}},
      {"measures",
       {{"case_id", I}, {"with_final_harvest", I}, {"discount_rate_pct", R}, {"nominal", I},
        {"inflation_pct", R}, {"analysis_years", I}, {"npv_dollars_per_acre", R},
        {"eai_dollars_per_acre", R}, {"sev_dollars_per_acre", R}, {"eai_sev_reason", T},
        {"bc_ratio", R}, {"bc_reason", T}, {"irr_real_pct", R}, {"irr_nominal_pct", R},
        {"irr_count", I}, {"irr_reason", T}, {"payback_years", I}, {"payback_reason", T}}},
      {"irr",
       {{"case_id", I}, {"with_final_harvest", I}, {"k", I}, {"irr_real_pct", R}}},
      {"trajectory",
       {{"case_id", I}, {"point", I}, {"cycle", I}, {"year", I}, {"stage", T}, {"tpa", R},
        {"ba_sqft_per_acre", R}}},
  };
}

// For irr this gives CREATE TABLE IF NOT EXISTS irr (case_id INTEGER NOT NULL REFERENCES
// cases(case_id), with_final_harvest INTEGER, k INTEGER, irr_real_pct REAL). Columns after the
// first accept NULL, which the reader's optional fields rely on.
std::string createSql(const Table& t) {
  std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + t.name + " (";
  for (std::size_t k = 0; k < t.columns.size(); ++k) {
    if (k) sql += ", ";
    sql += std::string(t.columns[k].name) + " " + t.columns[k].type;
    // With the type spelled exactly INTEGER, this makes case_id the rowid itself; AUTOINCREMENT
    // also keeps the id of a deleted case from being given out again.
    if (k == 0 && std::string(t.name) == "cases") sql += " PRIMARY KEY AUTOINCREMENT";
    if (k == 0 && std::string(t.name) != "cases") sql += " NOT NULL REFERENCES cases(case_id)";
  }
  return sql + ")";
}

// A missing table fails when the statement is prepared and an empty one when it is stepped; both
// get the same message, as neither file can be identified as a results database.
bool readVersion(Db& db, int& version, std::string& error) {
  Stmt q(db, "SELECT version FROM schema_version");
  if (!q.ok() || !q.step()) {
    error = "not a VARNO results database (no schema version)";
    return false;
  }
  version = static_cast<int>(q.integer(0));
  return true;
}

}  // namespace

// Built on the first call and kept until the program ends, so references to its tables stay valid.
const std::vector<Table>& resultTables() {
  static const std::vector<Table> tables = makeTables();
  return tables;
}

// The same column list serves both sides, so source must have columns of these names, in whatever
// order. source is pasted into the SQL unquoted and must already be a valid table name. case_id is
// copied unchanged, unlike in a merge, where it is shifted.
std::string copySql(const Table& t, const std::string& source) {
  std::string cols;
  for (std::size_t k = 0; k < t.columns.size(); ++k) {
    if (k) cols += ", ";
    cols += t.columns[k].name;
  }
  return std::string("INSERT OR ROLLBACK INTO ") + t.name + " (" + cols + ") SELECT " + cols +
         " FROM " + source;
}

bool createSchema(Db& db, std::string& error) {
  // WAL lets readers look at the results while the batch writes; NORMAL syncing keeps every
  // committed case across a crash of the program.
  {
    // Finalised before the transaction, which cannot commit while it is still running.
    Stmt wal(db, "PRAGMA journal_mode=WAL");
    if (!wal.ok() || !wal.step()) {
      error = db.error();
      return false;
    }
  }
  // Both the journal mode and the syncing level have to be set before the transaction, as SQLite
  // does not change them inside one. IMMEDIATE takes the write lock at once, so two programs
  // opening a new file together cannot both find schema_version empty and each insert a row.
  if (!db.exec("PRAGMA synchronous=NORMAL") || !db.exec("BEGIN IMMEDIATE")) {
    error = db.error();
    return false;
  }
  bool ok = db.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
  // Once ok is false the remaining statements are skipped, so db.error() below still describes the
  // one that failed.
  for (const Table& t : resultTables()) ok = ok && db.exec(createSql(t).c_str());
  for (const Table& t : resultTables()) {
    // The primary key already serves lookups in `cases`. The other tables get an index such as
    // stand_case ON stand (case_id), without which reading one case would scan the rows of all of
    // them.
    if (std::string(t.name) == "cases") continue;
    const std::string index = std::string("CREATE INDEX IF NOT EXISTS ") + t.name + "_case ON " +
                              t.name + " (case_id)";
    ok = ok && db.exec(index.c_str());
  }
  ok = ok && db.exec(
                 "CREATE INDEX IF NOT EXISTS cases_stand ON cases (stand_file, regime_hash)");
  if (!ok) {
    // The message is taken before ROLLBACK, which would replace it with its own outcome.
    error = db.error();
    db.exec("ROLLBACK");
    return false;
  }
  bool empty = false;
  {
    Stmt count(db, "SELECT count(*) FROM schema_version");
    ok = count.ok() && count.step();
    // The version is inserted only into an empty table. An existing database keeps the number it
    // has, for checkSchema to judge, and opening it again adds no second row.
    empty = ok && count.integer(0) == 0;
  }
  if (ok && empty) {
    Stmt put(db, "INSERT INTO schema_version (version) VALUES (?1)");
    put.bind(1, kSchemaVersion);
    // An INSERT returns no row, so step() is false on success as well as on failure; done() tells
    // the two apart.
    ok = put.ok() && !put.step() && put.done();
  }
  if (!ok) {
    error = db.error();
    db.exec("ROLLBACK");
    return false;
  }
  // A COMMIT can fail, for example on a busy database, and leave the transaction open, hence the
  // ROLLBACK here too.
  if (!db.exec("COMMIT")) {
    error = db.error();
    db.exec("ROLLBACK");
    return false;
  }
  // A database just created passes; this is for one that was there before.
  return checkSchema(db, error);
}

// Requires equality, so newer files are refused as well as older ones: version 2 gives "results of
// schema version 2, this program writes 1". It only reads, which lets Reader::open use it too.
bool checkSchema(Db& db, std::string& error) {
  int version = 0;
  if (!readVersion(db, version, error)) return false;
  if (version != kSchemaVersion) {
    error = "results of schema version " + std::to_string(version) + ", this program writes " +
            std::to_string(kSchemaVersion);
    return false;
  }
  return true;
}

}  // namespace varno::store
