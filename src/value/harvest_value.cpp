// Harvest value: not yet built. Management calls it; it values nothing.
#include "value/harvest_value.h"

namespace varno {

void HVALUE(RunContext& ctx) {
  ctx.out.screen("0 Harvest valuation is not yet available in this version of VARNO.");
}

void STUMPRT(RunContext&, Unit) {}

}  // namespace varno
