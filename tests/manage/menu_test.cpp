// The management loop and menu: the banner and the once-per-run graphics question, the
// refusal without live trees, the result unit, the trajectory point, the year's history
// count and the closing lines.
#include "manage/menu.h"

#include <gtest/gtest.h>

#include "manage/manage_fixture.h"

namespace varno {
namespace {

using test::addTree;
using test::count;
using test::ManagedStand;
using test::wrote;

TEST(Manage, BannerGraphicsQuestionAndZAtOnce) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  addTree(ctx, 125, 10.0f, 20.0f);
  // Graphics "y" (lower case is Y), the statistics pause, Z.
  m.c.keys("y\n\nz\n");
  bool cut = true;
  MANAGE(ctx, cut);
  const std::string s = m.c.screen();
  const std::string side = "::" + std::string(74, ' ') + "::";
  EXPECT_NE(s.find("\f\n" + std::string(78, ':') + "\n" + side + "\n::" + std::string(20, ' ') +
                   "M A N A G E M E N T    I N    2024" + std::string(20, ' ') + "::\n" + side +
                   "\n" + std::string(78, ':') +
                   "\n\n\n"
                   "In order to utilize the stocking guide option, your computer must have\n"
                   "either a graphics monitor or a graphics card for a monochrome monitor.\n\n"
                   "Do you have graphics capability (Y/N)? "),
            std::string::npos);
  EXPECT_TRUE(ctx.flags.GRAPHASK);
  EXPECT_TRUE(ctx.flags.GRAPHOK);
  // The menu, in its order, then the closing lines; nothing was cut, so no report follows.
  EXPECT_NE(s.find("\n\nSelect One of the Following Actions:\n  A: Clearcut.\n"
                   "  B: Thin  (instructions will appear).\n  C: Thin by diameter class.\n"
                   "  D: Remove all of one tree class, regardless of species.\n"
                   "  E: Remove all hardwoods or softwoods.\n  F: Remove all of one species.\n"
                   "  G: Remove all of one size class, regardless of species.\n"
                   "  H: Remove and/or uncut individual trees.\n  I: Row thin.\n"
                   "  J: Uncut all trees cut this year.\n  K: Display stocking guide.\n"
                   "  L: Display the tree list.\n  M: Remove marked trees.\n"
                   "  Z: Continue with the projection.\nAction? "),
            std::string::npos);
  EXPECT_NE(s.find("\n\n\nManagement complete for year2024"), std::string::npos);
  EXPECT_EQ(s.find("AFTER MANAGEMENT"), std::string::npos);
  EXPECT_FALSE(cut);
  EXPECT_EQ(ctx.stand.NMGT, 0);

  // Later years do not ask again.
  ctx.stand.IYEAR = 2034;
  m.c.keys("\nZ\n");
  m.c.screen(true);
  MANAGE(ctx, cut);
  EXPECT_EQ(m.c.screen().find("graphics capability"), std::string::npos);
  EXPECT_TRUE(ctx.flags.GRAPHOK);
}

TEST(Manage, YearHistoryCountRestartsOnlyInAnotherYear) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  ctx.flags.GRAPHASK = true;
  addTree(ctx, 125, 10.0f, 20.0f);
  ctx.stand.NMGT = 3;
  ctx.stand.NMGTYR = 2;
  ctx.stand.MGTYEAR = 2024;
  bool cut = false;
  m.c.keys("\nz\n");
  MANAGE(ctx, cut);  // the redo sequence: the same year
  EXPECT_EQ(ctx.stand.NMGTYR, 2);
  ctx.stand.IYEAR = 2034;
  m.c.keys("\nz\n");
  MANAGE(ctx, cut);
  EXPECT_EQ(ctx.stand.NMGTYR, 0);
  EXPECT_EQ(ctx.stand.MGTYEAR, 2034);
  EXPECT_EQ(ctx.stand.NMGT, 3);
}

TEST(Manage, WithoutLiveTreesOnlyHJKLAndZAreCarriedOut) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  ctx.flags.GRAPHASK = true;
  addTree(ctx, 125, 10.0f, 20.0f, 3);  // dead
  // Pause; A refused, pause; B refused, pause; K carried out (no graphics), pause; Z.
  m.c.keys("\na\n\nB\n\nk\n\nz\n");
  bool cut = false;
  MANAGE(ctx, cut);
  const std::string s = m.c.screen();
  // The refusal names the letter and the menu comes back without clearing the screen.
  EXPECT_NE(s.find("Action? \nNO LIVE TREES EXIST SO ACTION \"A\" WILL NOT BE PERFORMED.\n"
                   "Press <ENTER> to continue:\n\nSelect One of the Following Actions:"),
            std::string::npos);
  EXPECT_TRUE(wrote(s, " NO LIVE TREES EXIST SO ACTION \"B\" WILL NOT BE PERFORMED."));
  EXPECT_EQ(count(s, "WILL NOT BE PERFORMED."), 2);
  EXPECT_NE(s.find("\f\n\nStocking guides cannot be accessed without graphics capability."),
            std::string::npos);
  EXPECT_EQ(ctx.stand.NMGT, 0);
  EXPECT_EQ(ctx.stand.NMGTYR, 0);
}

