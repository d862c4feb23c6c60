// Management menu: not yet built. The driver calls it; it cuts nothing.
#include "manage/manage.h"

namespace varno {

void MANAGE(RunContext& ctx, bool& managed) {
  managed = false;
  ctx.out.screen("0 Management is not yet available in this version of VARNO.");
}

}  // namespace varno
