// The management decisions as plain functions: which records a thinning or a removal cuts and
// how many trees of each, worked out on the tree list without changing it and without input
// or output. The dialogue and a batch regime carry the answer out through the cut bookkeeping.
#pragma once

#include <vector>

#include "frame/state.h"

namespace varno {

// The upper diameter limit that stands for "no upper limit", inches.
constexpr float kNoUpperLimit = 10000.0f;
// The longest list of reserved or favored species a thinning takes.
constexpr int kMaxSpeciesList = 6;

// Species-table entry of a NATL code; 0 when the code is not in the table.
int speciesEntry(const SpeciesTable& sp, int code);

// One cut, in the order the bookkeeping carries them out.
struct Cut {
  int record = 0;        // position in the tree list
  bool split = false;    // in part through SPLITCUT with `asked` trees, else whole through CUTREC
  float asked = 0.0f;    // trees per acre asked of SPLITCUT (a split only)
  float trees = 0.0f;    // trees per acre cut, as the totals are debited
  float ba = 0.0f;       // basal area per acre cut, square feet
  bool refused = false;  // a split the full tree list refuses: nothing is cut
  int pass = 1;          // thinning pass; each pass after the first releases one favored species
};
using Cuts = std::vector<Cut>;

// Trees and basal area per acre of the cuts, summed in their order.
void cutTotals(const Cuts& cuts, float& trees, float& ba);

// Cutting order of a thinning: menu answers A, B and C.
enum class ThinOrder { FromAbove, FromBelow, TreeList };

// A thinning of the stand (menu B) or of one diameter class of the run options (menu C).
struct ThinningRequest {
  ThinOrder order = ThinOrder::FromAbove;
  int diameterClass = 0;         // 0 thins the stand; k thins class k of the run options
  float residualBA = -1.0f;      // basal area per acre to leave; negative: not applicable
  float residualTPA = -1.0f;     // trees per acre to leave; negative: not applicable
  float dbhMin = 0.0f;           // the stand only: lower diameter limit, inclusive, inches
  float dbhMax = kNoUpperLimit;  // the stand only: upper diameter limit, exclusive, inches
  std::vector<int> reserved{};   // NATL codes never cut
  std::vector<int> favored{};    // NATL codes, most favored first; used when none is reserved
};

struct ThinningResult {
  Cuts cuts;
  bool done = true;             // false: a diameter class the run options do not have
  float lower = 0.0f;           // the critical diameters: the limits of the cut, to
  float upper = kNoUpperLimit;  // the nearest tenth of an inch
  float startBA = 0.0f;         // basal area and trees per acre of the stand (or the
  float startTPA = 0.0f;        // class) before the cut
  float residualBA = 0.0f;      // the same after the cut
  float residualTPA = 0.0f;
  int passes = 1;  // passes made; pass p + 1 released favored entry NFAV
};

// Limits of diameter class k of the run options: DCLIM(k-1) (0 for the first) to DCLIM(k).
// False when the run has no diameter classes or k is not one of them.
bool classLimits(const RunOptions& o, int k, float& lower, float& upper);

// Basal area and trees per acre of the live records with lower <= DBH < upper.
void liveTotals(const StandState& s, float lower, float upper, float& ba, float& tpa);

// The cuts of a thinning: records in cutting order until a target is within a tenth of the
// current value, reserved species never, favored ones released pass by pass from the least
// favored; the last record needed is split. The stand is thinned from BATOT and TPATOT.
ThinningResult thinningCuts(const StandState& s, const RunOptions& o, const ThinningRequest& q);

// Removals by rule: menu A, D, E (softwoods or hardwoods), F, G, M and I (rows).
enum class Removal { Clearcut, TreeClass, Softwoods, Hardwoods, Species, SizeClass, Marked, Rows };

struct RemovalRequest {
  Removal what = Removal::Clearcut;
  int treeClass = 20;   // tree class 20, 30 or 40
  int species = 0;      // NATL code
  float dbhMin = 0.0f;  // size class: lower limit, inclusive, inches, used as given
  float dbhMax = 0.0f;  // size class: upper limit, exclusive
  int mark = 6;         // status code 6 to 9 of the marked trees
  float row = 0.0f;     // rows: every row-th row when above 1, else the proportion removed
};

// Proportion of every record a row thinning removes: 1/row above 1, else row itself.
float rowProportion(float row);

// The cuts of a removal: every live record the rule takes, whole; a row thinning splits
// every live record in record order until the tree list is full, and cuts nothing with a
// full list or a row of 0 or less.
Cuts removalCuts(const StandState& s, const RemovalRequest& q);

}  // namespace varno
