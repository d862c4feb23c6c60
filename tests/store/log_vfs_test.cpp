// The gathering file layer under the writer: with a page cache of a few pages, a transaction
// sends pages to the log before its commit and reads them back and writes them again, which
// every path of the layer must keep in order; another connection (SQLite's own layer) reads
// the committed result, while the first is still open.
#include "store/log_vfs.h"

#include <gtest/gtest.h>

#include "store/sqlite.h"
#include "test_support.h"

namespace varno::store {
namespace {

std::int64_t one(Db& db, const char* sql) {
  Stmt q(db, sql);
  EXPECT_TRUE(q.step()) << sql << ": " << db.error();
  return q.integer(0);
}

TEST(GatheringLog, ATransactionLargerThanThePageCacheIsReadBackWholeByAnotherConnection) {
  test::TempDir dir;
  const std::string path = dir.file("log.sqlite");
  Db w;
  ASSERT_NE(gatheringVfs(), nullptr);
  ASSERT_TRUE(w.open(path, true, gatheringVfs())) << w.error();
  ASSERT_TRUE(w.exec("PRAGMA journal_mode=WAL; PRAGMA cache_size=8; "
                     "CREATE TABLE t (k INTEGER, v TEXT); CREATE INDEX t_k ON t (k)"));
  // Keys out of order, so that the index's pages are read and written again and again.
  ASSERT_TRUE(w.exec("BEGIN"));
  {
    Stmt put(w, "INSERT INTO t (k, v) VALUES (?1, ?2)");
    for (int i = 0; i < 20000; ++i) {
      put.bind(1, static_cast<std::int64_t>((i * 7919) % 20000));
      put.bind(2, std::string(40, static_cast<char>('a' + i % 26)));
      ASSERT_FALSE(put.step());
      ASSERT_TRUE(put.done()) << w.error();
      put.reset();
    }
  }
  ASSERT_TRUE(w.exec("UPDATE t SET v = 'changed' WHERE k % 3 = 0"));
  ASSERT_TRUE(w.exec("COMMIT")) << w.error();
  ASSERT_TRUE(w.exec("INSERT INTO t (k, v) VALUES (20000, 'last')")) << w.error();

  Db r;
  ASSERT_TRUE(r.open(path, false));
  EXPECT_EQ(one(r, "SELECT count(*) FROM t"), 20001);
  EXPECT_EQ(one(r, "SELECT sum(k) FROM t"), 19999 * 20000 / 2 + 20000);
  EXPECT_EQ(one(r, "SELECT count(*) FROM t WHERE v = 'changed'"), 6667);
  EXPECT_EQ(one(r, "SELECT count(*) FROM t INDEXED BY t_k WHERE k >= 0"), 20001);
  Stmt check(r, "PRAGMA integrity_check");
  ASSERT_TRUE(check.step());
  EXPECT_EQ(check.text(0), "ok");
}

}  // namespace
}  // namespace varno::store
