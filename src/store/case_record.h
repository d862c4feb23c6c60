// The results of one case (one stand under one regime, or one stand of the dialogue) as
// plain rows, ready for the database: every figure the reports showed, as the program holds
// it (single precision), so that rounding a stored value to its report field gives the
// printed figure. The collect functions fill them from a run context; the writer stores one
// CaseRecord in one transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varno::store {

// The moment of a projection year a row belongs to. BEFORE: the stand of the year before
// management (the initial conditions, or after a projection cycle); CUT: what this year's
// management removed; AFTER: the stand left by management; INGROWTH: after ingrowth.
enum class Stage { Before, Cut, After, Ingrowth };

// "BEFORE", "CUT", "AFTER", "INGROWTH": the text stored in every `stage` column.
const char* stageName(Stage stage);
// The stage of a stored text; false when the text names none.
bool stageFromName(const std::string& name, Stage& stage);

enum class CaseStatus { Complete, Failed };
// "complete" or "failed", the text of the `cases.status` column.
const char* statusName(CaseStatus status);

// One row of `cases`: what was run, when, and how it ended.
struct CaseInfo {
  std::string standFile;       // the tree list file as given
  std::string standName;       // STAND, trailing blanks removed
  std::string propertyName;    // PROPTY, trailing blanks removed
  std::string regimeTitle;     // the regime's title; "" for a stand of the dialogue
  std::string regimeFile;      // the regime file as given; "" for a stand of the dialogue
  std::string regimeHash;      // the regime file's hash; "" for a stand of the dialogue
  std::string source = "batch";  // "batch" or "dialogue"
  std::string programVersion;  // VARNO's version
  std::string startTime;       // when the case started, UTC, "YYYY-MM-DDTHH:MM:SSZ"
  CaseStatus status = CaseStatus::Complete;
  std::string error;           // the failure's message (file:line as the dialogue gives it)
  // The stand description of the summary report.
  int inventoryYear = 0;       // INVYR
  int inventoryAge = 0;        // INVAGE
  int siteGroup = 0;           // ISITE, species group of the site index
  std::string siteGroupName;   // GRPNAM(ISITE), trailing blanks removed
  float siteIndex = 0.0f;      // SI(ISITE), feet
  bool operator==(const CaseInfo&) const = default;
};

// One row of the stand conditions table: a cell (group, class), a group total (class 0), an
// all-species class total (group 0) or the stand totals (group 0, class 0). Per acre.
struct StandRow {
  int year = 0;           // IYEAR
  int age = 0;            // IAGE
  int cycle = 0;          // KCYCLE
  Stage stage = Stage::Before;
  int group = 0;          // species group 1..31; 0 all species
  std::string groupName;  // GRPNAM, trailing blanks removed; "" for all species
  int diameterClass = 0;  // 1..NCLASS; 0 all classes
  float classLower = 0.0f, classUpper = 0.0f;  // inches; the class's DBH range [lower, upper)
  float tpaLive = 0.0f, baLive = 0.0f;  // trees per acre, square feet per acre
  float dbhMean = 0.0f;  // trees-per-acre-weighted mean DBH, inches
  float dbhQuadratic = 0.0f;  // quadratic mean diameter of the live trees, inches
  float cai = 0.0f;      // mean annual diameter increment, inches per year
  float tpaCut = 0.0f, baCut = 0.0f;    // cut in the current year
  float tpaDead = 0.0f, baDead = 0.0f;  // died in the last cycle
  float siteIndex = 0.0f;  // the group's site index; all species: the site group's, feet
  bool operator==(const StandRow&) const = default;
};

// One row of the stand volume table: a group (class 0), a cell (group, class) or the stand
// totals (group 0, class 0). Per acre.
struct VolumeRow {
  int year = 0, age = 0, cycle = 0;
  Stage stage = Stage::Before;
  int group = 0;          // species group 1..31; 0 stand totals
  std::string groupName;  // "" for the stand totals
  int diameterClass = 0;  // 1..NCLASS; 0 all classes
  float sawCuft = 0.0f, sawBdft = 0.0f;     // sawlog cubic feet and board feet
  float pulpCuft = 0.0f, pulpCords = 0.0f;  // pulpwood cubic feet and cords (79 cuft each)
  float merchCuft = 0.0f;                   // sawlog plus pulpwood cubic feet
  float residueCuft = 0.0f, residueTons = 0.0f;  // residue cubic feet and tons of 2000 lb
  // Mean annual increment, cubic feet per acre per year: on the stand totals row of a
  // report whose stand age is above 0, else none.
  std::optional<float> maiCuftPerYear;
  bool operator==(const VolumeRow&) const = default;
};

