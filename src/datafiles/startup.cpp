#include "datafiles/startup.h"
namespace varno {
void STARTUP(RunContext&) {}  // not yet built
}  // namespace varno
