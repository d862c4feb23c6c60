// Merging results databases: each input attached (its name bound as a parameter), checked
// for the schema version, and copied table by table with its case ids shifted.
#include "store/merge.h"

#include <sys/stat.h>

#include "platform/files.h"
#include "store/schema.h"
#include "store/writer.h"

namespace varno::store {

namespace {

// The same file, by device and inode (two names of one file must not be merged into it).
bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool mergeOne(Db& db, const std::string& in, std::string& why) {
  {
    Stmt attach(db, "ATTACH DATABASE ?1 AS src");
    attach.bind(1, in);
    if (!attach.ok() || attach.step() || !attach.done()) {
      why = db.error();
      return false;
    }
  }
  bool ok = true;
  {
    Stmt version(db, "SELECT version FROM src.schema_version");
    if (!version.ok() || !version.step()) {
      why = "not a VARNO results database (no schema version)";
      ok = false;
    } else if (version.integer(0) != kSchemaVersion) {
      why = "results of schema version " + std::to_string(version.integer(0)) +
            ", this program writes " + std::to_string(kSchemaVersion);
      ok = false;
    }
  }
  if (ok && !db.exec("BEGIN IMMEDIATE")) {
    why = db.error();
    ok = false;
  } else if (ok) {
    std::int64_t offset = 0;
    {
      Stmt top(db, "SELECT coalesce(max(case_id), 0) FROM main.cases");
      ok = top.ok() && top.step();
      if (ok) offset = top.integer(0);
    }
    for (const Table& t : resultTables()) {
      if (!ok) break;
      std::string cols;
      std::string select = "?1 + case_id";
      for (std::size_t k = 0; k < t.columns.size(); ++k) {
        if (k) cols += ", ";
        cols += t.columns[k].name;
        if (k) select += std::string(", ") + t.columns[k].name;
      }
      Stmt copy(db, std::string("INSERT INTO main.") + t.name + " (" + cols + ") SELECT " +
                        select + " FROM src." + t.name + " ORDER BY rowid");
      copy.bind(1, offset);
      ok = copy.ok() && !copy.step() && copy.done();
    }
    ok = ok && db.exec("COMMIT");
    if (!ok) {
      why = db.error();
      db.exec("ROLLBACK");
    }
  }
  db.exec("DETACH DATABASE src");
  return ok;
}

}  // namespace

bool mergeDatabases(const std::string& out, const std::vector<std::string>& inputs,
                    std::string& error) {
  for (const std::string& in : inputs) {
    if (!files::exists(in)) {
      error = in + ": no such file";
      return false;
    }
    if (sameFile(in, out)) {
      error = in + ": is the output database";
      return false;
    }
  }
  // The writer creates the output and its tables (or checks them) as for a batch.
  {
    Writer w;
    if (!w.open(out, error)) return false;
  }
  Db db;
  if (!db.open(out, true)) {
    error = out + ": " + db.error();
    return false;
  }
  for (const std::string& in : inputs) {
    std::string why;
    if (!mergeOne(db, in, why)) {
      error = in + ": " + why;
      return false;
    }
  }
  return true;
}

int mergeMain(const std::string& out, const std::vector<std::string>& inputs,
              std::ostream& err) {
  std::string error;
  if (!mergeDatabases(out, inputs, error)) {
    err << "varno merge: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace varno::store
