// A management regime read from a TOML file: the run options to override, the management
// rules, the ingrowth and the economics that a batch applies to every stand, as plain values.
// Every value is checked as the dialogue checks the answer it stands for; the man page
// varno-regime(5) documents each key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/state.h"

namespace varno {

// Where a value stood in the regime file, for the messages of checks made after reading
// (species codes, years against the stand): its line and its key, as "manage[2].reserve[1]".
struct RegimeSource {
  int line = 0;
  std::string key;
};

// The run options a regime may set; a value left out keeps RUNOPT.DEF's.
struct RegimeProjection {
  RegimeSource source;          // the [projection] table
  std::optional<int> interval;  // A: years in a projection interval, 1..10, not more than B
  std::optional<int> cycle;     // B: years in a growth cycle, 1 or more, not less than A
  std::optional<int> cycles;    // C: number of cycles, 0 or more
  std::optional<int> volumes;   // H: 0 none, 1 International 1/4 inch, 2 the second rule
  std::optional<int> classes;   // I: diameter class scheme 0..3 (3 = the user scheme)
  // The user scheme's upper limits as typed at the user class entry (up to 4, each more than
  // 0.1 above the one before, cut to one decimal); the stored bound is the limit plus 0.1,
  // and a last open class follows. Empty: RUNOPT.DEF's user scheme.
  std::vector<float> classLimits;
};

// The menu actions: B or C thin, A clearcut, D tree class, E softwoods or hardwoods, F species,
// G size, M marked, I rows.
enum class RegimeAction {
  Thin,
  Clearcut,
  TreeClass,
  Softwoods,
  Hardwoods,
  Species,
  Size,
  Marked,
  Rows
};
enum class RegimeThinOrder { Above, Below, List };  // the thinning methods A, B and C

// One management rule: when it applies, and the menu action it performs with its answers.
struct ManageRule {
  RegimeSource source;  // the [[manage]] table: its line and "manage[k]"
  // When: `year` alone, or every `every` years from `from` (default: the first management
  // year) until `until` (default: none); neither given: every year management is offered.
  std::optional<int> year;
  std::optional<int> every, from, until;
  // Triggers: the rule applies only when the live stand's basal area (square feet per acre)
  // or trees per acre exceed these when the rule's turn comes.
  std::optional<float> minBA, minTPA;

  RegimeAction action = RegimeAction::Thin;

  // thin (menu B, or menu C with classDbh): the dialogue's answers. Negative targets are not
  // applicable, as an empty answer; the diameter limits are rounded to a tenth when used.
  RegimeThinOrder order = RegimeThinOrder::Below;
  float residualBA = -1.0f;    // basal area to leave, square feet per acre
  float residualTPA = -1.0f;   // trees per acre to leave
  float dbhMin = 0.0f;         // thin, size: lower diameter limit, inches (inclusive)
  float dbhMax = 10000.0f;     // thin, size: upper diameter limit, inches (exclusive)
  std::optional<float> classDbh;  // thin one diameter class: the class holding this diameter
  std::vector<int> reserve;       // NATL codes never cut (up to 6)
  std::vector<int> favor;         // NATL codes cut last, most favored first (up to 6)