TEST(Manage, ResultUnitIsThePrinterWhenPrinting) {
  for (bool printing : {false, true}) {
    SCOPED_TRACE(printing);
    ManagedStand m(printing);
    RunContext& ctx = m.ctx();
    ctx.flags.GRAPHASK = true;
    addTree(ctx, 125, 10.0f, 20.0f);
    m.c.keys("\nk\n\nz\n");
    bool cut = false;
    MANAGE(ctx, cut);
    EXPECT_EQ(ctx.LURSLT, printing ? Unit::Printer : Unit::Screen);
    const std::string p = m.c.printer();
    if (printing) {
      // Banner and closing lines on both units, the menu on the screen only.
      EXPECT_NE(p.find("\f\b \r" + std::string(78, ':')), std::string::npos);
      EXPECT_NE(p.find("\r\n\r\n\r\nManagement complete for year2024"), std::string::npos);
      EXPECT_EQ(p.find("Select One"), std::string::npos);
      EXPECT_NE(p.find("CURRENT STAND STATISTICS"), std::string::npos);
    } else {
      EXPECT_EQ(p, "");
    }
  }
}

TEST(Manage, TrajectoryPointOfTheYearFollowsTheStand) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  StandState& s = ctx.stand;
  ctx.flags.GRAPHASK = true;
  addTree(ctx, 125, 10.0f, 20.0f);  // 10.908 square feet
  s.NTRAJ = 2;
  s.TRBA(1) = 50.0f;
  s.TRTPA(1) = 40.0f;
  s.TRJMGT = true;
  m.c.keys("\nz\n");
  bool cut = false;
  MANAGE(ctx, cut);
  EXPECT_NEAR(s.TRBA(2), 10.908f, 1e-4f);
  EXPECT_FLOAT_EQ(s.TRTPA(2), 20.0f);
  // Without a point of its own this year (the trajectory was full) no point is touched.
  s.TRJMGT = false;
  s.TRBA(2) = 1.0f;
  m.c.keys("\nz\n");
  MANAGE(ctx, cut);
  EXPECT_FLOAT_EQ(s.TRBA(2), 1.0f);
  EXPECT_FLOAT_EQ(s.TRBA(1), 50.0f);
}

TEST(Manage, TreesCutEarlierInTheYearBringTheAfterManagementReport) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  ctx.flags.GRAPHASK = true;
  ctx.opts.NCLASS = 1;
  ctx.opts.DCLIM(1) = 100.0f;
  addTree(ctx, 125, 10.0f, 20.0f);
  addTree(ctx, 129, 12.0f, 5.0f, 2, 20, 2024);
  m.c.keys("\nz\n" + std::string(10, '\n'));
  bool cut = false;
  MANAGE(ctx, cut);
  EXPECT_TRUE(cut);
  const std::string s = m.c.screen();
  const auto done = s.find("Management complete for year2024");
  ASSERT_NE(done, std::string::npos);
  EXPECT_NE(s.find("AFTER MANAGEMENT         .", done), std::string::npos);
}

// A cutting action holds a history slot; one that cuts nothing gives it back.
TEST(Manage, CuttingActionsFillTheYearsHistory) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  ctx.flags.GRAPHASK = true;
  addTree(ctx, 125, 10.0f, 20.0f);
  addTree(ctx, 129, 6.0f, 40.0f);
  // E, hardwoods: nothing to cut. E, softwoods: both records.
  m.c.keys("\ne\nb\n\ne\na\n\nz\n" + std::string(6, '\n'));
  bool cut = false;
  MANAGE(ctx, cut);
  EXPECT_TRUE(cut);
  EXPECT_EQ(ctx.stand.NMGT, 1);
  EXPECT_EQ(ctx.stand.NMGTYR, 1);
  EXPECT_EQ(ctx.stand.LASTCUT, 2024);
  EXPECT_EQ(ctx.stand.MGTLINE(1), padded(" Remove all softwoods in 2024", 77));
  EXPECT_EQ(count(m.c.screen(), "No Trees Cut For This Action."), 1);
}

// With 50 history lines an action still cuts; its line is not kept and the user is told once.
TEST(Manage, AFullHistoryStillLetsActionsRun) {
  ManagedStand m;
  RunContext& ctx = m.ctx();
  StandState& s = ctx.stand;
  ctx.flags.GRAPHASK = true;
  addTree(ctx, 125, 10.0f, 20.0f);
  addTree(ctx, 318, 6.0f, 40.0f);
  s.NMGT = MAXMGT;
  for (int k = 1; k <= MAXMGT; ++k) s.MGTLINE(k) = padded(" Line " + std::to_string(k), 77);
  m.c.keys("\ne\na\n\ne\nb\n\nz\n" + std::string(6, '\n'));
  bool cut = false;
  MANAGE(ctx, cut);
  EXPECT_EQ(s.trees.ISTAT(1), 2);
  EXPECT_EQ(s.trees.ISTAT(2), 2);
  EXPECT_EQ(s.NMGT, MAXMGT);
  EXPECT_EQ(s.MGTLINE(MAXMGT), padded(" Line 50", 77));
  EXPECT_EQ(count(m.c.screen(), "The management history is full (50 lines)."), 1);
}

}  // namespace
}  // namespace varno
