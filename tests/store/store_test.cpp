// The results database: what is written reads back equal, a failed case is its cases row
// alone, the resume query, the CSV export's quoting and numbers, merging shards, and the
// reasons given when a database cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <sstream>

#include "store/checkpointer.h"
#include "store/export.h"
#include "store/merge.h"
#include "store/reader.h"
#include "store/schema.h"
#include "store/writer.h"
#include "test_support.h"

namespace varno::store {
namespace {

// A case with a row or two of every kind, with values that a careless conversion would
// change (a tenth, a tiny and a large single-precision value, a none).
CaseRecord sample(const std::string& standFile, const std::string& name) {
  CaseRecord r;
  r.info.standFile = standFile;
  r.info.standName = name;
  r.info.propertyName = "NORTH 40";
  r.info.regimeTitle = "Thin from below";
  r.info.regimeFile = "thin.toml";
  r.info.regimeHash = "0123456789abcdef";
  r.info.programVersion = "0.1.0";
  r.info.startTime = "2024-05-01T12:00:00Z";
  r.info.inventoryYear = 2024;
  r.info.inventoryAge = 40;
  r.info.siteGroup = 1;
  r.info.siteGroupName = "RED PINE";
  r.info.siteIndex = 64.1f;
  StandRow s;
  s.year = 2024;
  s.stage = Stage::After;
  s.group = 1;
  s.groupName = "RED PINE";
  s.tpaLive = 0.1f;
  s.baLive = 123456.79f;
  s.cai = 1e-7f;
  // The rows differ only in group and groupName, so group 0 with an empty name must come back as
  // just that. Tests that count the stand rows of a sample case expect these two.
  r.stand = {s, s};
  r.stand[1].group = 0;
  r.stand[1].groupName = "";
  VolumeRow v;
  v.stage = Stage::Cut;
  v.sawBdft = 4321.5f;
  v.maiCuftPerYear = 12.34f;
  // Two rows alike except for the last figure, 12.34 in one and none in the other, so a none
  // stored as 0 would fail the comparison.
  r.volumes = {v};
  r.volumes.push_back(v);
  r.volumes[1].maiCuftPerYear.reset();
  SummaryRow m;
  m.row = 1;
  m.stage = Stage::Before;
  m.residueTons = 3.3f;
  r.summary = {m};
  r.management = {{1, 2024, 'B', "thin", "Thin from below to 80.0 BA in 2024", 55.5f, 40.25f}};
  TreeRow t;
  t.record = 3;
  t.ISTAT = 2;
  t.IYRCUT = 2024;
  t.DIABH = 10.3f;
  t.CRC = -0.7f;
  r.trees = {t};
  r.cashFlows = {{2024, 25.0f, 0.0f, -25.0f, 25.0f, 0.0f, -25.0f, 0.0f},
                 {2034, 0.0f, 1234.56f, 1234.56f, 25.0f, 1234.56f, 1209.56f, 1000.0f}};
  // The first and last entries differ in their leading flag although both have 0 as their second
  // value, so the flag has to be stored with each row.
  r.npvProfile = {{false, 0.0f, 100.0f}, {false, 2.0f, 80.5f}, {true, 0.0f, 300.0f}};
  MeasuresRow a;
  a.discountRatePct = 4.0f;
  a.npv = 80.5f;
  a.eai = 9.9f;
  a.sev = 100.1f;
  a.bcRatio = 1.5f;
  a.irrRealPct = 6.5f;
  a.irrsRealPct = {6.5f, 30.25f};
  a.irrCount = 2;
  a.paybackYears = 10;
  MeasuresRow b = a;
  b.withFinalHarvest = true;
  b.eai.reset();
  b.eaiReason = "NOT DEFINED AT A REAL RATE OF 0%";
  b.irrsRealPct = {};
  b.irrRealPct.reset();
  b.irrReason = "NO REAL INTERNAL RATE OF RETURN CAN BE CALCULATED";
  b.paybackYears.reset();
  b.paybackReason = "NO PAYBACK WITHIN LIFE OF INVESTMENT";
  r.measures = {a, b};
  // The export test spells these two rows out as CSV text, so a change here must be made there
  // too.
  r.trajectory = {{1, 0, 2024, Stage::Before, 500.0f, 120.5f}, {2, 0, 2024, Stage::After, 300.0f, 80.0f}};
  return r;
}

// Reads through a connection of its own, so the result comes from the database and not from the
// writer's memory. The checks are EXPECT because ASSERT needs a function returning void; after a
// failure the record goes back as far as it was filled.
CaseRecord readBack(const std::string& path, std::int64_t id) {
  Reader rd;
  std::string error;
  EXPECT_TRUE(rd.open(path, error)) << error;
  CaseRecord rec;
  EXPECT_TRUE(rd.read(id, rec)) << id;
  return rec;
}

// The number of rows of a case in a table.
int rows(const std::string& path, const std::string& table, std::int64_t id) {
  Db db;
  EXPECT_TRUE(db.open(path, false));
  // A bound parameter cannot stand for a table name, so the name is joined into the text and only
  // the id is bound.
  Stmt q(db, "SELECT count(*) FROM " + table + " WHERE case_id = ?1");
  q.bind(1, id);
  EXPECT_TRUE(q.step()) << table;
  return static_cast<int>(q.integer(0));
}

// Each test gets a fresh fixture and so an empty folder; the database first appears when a test
// opens a writer on db(). Writers and readers local to a test close before the folder is removed.
class Store : public ::testing::Test {
 protected:
  std::string db() const { return dir.file("results.sqlite"); }
  test::TempDir dir;
};

TEST_F(Store, EveryRowWrittenReadsBackEqual) {
  Writer w;
  std::string error;
  ASSERT_TRUE(w.open(db(), error)) << error;
  const CaseRecord in = sample("A.TRE", "A");
  const std::int64_t id = w.write(in, error);
  ASSERT_GT(id, 0) << error;
  // The writer is still open here, so the case must have been committed by the time write
  // returned.
  const CaseRecord out = readBack(db(), id);
  EXPECT_EQ(out.info, in.info);
  EXPECT_EQ(out.stand, in.stand);
  EXPECT_EQ(out.volumes, in.volumes);
  EXPECT_EQ(out.summary, in.summary);
  EXPECT_EQ(out.management, in.management);
  EXPECT_EQ(out.trees, in.trees);
  EXPECT_EQ(out.cashFlows, in.cashFlows);
  EXPECT_EQ(out.npvProfile, in.npvProfile);
  EXPECT_EQ(out.measures, in.measures);
  EXPECT_EQ(out.trajectory, in.trajectory);
}

TEST_F(Store, AFailedCaseIsItsCasesRowAloneAndIsNotComplete) {
  Writer w;
  std::string error;
  ASSERT_TRUE(w.open(db(), error)) << error;
  // The record keeps all its sample rows, so the zero counts below show that write leaves them out
  // for a failed case, not that there were none to write.
  CaseRecord bad = sample("BAD.TRE", "BAD");
  bad.info.status = CaseStatus::Failed;
  bad.info.error = "BAD.TRE:7: bad tree count";
  const std::int64_t id = w.write(bad, error);
  ASSERT_GT(id, 0) << error;
  for (const Table& t : resultTables()) {
    if (std::string(t.name) != "cases") {
      EXPECT_EQ(rows(db(), t.name, id), 0) << t.name;
    }
  }
  const CaseRecord out = readBack(db(), id);
  EXPECT_EQ(out.info.status, CaseStatus::Failed);
  EXPECT_EQ(out.info.error, "BAD.TRE:7: bad tree count");
  // The stand file and regime hash both match the stored row, so only its failed status can make
  // the answer false.
  EXPECT_FALSE(w.isComplete("BAD.TRE", bad.info.regimeHash));
}

TEST_F(Store, ResumeFindsCompleteCasesOfTheSameStandAndRegimeOnly) {
  std::string error;
  {
    // The block closes the first writer, so the next one can know of the case only from the file.
    Writer w;
    ASSERT_TRUE(w.open(db(), error)) << error;
    ASSERT_GT(w.write(sample("A.TRE", "A"), error), 0);
  }
  // A new writer on the same file: the tables are there and the case is kept.
  Writer w;
  ASSERT_TRUE(w.open(db(), error)) << error;
  // A case is found by stand file and regime hash together: each of the two false answers changes
  // just one of them.
  EXPECT_TRUE(w.isComplete("A.TRE", "0123456789abcdef"));
  EXPECT_FALSE(w.isComplete("A.TRE", "fedcba9876543210"));
  EXPECT_FALSE(w.isComplete("B.TRE", "0123456789abcdef"));
  // Running the stand again replaces its case, with all its rows.
  const std::int64_t second = w.write(sample("A.TRE", "A"), error);
  Reader rd;
  ASSERT_TRUE(rd.open(db(), error));
  EXPECT_EQ(rd.caseIds(), std::vector<std::int64_t>{second});
  // The first case had id 1. No rows under 1 and two under the new id also means that the old id
  // was not used again.
  EXPECT_EQ(rows(db(), "stand", 1), 0);
  EXPECT_EQ(rows(db(), "stand", second), 2);
}

TEST_F(Store, ADatabaseThatCannotBeWrittenGivesTheReasonAndKeepsWhatWasCommitted) {
  std::string error;
  {
    Writer w;
    ASSERT_TRUE(w.open(db(), error)) << error;
    ASSERT_GT(w.write(sample("A.TRE", "A"), error), 0);
  }
  // mkdtemp makes the folder for its owner alone. Opening it to everyone lets the plain user reach
  // the database, so that the file's own mode is what stops the write.
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  ASSERT_EQ(chmod(db().c_str(), 0444), 0);
  // Root is not held back by file modes, hence the plain user. The function may run in a child
  // process, where a failed EXPECT would not reach this test, so the outcome is a number: 10 when
  // the open succeeded, 11 when the reason was a different one.
  const int status = test::asPlainUser([&] {
    Writer w;
    std::string why;
    if (w.open(db(), why)) return 10;
    return why == db() + ": attempt to write a readonly database" ? 0 : 11;
  });
  chmod(db().c_str(), 0644);
  if (status == -1) GTEST_SKIP() << "no plain user to run as";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(rows(db(), "stand", 1), 2);
  // A folder that does not exist.
  Writer w;
  EXPECT_FALSE(w.open(dir.file("none/results.sqlite"), error));
  EXPECT_EQ(error, dir.file("none/results.sqlite") + ": unable to open database file");
  // A writer that did not open refuses the case and returns 0, which is never the id of a written
  // case in these tests.
  EXPECT_EQ(w.write(sample("A.TRE", "A"), error), 0);
}

// The sample case with n records in its tree list, every one of them different.
CaseRecord withTrees(const std::string& standFile, int n) {
  CaseRecord r = sample(standFile, standFile);
  r.trees.clear();
  for (int i = 1; i <= n; ++i) {
    TreeRow t;
    // The remainder runs from 0 to 6, so the years go from 2024 to 2084 in steps of ten; record 8
    // has the same year as record 1, but its own number.
    t.year = 2024 + 10 * (i % 7);
    t.record = i;
    t.ISEQ = i;
    t.ISPP = 316;
    t.ISG = 11;
    t.ISTAT = i % 3 == 0 ? 2 : 1;
    // Diameters run from 1.0 (i = 300) to 30.9 (i = 299). The count starts at 1, which also keeps
    // the division below from meeting a zero.
    t.DIABH = 0.1f * static_cast<float>(i % 300) + 1.0f;
    t.TREEFAC = 100.0f / static_cast<float>(i);
    t.CRC = -0.01f * static_cast<float>(i % 50);
    r.trees.push_back(t);
  }
  return r;
}

// Gives "ok" for a sound database, otherwise the first problem SQLite reports or the connection's
// error, so a failed comparison shows the cause.
std::string integrity(const std::string& path) {
  Db db;
  EXPECT_TRUE(db.open(path, false));
  Stmt q(db, "PRAGMA integrity_check");
  return q.step() ? q.text(0) : db.error();
}

// A writer killed after its commits (no close, its log not copied back) leaves every case it
// committed whole for the next reader.
TEST_F(Store, AKilledWriterLeavesEveryCommittedCaseWhole) {
  // The records are made before the fork, so the parent compares against the same data that the
  // child writes.
  const CaseRecord big = withTrees("BIG.TRE", 20000);
  CaseRecord bad = sample("BAD.TRE", "BAD");
  bad.info.status = CaseStatus::Failed;
  bad.info.error = "BAD.TRE:3: bad record";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Writer w;
    std::string error;
    // The database is new, so the ids must be 1, 2 and 3 in this order. Leaving by _exit skips the
    // destructors, which would otherwise remove the folder that the parent still has to read.
    if (!w.open(db(), error) || w.write(big, error) != 1 ||
        w.write(sample("A.TRE", "A"), error) != 2 || w.write(bad, error) != 3)
      _exit(1);
    // SIGKILL cannot be caught, so the writer's destructor never runs. The exit after it is
    // reached only if the signal could not be sent.
    kill(getpid(), SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  // SQLite removes the log when the last connection closes normally; its presence shows that the
  // reader below starts from an abandoned one.
  EXPECT_TRUE(std::filesystem::exists(db() + "-wal"));
  Reader rd;
  std::string error;
  ASSERT_TRUE(rd.open(db(), error)) << error;
  EXPECT_EQ(rd.caseIds(), (std::vector<std::int64_t>{1, 2, 3}));
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing 20000 tree records.
  EXPECT_TRUE(readBack(db(), 1) == big);
  EXPECT_TRUE(readBack(db(), 2) == sample("A.TRE", "A"));
  // Only the info is compared, since the other rows of a failed case are not stored.
  EXPECT_EQ(readBack(db(), 3).info, bad.info);
  EXPECT_EQ(integrity(db()), "ok");
}

// The log is copied back while the writer writes, and starts again from its beginning once
// long: a batch's log stays near kRestartPages pages however many cases it writes.
TEST_F(Store, TheLogStaysNearItsRestartLengthHoweverManyCasesAreWritten) {
  Writer w;
  std::string error;
  ASSERT_TRUE(w.open(db(), error)) << error;
  constexpr std::uintmax_t kFrame = 4096 + 24;  // a page of the log with its header
  const CaseRecord c = withTrees("C.TRE", 6000);
  ASSERT_GT(w.write(c, error), 0) << error;
  // The pages one case adds to the log; the cases go on until the log would have grown to
  // three times its restart length without copying.
  const std::uintmax_t perCase = std::filesystem::file_size(db() + "-wal") / kFrame;
  // A zero here would leave the loop below without an end, because its counter grows by this
  // amount.
  ASSERT_GT(perCase, 0u);
  for (std::uintmax_t pages = perCase; pages < 3 * Checkpointer::kRestartPages; pages += perCase)
    ASSERT_GT(w.write(c, error), 0) << error;
  // The margin of two passes leaves room for pages added while copying goes on. A log that never
  // started again would be near three restart lengths by now.
  EXPECT_LT(std::filesystem::file_size(db() + "-wal"),
            (Checkpointer::kRestartPages + 2 * Checkpointer::kPassPages) * kFrame);
  EXPECT_EQ(integrity(db()), "ok");
}

TEST(Csv, FieldsAreQuotedAsRfc4180Asks) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A comma, a quote, either line-end character or a leading space brings quotes, and quotes
  // inside are doubled. An empty text stays bare.
  const Case cases[] = {
      {"PLAIN", "PLAIN"},
      {"", ""},
      {"OAK, NORTH", "\"OAK, NORTH\""},
      {"THE \"BIG\" ONE", "\"THE \"\"BIG\"\" ONE\""},
      {"TWO\nLINES", "\"TWO\nLINES\""},
      {"CR\rLF", "\"CR\rLF\""},
      {" LEADING", "\" LEADING\""},
      {"\xc3\xa9rable", "\xc3\xa9rable"},  // UTF-8 passes as it is
  };
  for (const Case& c : cases) EXPECT_EQ(csvField(c.in), c.out) << c.in;
}

TEST(Csv, RealsAreWrittenSoThatTheyReadBackTheSame) {
  struct Case {
    double in;
    const char* out;
  };
  // The function receives doubles, so a stored 0.1f arrives as about 0.10000000149. A value that
  // is exactly a float gets the shortest text that gives that float back; others need the digits
  // of a double, as 1/3 does.
  const Case cases[] = {
      {static_cast<double>(0.1f), "0.1"},  // the single-precision tenth, not 0.100000001...
      {static_cast<double>(123456.79f), "123456.79"},
      {static_cast<double>(1e-7f), "1e-07"},
      {25.0, "25"},
      {-25.5, "-25.5"},
      {0.1, "0.1"},  // a double that is not a float keeps its own shortest form
      {1.0 / 3.0, "0.3333333333333333"},
  };
  for (const Case& c : cases) EXPECT_EQ(realText(c.in), c.out) << c.out;
}

TEST_F(Store, ExportWritesEveryTableWithAHeaderAndQuotedTexts) {
  std::string error;
  {
    Writer w;
    ASSERT_TRUE(w.open(db(), error)) << error;
    CaseRecord r = sample("STANDS/A,1.TRE", "A \"1\"\nB");
    r.info.startTime = "2024-05-01T12:00:00Z";
    ASSERT_EQ(w.write(r, error), 1);
  }
  std::ostringstream err;
  // The csv folder does not exist yet, so the export has to make it.
  ASSERT_EQ(exportMain(db(), dir.file("csv"), err), 0) << err.str();
  for (const Table& t : resultTables()) EXPECT_TRUE(dir.has(std::string("csv/") + t.name + ".csv"));
  EXPECT_EQ(dir.read("csv/trajectory.csv"),
            "case_id,point,cycle,year,stage,tpa,ba_sqft_per_acre\r\n"
            "1,1,0,2024,BEFORE,500,120.5\r\n"
            "1,2,0,2024,AFTER,300,80\r\n");
  // The sample sets no source, so "batch" is the default. The line break in the stand name stays
  // inside its quotes, so this one record covers two lines of the file.
  EXPECT_EQ(dir.read("csv/cases.csv"),
            "case_id,stand_file,stand_name,property_name,regime_title,regime_file,regime_hash,"
            "source,program_version,start_time,status,error_message,inventory_year,"
            "inventory_age_years,site_group,site_group_name,site_index_ft\r\n"
            "1,\"STANDS/A,1.TRE\",\"A \"\"1\"\"\nB\",NORTH 40,Thin from below,thin.toml,"
            "0123456789abcdef,batch,0.1.0,2024-05-01T12:00:00Z,complete,,2024,40,1,RED PINE,"
            "64.1\r\n");
  // A none is an empty field.
  const std::string volumes = dir.read("csv/volumes.csv");
  // Both searches run to the line's end, which tells the empty last field from a 0.
  EXPECT_NE(volumes.find(",4321.5,0,0,0,0,0,12.34\r\n"), std::string::npos) << volumes;
  EXPECT_NE(volumes.find(",4321.5,0,0,0,0,0,\r\n"), std::string::npos) << volumes;
}

TEST(Subcommands, AFailureGivesStatus1AndOneLine) {
  test::TempDir dir;
  std::ostringstream one;
  EXPECT_EQ(exportMain(dir.file("none.sqlite"), dir.file("d"), one), 1);
  EXPECT_EQ(one.str(), "varno export: " + dir.file("none.sqlite") + ": no such file\n");
  dir.write("text.sqlite", "not a database at all, just text\n");
  std::ostringstream two;
  // The source is a readable file but not a database, and the message must name it rather than the
  // output.
  EXPECT_EQ(mergeMain(dir.file("out.sqlite"), {dir.file("text.sqlite")}, two), 1);
  EXPECT_EQ(two.str(), "varno merge: " + dir.file("text.sqlite") + ": file is not a database\n");
}

TEST_F(Store, MergedShardsKeepCaseIdsUniqueAndRowsWithTheirCase) {
  std::string error;
  const std::string a = dir.file("a.sqlite"), b = dir.file("b.sqlite");
  {
    Writer w;
    ASSERT_TRUE(w.open(a, error));
    ASSERT_EQ(w.write(sample("A1.TRE", "A1"), error), 1);
    CaseRecord bad = sample("A2.TRE", "A2");
    bad.info.status = CaseStatus::Failed;
    ASSERT_EQ(w.write(bad, error), 2);
  }
  CaseRecord b1 = sample("B1.TRE", "B1");
  // The second tree tells this case from those of the other shard. Both shards have a case 1, so
  // rows joined by their old id would mix the trees of A1 and B1.
  b1.trees.push_back(b1.trees.front());
  b1.trees.back().record = 4;
  {
    Writer w;
    ASSERT_TRUE(w.open(b, error));
    ASSERT_EQ(w.write(b1, error), 1);
  }
  std::ostringstream err;
  ASSERT_EQ(mergeMain(db(), {a, b}, err), 0) << err.str();
  Reader rd;
  ASSERT_TRUE(rd.open(db(), error));
  EXPECT_EQ(rd.caseIds(), (std::vector<std::int64_t>{1, 2, 3}));
  const CaseRecord m1 = readBack(db(), 1), m2 = readBack(db(), 2), m3 = readBack(db(), 3);
  EXPECT_EQ(m1.info.standFile, "A1.TRE");
  EXPECT_EQ(m1.trees, sample("A1.TRE", "A1").trees);
  EXPECT_EQ(m2.info.status, CaseStatus::Failed);
  EXPECT_TRUE(m2.trees.empty());
  EXPECT_EQ(m3.info, b1.info);
  EXPECT_EQ(m3.trees, b1.trees);
  EXPECT_EQ(m3.measures, b1.measures);
  // Merging into a database that has cases already puts the new ones after them.
  ASSERT_EQ(mergeMain(db(), {b}, err), 0) << err.str();
  EXPECT_EQ(rd.caseIds(), (std::vector<std::int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(readBack(db(), 4).trees, b1.trees);
}

TEST(Schema, TheManPageDocumentsEveryTableAndColumn) {
  const std::string page = test::readFile(std::string(VARNO_TEST_DIR) + "/../man/varno.1");
  // The search for tables starts at this section, so a like-named heading earlier in the page does
  // not count.
  const std::size_t section = page.find(".SH RESULTS DATABASE");
  ASSERT_NE(section, std::string::npos);
  for (const Table& t : resultTables()) {
    const std::size_t at = page.find(std::string("\n.SS ") + t.name + "\n", section);
    ASSERT_NE(at, std::string::npos) << t.name;
    // The pattern matches the next .SS or .SH alike, and starting at + 1 steps over this table's
    // own heading. For a last block without a successor, end is npos and substr stops at the end
    // of the page.
    const std::size_t end = page.find("\n.S", at + 1);
    const std::string block = page.substr(at, end - at);
    // Each column is sought in its own table's block, because tables share names such as case_id
    // and another table's entry would hide a gap.
    for (const Column& c : t.columns)
      EXPECT_NE(block.find(std::string("\n.B ") + c.name + "\n"), std::string::npos)
          << t.name << "." << c.name;
  }
}

}  // namespace
}  // namespace varno::store
