// Reading cases back from a results database into the plain rows they were written from,
// for the charts drawn after the fact and for checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/case_record.h"
#include "store/sqlite.h"

namespace varno::store {

class Reader {
 public:
  // Opens the database at path for reading and checks its schema version. False with the
  // reason in error.
  bool open(const std::string& path, std::string& error);
  // The case ids stored, in ascending order.
  std::vector<std::int64_t> caseIds();
  // Reads one case; false when no case has that id. The irr table is read into the
  // measures' irrsRealPct.
  bool read(std::int64_t id, CaseRecord& rec);

 private:
  Db db_;
};

}  // namespace varno::store
