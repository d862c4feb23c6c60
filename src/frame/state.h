// The shared stand state: plain data with the names the foresters' model uses. Tables are
// indexed from 1 as the model indexes them, and every write is checked against the table's
// capacity, so nothing is ever written past a table.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace varno {

// Capacities of the model.
constexpr int MAXTRS = 200;  // tree records
constexpr int MAXSPC = 99;   // species in the species table
constexpr int NGRP = 31;     // species groups
constexpr int MAXCLS = 5;    // diameter classes
constexpr int NHIST = 10;    // years of basal area history
constexpr int MAXTRJ = 50;   // stand trajectory points
constexpr int MAXSUM = 99;   // summary rows
constexpr int MAXMGC = 50;   // managed-cycle marks, cycles 0..49
constexpr int MAXMGT = 50;   // management history lines
constexpr int MAXPRC = 10;   // species with their own stumpage rates

[[noreturn]] void indexFault(const char* table, int i, int n);

// A table of N entries indexed 1..N.
template <class T, int N>
struct Arr {
  // The readers are always inlined: a report's and the growth's inner loops read tables on
  // every record, and a call per read costs more than the read and its check.
  std::array<T, N> v{};
  [[gnu::always_inline]] T& operator()(int i) {
    if (i < 1 || i > N) indexFault("table", i, N);
    return v[static_cast<std::size_t>(i - 1)];
  }
  [[gnu::always_inline]] const T& operator()(int i) const {
    if (i < 1 || i > N) indexFault("table", i, N);
    return v[static_cast<std::size_t>(i - 1)];
  }
  T* data() { return v.data(); }
  void fill(const T& x) { v.fill(x); }
  static constexpr int size() { return N; }
};

// A table (N1, N2) indexed from 1, stored with the first index varying fastest, the order in
// which the data files list them.
template <class T, int N1, int N2>
struct Arr2 {
  std::array<T, N1 * N2> v{};
  [[gnu::always_inline]] T& operator()(int i, int j) {
    if (i < 1 || i > N1 || j < 1 || j > N2) indexFault("table", i * 1000 + j, N1 * 1000 + N2);
    return v[static_cast<std::size_t>((j - 1) * N1 + (i - 1))];
  }
  [[gnu::always_inline]] const T& operator()(int i, int j) const {
    if (i < 1 || i > N1 || j < 1 || j > N2) indexFault("table", i * 1000 + j, N1 * 1000 + N2);
    return v[static_cast<std::size_t>((j - 1) * N1 + (i - 1))];
  }
  T* data() { return v.data(); }
  void fill(const T& x) { v.fill(x); }
};

// A table (N1, N2, N3) indexed from 1, first index fastest.
template <class T, int N1, int N2, int N3>
struct Arr3 {
  std::array<T, N1 * N2 * N3> v{};
  T& operator()(int i, int j, int k) {
    if (i < 1 || i > N1 || j < 1 || j > N2 || k < 1 || k > N3) indexFault("table", i, N1);
    return v[static_cast<std::size_t>(((k - 1) * N2 + (j - 1)) * N1 + (i - 1))];
  }
  const T& operator()(int i, int j, int k) const {
    if (i < 1 || i > N1 || j < 1 || j > N2 || k < 1 || k > N3) indexFault("table", i, N1);
    return v[static_cast<std::size_t>(((k - 1) * N2 + (j - 1)) * N1 + (i - 1))];
  }
  T* data() { return v.data(); }
};

// A text blank-padded (or cut) to n characters.
std::string padded(const std::string& s, std::size_t n);

// ---------------------------------------------------------------------------------------------
// Tree list.

// The record buffer: one tree record of twelve fields.
struct TreeRecord {
  int ISEQ = 0;     // sequence number as read; carried, never interpreted
  int ISG = 0;      // species group 1..31
  int ISPP = 0;     // NATL species code; below 300 softwood, 300 and above hardwood
  int ISTAT = 0;    // 1 live, 2 cut, 3 dead, 6 and above live and marked, -1 not yet entered
  int ITREECL = 0;  // tree class 20 acceptable, 30 undesirable, 40 cull
  int IYRCUT = 0;   // calendar year the record was cut, 0 when not cut
  float DIABH = 0.0f;    // diameter at breast height, inches
  float TREEFAC = 0.0f;  // trees per acre
  float BATREE = 0.0f;   // basal area per acre, square feet
  float CR = 0.0f;       // crown ratio class, nominally 1..9
  float CRC = 0.0f;      // measured minus predicted crown ratio when read
  float CAI = 0.0f;      // diameter increment per year of the last growth step, inches
};

// The tree list, column-wise: twelve parallel tables of 200 entries.
struct TreeList {
  Arr<int, MAXTRS> ISEQ, ISG, ISPP, ISTAT, ITREECL, IYRCUT;
  Arr<float, MAXTRS> DIABH, TREEFAC, BATREE, CR, CRC, CAI;
};

