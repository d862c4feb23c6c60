#include "reports/volume.h"
namespace varno {
float VOL(RunContext&, int) { return 0.0f; }  // not yet built
}  // namespace varno
