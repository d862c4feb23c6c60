// Sensitivity and risk: not yet built. The evaluation calls it after the measures.
#include "econ/sensitivity.h"

namespace varno {

void sensitivityAndRisk(RunContext&) {}

}  // namespace varno