// The live test used everywhere: status 1, or 6 and above.
inline bool isLive(int istat) { return istat == 1 || istat >= 6; }

// Square feet of basal area per square inch of diameter squared.
constexpr float BAFAC = 0.005454f;

// Basal area is figured in two orders of single-precision operations, each kept where the
// stand's figures were first worked in it, so that every total stays the same to the bit.

// Record basal area, square feet per acre, as DIABH x DIABH x TREEFAC x BAFAC: the order of
// the tree list reader, the growth step (records and their mortality) and ingrowth.
inline float basalArea(float diabh, float treefac) { return diabh * diabh * treefac * BAFAC; }

// Basal area of one tree, square feet, as BAFAC x DIABH^2: thinning to a basal area divides
// the excess by it to find how many trees of a record to cut.
inline float treeBasalArea(float diabh) { return BAFAC * (diabh * diabh); }

// Basal area per acre of trees of one diameter as one tree's times their number: the order
// of the cut bookkeeping and the management decisions, for the parts of a split record and
// the basal area a cut takes, matching the split's own count of trees.
inline float cutBasalArea(float diabh, float trees) { return treeBasalArea(diabh) * trees; }

// ---------------------------------------------------------------------------------------------
// Start-up data: loaded once from the species and coefficient file.

struct Units {
  int LUKBD = 5, LUSCR = 6, LUPRT = 7;
};

struct SpeciesTable {
  int NSPEC = 0;
  Arr<int, MAXSPC + 1> ISPCOD, ISPGRP;  // room for the terminating entry
  Arr<std::string, MAXSPC + 1> SPNAME;  // 12 characters each
  Arr<std::string, NGRP> GRPNAM;        // 12 characters each
  std::string TITLE;                    // 76 characters
};

struct Coefficients {
  Arr<float, NGRP> SAWMIN, MERCHMIN, BAMAX, WDEN;
  Arr2<float, 4, NGRP> CRCOEF, RSCF, CFV, BFV, SCV;
  Arr2<float, 5, NGRP> POTCF;
  Arr2<float, 2, NGRP> DBARCF, BRC, CLF;
  Arr2<float, 3, NGRP> ADJCF;
  Arr2<float, 7, NGRP> MORTCF;
  Arr3<float, 2, NGRP, NGRP> SICONV;  // (intercept/slope, source group, target group)
  std::string RULE2;                  // name of the second log rule, 8 characters
  Arr2<float, 13, 2> RATIO;           // column 1 hardwoods, column 2 softwoods
};

// ---------------------------------------------------------------------------------------------
// Run options A..J and the diameter classes.

struct RunOptions {
  // 1 interval, 2 cycle, 3 cycles, 4 management, 5 economics, 6 message level, 7 printer,
  // 8 volumes, 9 diameter classes, 10 quit.
  Arr<int, 10> IOPT;
  Arr<int, 10> IOPTDF;  // the defaults of the species and coefficient file
  int NCLASS = 1;
  Arr<float, MAXCLS> DCLIM;
  int NUSER = 1;
  Arr<float, MAXCLS> USRLIM;
  bool printing() const { return IOPT(7) == 1; }
};

// ---------------------------------------------------------------------------------------------
// The stand.

struct StandState {
  TreeList trees;
  TreeRecord REC;  // the record buffer
  int NUMTRS = 0;

  std::string TLFILE;  // tree list file name
  std::string PROPTY;  // 16 characters
  std::string STAND;   // 8 characters
  int INVYR = 0, INVAGE = 0, IYEAR = 0, IAGE = 0, ISITE = 1, IPLANT = 0;
  Arr<float, NGRP> SI;
  float BATOT = 0.0f, TPATOT = 0.0f, DBAR = 0.0f;
  Arr<float, NHIST> BAHIST;
  float RUNABA = 0.0f;

  int KCYCLE = 0;
  int LASTCUT = 0;
  int NMGT = 0;
  Arr<std::string, MAXMGT> MGTLINE;
  // For each history line: the year, the menu letter of the action, and the trees and basal
  // area per acre it cut (this year's cut when the line was completed, less that at its start).
  Arr<int, MAXMGT> MGTYR;
  Arr<char, MAXMGT> MGTACT;
  Arr<float, MAXMGT> MGTTPA, MGTBA;
  // Cut bookkeeping of the management actions.
  bool NOCUT = false;    // true from the choice of an action until something is cut
  int NMGTYR = 0;        // history lines recorded in the current year
  int MGTYEAR = 0;       // year in which management was last entered, 0 before the first
  bool SLOTHELD = false; // the current action holds a history slot that will be recorded
  bool MGTNOTE = false;  // the user has been told this stand's history is full
  float SLOTTPA = 0.0f, SLOTBA = 0.0f;  // this year's cut when the held slot was reserved

  // Mortality of the current cycle by group and diameter class.
  Arr2<float, NGRP, MAXCLS> DEADBA, DEADTP;

