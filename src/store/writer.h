// The one writer of a results database: each case in one transaction, so a case is stored
// whole or not at all, and an interrupted run keeps every case committed before it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/case_record.h"
#include "store/sqlite.h"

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

  // True when a complete case of this stand file and regime hash is stored (for --resume).
  bool isComplete(const std::string& standFile, const std::string& regimeHash);

  const std::string& path() const { return path_; }

  // Rows stored by one statement step: a block of this many rows of a table, then the rest
  // one by one.
  static constexpr std::size_t kBlockRows = 32;

 private:
  bool insertRows(const CaseRecord& rec, std::int64_t id);
  bool removeEarlier(const CaseInfo& info);

  Db db_;
  std::string path_;
  std::vector<std::unique_ptr<Stmt>> insert_;  // one row, per result table in resultTables() order
  std::vector<std::unique_ptr<Stmt>> block_;   // kBlockRows rows, per result table
  std::unique_ptr<Stmt> earlier_;              // the earlier cases of a stand file and regime
};

}  // namespace varno::store
