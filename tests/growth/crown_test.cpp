// The crown ratio prediction on hand-set coefficients; the completion of a stand's crown
// ratios is tested where a tree list is read.
#include "growth/crown.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

TEST(CrownRatioPrediction, FollowsTheFormulaWithoutLimits) {
  Coefficients c;
  c.CRCOEF(1, 3) = 6.0f;
  c.CRCOEF(2, 3) = 0.01f;
  c.CRCOEF(3, 3) = 4.0f;
  c.CRCOEF(4, 3) = -0.1f;
  // 6 / (1 + 0.01*100) + 4 * (1 - exp(-0.1*10)) = 3 + 4 * 0.6321206 = 5.5284822
  EXPECT_NEAR(CRPRED(c, 3, 10.0f, 100.0f), 5.5284822f, 1e-5f);
  c.CRCOEF(1, 3) = 30.0f;
  // 30 / 2 + 2.5284822: no limit to 9.5 here
  EXPECT_NEAR(CRPRED(c, 3, 10.0f, 100.0f), 17.5284822f, 1e-5f);
}

}  // namespace
}  // namespace varno
