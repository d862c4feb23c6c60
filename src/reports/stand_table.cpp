#include "reports/stand_table.h"
namespace varno {
void STNDTAB(RunContext&, const std::string&) {}  // not yet built
void STNDRPT(RunContext&, const std::string&, Unit) {}
}  // namespace varno
