// The staged rows of a case seen as tables of the writer's own connection: for each result
// table T a virtual table temp.stage_T with T's columns, whose rows are the staged case's,
// so that `INSERT INTO T SELECT .. FROM temp.stage_T` stores them in one statement.
#pragma once

#include <cstdint>
#include <string>

#include "store/sqlite.h"
#include "store/staged_case.h"

namespace varno::store {

// What the stage tables show: the case being written and the id its rows carry.
struct StageSource {
  const StagedCase* staged = nullptr;
  std::int64_t caseId = 0;  // 0: case_id is none (the `cases` row takes the next free id)
};

// Creates the stage tables on db (in its temp schema, nothing in the file), reading from
// source, which must outlive the connection. False with the reason in error.
bool createStageTables(Db& db, StageSource& source, std::string& error);

// "temp.stage_" + table: the stage table of a result table.
std::string stageTableName(const std::string& table);

}  // namespace varno::store
