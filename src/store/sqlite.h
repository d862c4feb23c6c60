// A thin hold on the SQLite C library: a connection and a prepared statement that close
// themselves, with the library's message kept for the caller's one-line reason. Values are
// always bound, never written into the SQL text.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varno::store {

class Db {
 public:
  Db() = default;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  ~Db() { close(); }

  // Opens the database at path: for reading and writing, created when absent (write), or
  // for reading only; through the named file layer (vfs), or SQLite's default one. False
  // with error() set when it cannot be opened.
  bool open(const std::string& path, bool write, const char* vfs = nullptr);
  void close();
  // Runs SQL text without parameters (fixed text of this program only).
  bool exec(const char* sql);
  sqlite3* handle() const { return db_; }
  // The library's message for the last failure.
  std::string error() const;

 private:
  sqlite3* db_ = nullptr;
  std::string openError_;
};

class Stmt {
 public:
  Stmt(Db& db, const std::string& sql);
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  ~Stmt();

  bool ok() const { return st_ != nullptr; }
  // Binds parameter i (from 1).
  void bind(int i, std::int64_t v);
  void bind(int i, int v) { bind(i, static_cast<std::int64_t>(v)); }
  // A single-precision value is stored as the REAL it converts to exactly.
  void bind(int i, float v);
  void bind(int i, double v);
  void bind(int i, const std::string& v);
  // Text that stays where it is until the statement has been stepped and rewound (a row's
  // own string, a literal): bound without a copy.
  void bindStatic(int i, std::string_view v);
  void bind(int i, std::optional<float> v);
  void bind(int i, std::optional<int> v);
  void bindNull(int i);
  // One step: true when a row is ready (SQLITE_ROW); done() tells a clean end.
  bool step();
  bool done() const { return rc_ == SQLITE_DONE; }
  void reset();
  // Ready to run again with every parameter kept as bound, for a writer that binds them
  // all anew each time; cheaper than reset, which clears them.
  void rewind();
  int columns() const;
  int type(int col) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL, ...
  std::int64_t integer(int col) const;
  double real(int col) const;
  std::string text(int col) const;
  std::string name(int col) const;
  sqlite3_stmt* handle() const { return st_; }

 private:
  sqlite3_stmt* st_ = nullptr;
  int rc_ = SQLITE_OK;
};

}  // namespace varno::store
