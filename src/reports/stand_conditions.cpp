#include "reports/stand_conditions.h"
namespace varno {
void standConditionsPage(RunContext&, const std::string&, Unit) {}  // not yet built
}  // namespace varno
