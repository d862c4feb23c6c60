// One stand run without a keyboard: the stand of a tree list carried through the regime as
// the dialogue would carry it with the regime's answers, its results collected into a case.
#pragma once

#include <string>

#include "batch/regime.h"
#include "frame/state.h"
#include "store/case_record.h"

namespace varno::batch {

// What every stand of a batch starts from, read once and then only read (shared by the
// worker threads): the species and coefficient file, the run options with the regime's
// values in, and the economic settings.
struct StartupData {
  std::string folder = ".";  // where LSVARNO.DAT, RUNOPT.DEF and ECON.DEF were read
  Units units;
  SpeciesTable species;
  Coefficients coef;
  RunOptions opts;
  EconState econ;  // the default stumpage rates and the eight settings, with the regime's
};

// Reads LSVARNO.DAT and RUNOPT.DEF (and ECON.DEF when the regime has economics) in folder,
// checks the regime against them and puts the regime's options and economic settings in. A
// bad file or regime stops the program (ProgramStop, status 1) with the dialogue's message.
StartupData loadStartup(const std::string& folder, const Regime& regime);

// The run options of the regime over those of RUNOPT.DEF: A, B, C, H, I (and the user
// scheme's limits); management on with rules, economics with an economics table; printer
// and message level off.
void applyRegimeOptions(const Regime& regime, RunOptions& opts);

// Runs the stand of the tree list file treeList under the regime. A stand that fails comes
// back with status Failed, its message (file:line as the dialogue gives it) and no rows.
store::CaseRecord runStand(const StartupData& start, const Regime& regime,
                           const std::string& treeList);

// The same run with its reports written as the dialogue writes them (the stand report, its
// stand conditions and volume pages, at every stage, and the summary at the end; their pauses
// answered) to a screen that goes nowhere, with the economics evaluated, and no rows
// collected: the cost of a projection and its reports alone, which a stored case is measured
// against. The case's information and status.
store::CaseInfo projectStand(const StartupData& start, const Regime& regime,
                             const std::string& treeList);

}  // namespace varno::batch
