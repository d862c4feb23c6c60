// The batch command run as a user runs it, on the bundled stands and on stands made to fail:
// a failed stand is recorded with its message and no rows while the others go on, and a
// resumed batch runs only the stands without a complete case.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/e2e_harness.h"
#include "store/sqlite.h"

namespace varno::test {

namespace {

const char kRegime[] =
    "title = \"Thin from below to 80 at 100\"\n"
    "[projection]\n"
    "cycles = 2\n"
    "volumes = 1\n"
    "[[manage]]\n"
    "action = \"thin\"\n"
    "order = \"below\"\n"
    "residual_ba = 80.0\n"
    "min_ba = 100.0\n";

// One whole number from the database.
long long scalar(const std::string& db, const std::string& sql) {
  store::Db d;
  if (!d.open(db, false)) return -1;
  store::Stmt st(d, sql);
  if (!st.ok() || !st.step()) return -1;
  return st.integer(0);
}

std::string text(const std::string& db, const std::string& sql) {
  store::Db d;
  if (!d.open(db, false)) return "?";
  store::Stmt st(d, sql);
  if (!st.ok() || !st.step()) return "?";
  return st.text(0);
}

}  // namespace

TEST(BatchRun, AFailedStandIsRecordedWithItsMessageAndNoRowsAndTheOthersGoOn) {
  E2E e;
  e.dir.write("thin.toml", kRegime);
  // Tree #2 holds a negative number of trees per acre: the reader refuses it on line 5.
  std::string bad = kStandE2E1;
  bad.replace(bad.find("    50.0   1  20"), 16, "    -5.0   1  20");
  e.dir.write("BAD.TRE", bad);
  RunResult r = e.run("", {"batch", "thin.toml", "ASPEN.TRE", "BAD.TRE", "REDPINE.TRE", "--db",
                           "r.sqlite", "--jobs", "2"});
  EXPECT_EQ(r.status, 1);
  const std::string db = e.dir.file("r.sqlite");
  EXPECT_EQ(scalar(db, "SELECT count(*) FROM cases"), 3);
  EXPECT_EQ(scalar(db, "SELECT count(*) FROM cases WHERE status = 'complete'"), 2);
  EXPECT_EQ(text(db, "SELECT error_message FROM cases WHERE stand_file = 'BAD.TRE'"),
            "BAD.TRE:5: tree #2: TREEFAC (trees per acre) = -5.0 is outside 0.0 to 999999.9.  "
            "PROGRAM ENDS.");
  for (const char* table : {"stand", "volumes", "summary", "management", "trees", "trajectory"})
    EXPECT_EQ(scalar(db, std::string("SELECT count(*) FROM ") + table +
                             " JOIN cases USING (case_id) WHERE stand_file = 'BAD.TRE'"),
              0)
        << table;
  // Two cycles: the BEFORE rows of 2024, 2034 and 2044 at least, for each good stand.
  EXPECT_GE(scalar(db, "SELECT count(*) FROM summary JOIN cases USING (case_id) "
                       "WHERE stand_file = 'ASPEN.TRE' AND stage = 'BEFORE'"),
            3);
  // The message is on standard error too, since standard error is not a terminal.
  EXPECT_NE(r.errors.find("BAD.TRE: BAD.TRE:5:"), std::string::npos) << r.errors;
}

TEST(BatchRun, ResumeRunsOnlyTheStandsWithoutACompleteCase) {
  E2E e;
  e.dir.write("thin.toml", kRegime);
  RunResult first =
      e.run("", {"batch", "thin.toml", "ASPEN.TRE", "REDPINE.TRE", "--db", "r.sqlite"});
  ASSERT_EQ(first.status, 0) << first.errors;
  const std::string db = e.dir.file("r.sqlite");
  const std::string aspenStart =
      text(db, "SELECT start_time || case_id FROM cases WHERE stand_file = 'ASPEN.TRE'");
  RunResult again = e.run("", {"batch", "thin.toml", "ASPEN.TRE", "REDPINE.TRE", "HARDWOOD.TRE",
                               "--db", "r.sqlite", "--resume"});
  EXPECT_EQ(again.status, 0) << again.errors;
  EXPECT_EQ(scalar(db, "SELECT count(*) FROM cases"), 3);
  // The completed cases are kept as they were, not run again.
  EXPECT_EQ(text(db, "SELECT start_time || case_id FROM cases WHERE stand_file = 'ASPEN.TRE'"),
            aspenStart);
  EXPECT_EQ(scalar(db, "SELECT max(case_id) FROM cases"), 3);
}

TEST(BatchRun, ARegimeErrorStopsTheBatchBeforeAnyStandAndBadArgumentsGive64) {
  E2E e;
  e.dir.write("bad.toml", "title = \"x\"\n[projection]\ncycles = -1\n");
  RunResult r = e.run("", {"batch", "bad.toml", "ASPEN.TRE", "--db", "r.sqlite"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("bad.toml:3:"), std::string::npos) << r.errors;
  EXPECT_FALSE(e.dir.has("r.sqlite"));
  EXPECT_EQ(e.run("", {"batch", "bad.toml"}).status, 64);
  EXPECT_EQ(e.run("", {"batch", "bad.toml", "ASPEN.TRE", "--jobs", "0"}).status, 64);
}

// A list of 199 records thinned twice in its inventory year: the first thinning splits its
// last record in two and fills the list (200 records); the second needs another split, which
// a full list refuses. The dialogue warns and pauses there; the batch records the stand as
// failed with the warning, not as a question without a keyboard, and the others go on.
TEST(BatchRun, AFullTreeListInAThinningFailsTheStandWithTheWarning) {
  E2E e;
  e.dir.write("twice.toml",
              "title = \"Two thinnings from below in 2020\"\n"
              "[projection]\ncycles = 1\n"
              "[[manage]]\nyear = 2020\naction = \"thin\"\norder = \"below\"\n"
              "residual_ba = 100.0\n"
              "[[manage]]\nyear = 2020\naction = \"thin\"\norder = \"below\"\n"
              "residual_ba = 80.0\n");
  // Red pine from 2.1 to 21.9 inches, 0.6 trees per acre each: some 114 square feet.
  std::string full =
      "E2E TEST FARM   FULL        2020      40       2       0     199\n"
      "60 55 60 60 60 60 60 60 60 60 65 60 60 60 60 60\n"
      "60 60 60 60 60 60 60 60 60 60 60 60 60 60 60\n";
  for (int i = 1; i <= 199; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%4d%4d%4d%6.1f%6.1f%8.1f%4d%4d\n", i, 2, 125,
                  2.0 + 0.1 * i, 0.0, 0.6, 1, 20);
    full += line;
  }
  e.dir.write("FULL.TRE", full);
  RunResult r = e.run("", {"batch", "twice.toml", "FULL.TRE", "ASPEN.TRE", "--db", "r.sqlite"});
  EXPECT_EQ(r.status, 1);
  const std::string db = e.dir.file("r.sqlite");
  EXPECT_EQ(text(db, "SELECT status || ': ' || error_message FROM cases "
                     "WHERE stand_file = 'FULL.TRE'"),
            "failed: WARNING: Tree list full.  No more trees will be cut.");
  EXPECT_EQ(scalar(db, "SELECT count(*) FROM trees JOIN cases USING (case_id) "
                       "WHERE stand_file = 'FULL.TRE'"),
            0);
  EXPECT_EQ(text(db, "SELECT status FROM cases WHERE stand_file = 'ASPEN.TRE'"), "complete");
}

}  // namespace varno::test
