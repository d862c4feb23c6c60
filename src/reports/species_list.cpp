#include "reports/species_list.h"
namespace varno {
void SPLIST(RunContext&) {}  // not yet built
}  // namespace varno
