// The stage tables: a virtual table module over a staged case. A cursor walks the rows of one
// table in their order; column 0 is the case id, the others the row's cells as staged.
#include "store/stage_table.h"

#include <cstring>

#include "store/schema.h"

namespace varno::store {

namespace {

struct StageVtab {
  sqlite3_vtab base;  // first: SQLite sees a StageVtab as its sqlite3_vtab
  StageSource* source;
  std::size_t table;  // index in resultTables()
};

// A walk over the rows of the table being copied, set up when the walk starts.
struct StageCursor {
  sqlite3_vtab_cursor base;
  const Cell* cell;   // the first cell of the current row
  const Cell* end;    // after the last row
  std::size_t columns;
  std::int64_t row;   // from 1
  std::int64_t caseId;
  const char* text;   // the staged case's text buffer
};

std::size_t rowCount(const StageVtab& v) {
  return v.source->staged ? v.source->staged->tables[v.table].rows() : 0;
}

// CREATE VIRTUAL TABLE temp.stage_T USING varno_stage(T): a table with T's columns.
int connect(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out,
            char** err) {
  const std::vector<Table>& tables = resultTables();
  std::size_t t = tables.size();
  for (std::size_t k = 0; argc == 4 && k < tables.size(); ++k)
    if (std::strcmp(argv[3], tables[k].name) == 0) t = k;
  if (t == tables.size()) {
    *err = sqlite3_mprintf("varno_stage: no result table %s", argc == 4 ? argv[3] : "named");
    return SQLITE_ERROR;
  }
  // Columns without a type: the values keep the types they are staged with, and the result
  // table applies its own columns' types as it stores them.
  std::string sql = "CREATE TABLE x(";
  for (std::size_t k = 0; k < tables[t].columns.size(); ++k) {
    if (k) sql += ", ";
    sql += tables[t].columns[k].name;
  }
  sql += ")";
  const int rc = sqlite3_declare_vtab(db, sql.c_str());
  if (rc != SQLITE_OK) return rc;
  auto* v = new StageVtab{};
  v->source = static_cast<StageSource*>(aux);
  v->table = t;
  *out = &v->base;
  return SQLITE_OK;
}

int disconnect(sqlite3_vtab* v) {
  delete reinterpret_cast<StageVtab*>(v);
  return SQLITE_OK;
}

// Every row, in order: there is nothing to search by.
int bestIndex(sqlite3_vtab* v, sqlite3_index_info* info) {
  const double rows = static_cast<double>(rowCount(*reinterpret_cast<StageVtab*>(v)));
  info->estimatedCost = rows + 1.0;
  info->estimatedRows = static_cast<sqlite3_int64>(rows);
  return SQLITE_OK;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  auto* c = new StageCursor{};
  *out = &c->base;
  return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* c) {
  delete reinterpret_cast<StageCursor*>(c);
  return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* c, int, const char*, int, sqlite3_value**) {
  auto* cur = reinterpret_cast<StageCursor*>(c);
  const auto& v = *reinterpret_cast<StageVtab*>(c->pVtab);
  cur->cell = cur->end = nullptr;
  cur->row = 1;
  if (const StagedCase* staged = v.source->staged) {
    const StagedTable& t = staged->tables[v.table];
    cur->cell = t.cells.data();
    cur->end = cur->cell + t.rows() * t.columns;
    cur->columns = t.columns;
    cur->caseId = v.source->caseId;
    cur->text = staged->text.data();
  }
  return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* c) {
  auto* cur = reinterpret_cast<StageCursor*>(c);
  cur->cell += cur->columns;
  ++cur->row;
  return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* c) {
  const auto* cur = reinterpret_cast<StageCursor*>(c);
  return cur->cell == cur->end;
}

int column(sqlite3_vtab_cursor* c, sqlite3_context* ctx, int col) {
  const auto* cur = reinterpret_cast<StageCursor*>(c);
  if (col == 0) {
    if (cur->caseId > 0) {
      sqlite3_result_int64(ctx, cur->caseId);
    } else {
      sqlite3_result_null(ctx);
    }
    return SQLITE_OK;
  }
  const Cell& cell = cur->cell[col - 1];
  switch (cell.kind) {
    case Cell::Kind::Integer: sqlite3_result_int64(ctx, cell.integer); break;
    case Cell::Kind::Real: sqlite3_result_double(ctx, cell.real); break;
    case Cell::Kind::Text:
      // The staged case outlives the statement that copies its rows.
      sqlite3_result_text(ctx, cur->text + cell.offset, static_cast<int>(cell.size), SQLITE_STATIC);
      break;
    case Cell::Kind::Null: sqlite3_result_null(ctx); break;
  }
  return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* c, sqlite3_int64* out) {
  *out = reinterpret_cast<StageCursor*>(c)->row;
  return SQLITE_OK;
}

sqlite3_module makeModule() {
  sqlite3_module m{};
  m.xCreate = connect;
  m.xConnect = connect;
  m.xBestIndex = bestIndex;
  m.xDisconnect = disconnect;
  m.xDestroy = disconnect;
  m.xOpen = open;
  m.xClose = close;
  m.xFilter = filter;
  m.xNext = next;
  m.xEof = eof;
  m.xColumn = column;
  m.xRowid = rowid;
  return m;
}

}  // namespace

std::string stageTableName(const std::string& table) { return "temp.stage_" + table; }

bool createStageTables(Db& db, StageSource& source, std::string& error) {
  static const sqlite3_module module = makeModule();
  if (sqlite3_create_module(db.handle(), "varno_stage", &module, &source) != SQLITE_OK) {
    error = db.error();
    return false;
  }
  for (const Table& t : resultTables()) {
    const std::string sql = "CREATE VIRTUAL TABLE " + stageTableName(t.name) +
                            " USING varno_stage(" + t.name + ")";
    if (!db.exec(sql.c_str())) {
      error = db.error();
      return false;
    }
  }
  return true;
}

}  // namespace varno::store
