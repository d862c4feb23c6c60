// Copying a results database's write-ahead log back into the database on a thread of its
// own, so that the writer's commits never wait for the copy and its syncs to the disk.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "store/sqlite.h"

namespace varno::store {

class Checkpointer {
 public:
  // Pages of the log after which a copy starts, and the pages at which the writer lets the
  // copy catch up with every commit so that the log starts again from its beginning.
  static constexpr int kPassPages = 1000;
  static constexpr int kRestartPages = 10000;

  Checkpointer() = default;
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;
  ~Checkpointer() { stop(); }

  // Takes over the log of the writer's connection db (at path) from SQLite's own copy after
  // commits, and starts the thread with a connection of its own. False when it cannot open
  // that connection (the writer then keeps SQLite's own copying).
  bool start(Db& db, const std::string& path);
  // Ends the thread; the log left over is copied when the writer's connection closes.
  void stop();

  // After each commit of the writer (from SQLite's log hook): the log holds this many pages.
  void committed(int pages);
  // Between the writer's transactions: when the log is long, waits for a copy of every page
  // committed so far, after which the writer's next transaction starts the log again.
  void restartWhenLong();

 private:
  void run();

  Db db_;
  sqlite3* writer_ = nullptr;  // the writer's connection, whose log hook this is
  std::thread thread_;
  std::mutex m_;
  std::condition_variable wake_, passed_;
  int pages_ = 0;        // pages in the log at the writer's last commit
  int copied_ = 0;       // pages in the log when the last copy started
  int waitedAt_ = 0;     // pages in the log when the writer last waited for a copy
  long passes_ = 0;      // copies finished
  bool wanted_ = false;  // the writer waits for a copy
  bool busy_ = false;    // a copy is running
  bool stop_ = false;
};

}  // namespace varno::store
