// The reader: one query per table and case, its columns taken in the schema's order.
#include "store/reader.h"

#include "store/schema.h"

namespace varno::store {

namespace {

// The columns of one row, read in order.
class Cols {
 public:
  // Starts a row's cursor just past case_id, which the caller already knows. Each accessor reads
  // the column at k_ and then moves k_ on by one, so the calls in a fill function must follow the
  // order of the column list in schema.cpp exactly. A missing, extra or swapped call shifts every
  // later field without any error, as SQLite converts types freely.
  explicit Cols(Stmt& q) : q_(q) {}
  int i() { return static_cast<int>(q_.integer(k_++)); }
  std::int64_t i64() { return q_.integer(k_++); }
  float f() { return static_cast<float>(q_.real(k_++)); }
  std::string s() { return q_.text(k_++); }
  // The result of stageFromName is not looked at; st starts as Before so that it has a defined
  // value beforehand.
  Stage stage() {
    Stage st = Stage::Before;
    stageFromName(q_.text(k_++), st);
    return st;
  }
  // NULL becomes nullopt, kept apart from a stored 0. The type is asked before the value is read,
  // since in SQLite it is only meaningful before a conversion. The NULL branch has to step k_
  // itself, because f() is not called there.
  std::optional<float> of() {
    if (q_.type(k_) == SQLITE_NULL) return ++k_, std::nullopt;
    return f();
  }
  std::optional<int> oi() {
    if (q_.type(k_) == SQLITE_NULL) return ++k_, std::nullopt;
    return i();
  }

