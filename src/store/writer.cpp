// The writer: a case's rows are copied table by table from its staged cells, one statement
// each (INSERT .. SELECT from the stage table), in one transaction.
#include "store/writer.h"

#include "store/log_vfs.h"
#include "store/schema.h"
#include "store/stage_table.h"

namespace varno::store {

namespace {

// One step to the end, and the statement ready for the next rows.
bool run(Stmt& q) {
  const bool ok = !q.step() && q.done();
  q.rewind();
  return ok;
}

}  // namespace

Writer::Writer() = default;
Writer::~Writer() { close(); }

void Writer::close() {
  checkpointer_.stop();
  earlier_.reset();
  copy_.clear();
  db_.close();
}

bool Writer::open(const std::string& path, std::string& error) {
  path_ = path;
  close();
  // The log's appends gathered into one write of the file per case.
  if (!db_.open(path, true, gatheringVfs())) {
    error = path + ": " + db_.error();
    return false;
  }
  std::string why;
  if (sqlite3_db_readonly(db_.handle(), "main") == 1) {
    why = "attempt to write a readonly database";
  } else if (!db_.exec("PRAGMA wal_autocheckpoint=10000; PRAGMA temp_store=MEMORY")) {
    // The log is copied back into the database by the checkpointer's thread (below); should
    // it have no connection, SQLite copies it after a commit every 10,000 pages (some 100
    // cases) rather than every 1,000, so that a page the cases after it fill further is
    // copied back once, not once every few cases. Either way the log's file stays near 40 MB,
    // and readers still read while the batch writes (the log's locking).
    why = db_.error();
  } else if (!createSchema(db_, why) || !createStageTables(db_, source_, why)) {
    // why holds the reason
  } else {
    // Without a connection of its own for the copying, SQLite copies after the commits.
    checkpointer_.start(db_, path);
    for (const Table& t : resultTables()) {
      copy_.push_back(std::make_unique<Stmt>(db_, copySql(t, stageTableName(t.name))));
      if (!copy_.back()->ok()) {
        why = db_.error();
        break;
      }
    }
    earlier_ = std::make_unique<Stmt>(
        db_, "SELECT case_id FROM cases WHERE stand_file = ?1 AND regime_hash = ?2 AND "
             "source = 'batch'");
    if (why.empty() && !earlier_->ok()) why = db_.error();
  }
  if (!why.empty()) {
    close();
    error = path + ": " + why;
    return false;
  }
  return true;
}

bool Writer::removeEarlier(const CaseInfo& info) {
  std::vector<std::int64_t> ids;
  {
    Stmt& q = *earlier_;
    q.bindStatic(1, info.standFile);
    q.bindStatic(2, info.regimeHash);
    while (q.step()) ids.push_back(q.integer(0));
    const bool ok = q.done();
    q.rewind();
    if (!ok) return false;
  }
  for (std::int64_t id : ids) {
    for (const Table& t : resultTables()) {
      Stmt del(db_, std::string("DELETE FROM ") + t.name + " WHERE case_id = ?1");
      del.bind(1, id);
      if (!del.ok() || !run(del)) return false;
    }
  }
  return true;
}

bool Writer::copyRows(const StagedCase& staged) {
  // The `cases` row first, which takes the next free id; then the case's rows with it.
  source_.staged = &staged;
  source_.caseId = 0;
  bool ok = run(*copy_[0]);
  source_.caseId = sqlite3_last_insert_rowid(db_.handle());
  for (std::size_t t = 1; ok && t < copy_.size(); ++t)
    if (staged.tables[t].rows() > 0) ok = run(*copy_[t]);
  source_.staged = nullptr;
  return ok;
}

std::int64_t Writer::write(const CaseRecord& rec, std::string& error) {
  return write(rec.info, stageCase(rec), error);
}

std::int64_t Writer::write(const CaseInfo& info, const StagedCase& staged, std::string& error) {
  if (copy_.size() != kResultTables) {
    error = path_ + ": the database is not open";
    return 0;
  }
  if (!db_.exec("BEGIN IMMEDIATE")) {
    error = path_ + ": " + db_.error();
    return 0;
  }
  const bool ok = (info.source != "batch" || info.regimeHash.empty() || removeEarlier(info)) &&
                  copyRows(staged) && db_.exec("COMMIT");
  if (!ok) {
    error = path_ + ": " + db_.error();
    // A failed insert may have rolled the transaction back already.
    if (!sqlite3_get_autocommit(db_.handle())) db_.exec("ROLLBACK");
    return 0;
  }
  checkpointer_.restartWhenLong();
  return source_.caseId;
}

bool Writer::isComplete(const std::string& standFile, const std::string& regimeHash) {
  Stmt q(db_, "SELECT 1 FROM cases WHERE stand_file = ?1 AND regime_hash = ?2 AND "
              "status = 'complete' LIMIT 1");
  if (!q.ok()) return false;
  q.bind(1, standFile);
  q.bind(2, regimeHash);
  return q.step();
}

}  // namespace varno::store
