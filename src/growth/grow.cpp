#include "growth/grow.h"
namespace varno {
void GROW(RunContext&) {}  // not yet built
float SEXP(float x) { return x; }
}  // namespace varno
