#include "datafiles/tree_list_writer.h"
namespace varno {
void WRTREE(RunContext&) {}  // not yet built
}  // namespace varno
