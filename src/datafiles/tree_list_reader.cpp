#include "datafiles/tree_list_reader.h"

#include <cmath>
namespace varno {
void RDTREE(RunContext&) {}  // not yet built
// The plain exponential: the prediction is not limited here; each caller limits the result.
float CRPRED(const Coefficients& c, int g, float d, float ba) {
  return c.CRCOEF(1, g) / (1.0f + c.CRCOEF(2, g) * ba) +
         c.CRCOEF(3, g) * (1.0f - expf(c.CRCOEF(4, g) * d));
}
}  // namespace varno
