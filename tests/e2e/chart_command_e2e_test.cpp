// `varno chart` on a results database: a batch of the bundled stands with the economics
// regime, then its cases charted after the fact, all or some, and the same files as the
// batch's own --charts gives.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

int sh(E2E& e, const std::string& args) {
  const std::string cmd = "cd '" + e.dir.path() + "' && '" + VARNO_EXE + "' " + args +
                          " > .out 2> .err";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(ChartCommand, TheStoredCasesDrawAsTheBatchDrewThem) {
  E2E e;
  e.dir.write("econ.toml", readFile(std::string(VARNO_TEST_DIR) + "/../examples/regimes/economics.toml"));
  ASSERT_EQ(sh(e, "batch econ.toml REDPINE.TRE ASPEN.TRE --db r.sqlite --jobs 1 --quiet "
                  "--charts batch --chart-format svg"),
            0)
      << e.dir.read(".err");
  ASSERT_EQ(sh(e, "chart r.sqlite --chart-format svg after"), 0) << e.dir.read(".err");
  EXPECT_EQ(e.dir.read(".out"),
            "case 1: after/RP-1994-development.svg, after/RP-1994-stocking.svg, "
            "after/RP-1994-investment.svg\n"
            "case 2: after/ASPEN-07-development.svg, after/ASPEN-07-stocking.svg, "
            "after/ASPEN-07-investment.svg\n");
  for (const char* f : {"RP-1994-development.svg", "RP-1994-stocking.svg", "RP-1994-investment.svg",
                        "ASPEN-07-stocking.svg"}) {
    const std::string a = e.dir.read(std::string("batch/") + f);
    EXPECT_FALSE(a.empty()) << f;
    EXPECT_TRUE(a == e.dir.read(std::string("after/") + f)) << f;
  }
  // One case, and a case that is not there: its line on standard error and status 1.
  EXPECT_EQ(sh(e, "chart r.sqlite --case 2 7 one"), 1);
  EXPECT_EQ(e.dir.read(".out"),
            "case 2: one/ASPEN-07-development.png, one/ASPEN-07-stocking.png, "
            "one/ASPEN-07-investment.png\n");
  EXPECT_EQ(e.dir.read(".err"), "varno: r.sqlite: there is no case 7\n");
  EXPECT_EQ(sh(e, "chart missing.sqlite out"), 1);
}

}  // namespace
}  // namespace varno::test
