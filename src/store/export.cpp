// The CSV export: each table read in its stored order and written through the platform's
// file replacement, so an old export is never left half overwritten.
#include "store/export.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>

#include "platform/files.h"
#include "store/schema.h"

namespace varno::store {

namespace {

// Sets error only on failure, so the caller must pass it in empty and test it afterwards; the
// returned text alone does not show whether the read succeeded.
std::string tableCsv(Db& db, const Table& t, std::string& error) {
  std::string sql = "SELECT ";
  std::string out;
  // The heading line and the SELECT list grow from the same columns in one loop, which keeps
  // headings and values in step.
  for (std::size_t k = 0; k < t.columns.size(); ++k) {
    if (k) {
      sql += ", ";
      out += ",";
    }
    sql += t.columns[k].name;
    out += csvField(t.columns[k].name);
  }
  out += "\r\n";
  sql += std::string(" FROM ") + t.name + " ORDER BY rowid";
  Stmt q(db, sql);
  if (!q.ok()) {
    error = db.error();
    return {};
  }
  while (q.step()) {
    for (int c = 0; c < q.columns(); ++c) {
      if (c) out += ",";
      switch (q.type(c)) {
        // Empty text is written the same way, so the file does not tell it from NULL.
        case SQLITE_NULL: break;  // an empty field
        case SQLITE_INTEGER: out += std::to_string(q.integer(c)); break;
        case SQLITE_FLOAT: out += realText(q.real(c)); break;
        default: out += csvField(q.text(c)); break;
      }
    }
    out += "\r\n";
  }
  // The loop ends on an error as well as after the last row; without this test a table cut short
  // would pass as whole.
  if (!q.done()) error = db.error();
  return out;
}

}  // namespace

std::string csvField(const std::string& text) {
  // Outer spaces are quoted too, as some readers strip them. The text say "hi" becomes "say
  // ""hi""".
  const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return text;
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

std::string realText(double v) {
  if (!std::isfinite(v)) return v != v ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
  char buf[64];
  const float f = static_cast<float>(v);
  // A value that began as a float is printed with the shortest digits that restore that float:
  // 0.1f held in a double gives 0.1, not 0.10000000149011612.
  const auto r = static_cast<double>(f) == v ? std::to_chars(buf, buf + sizeof buf, f)
                                             : std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool exportCsv(const std::string& dbPath, const std::string& dir, std::string& error) {
  if (!files::exists(dbPath)) {
    error = dbPath + ": no such file";
    return false;
  }
  Db db;
  if (!db.open(dbPath, false)) {
    error = dbPath + ": " + db.error();
    return false;
  }
  std::string why;
  if (!checkSchema(db, why)) {
    error = dbPath + ": " + why;
    return false;
  }
  // A directory that already exists is fine; missing parents are not created.
  if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
    error = dir + ": " + files::reason(errno);
    return false;
  }
  // A table is read completely before its file is replaced. A failure stops the export there, and
  // the files already written for earlier tables stay.
  for (const Table& t : resultTables()) {
    const std::string csv = tableCsv(db, t, why);
    if (!why.empty()) {
      error = dbPath + ": " + why;
      return false;
    }
    const std::string path = dir + "/" + t.name + ".csv";
    if (const int e = files::replaceFile(path, csv); e != 0) {
      error = path + ": " + files::reason(e);
      return false;
    }
  }
  return true;
}

int exportMain(const std::string& dbPath, const std::string& dir, std::ostream& err) {
  std::string error;
  if (!exportCsv(dbPath, dir, error)) {
    err << "varno export: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace varno::store
