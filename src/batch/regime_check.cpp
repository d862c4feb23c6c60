// The regime checks that need the start-up data: the species table and RUNOPT.DEF's options
// for what the regime leaves out. Made once, before any stand runs.
#include "batch/regime.h"
#include "platform/stop.h"

namespace varno {

namespace {

// Tests a parsed regime against the species table and the run options, changing none of them. Each
// rule in checkRegime works on the value in force, the regime's own or else the option's, and the
// first rule broken goes to fail, which puts the file and line before the message and stops the
// program with status 1. A normal return therefore means that every rule held.
[[noreturn]] void fail(const Regime& r, int line, const std::string& what) {
  stopProgram(1, r.file + ":" + std::to_string(line) + ": " + what);
}

}  // namespace

void checkRegime(const Regime& regime, const SpeciesTable& species, const RunOptions& options) {
  for (const auto& [code, src] : regime.speciesCodes) {
    bool known = false;
    for (int i = 1; i <= species.NSPEC; ++i) known = known || species.ISPCOD(i) == code;
    if (!known) {
      fail(regime, src.line,
           src.key + " = " + std::to_string(code) + " is not a NATL species code of LSVARNO.DAT.");
    }
  }
  const RegimeProjection& p = regime.projection;
  // With interval = 10 in the regime and a cycle of 5 from the options, the message reads
  // "projection.interval = 10 is more than projection.cycle = 5 (RUNOPT.DEF)."
  int interval = p.interval.value_or(options.IOPT(1));
  int cycle = p.cycle.value_or(options.IOPT(2));
  if (interval > cycle) {
    fail(regime, p.source.line,
         "projection.interval = " + std::to_string(interval) + (p.interval ? "" : " (RUNOPT.DEF)") +
             " is more than projection.cycle = " + std::to_string(cycle) +
             (p.cycle ? "" : " (RUNOPT.DEF)") + ".");
  }
  int classes = p.classes.value_or(options.IOPT(9));
  for (const ManageRule& rule : regime.manage) {
    if (rule.classDbh && classes == 0) {
      fail(regime, rule.source.line,
           rule.source.key + ".class_dbh needs diameter classes; projection.classes is 0" +
               (p.classes ? "." : " (RUNOPT.DEF)."));
    }
  }
  int volumes = p.volumes.value_or(options.IOPT(8));
  // valueHarvests starts out true, so an economics section that sets neither flag still needs
  // volumes.
  if (regime.economics && volumes == 0 &&
      (regime.economics->valueHarvests || regime.economics->finalHarvest)) {
    fail(regime, regime.economics->source.line,
         std::string("economics: value_harvests and final_harvest need volumes; ") +
             "projection.volumes is 0" + (p.volumes ? "." : " (RUNOPT.DEF)."));
  }
}

}  // namespace varno
