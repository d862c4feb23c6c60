#include "datafiles/tree_list_reader.h"
namespace varno {
void RDTREE(RunContext&) {}  // not yet built
float CRPRED(const Coefficients&, int, float, float) { return 0.0f; }
}  // namespace varno