  // Stand trajectory: cycle number, basal area and trees per acre of each point.
  int NTRAJ = 0;
  Arr<int, MAXTRJ> ITRCYC;
  Arr<float, MAXTRJ> TRBA, TRTPA;
  bool TRJNOTE = false;  // the user has been told this stand's trajectory is full
  bool TRJMGT = false;   // the last point is this year's, kept up to date by management
};

// Copies record I of the tree list into the buffer, or the buffer into record I.
void GETREC(StandState& s, int I);
void PUTREC(StandState& s, int I);

// Appends a trajectory point unless the table is full; false when it was full.
bool addTrajectoryPoint(StandState& s, int cycle, float ba, float tpa);

// ---------------------------------------------------------------------------------------------
// The stand table tally, refilled by every stand report.

struct StandTally {
  float AMAI = 0.0f;
  Arr2<float, NGRP, MAXCLS> TPALV, BALV, DBHAV, CAIAV, TPACUT, BACUT;
  Arr<float, NGRP> GTPA, GBA, GDBH, GCAI, GTPCUT, GBACUT, GTPMOR, GBAMOR;
  Arr<float, MAXCLS> CTPA, CBA, CDBH, CCAI, CTPCUT, CBACUT, CTPMOR, CBAMOR;
  float STPA = 0, SBA = 0, SDBH = 0, SCAI = 0, STPCUT = 0, SBACUT = 0, STPMOR = 0, SBAMOR = 0;
  Arr<float, NGRP> SAWCF, SAWBF, PULPCF, RESTON, RESCF;
  float TSAWCF = 0, TSAWBF = 0, TPULCF = 0, TRESTN = 0, TRESCF = 0;
  Arr<bool, NGRP> GRPON;
};

// Summary rows of the management and growth projection.
struct SummaryTable {
  int NSUM = 0;
  bool SUMNOTE = false;  // the user has been told this stand's summary table is full
  Arr2<float, 10, MAXSUM> SUMROW;
  Arr2<int, 2, MAXSUM> ISUMYA;
  Arr<int, MAXMGC> MGTFLG;
};

// Economics: the settings, the activity diary and the analysis tables.
constexpr int MAXACT = 30;   // diary entries
constexpr int MAXYRS = 120;  // year slots of the analysis; slot 1 is BASEYR
constexpr int MAXOCC = 120;  // occurrences of one entry
constexpr int NPROF = 26;    // rates of the NPV profile
constexpr int MAXIRR = 5;    // internal rates of return

struct EconState {
  // Settings (ECON.DEF and the menu).
  std::array<float, MAXPRC + 1> SAWRATE{}, POLRATE{}, RESRATE{};  // element 0: default rate
  Arr<int, MAXPRC> PRCODE;
  int NPRICE = 0;
  float STINFL = 0.0f;
  int CFTOPT = 0;
  int BASEYR = 0;
  float DISCRT = 0.0f, GENINF = 0.0f, REALRT = 0.0f;
  bool NOMFLG = false;
  int DISCOPT = 0;
  int ENDYR = 0;
  int NYRS = 0;
  int NEWBYR = 0;  // entry cell of the base year question: the year last typed there

  // The activity diary: entries 1..NCOST are costs, NCOST+1..NACT revenues.
  int NACT = 0, NCOST = 0, NREV = 0;
  bool DUPFLG = false;
  Arr<std::string, MAXACT> ACTNAM;  // 15 characters
  Arr<float, MAXACT> ACTINF;        // inflation above (+) or below (-) the general rate
  Arr<int, MAXACT> NOCC;            // 0 annual, 1 single, 2.. periodic
  Arr2<int, MAXACT, MAXOCC> OCCIDX, OCCYR;
  Arr<int, MAXACT> YEAR1, YEAR2, FRSTIX, LASTIX;
  Arr2<float, MAXACT, MAXYRS> CFBASE, CFINFL;  // (entry, year slot)

  // Analysis tables of the evaluation.
  Arr2<float, 2, MAXYRS> ANNCF, CUMCF;  // row 1 cost, row 2 revenue
  Arr<float, MAXYRS> NETCF, CUMNET;
  bool PRTEVL = false;
  int LINECT = 0;
  Arr<float, NPROF> PRRATE, PRNPV;
  int NIRR = 0;
  Arr<float, MAXIRR> RIRR;
  float NPV = 0.0f, EAI = 0.0f, SEV = 0.0f, BCRAT = 0.0f;
  int NPAYBK = 0;
};

// Flags that live for the run.
struct Flags {
  bool ECINIT = true;    // economics must be set up for the current stand
  bool VOLNOTE = true;   // the volume definitions note is still to be shown
  bool PRTNOTE = false;  // the printer top-of-page note has been shown
  bool GRAPHASK = false, GRAPHOK = false;
  // Keyboard lines read when the last page of a stand report was shown on the screen: while
  // no line has been read since, that page is unread and must not be cleared unseen.
  long REPORTEND = -1;
};

}  // namespace varno