  int treeClass = 0;       // class (menu D): 20, 30 or 40
  std::vector<int> codes;  // species (menu F): one removal per code, in order
  int markedStatus = 6;    // marked (menu M): status code 6..9
  // rows (menu I): the dialogue's answer R: every R-th row when R > 1, else the proportion R
  // of every live record (0 < R).
  float rowAnswer = 0.0f;
};

// One sample tree of an ingrowth entry (the items A to F of the ingrowth dialogue).
struct IngrowthTree {
  RegimeSource source;      // "ingrowth[k].trees[m]"
  int species = 0;          // A: NATL code
  float dbh = 0.0f;         // B: inches, 1.0 or more
  float crownRatio = 0.0f;  // C: 0.0..9.9; 0.0 (or left out): predicted
  float tpa = 0.0f;         // D: trees per acre 0.1..4000
  int status = 1;           // E: 1, 2, 3 or 6..9
  int treeClass = 20;       // F: 20, 30 or 40
};

// Ingrowth added after the cycle that ends in `year`.
struct IngrowthEntry {
  RegimeSource source;
  int year = 0;
  // True: a new stand after a clearcut; the year must leave no live tree, and the tree list
  // is emptied and the stand age set to 0 first, as the dialogue does.
  bool newStand = false;
  std::optional<int> age;  // the stand age to set afterwards, 0..200
  std::vector<IngrowthTree> trees;
};

// Stumpage rates: dollars per 1000 board feet, per cord, per 100 cubic feet (0..999.99).
struct RegimeRates {
  std::optional<float> sawtimber, pulpwood, residue;
};

struct SpeciesRates {
  RegimeSource source;
  int species = 0;
  RegimeRates rates;  // a rate left out takes the default rate, as in the dialogue
};

enum class ActivityKind { Cost, Revenue };
enum class Occurrence { Single, Annual, Periodic };

// One diary entry.
struct RegimeActivity {
  RegimeSource source;
  std::string name;  // up to 15 characters (the reports show 12)
  ActivityKind kind = ActivityKind::Cost;
  float inflation = 0.0f;  // its own inflation above or below the general rate, -100..100
  Occurrence occurrence = Occurrence::Single;
  int year = 0;                         // Single: the year
  int from = 0, to = 0;                 // Annual: first and last year (from < to)
  int first = 0, every = 0, until = 0;  // Periodic: first, first+every, ... not after until
  float amount = 0.0f;                  // base-year dollars per acre; single, periodic 0..99999.99
};

// The economics; a value left out keeps ECON.DEF's (or, for the base year, the inventory year).
struct RegimeEconomics {
  RegimeSource source;                     // the [economics] table
  std::optional<bool> nominal;             // rates = "real" | "nominal"
  std::optional<float> rate;               // real or nominal discount rate, 0.01..100
  std::optional<float> inflation;          // general inflation (nominal only), >0, not above rate
  std::optional<float> stumpageInflation;  // menu E, 0..100
  std::optional<int> baseYear;             // menu G, 1800 .. the inventory year
  RegimeRates stumpage;                    // the default rates (menu A, B, C)
  std::vector<SpeciesRates> speciesRates;  // menu D, up to 10 species, each once
  bool valueHarvests = true;               // each year's cut valued into SALE INCOME
  bool finalHarvest = false;  // the live stand valued as sold in the analysis's last year
  std::vector<RegimeActivity> activities;  // up to 30
};

struct Regime {
  std::string file;  // the path as given
  std::string hash;  // FNV-1a 64 of the file's bytes, 16 lower-case hex digits
  std::string title;
  RegimeProjection projection;
  std::vector<ManageRule> manage;
  std::vector<IngrowthEntry> ingrowth;
  std::optional<RegimeEconomics> economics;  // none: no economics
  // Every NATL code the regime names, for checkRegime.
  std::vector<std::pair<int, RegimeSource>> speciesCodes;
};

// FNV-1a 64 of bytes, as 16 lower-case hex digits.
std::string regimeHash(std::string_view bytes);

// Parses regime text; `file` names it in messages. A bad value stops the program (status 1)
// with "FILE:LINE: KEY = VALUE is outside RANGE." or a like message.
Regime parseRegime(std::string_view text, const std::string& file);

// Reads and parses the regime file at path; an unreadable file stops the program too.
Regime readRegime(const std::string& path);

// The checks that need start-up data, made before any stand runs: species codes against the
// species table, the interval against the cycle and the class scheme against the options
// (those RUNOPT.DEF gives for what the regime leaves out). Stops like parseRegime.
void checkRegime(const Regime& regime, const SpeciesTable& species, const RunOptions& options);

}  // namespace varno
