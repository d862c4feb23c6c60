// The SQLite connection and statement holders.
#include "store/sqlite.h"

namespace varno::store {

bool Db::open(const std::string& path, bool write, const char* vfs) {
  // Reopening drops any earlier connection first; otherwise its handle would be overwritten and
  // leaked.
  close();
  // A connection is used by one thread only (the batch's writer, a reader, the dialogue),
  // so the library's own locking of it is left out.
  const int flags = (write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                    SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, vfs);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when the open fails, and the message lives in it, so
    // the text is copied before close() releases it. With no handle at all, only the result code
    // can be turned into words.
    openError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    close();
    return false;
  }
  // A writer waits for a short lock (another reader) rather than failing at once.
  sqlite3_busy_timeout(db_, 5000);
  openError_.clear();
  return true;
}

void Db::close() {
  // With statements still unfinalized, sqlite3_close_v2 puts off freeing the connection until the
  // last of them is finalized, so a Stmt may be destroyed after its Db is closed.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool Db::exec(const char* sql) {
  return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Db::error() const {
  // After a failed open db_ is null again, so the kept message is the only trace of the reason.
  if (!db_) return openError_.empty() ? "the database is not open" : openError_;
  return sqlite3_errmsg(db_);
}

Stmt::Stmt(Db& db, const std::string& sql) {
  // Without a connection nothing is prepared and st_ stays null, which ok() reports as false.
  if (db.handle() &&
      sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &st_,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(st_);
    st_ = nullptr;
  }
}

Stmt::~Stmt() { sqlite3_finalize(st_); }

void Stmt::bind(int i, std::int64_t v) { sqlite3_bind_int64(st_, i, v); }
void Stmt::bind(int i, float v) { sqlite3_bind_double(st_, i, static_cast<double>(v)); }
void Stmt::bind(int i, double v) { sqlite3_bind_double(st_, i, v); }
void Stmt::bind(int i, const std::string& v) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so v may be a temporary.
  sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}
void Stmt::bindStatic(int i, std::string_view v) {
  sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}
void Stmt::bind(int i, std::optional<float> v) {
  if (v) {
    bind(i, *v);
  } else {
    bindNull(i);
  }
}
void Stmt::bind(int i, std::optional<int> v) {
  if (v) {
    bind(i, *v);
  } else {
    bindNull(i);
  }
}
void Stmt::bindNull(int i) { sqlite3_bind_null(st_, i); }

bool Stmt::step() {
  // A false return covers both the end of the rows and an error; the kept code lets done() tell
  // them apart.
  rc_ = sqlite3_step(st_);
  return rc_ == SQLITE_ROW;
}

void Stmt::reset() {
  sqlite3_reset(st_);
  // sqlite3_reset alone leaves the parameters bound; clearing turns them all into NULL.
  sqlite3_clear_bindings(st_);
  rc_ = SQLITE_OK;
}

void Stmt::rewind() {
  sqlite3_reset(st_);
  rc_ = SQLITE_OK;
}

int Stmt::columns() const { return sqlite3_column_count(st_); }
int Stmt::type(int col) const { return sqlite3_column_type(st_, col); }
std::int64_t Stmt::integer(int col) const { return sqlite3_column_int64(st_, col); }
double Stmt::real(int col) const { return sqlite3_column_double(st_, col); }
std::string Stmt::text(int col) const {
  const unsigned char* p = sqlite3_column_text(st_, col);
  // The length is asked for after the text, because fetching the text may convert the value and
  // change its byte count. A NULL column comes back as an empty string, so type() is needed to
  // tell the two apart.
  const int n = sqlite3_column_bytes(st_, col);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n))
           : std::string();
}
std::string Stmt::name(int col) const { return sqlite3_column_name(st_, col); }

}  // namespace varno::store
