// Shared objects that are not this program's chart module, built for the loader's tests: one
// without the module's entry, one whose table is of the next interface version, one whose
// table was built from other data layouts.
#include "charts/module_api.h"

#ifdef VARNO_STRAY_NO_ENTRY
extern "C" __attribute__((visibility("default"))) int varno_stray_module() { return 0; }
#else
extern "C" __attribute__((visibility("default"))) const varno::charts::ChartsModuleApi*
varno_charts_module() {
  static constexpr varno::charts::ChartsModuleApi api{
      varno::charts::kChartsModuleVersion + VARNO_STRAY_VERSION_STEP,
      varno::charts::kChartsModuleLayout + VARNO_STRAY_LAYOUT_STEP};
  return &api;
}
#endif
