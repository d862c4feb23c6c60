// The checkpointer: a thread that copies the log into the database (a passive checkpoint,
// which neither waits for the writer nor stops it) whenever the writer has committed
// kPassPages more pages. The log starts again from its beginning only when a transaction
// begins with every page of it copied; the writer asks for that between two cases once the
// log is long, and waits only for the pages not yet copied.
#include "store/checkpointer.h"

namespace varno::store {

namespace {

int onCommit(void* self, sqlite3*, const char*, int pages) {
  static_cast<Checkpointer*>(self)->committed(pages);
  return SQLITE_OK;
}

}  // namespace

bool Checkpointer::start(Db& db, const std::string& path) {
  stop();
  // A connection sees the log only once it has read the database.
  if (!db_.open(path, true) || !db_.exec("SELECT count(*) FROM sqlite_schema")) {
    db_.close();
    return false;
  }
  pages_ = copied_ = waitedAt_ = 0;
  passes_ = 0;
  wanted_ = busy_ = stop_ = false;
  writer_ = db.handle();
  // The hook replaces SQLite's own copying after a commit.
  sqlite3_wal_hook(writer_, onCommit, this);
  thread_ = std::thread([this] { run(); });
  return true;
}

void Checkpointer::stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(m_);
      stop_ = true;
    }
    wake_.notify_all();
    passed_.notify_all();
    thread_.join();
  }
  if (writer_) sqlite3_wal_hook(writer_, nullptr, nullptr);
  writer_ = nullptr;
  db_.close();
}

void Checkpointer::committed(int pages) {
  std::lock_guard lock(m_);
  // Fewer pages than before: the log has started again from its beginning.
  if (pages < pages_) copied_ = waitedAt_ = 0;
  pages_ = pages;
  if (pages_ - copied_ >= kPassPages) wake_.notify_one();
}

void Checkpointer::restartWhenLong() {
  std::unique_lock lock(m_);
  // Once per kPassPages at most: a reader that holds the log's start keeps it long anyway.
  if (!thread_.joinable() || pages_ < kRestartPages || pages_ - waitedAt_ < kPassPages) return;
  waitedAt_ = pages_;
  // The copy that starts after this moment holds every committed page.
  const long after = passes_ + (busy_ ? 2 : 1);
  wanted_ = true;
  wake_.notify_one();
  passed_.wait(lock, [&] { return passes_ >= after || stop_; });
}

void Checkpointer::run() {
  std::unique_lock lock(m_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || wanted_ || pages_ - copied_ >= kPassPages; });
    if (stop_) return;
    copied_ = pages_;
    wanted_ = false;
    busy_ = true;
    lock.unlock();
    // A copy that fails (a full disk) leaves the pages in the log, where they are safe; the
    // next copy tries again.
    sqlite3_wal_checkpoint_v2(db_.handle(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
    busy_ = false;
    ++passes_;
    passed_.notify_all();
  }
}

}  // namespace varno::store
