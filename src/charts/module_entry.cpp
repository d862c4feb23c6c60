// The chart module's one exported function: the table of its drawing functions.
#include "charts/charts.h"

extern "C" __attribute__((visibility("default"))) const varno::charts::ChartsModuleApi*
varno_charts_module() {
  return &varno::charts::drawingApi();
}
