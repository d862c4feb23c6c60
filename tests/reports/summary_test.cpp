// Summary of management and growth projection: the box and stand description, the history
// lines, and the rows of each cycle with the CUT and AFTER rows only in managed years.
#include "reports/summary.h"

#include <gtest/gtest.h>

#include "manage/manage_fixture.h"

namespace varno {
namespace {

using test::count;
using test::ManagedStand;

void setRow(SummaryTable& t, int n, int year, int age, std::array<float, 10> v) {
  for (int k = 1; k <= 10; ++k) t.SUMROW(k, n) = v[static_cast<std::size_t>(k - 1)];
  t.ISUMYA(1, n) = year;
  t.ISUMYA(2, n) = age;
}

struct Summary : ::testing::Test {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  void SetUp() override {
    StandState& s = ctx.stand;
    s.STAND = "RP-1994 ";
    s.INVYR = 2024;
    s.INVAGE = 30;
    s.ISITE = 2;
    s.SI(2) = 58.5f;
  }
  // Cycles 0 to 3, management cut trees in the year of cycle 1 only.
  void fourCycles() {
    SummaryTable& t = ctx.summary;
    ctx.stand.KCYCLE = 3;
    setRow(t, 1, 2024, 30,
           {629.4f, 0, 168.44f, 6.34f, 1234.5f, 7465.4f, 1952.6f, 24.7f, 2000.2f, 20.5f});
    setRow(t, 2, 2034, 40, {600, 29.4f, 190, 7.1f, 2000, 9000, 2100, 26.6f, 2300, 23});
    setRow(t, 3, 2034, 40, {200, 0, 60, 0, 700, 3100, 800, 10.1f, 760, 7.6f});
    setRow(t, 4, 2034, 40, {400, 0, 130, 7.6f, 1300, 5900, 1300, 16.5f, 1540, 15.4f});
    setRow(t, 5, 2044, 50, {380, 20, 150, 8.25f, 1600, 7000, 1400, 17.7f, 1700, 17});
    setRow(t, 6, 2054, 60, {360, 20, 170, 8.9f, 1900, 8100, 1500, 19, 1900, 19});
    t.NSUM = 6;
    t.MGTFLG.fill(0);
    t.MGTFLG(2) = 1;
  }
};

TEST_F(Summary, DescriptionHistoryAndRowsOfAManagedCycle) {
  fourCycles();
  StandState& s = ctx.stand;
  s.NMGT = 2;
  s.MGTLINE(1) = padded(" Thin from above to a residual BA of  130.0 in 2034", 77);
  s.MGTLINE(2) = padded(" Remove all hardwoods in 2034", 77);
  m.c.keys("\n");
  SUMRPT(ctx);
  const std::string out = m.c.screen();
  const std::string side = "::" + std::string(74, ' ') + "::";
  // The box's first record is 78 colons, so its first colon is the line control.
  EXPECT_NE(out.find("\f\n" + std::string(77, ':') + "\n" + side + "\n::" + std::string(15, ' ') +
                     "SUMMARY OF MANAGEMENT AND GROWTH PROJECTION" + std::string(16, ' ') + "::\n" +
                     side + "\n" + std::string(78, ':') + "\n"),
            std::string::npos);
  EXPECT_NE(out.find("\n\nStand Description: \n------------------ \nStand Name: RP-1994 \n"
                     "Initial Year of Projection: 2024\nInitial Age:  30\n"
                     "Site Index Species: RED PINE" +
                     std::string(10, ' ') + "Site Index: 58.5\n"),
            std::string::npos);
  EXPECT_NE(out.find("\n\nManagement Applied:\n-------------------\n\n"
                     " Thin from above to a residual BA of  130.0 in 2034" +
                     std::string(26, ' ') + "\n Remove all hardwoods in 2034"),
            std::string::npos);
  EXPECT_NE(out.find("\n\n\nPress <ENTER> to continue\f"), std::string::npos);
  EXPECT_NE(out.find("\n\n" + std::string(55, ' ') + "VOLUME\n" + std::string(41, ' ') +
                     std::string(35, '-') + "\n" + std::string(43, ' ') +
                     "SAWLOG      PULPWOOD    RESIDUAL \n" + std::string(11, ' ') +
                     " MGMT   TREES/AC   BA/  AVE   " + std::string(11, '-') + "  " +
                     std::string(10, '-') + "  " + std::string(10, '-') +
                     "\nYEAR  AGE  STATUS  LIVE DIED  AC   DBH   CUFT   BDFT  CUFT  CORD  CUFT  "
                     "TONS\n" +
                     std::string(77, '-') + "\n"),
            std::string::npos);
  // Rows in the order BEFORE (cycle 0), BEFORE, CUT, AFTER (cycle 1), BEFORE (2), BEFORE (3),
  // each cycle's group closed by an empty line. Whole numbers round halves away from zero:
  // 1234.5 -> 1235, 20.5 -> 21, 24.7 -> 25.
  const std::string rows =
      "\n2024   30  BEFORE  629    0  168   6.3  1235    7465  1953    25  2000    21\n\n"
      "2034   40  BEFORE  600   29  190   7.1  2000    9000  2100    27  2300    23\n"
      "2034   40  CUT     200    0   60   0.0   700    3100   800    10   760     8\n"
      "2034   40  AFTER   400    0  130   7.6  1300    5900  1300    17  1540    15\n\n"
      "2044   50  BEFORE  380   20  150   8.3  1600    7000  1400    18  1700    17\n\n"
      "2054   60  BEFORE  360   20  170   8.9  1900    8100  1500    19  1900    19\n";
  EXPECT_NE(out.find(rows), std::string::npos) << out;
  EXPECT_EQ(m.c.printer(), "");
}

TEST_F(Summary, NoManagementShowsNoneAndThePrinterGetsTheSameWithoutPause) {
  fourCycles();
  ctx.summary.MGTFLG.fill(0);
  ctx.opts.IOPT(7) = 1;
  m.c.connectPrinter();
  m.c.keys("\n");
  SUMRPT(ctx);
  const std::string p = m.c.printer();
  EXPECT_NE(p.find("\r\nManagement Applied:\r\n-------------------\r\n\r\nNone\r\n"),
            std::string::npos);
  EXPECT_EQ(p.find("Press"), std::string::npos);
  // Without marks every cycle shows its BEFORE row only: rows 1, 2, 3, 4 labelled BEFORE.
  EXPECT_EQ(count(p, "  BEFORE "), 4);
  EXPECT_EQ(count(p, "  CUT "), 0);
  EXPECT_NE(p.find("\r\n2034   40  BEFORE  200    0   60"), std::string::npos);
}

TEST_F(Summary, ShowsOnlyTheRowsTheTableRecorded) {
  fourCycles();
  // A table that filled in the middle of the managed year: the CUT row was the last.
  ctx.summary.NSUM = 3;
  m.c.keys("\n");
  SUMRPT(ctx);
  const std::string out = m.c.screen();
  EXPECT_NE(out.find("2034   40  CUT     200"), std::string::npos);
  EXPECT_EQ(out.find("AFTER"), std::string::npos);
  EXPECT_EQ(out.find("2044"), std::string::npos);
}

// A volume beyond the integer range (a stand grown far too long) fills its field with
// asterisks instead of printing the largest integer.
TEST_F(Summary, AWholeNumberBeyondTheIntegerRangeShowsAsterisks) {
  SummaryTable& t = ctx.summary;
  ctx.stand.KCYCLE = 0;
  setRow(t, 1, 2024, 30, {3.0e10f, 0, 100, 9.0f, 10, 5.0e9f, 10, 1, 10, 1});
  t.NSUM = 1;
  t.MGTFLG.fill(0);
  m.c.keys("\n");
  SUMRPT(ctx);
  // 1X, I4, I5, 2X, A6, then I5 live trees ... I6 sawlog cubic feet, I8 board feet.
  EXPECT_NE(m.c.screen().find("\n2024   30  BEFORE*****    0  100   9.0    10********    10"),
            std::string::npos)
      << m.c.screen();
}

}  // namespace
}  // namespace varno
