#include "datafiles/run_options.h"
namespace varno {
void RUNOPT(RunContext&) {}  // not yet built
std::string USRTXT(const RunOptions&) { return {}; }
}  // namespace varno
