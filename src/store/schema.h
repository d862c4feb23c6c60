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

// "INSERT OR ROLLBACK INTO name (c1, ..) SELECT c1, .. FROM source" over every column of the
// table. A failing row rolls back the whole transaction, so that no statement needs a
// journal of its own to undo its part.
std::string copySql(const Table& table, const std::string& source);

// Creates the tables that are missing and records the schema version (or checks it), in WAL
// mode. False with the reason in error.
bool createSchema(Db& db, std::string& error);

// Checks that an existing database holds results of this schema version.
bool checkSchema(Db& db, std::string& error);

}  // namespace varno::store
