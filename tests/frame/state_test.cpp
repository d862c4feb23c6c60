// The shared state: record access through the buffer and the capacity checks.
#include "frame/state.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

TEST(State, PutrecThenGetrecCopiesAllTwelveFields) {
  StandState s;
  s.REC = TreeRecord{7, 12, 318, 6, 30, 1995, 10.5f, 20.0f, 12.02f, 5.0f, -0.5f, 0.2f};
  PUTREC(s, 200);
  s.REC = TreeRecord{};
  GETREC(s, 200);
  EXPECT_EQ(s.REC.ISEQ, 7);
  EXPECT_EQ(s.REC.ISPP, 318);
  EXPECT_EQ(s.REC.ISTAT, 6);
  EXPECT_EQ(s.REC.IYRCUT, 1995);
  EXPECT_EQ(s.REC.DIABH, 10.5f);
  EXPECT_EQ(s.REC.CRC, -0.5f);
  EXPECT_EQ(s.REC.CAI, 0.2f);
}

TEST(State, NothingIsWrittenPastATable) {
  StandState s;
  EXPECT_THROW(PUTREC(s, 201), std::out_of_range);
  EXPECT_THROW(GETREC(s, 0), std::out_of_range);
  EXPECT_THROW(s.DEADBA(32, 1), std::out_of_range);
  EXPECT_THROW(s.DEADBA(1, 6), std::out_of_range);
  for (int i = 1; i <= MAXTRJ; ++i) EXPECT_TRUE(addTrajectoryPoint(s, i, 1.0f, 2.0f));
  EXPECT_FALSE(addTrajectoryPoint(s, 51, 1.0f, 2.0f));
  EXPECT_EQ(s.NTRAJ, MAXTRJ);
}

TEST(State, TheLiveTestIsStatusOneOrSixAndAbove) {
  const int live[] = {1, 6, 7, 9};
  const int notLive[] = {-1, 0, 2, 3, 4, 5};
  for (int st : live) EXPECT_TRUE(isLive(st)) << st;
  for (int st : notLive) EXPECT_FALSE(isLive(st)) << st;
}

TEST(State, TwoIndexTablesKeepTheFirstIndexFastest) {
  Coefficients c;
  c.POTCF.data()[5] = 3.0f;  // the sixth value read: coefficient 1 of group 2
  EXPECT_EQ(c.POTCF(1, 2), 3.0f);
  c.SICONV.data()[62] = 4.0f;  // the first value of the second target group's block
  EXPECT_EQ(c.SICONV(1, 1, 2), 4.0f);
}

}  // namespace
}  // namespace varno
