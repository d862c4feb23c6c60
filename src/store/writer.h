// The one writer of a results database: each case in one transaction, so a case is stored
// whole or not at all, and an interrupted run keeps every case committed before it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/case_record.h"
#include "store/checkpointer.h"
#include "store/sqlite.h"
#include "store/stage_table.h"
#include "store/staged_case.h"

namespace varno::store {

class Writer {
 public:
  Writer();
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Opens the database at path for writing, creating the file and its tables when absent.
  // False with the reason ("PATH: attempt to write a readonly database") in error.
  bool open(const std::string& path, std::string& error);

  // Stores one case in one transaction and returns its case id; 0, with the reason in error
  // and the database as it was, when it cannot be written. A failed case (status failed) is
  // stored as its `cases` row alone. A batch case replaces an earlier case of the same stand
  // file and regime hash, so a rerun or a resumed run leaves one case per stand and regime.
  std::int64_t write(const CaseRecord& rec, std::string& error);
  // The same with the case's rows staged already (stageCase(rec), by a batch's worker): the
  // writer only copies them.
  std::int64_t write(const CaseInfo& info, const StagedCase& staged, std::string& error);

  // True when a complete case of this stand file and regime hash is stored (for --resume).
  bool isComplete(const std::string& standFile, const std::string& regimeHash);

  const std::string& path() const { return path_; }

 private:
  void close();
  bool copyRows(const StagedCase& staged);
  bool removeEarlier(const CaseInfo& info);

  StageSource source_;  // what the stage tables show; outlives the connection
  Db db_;
  std::string path_;
  std::vector<std::unique_ptr<Stmt>> copy_;  // per result table in resultTables() order
  std::unique_ptr<Stmt> earlier_;            // the earlier cases of a stand file and regime
  Checkpointer checkpointer_;
};

}  // namespace varno::store
