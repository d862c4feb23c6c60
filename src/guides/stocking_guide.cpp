// Stocking guides: not yet built. Management option K calls it.
#include "guides/stocking_guide.h"

namespace varno {

void STKGUID(RunContext& ctx) {
  ctx.out.screen("0 Stocking guides are not yet available in this version of VARNO.");
}

}  // namespace varno
