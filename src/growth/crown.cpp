// The crown ratio prediction and the completion of a stand's crown ratios from it.
#include "growth/crown.h"

#include <cmath>

namespace varno {

float CRPRED(const Coefficients& c, int g, float d, float ba) {
  return c.CRCOEF(1, g) / (1.0f + c.CRCOEF(2, g) * ba) +
         c.CRCOEF(3, g) * (1.0f - std::exp(c.CRCOEF(4, g) * d));
}

void completeCrownRatios(RunContext& ctx, int first) {
  StandState& s = ctx.stand;
  // Measured crown ratios remember how far they are from the prediction, so the growth model
  // can carry the difference along.
  for (int I = first; I <= s.NUMTRS; ++I) {
    GETREC(s, I);
    TreeRecord& r = s.REC;
    float P = CRPRED(ctx.coef, r.ISG, r.DIABH, s.BATOT);
    if (P < 0.5f) {
      P = 0.5f;
    } else if (P > 9.5f) {
      P = 9.5f;
    }
    if (r.CR > 0.0f) {
      r.CRC = r.CR - P;
    } else {
      r.CR = P;
      r.CRC = 0.0f;
    }
    PUTREC(s, I);
  }
}

}  // namespace varno