 private:
  Stmt& q_;
  int k_ = 1;  // after case_id
};

// A name that is not in the list yields the first table, `cases`.
const Table& table(const char* name) {
  for (const Table& t : resultTables())
    if (std::string(t.name) == name) return t;
  return resultTables().front();
}

// For "irr" this gives SELECT case_id, with_final_harvest, k, irr_real_pct FROM irr WHERE case_id
// = ?1 ORDER BY rowid. Naming the columns ties their positions to the list in schema.cpp rather
// than to the layout in the file. The rowid order brings rows back as they were inserted.
std::string selectSql(const char* name) {
  const Table& t = table(name);
  std::string sql = "SELECT ";
  for (std::size_t k = 0; k < t.columns.size(); ++k) {
    if (k) sql += ", ";
    sql += t.columns[k].name;
  }
  return sql + " FROM " + t.name + " WHERE case_id = ?1 ORDER BY rowid";
}

// The moment and place columns that the stand and volume rows begin with.
template <class Row>
void readPlace(Cols& c, Row& r) {
  // Takes columns 1 to 7, year to diameter_class, and leaves the cursor at 8, so it must be called
  // before the fill reads anything else.
  r.year = c.i();
  r.age = c.i();
  r.cycle = c.i();
  r.stage = c.stage();
  r.group = c.i();
  r.groupName = c.s();
  r.diameterClass = c.i();
}

// Replaces rows with those of one case. A fresh Cols for each row puts the cursor back to column
// 1, and a fresh Row keeps values of the row before from leaking in.
template <class Row, class Fill>
void readRows(Db& db, const char* name, std::int64_t id, std::vector<Row>& rows, Fill fill) {
  rows.clear();
  Stmt q(db, selectSql(name));
  q.bind(1, id);
  while (q.step()) {
    Cols c(q);
    Row r;
    fill(c, r);
    rows.push_back(std::move(r));
  }
}

}  // namespace

bool Reader::open(const std::string& path, std::string& error) {
  if (!db_.open(path, false)) {
    error = path + ": " + db_.error();
    return false;
  }
  std::string why;
  // A database of another version is closed again, so the reader does not stay attached to tables
  // whose columns may not match the positions read below.
  if (!checkSchema(db_, why)) {
    error = path + ": " + why;
    db_.close();
    return false;
  }
  return true;
}

std::vector<std::int64_t> Reader::caseIds() {
  std::vector<std::int64_t> ids;
  Stmt q(db_, "SELECT case_id FROM cases ORDER BY case_id");
  while (q.step()) ids.push_back(q.integer(0));
  return ids;
}

bool Reader::read(std::int64_t id, CaseRecord& rec) {
  // Cleared first, so a record used for several cases keeps nothing of the earlier one, even when
  // the id is not found.
  rec = CaseRecord{};
  std::vector<CaseInfo> info;
  readRows(db_, "cases", id, info, [](Cols& c, CaseInfo& r) {
    r.standFile = c.s();
    r.standName = c.s();
    r.propertyName = c.s();
    r.regimeTitle = c.s();
    r.regimeFile = c.s();
    r.regimeHash = c.s();
    r.source = c.s();
    r.programVersion = c.s();
    r.startTime = c.s();
    // Any text other than the name of Failed reads as Complete.
    r.status = c.s() == statusName(CaseStatus::Failed) ? CaseStatus::Failed : CaseStatus::Complete;
    r.error = c.s();
    r.inventoryYear = c.i();
    r.inventoryAge = c.i();
    r.siteGroup = c.i();
    r.siteGroupName = c.s();
    r.siteIndex = c.f();
  });
  // case_id is the primary key, so there is at most one row; none means no such case, and the
  // other tables are not queried.
  if (info.empty()) return false;
  rec.info = info.front();
  readRows(db_, "stand", id, rec.stand, [](Cols& c, StandRow& r) {
    readPlace(c, r);
    r.classLower = c.f();
    r.classUpper = c.f();
    r.tpaLive = c.f();
    r.baLive = c.f();
    r.dbhMean = c.f();
    r.dbhQuadratic = c.f();
    r.cai = c.f();
    r.tpaCut = c.f();
    r.baCut = c.f();
    r.tpaDead = c.f();
    r.baDead = c.f();
    r.siteIndex = c.f();
  });
  readRows(db_, "volumes", id, rec.volumes, [](Cols& c, VolumeRow& r) {
    readPlace(c, r);
    r.sawCuft = c.f();
    r.sawBdft = c.f();
    r.pulpCuft = c.f();
    r.pulpCords = c.f();
    r.merchCuft = c.f();
    r.residueCuft = c.f();
    r.residueTons = c.f();
    r.maiCuftPerYear = c.of();
  });
  readRows(db_, "summary", id, rec.summary, [](Cols& c, SummaryRow& r) {
    r.row = c.i();
    r.year = c.i();
    r.age = c.i();
    r.stage = c.stage();
    r.tpaLive = c.f();
    r.tpaDied = c.f();
    r.ba = c.f();
    r.dbhMean = c.f();
    r.sawCuft = c.f();
    r.sawBdft = c.f();
    r.pulpCuft = c.f();
    r.pulpCords = c.f();
    r.residueCuft = c.f();
    r.residueTons = c.f();
  });
  readRows(db_, "management", id, rec.management, [](Cols& c, ManagementRow& r) {
    r.seq = c.i();
    r.year = c.i();
    const std::string a = c.s();
    // The action is one character stored as text; empty text becomes a blank rather than the
    // terminating NUL.
    r.action = a.empty() ? ' ' : a[0];
    r.actionName = c.s();
    r.history = c.s();
    r.tpaCut = c.f();
    r.baCut = c.f();
  });
  readRows(db_, "trees", id, rec.trees, [](Cols& c, TreeRow& r) {
    r.year = c.i();
    r.cycle = c.i();
    r.stage = c.stage();
    r.record = c.i();
    r.ISEQ = c.i();
    r.ISPP = c.i();
    r.ISG = c.i();
    r.ISTAT = c.i();
    r.ITREECL = c.i();
    r.IYRCUT = c.i();
    r.DIABH = c.f();
    r.TREEFAC = c.f();
    r.BATREE = c.f();
    r.CR = c.f();
    r.CRC = c.f();
    r.CAI = c.f();
  });
  readRows(db_, "cash_flows", id, rec.cashFlows, [](Cols& c, CashFlowRow& r) {
    r.year = c.i();
    r.cost = c.f();
    r.revenue = c.f();
    r.net = c.f();
    r.cumCost = c.f();
    r.cumRevenue = c.f();
    r.cumNet = c.f();
    r.finalHarvest = c.f();
  });
  readRows(db_, "npv_profile", id, rec.npvProfile, [](Cols& c, NpvPoint& r) {
    r.withFinalHarvest = c.i() != 0;
    r.ratePct = c.f();
    r.npv = c.f();
  });
  readRows(db_, "measures", id, rec.measures, [](Cols& c, MeasuresRow& r) {
    r.withFinalHarvest = c.i() != 0;
    r.discountRatePct = c.f();
    r.nominal = c.i() != 0;
    r.inflationPct = c.f();
    r.years = c.i();
    r.npv = c.f();
    // eai and sev may each be NULL, and share the single reason column that follows them.
    r.eai = c.of();
    r.sev = c.of();
    r.eaiReason = c.s();
    r.bcRatio = c.of();
    r.bcReason = c.s();
    r.irrRealPct = c.of();
    r.irrNominalPct = c.of();
    r.irrCount = c.i();
    r.irrReason = c.s();
    r.paybackYears = c.oi();
    r.paybackReason = c.s();
  });
  // A row shape for the irr table alone: its rates end up inside the measures, matched by the
  // final harvest flag.
  struct Irr {
    bool with = false;
    float rate = 0.0f;
  };
  std::vector<Irr> irrs;
  readRows(db_, "irr", id, irrs, [](Cols& c, Irr& r) {
    r.with = c.i() != 0;
    c.i();  // k: the rows are in the order found
    r.rate = c.f();
  });
  // Needs rec.measures already filled. Rows (0, 4.5), (0, 9.0) and (1, 6.2) give 4.5 and 9.0 to
  // the measures without the final harvest and 6.2 to those with it, in row order.
  for (const Irr& x : irrs)
    for (MeasuresRow& m : rec.measures)
      if (m.withFinalHarvest == x.with) m.irrsRealPct.push_back(x.rate);
  readRows(db_, "trajectory", id, rec.trajectory, [](Cols& c, TrajectoryPoint& r) {
    r.point = c.i();
    r.cycle = c.i();
    r.year = c.i();
    r.stage = c.stage();
    r.tpa = c.f();
    r.ba = c.f();
  });
  return true;
}

}  // namespace varno::store
