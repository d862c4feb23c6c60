// The dialogue with --charts: the golden whole runs again, with the charts asked for. The
// screen is the golden screen with one line more after each stand's summary, naming the
// files, which are there; a folder that cannot be written costs one line and nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/e2e_harness.h"
#include "platform/png_reader.h"

namespace varno::test {
namespace {

namespace fs = std::filesystem;

std::string golden(const std::string& name, const std::string& file) {
  return readFile(std::string(VARNO_TEST_DIR) + "/e2e/golden/" + name + "/" + file);
}

// Runs a golden case's keys with the extra arguments; the screen.
std::string run(E2E& e, const std::string& name, const std::string& args, int& status) {
  e.dir.write(".keys", golden(name, "keys"));
  // The locale the golden run was made in.
  std::string env = golden(name, "env");
  while (!env.empty() && (env.back() == '\n' || env.back() == ' ')) env.pop_back();
  if (env.empty()) env = "LC_ALL=C";
  // The leak checker's options pass through the clean environment: the font libraries under
  // the charts keep caches it would otherwise report.
  const char* lsan = std::getenv("LSAN_OPTIONS");
  if (lsan != nullptr) env += std::string(" LSAN_OPTIONS='") + lsan + "'";
  const std::string cmd = "cd '" + e.dir.path() + "' && env -i PATH=/usr/bin:/bin " + env +
                          " timeout -k 2 60 '" + VARNO_EXE + "' " + args +
                          " < .keys > .screen 2> .errors";
  const int rc = std::system(cmd.c_str());
  status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return e.dir.read(".screen");
}

// The screen with the first occurrence of line (and its line end) taken out.
std::string without(std::string screen, const std::string& line) {
  const std::size_t at = screen.find(line);
  if (at != std::string::npos) screen.erase(at, line.size());
  return screen;
}

TEST(DialogueCharts, TheChartsFollowTheSummaryOnOneLineAndNothingElseChanges) {
  E2E e;
  int status = -1;
  const std::string screen = run(e, "aspen-classes-removals-new-stand", "--charts out", status);
  EXPECT_EQ(status, 0) << e.dir.read(".errors");
  const std::string line = "\nCharts saved in out: ASPEN-07-development.png, ASPEN-07-stocking.png";
  ASSERT_EQ(count(screen, line), 1);
  // Right after the summary's last row group, before the next question.
  const std::size_t at = screen.find(line);
  EXPECT_LT(screen.rfind("AFTER", at), at);
  EXPECT_TRUE(without(screen, line) == golden("aspen-classes-removals-new-stand", "screen"));
  int w = 0, h = 0;
  EXPECT_FALSE(readGrey(e.dir.path() + "/out/ASPEN-07-stocking.png", w, h).empty());
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(e.dir.read(".errors"), "");
}

TEST(DialogueCharts, AnEvaluatedStandGetsItsInvestmentChartAndAMissingGuideIsToldOnce) {
  E2E e;
  int status = -1;
  const std::string screen =
      run(e, "hardwood-thin-econ-chart", "--charts out --chart-format svg", status);
  EXPECT_EQ(status, 0) << e.dir.read(".errors");
  const std::string refused =
      "\nNo stocking chart for NH-12: none of its trees are of a stocking guide's species.";
  const std::string saved = "\nCharts saved in out: NH-12-development.svg, NH-12-investment.svg";
  EXPECT_EQ(count(screen, refused), 1);
  EXPECT_EQ(count(screen, saved), 1);
  EXPECT_TRUE(without(without(screen, refused), saved) ==
              golden("hardwood-thin-econ-chart", "screen"));
  EXPECT_NE(e.dir.read("out/NH-12-investment.svg").find("<svg"), std::string::npos);
}

TEST(DialogueCharts, AFolderThatCannotBeMadeIsOneLineAndTheRunGoesOn) {
  E2E e;
  e.dir.write("blocker", "a file where the folder would be\n");
  int status = -1;
  const std::string screen = run(e, "aspen-classes-removals-new-stand", "--charts blocker/c",
                                 status);
  EXPECT_EQ(status, 0);
  const std::string line = "\nThe charts could not be written in blocker/c: Not a directory.";
  EXPECT_EQ(count(screen, line), 1);
  EXPECT_TRUE(without(screen, line) == golden("aspen-classes-removals-new-stand", "screen"));
}

// The charts drawn afterwards from a results database are the batch's own, file for file; a
// stand of no guide's species is told it has no stocking chart, which is not a failure.
TEST(DatabaseCharts, VarnoChartDrawsTheBatchsChartsAgainAndTellsAStandWithoutAGuide) {
  E2E e;
  const std::string regime = std::string(VARNO_TEST_DIR) + "/../examples/regimes/economics.toml";
  RunResult b = e.run("", {"batch", regime, "REDPINE.TRE", "HARDWOOD.TRE", "--db", "r.sqlite",
                           "--jobs", "1", "--quiet", "--charts", "b", "--chart-format", "svg"});
  ASSERT_EQ(b.status, 0) << b.errors;
  RunResult c = e.run("", {"chart", "r.sqlite", "c", "--chart-format", "svg"});
  EXPECT_EQ(c.status, 0) << c.errors;
  EXPECT_EQ(c.errors, "");
  EXPECT_NE(c.screen.find("case 2: No stocking chart for NH-12: none of its trees are of a "
                          "stocking guide's species.\n"),
            std::string::npos)
      << c.screen;
  for (const char* f : {"RP-1994-development.svg", "RP-1994-stocking.svg",
                        "RP-1994-investment.svg", "NH-12-development.svg", "NH-12-investment.svg"}) {
    EXPECT_TRUE(e.dir.has(std::string("c/") + f)) << f;
    EXPECT_TRUE(e.dir.read(std::string("c/") + f) == e.dir.read(std::string("b/") + f)) << f;
  }
  EXPECT_FALSE(e.dir.has("c/NH-12-stocking.svg"));
}

}  // namespace
}  // namespace varno::test