// One row of the summary of management and growth projection, in the report's order.
struct SummaryRow {
  int row = 0;   // 1..NSUM
  int year = 0, age = 0;
  Stage stage = Stage::Before;  // BEFORE, CUT or AFTER
  float tpaLive = 0.0f, tpaDied = 0.0f, ba = 0.0f, dbhMean = 0.0f;
  float sawCuft = 0.0f, sawBdft = 0.0f, pulpCuft = 0.0f, pulpCords = 0.0f;
  float residueCuft = 0.0f, residueTons = 0.0f;
  bool operator==(const SummaryRow&) const = default;
};

// One management action as the history records it.
struct ManagementRow {
  int seq = 0;             // 1..: the line's place in the management history
  int year = 0;            // the year of the action
  char action = ' ';       // the menu letter (A clearcut, B and C thin, D .. I, M); ' ' unknown
  std::string actionName;  // "clearcut", "thin", "class", "softwoods", "hardwoods", "species",
                           // "size", "tree", "rows", "marked"; "" unknown
  std::string history;     // MGTLINE, trailing blanks removed
  float tpaCut = 0.0f, baCut = 0.0f;  // trees and square feet per acre the action cut
  bool operator==(const ManagementRow&) const = default;
};

// One record of the tree list at a moment (the twelve fields).
struct TreeRow {
  int year = 0, cycle = 0;
  Stage stage = Stage::Before;
  int record = 0;  // 1..NUMTRS, its place in the list
  int ISEQ = 0, ISPP = 0, ISG = 0, ISTAT = 0, ITREECL = 0, IYRCUT = 0;
  float DIABH = 0.0f, TREEFAC = 0.0f, BATREE = 0.0f, CR = 0.0f, CRC = 0.0f, CAI = 0.0f;
  bool operator==(const TreeRow&) const = default;
};

// One year of the annual cash flow table, dollars per acre in the year's dollars.
struct CashFlowRow {
  int year = 0;
  float cost = 0.0f, revenue = 0.0f, net = 0.0f;           // ANNCF(1), ANNCF(2), NETCF
  float cumCost = 0.0f, cumRevenue = 0.0f, cumNet = 0.0f;  // CUMCF(1), CUMCF(2), CUMNET
  float finalHarvest = 0.0f;  // the part of revenue that is the final harvest; 0 without
  bool operator==(const CashFlowRow&) const = default;
};

// One point of the NPV profile.
struct NpvPoint {
  bool withFinalHarvest = false;
  float ratePct = 0.0f;  // real discount rate, percent
  float npv = 0.0f;      // dollars per acre
  bool operator==(const NpvPoint&) const = default;
};

// The investment measures, without or with the final harvest. A measure that does not exist
// is none, with the reason the report gives.
struct MeasuresRow {
  bool withFinalHarvest = false;
  float discountRatePct = 0.0f;  // DISCRT
  bool nominal = false;          // NOMFLG
  float inflationPct = 0.0f;     // GENINF
  int years = 0;                 // NYRS
  float npv = 0.0f;
  std::optional<float> eai, sev;  // none at a real rate of 0 %
  std::optional<float> bcRatio;   // none without cost or revenue activities
  std::optional<float> irrRealPct, irrNominalPct;  // the first rate found; none when none
  int irrCount = 0;               // rates looked for (NIRR)
  std::vector<float> irrsRealPct;  // every real rate found, in the order found
  std::optional<int> paybackYears;  // none: no payback within the investment's life
  std::string eaiReason, bcReason, irrReason, paybackReason;  // "" when the measure exists
  bool operator==(const MeasuresRow&) const = default;
};

// One point of the stand's path on the stocking guide (the trajectory).
struct TrajectoryPoint {
  int point = 0;  // 1..NTRAJ
  int cycle = 0;  // ITRCYC
  int year = 0;   // the year of the cycle
  Stage stage = Stage::Before;  // BEFORE after growth, AFTER the stand left by a cut
  float tpa = 0.0f, ba = 0.0f;   // TRTPA, TRBA
  bool operator==(const TrajectoryPoint&) const = default;
};

// Everything one case stores.
struct CaseRecord {
  CaseInfo info;
  std::vector<StandRow> stand;
  std::vector<VolumeRow> volumes;
  std::vector<SummaryRow> summary;
  std::vector<ManagementRow> management;
  std::vector<TreeRow> trees;
  std::vector<CashFlowRow> cashFlows;
  std::vector<NpvPoint> npvProfile;
  std::vector<MeasuresRow> measures;
  std::vector<TrajectoryPoint> trajectory;
  bool operator==(const CaseRecord&) const = default;
};

}  // namespace varno::store
