// The yearly cash flows and the annual cash flow table, worked by hand. Table rows are laid
// out here field by field: 4 shown blanks, a 12-character label, then 11 columns a year.
#include "econ/cash_flows.h"

#include <gtest/gtest.h>

#include "econ/econ_fixture.h"
#include "platform/stop.h"
#include "test_support.h"

namespace varno {
namespace {

using test::count;
using test::EconFixture;

// One year's column of a row: a blank and the amount right-aligned in 10.
std::string col(const std::string& v) { return " " + std::string(10 - v.size(), ' ') + v; }

std::string row(const std::string& label, std::initializer_list<const char*> values) {
  std::string r = "    " + label + std::string(12 - label.size(), ' ') + " ";
  for (const char* v : values) r += col(v);
  return r;
}

std::string years(std::initializer_list<int> ys) {
  std::string r = std::string(8, ' ') + " ITEM " + std::string(3, ' ');
  for (int y : ys) r += std::string(7, ' ') + std::to_string(y);
  return r;
}

// Seven years from 2020: a cost of 100 in 2022 with general inflation 4 % (108.16 in the
// table) and a revenue of 50 in 2026 (50 x 1.04^6 = 63.2660).
struct SevenYears : EconFixture {
  SevenYears() {
    econ().GENINF = 4.0f;
    econ().NYRS = 7;
    add(true, "PLANTING", {{2022, 100.0f}});
    add(false, "STUMPAGE", {{2026, 50.0f}});
  }
};

TEST(CashFlows, SevenYearsMakeTwoPagesOfFiveAndTwoYears) {
  SevenYears f;
  f.c.keys("\n\n");
  buildCashFlows(f.econ());
  cashFlowTable(f.c.ctx);
  const std::string s = f.c.screen();
  EXPECT_EQ(count(s, "ANNUAL CASH FLOW PATTERN"), 2);
  EXPECT_NE(s.find("\n" + years({2020, 2021, 2022, 2023, 2024}) + "\n"), std::string::npos);
  EXPECT_NE(s.find("\n" + years({2025, 2026}) + "\n"), std::string::npos);
  EXPECT_NE(s.find("\n" + row("PLANTING", {"0.00", "0.00", "108.16", "0.00", "0.00"}) + "\n"),
            std::string::npos);
  EXPECT_NE(s.find("\n" + row("CUM TOT COST", {"0.00", "0.00", "108.16", "108.16", "108.16"})),
            std::string::npos);
  EXPECT_NE(s.find("\n" + row("TOT ANN RECP", {"0.00", "63.27"}) + "\n"), std::string::npos);
  EXPECT_NE(s.find("\n" + row("ANN NET REV", {"0.00", "0.00", "-108.16", "0.00", "0.00"})),
            std::string::npos);
  EXPECT_NE(s.find("\n" + row("CUM NET REV", {"-108.16", "-44.89"}) + "\n"), std::string::npos);
  EXPECT_EQ(count(s, "Press <ENTER> to continue:"), 2);
}

TEST(CashFlows, TenYearsMakeExactlyTwoPagesAndThePrinterIsNotPaged) {
  SevenYears f;
  f.c.connectPrinter();
  f.econ().NYRS = 10;
  f.econ().PRTEVL = true;
  f.c.keys("\n\n");
  buildCashFlows(f.econ());
  cashFlowTable(f.c.ctx);
  const std::string s = f.c.screen();
  EXPECT_EQ(count(s, "ANNUAL CASH FLOW PATTERN"), 2);
  EXPECT_NE(s.find("\n" + years({2025, 2026, 2027, 2028, 2029}) + "\n"), std::string::npos);
  EXPECT_EQ(s.find("2030"), std::string::npos);
  const std::string p = f.c.printer();
  EXPECT_EQ(count(p, "\r\n\f\b \r"), 2);
  EXPECT_NE(p.find("\r\n" + years({2025, 2026, 2027, 2028, 2029}) + "\r\n"), std::string::npos);
  EXPECT_EQ(p.find("Press"), std::string::npos);
}

TEST(CashFlows, RevenuesOnlyShowNoCostGroupAndTheNetEqualsTheRevenue) {
  EconFixture f("\n");
  EconState& e = f.econ();
  e.NYRS = 3;
  f.addAnnual(false, "LEASE", 2020, 2022, 10.0f, 10.0f);  // 10, 11, 12.10
  buildCashFlows(e);
  EXPECT_FLOAT_EQ(e.ANNCF(1, 2), 0.0f);
  EXPECT_NEAR(e.CUMCF(2, 3), 33.1f, 1e-4f);
  EXPECT_NEAR(e.NETCF(3), 12.1f, 1e-4f);
  EXPECT_NEAR(e.CUMNET(3), 33.1f, 1e-4f);
  cashFlowTable(f.c.ctx);
  const std::string s = f.c.screen();
  EXPECT_EQ(s.find("TOT ANN COST"), std::string::npos);
  EXPECT_NE(s.find("\n" + row("ANN NET REV", {"10.00", "11.00", "12.10"}) + "\n"),
            std::string::npos);
  EXPECT_NE(s.find("\n" + row("CUM NET REV", {"10.00", "21.00", "33.10"}) + "\n"),
            std::string::npos);
}

TEST(CashFlows, TheScreenPausesWhenAPageReaches22Lines) {
  // Seven heading lines, twelve cost rows (19), the rule, the total and the cumulative
  // line make 22: the pause comes right after the cumulative line.
  EconFixture f("\n\n");
  f.econ().NYRS = 2;
  for (int k = 1; k <= 12; ++k) f.add(true, "COST" + std::to_string(k), {{2020, 1.0f}});
  buildCashFlows(f.econ());
  cashFlowTable(f.c.ctx);
  const std::string s = f.c.screen();
  EXPECT_NE(s.find(row("CUM TOT COST", {"12.00", "12.00"}) + "\nPress <ENTER> to continue:"),
            std::string::npos);
  EXPECT_EQ(count(s, "Press <ENTER> to continue:"), 2);
}

TEST(CashFlows, TheEvaluationListsTheDiaryAndIgnoresFlowsAfterTheCurrentYear) {
  // Option 1 ends the analysis in the current year 2030 (11 years); the revenue of 2040
  // takes no part.
  EconFixture f("\n\n\n\n\n\n");
  f.c.connectPrinter();
  EconState& e = f.econ();
  e.DISCOPT = 1;
  e.NYRS = 11;
  e.CFTOPT = 1;
  f.add(true, "PLANTING", {{2020, 100.0f}});
  f.add(false, "STUMPAGE", {{2040, 500.0f}});
  try {
    ECNEVAL(f.c.ctx, true);
  } catch (const ProgramStop& stop) {
    // The measures that follow the table may ask for more than this script holds.
    EXPECT_EQ(stop.status, 2);
  }
  const std::string s = f.c.screen();
  EXPECT_NE(s.find("If you wish to set top of page on printer, please do so now."),
            std::string::npos);
  EXPECT_NE(s.find("\nNOTE:  CASH FLOWS BEYOND 2030 ARE IGNORED."), std::string::npos);
  EXPECT_EQ(count(s, "ANNUAL CASH FLOW PATTERN"), 3);
  EXPECT_EQ(s.find("500.00", s.find("ANNUAL CASH FLOW PATTERN")), std::string::npos);
  EXPECT_FLOAT_EQ(e.ANNCF(2, 11), 0.0f);
  EXPECT_FLOAT_EQ(e.CUMNET(11), -100.0f);
  const std::string p = f.c.printer();
  EXPECT_NE(p.find("ECONOMIC ANALYSIS INPUTS"), std::string::npos);
  EXPECT_NE(p.find("\r\nNOTE:  CASH FLOWS BEYOND 2030 ARE IGNORED."), std::string::npos);
}

}  // namespace
}  // namespace varno
