// The results database's tables: their names and columns in one list, from which the
// tables are created, rows inserted, tables exported and databases merged. Every table but
// `cases` and `schema_version` carries `case_id`, the case its row belongs to.
#pragma once

#include <string>
#include <vector>

#include "store/sqlite.h"

namespace varno::store {

// The version of the tables below, kept in `schema_version`; a database of another version
// is refused rather than mixed.
constexpr int kSchemaVersion = 1;

struct Column {
  const char* name;  // with its unit: live_ba_sqft_per_acre, dbh_mean_in, npv_dollars_per_acre
  const char* type;  // INTEGER, REAL or TEXT
};

struct Table {
  const char* name;
  std::vector<Column> columns;  // case_id first (cases: its own id)
};

// Every table of a results database, `cases` first, in the order export writes them.
const std::vector<Table>& resultTables();

// "INSERT INTO name (c1, ..) VALUES (?1, ..), (?n+1, ..) .." over every column of the table,
// for `rows` rows at once: the parameters of row r follow those of row r - 1.
std::string insertSql(const Table& table, std::size_t rows = 1);

// Creates the tables that are missing and records the schema version (or checks it), in WAL
// mode. False with the reason in error.
bool createSchema(Db& db, std::string& error);

// Checks that an existing database holds results of this schema version.
bool checkSchema(Db& db, std::string& error);

}  // namespace varno::store
