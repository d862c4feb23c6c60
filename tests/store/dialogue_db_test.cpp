// The dialogue with a results database: the golden hardwood run (a thinning valued and
// evaluated) with --db gives the same screen and printer as without, and its case holds the
// figures the reports printed; a database that cannot be written is told in one line at the
// end and the run ends with status 1.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_harness.h"
#include "platform/format.h"
#include "store/reader.h"

namespace varno::store {
namespace {

std::string goldenKeys() {
  return test::readFile(std::string(VARNO_TEST_DIR) + "/e2e/golden/hardwood-thin-econ-chart/keys");
}

// A summary row as the summary report lays it out: 1X, I4 year, I5 age, 2X, A6 label, I5
// live, I5 died, I5 basal area, F6.1 mean DBH, I6, I8, I6, I6, I6, I6 volumes.
std::string summaryLine(const SummaryRow& r) {
  return " " + fmt::I(r.year, 4) + fmt::I(r.age, 5) + "  " + fmt::A(stageName(r.stage), 6) +
         fmt::Iround(r.tpaLive, 5) + fmt::Iround(r.tpaDied, 5) + fmt::Iround(r.ba, 5) +
         fmt::F(r.dbhMean, 6, 1) + fmt::Iround(r.sawCuft, 6) + fmt::Iround(r.sawBdft, 8) +
         fmt::Iround(r.pulpCuft, 6) + fmt::Iround(r.pulpCords, 6) +
         fmt::Iround(r.residueCuft, 6) + fmt::Iround(r.residueTons, 6);
}

TEST(DialogueDb, ARecordedSessionShowsTheSameAndStoresWhatItsReportsPrinted) {
  test::E2E plain, recorded;
  const test::RunResult a = plain.run(goldenKeys());
  const test::RunResult b = recorded.run(goldenKeys(), {"--db", "session.sqlite"});
  ASSERT_EQ(a.status, 0) << a.errors;
  EXPECT_EQ(b.status, 0) << b.errors;
  EXPECT_TRUE(a.screen == b.screen);
  EXPECT_TRUE(a.printer == b.printer);

  Reader rd;
  std::string error;
  ASSERT_TRUE(rd.open(recorded.dir.file("session.sqlite"), error)) << error;
  ASSERT_EQ(rd.caseIds().size(), 1u);
  CaseRecord c;
  ASSERT_TRUE(rd.read(rd.caseIds().front(), c));
  EXPECT_EQ(c.info.standFile, "HARDWOOD.TRE");
  EXPECT_EQ(c.info.source, "dialogue");
  EXPECT_EQ(c.info.status, CaseStatus::Complete);
  // Every summary row, rounded to the report's fields, is a line the summary printed.
  ASSERT_FALSE(c.summary.empty());
  for (const SummaryRow& r : c.summary)
    EXPECT_NE(a.screen.find("\n" + summaryLine(r).substr(1) + "\n"), std::string::npos)
        << summaryLine(r);
  // The thinning to 80 square feet in 2024 (the summary's CUT row of 2024: 25 square feet,
  // 177 trees) and the removal of the beech in 2034, each with its history line.
  ASSERT_EQ(c.management.size(), 2u);
  EXPECT_EQ(c.management[0].action, 'B');
  EXPECT_EQ(c.management[0].actionName, "thin");
  EXPECT_EQ(c.management[0].year, 2024);
  EXPECT_EQ(c.management[0].history,
            "Thin, from below to  80 square feet of basal area in 2024");
  EXPECT_EQ(fmt::Iround(c.management[0].baCut, 5), "   25");
  EXPECT_EQ(fmt::Iround(c.management[0].tpaCut, 5), "  177");
  EXPECT_EQ(c.management[1].action, 'F');
  EXPECT_EQ(c.management[1].year, 2034);
  EXPECT_EQ(c.management[1].history, "Remove all BEECH        in 2034");
  // The last evaluation of the session is the one stored: each measure, in the report's
  // field, is the figure of its last line on the screen.
  ASSERT_EQ(c.measures.size(), 1u);
  const MeasuresRow& m = c.measures[0];
  auto lastLine = [&](const std::string& label) {
    const std::size_t at = a.screen.rfind(label);
    return at == std::string::npos ? std::string()
                                   : a.screen.substr(at, a.screen.find('\n', at) - at);
  };
  auto endsWith = [](const std::string& line, const std::string& tail) {
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(),
                                                      tail) == 0;
  };
  EXPECT_PRED2(endsWith, lastLine("NET PRESENT VALUE (NPV) "), "$" + fmt::F(m.npv, 10, 2));
  ASSERT_TRUE(m.eai && m.sev && m.bcRatio);
  EXPECT_PRED2(endsWith, lastLine("EQUIVALENT ANNUAL INCOME"), "$" + fmt::F(*m.eai, 10, 2));
  EXPECT_PRED2(endsWith, lastLine("SOIL EXPECTATION VALUE"), "$" + fmt::F(*m.sev, 10, 2));
  EXPECT_PRED2(endsWith, lastLine("BENEFIT/COST RATIO"), fmt::F(*m.bcRatio, 8, 2));
  EXPECT_EQ(c.npvProfile.size(), 26u);
  EXPECT_FALSE(c.cashFlows.empty());
  // The stand tables of the initial report and after the thinning.
  bool before = false, after = false;
  for (const StandRow& r : c.stand) {
    before = before || r.stage == Stage::Before;
    after = after || r.stage == Stage::After;
  }
  EXPECT_TRUE(before && after);
}

TEST(DialogueDb, ADatabaseThatCannotBeWrittenIsToldOnceAndTheRunEndsWithStatus1) {
  test::E2E plain, bad;
  const test::RunResult a = plain.run(goldenKeys());
  const test::RunResult b = bad.run(goldenKeys(), {"--db", "no/such/folder/r.sqlite"});
  EXPECT_EQ(b.status, 1);
  // The dialogue went on to its end; the one line follows it.
  const std::string line =
      "\nRESULTS NOT STORED: no/such/folder/r.sqlite: unable to open database file.";
  ASSERT_GE(b.screen.size(), line.size());
  EXPECT_EQ(b.screen.substr(0, a.screen.size()), a.screen);
  EXPECT_NE(b.screen.find(line, a.screen.size() > 200 ? a.screen.size() - 200 : 0),
            std::string::npos)
      << b.screen.substr(b.screen.size() - 300);
}

}  // namespace
}  // namespace varno::store
