// The writer: prepared inserts bound column by column in the order of the schema's tables.
#include "store/writer.h"

#include "store/schema.h"

namespace varno::store {

namespace {

// The indexes of the tables in resultTables().
enum TableIndex {
  kCases, kStand, kVolumes, kSummary, kManagement, kTrees, kCashFlows, kNpvProfile, kMeasures,
  kIrr, kTrajectory, kTableCount
};

// Binds a statement's parameters in order from a first one: a row of a block of rows takes
// the parameters after those of the row before it. Text is bound where it lies (the row's own
// strings and the program's literals outlive the statement's step).
class Binder {
 public:
  explicit Binder(Stmt& q) : q_(q) {}
  template <class T>
  void operator()(const T& v) {
    q_.bind(k_++, v);
  }
  void operator()(bool v) { q_.bind(k_++, v ? 1 : 0); }
  void operator()(const std::string& v) { q_.bindStatic(k_++, v); }
  void operator()(const char* v) { q_.bindStatic(k_++, v); }
  void text(std::string_view v) { q_.bindStatic(k_++, v); }
  void null() { q_.bindNull(k_++); }

 private:
  Stmt& q_;
  int k_ = 1;
};

void bindRow(Binder& b, const CaseInfo& c) {
  b.null();  // case_id: the next free id
  b(c.standFile);
  b(c.standName);
  b(c.propertyName);
  b(c.regimeTitle);
  b(c.regimeFile);
  b(c.regimeHash);
  b(c.source);
  b(c.programVersion);
  b(c.startTime);
  b(statusName(c.status));
  b(c.error);
  b(c.inventoryYear);
  b(c.inventoryAge);
  b(c.siteGroup);
  b(c.siteGroupName);
  b(c.siteIndex);
}

// The moment and place columns that the stand and volume rows begin with.
template <class Row>
void bindPlace(Binder& b, const Row& r) {
  b(r.year);
  b(r.age);
  b(r.cycle);
  b(stageName(r.stage));
  b(r.group);
  b(r.groupName);
  b(r.diameterClass);
}

void bindRow(Binder& b, const StandRow& r) {
  bindPlace(b, r);
  b(r.classLower);
  b(r.classUpper);
  b(r.tpaLive);
  b(r.baLive);
  b(r.dbhMean);
  b(r.dbhQuadratic);
  b(r.cai);
  b(r.tpaCut);
  b(r.baCut);
  b(r.tpaDead);
  b(r.baDead);
  b(r.siteIndex);
}

void bindRow(Binder& b, const VolumeRow& r) {
  bindPlace(b, r);
  b(r.sawCuft);
  b(r.sawBdft);
  b(r.pulpCuft);
  b(r.pulpCords);
  b(r.merchCuft);
  b(r.residueCuft);
  b(r.residueTons);
  b(r.maiCuftPerYear);
}

void bindRow(Binder& b, const SummaryRow& r) {
  b(r.row);
  b(r.year);
  b(r.age);
  b(stageName(r.stage));
  b(r.tpaLive);
  b(r.tpaDied);
  b(r.ba);
  b(r.dbhMean);
  b(r.sawCuft);
  b(r.sawBdft);
  b(r.pulpCuft);
  b(r.pulpCords);
  b(r.residueCuft);
  b(r.residueTons);
}

void bindRow(Binder& b, const ManagementRow& r) {
  b(r.seq);
  b(r.year);
  // The menu letter as one character of the row itself; none as empty text.
  b.text(r.action == ' ' ? std::string_view() : std::string_view(&r.action, 1));
  b(r.actionName);
  b(r.history);
  b(r.tpaCut);
  b(r.baCut);
}

void bindRow(Binder& b, const TreeRow& r) {
  b(r.year);
  b(r.cycle);
  b(stageName(r.stage));
  b(r.record);
  b(r.ISEQ);
  b(r.ISPP);
  b(r.ISG);
  b(r.ISTAT);
  b(r.ITREECL);
  b(r.IYRCUT);
  b(r.DIABH);
  b(r.TREEFAC);
  b(r.BATREE);
  b(r.CR);
  b(r.CRC);
  b(r.CAI);
}

void bindRow(Binder& b, const CashFlowRow& r) {
  b(r.year);
  b(r.cost);
  b(r.revenue);
  b(r.net);
  b(r.cumCost);
  b(r.cumRevenue);
  b(r.cumNet);
  b(r.finalHarvest);
}

void bindRow(Binder& b, const NpvPoint& r) {
  b(r.withFinalHarvest);
  b(r.ratePct);
  b(r.npv);
}

void bindRow(Binder& b, const MeasuresRow& r) {
  b(r.withFinalHarvest);
  b(r.discountRatePct);
  b(r.nominal);
  b(r.inflationPct);
  b(r.years);
  b(r.npv);
  b(r.eai);
  b(r.sev);
  b(r.eaiReason);
  b(r.bcRatio);
  b(r.bcReason);
  b(r.irrRealPct);
  b(r.irrNominalPct);
  b(r.irrCount);
  b(r.irrReason);
  b(r.paybackYears);
  b(r.paybackReason);
}

// One row of `irr`: the k-th real rate of a case's measures.
struct IrrRow {
  bool withFinalHarvest;
  int k;
  float ratePct;
};

void bindRow(Binder& b, const IrrRow& r) {
  b(r.withFinalHarvest);
  b(r.k);
  b(r.ratePct);
}

void bindRow(Binder& b, const TrajectoryPoint& r) {
  b(r.point);
  b(r.cycle);
  b(r.year);
  b(stageName(r.stage));
  b(r.tpa);
  b(r.ba);
}

// One step to the end, and the statement ready for the next rows.
bool run(Stmt& q) {
  const bool ok = !q.step() && q.done();
  q.rewind();
  return ok;
}

// The rows of a table go in blocks of kBlockRows rows, one statement step each, and the
// rest one by one; every row keeps its place in the order given (its rowid).
template <class Row>
bool insertAll(Stmt& block, Stmt& one, std::int64_t id, const std::vector<Row>& rows) {
  constexpr std::size_t kBlockRows = Writer::kBlockRows;
  std::size_t i = 0;
  for (; i + kBlockRows <= rows.size(); i += kBlockRows) {
    Binder b(block);
    for (std::size_t j = i; j < i + kBlockRows; ++j) {
      b(id);
      bindRow(b, rows[j]);
    }
    if (!run(block)) return false;
  }
  for (; i < rows.size(); ++i) {
    Binder b(one);
    b(id);
    bindRow(b, rows[i]);
    if (!run(one)) return false;
  }
  return true;
}

}  // namespace

Writer::Writer() = default;
Writer::~Writer() {
  earlier_.reset();
  block_.clear();
  insert_.clear();
  db_.close();
}

bool Writer::open(const std::string& path, std::string& error) {
  path_ = path;
  earlier_.reset();
  block_.clear();
  insert_.clear();
  if (!db_.open(path, true)) {
    error = path + ": " + db_.error();
    return false;
  }
  std::string why;
  if (sqlite3_db_readonly(db_.handle(), "main") == 1) {
    why = "attempt to write a readonly database";
  } else if (!db_.exec("PRAGMA wal_autocheckpoint=10000; PRAGMA temp_store=MEMORY")) {
    // A case writes some 70 pages of the log: the log is copied back into the database every
    // 10,000 pages (some 140 cases) rather than every 1,000, so that a page the cases after
    // it fill further is copied back once, not once every few cases. The log's file grows
    // to some 40 MB at most. Readers still read while the batch writes (the log's locking).
    why = db_.error();
  } else if (!createSchema(db_, why)) {
    // why holds the reason
  } else {
    for (const Table& t : resultTables()) {
      insert_.push_back(std::make_unique<Stmt>(db_, insertSql(t)));
      block_.push_back(std::make_unique<Stmt>(db_, insertSql(t, kBlockRows)));
      if (!insert_.back()->ok() || !block_.back()->ok()) {
        why = db_.error();
        break;
      }
    }
    earlier_ = std::make_unique<Stmt>(
        db_, "SELECT case_id FROM cases WHERE stand_file = ?1 AND regime_hash = ?2 AND "
             "source = 'batch'");
    if (why.empty() && !earlier_->ok()) why = db_.error();
  }
  if (!why.empty()) {
    earlier_.reset();
    block_.clear();
    insert_.clear();
    db_.close();
    error = path + ": " + why;
    return false;
  }
  return true;
}

bool Writer::removeEarlier(const CaseInfo& info) {
  std::vector<std::int64_t> ids;
  {
    Stmt& q = *earlier_;
    q.bindStatic(1, info.standFile);
    q.bindStatic(2, info.regimeHash);
    while (q.step()) ids.push_back(q.integer(0));
    const bool ok = q.done();
    q.rewind();
    if (!ok) return false;
  }
  for (std::int64_t id : ids) {
    for (const Table& t : resultTables()) {
      Stmt del(db_, std::string("DELETE FROM ") + t.name + " WHERE case_id = ?1");
      del.bind(1, id);
      if (!del.ok() || !run(del)) return false;
    }
  }
  return true;
}

bool Writer::insertRows(const CaseRecord& rec, std::int64_t id) {
  if (rec.info.status == CaseStatus::Failed) return true;
  std::vector<IrrRow> irr;
  for (const MeasuresRow& m : rec.measures)
    for (std::size_t k = 0; k < m.irrsRealPct.size(); ++k)
      irr.push_back(IrrRow{m.withFinalHarvest, static_cast<int>(k + 1), m.irrsRealPct[k]});
  return insertAll(*block_[kStand], *insert_[kStand], id, rec.stand) && insertAll(*block_[kVolumes], *insert_[kVolumes], id, rec.volumes) &&
         insertAll(*block_[kSummary], *insert_[kSummary], id, rec.summary) && insertAll(*block_[kManagement], *insert_[kManagement], id, rec.management) &&
         insertAll(*block_[kTrees], *insert_[kTrees], id, rec.trees) && insertAll(*block_[kCashFlows], *insert_[kCashFlows], id, rec.cashFlows) &&
         insertAll(*block_[kNpvProfile], *insert_[kNpvProfile], id, rec.npvProfile) && insertAll(*block_[kMeasures], *insert_[kMeasures], id, rec.measures) &&
         insertAll(*block_[kIrr], *insert_[kIrr], id, irr) && insertAll(*block_[kTrajectory], *insert_[kTrajectory], id, rec.trajectory);
}

std::int64_t Writer::write(const CaseRecord& rec, std::string& error) {
  static_assert(kTableCount == 11);
  if (insert_.size() != kTableCount) {
    error = path_ + ": the database is not open";
    return 0;
  }
  if (!db_.exec("BEGIN IMMEDIATE")) {
    error = path_ + ": " + db_.error();
    return 0;
  }
  bool ok = rec.info.source != "batch" || rec.info.regimeHash.empty() || removeEarlier(rec.info);
  std::int64_t id = 0;
  if (ok) {
    Stmt& q = *insert_[kCases];
    Binder b(q);
    bindRow(b, rec.info);
    ok = run(q);
    id = sqlite3_last_insert_rowid(db_.handle());
  }
  ok = ok && insertRows(rec, id) && db_.exec("COMMIT");
  if (!ok) {
    error = path_ + ": " + db_.error();
    db_.exec("ROLLBACK");
    return 0;
  }
  return id;
}

bool Writer::isComplete(const std::string& standFile, const std::string& regimeHash) {
  Stmt q(db_, "SELECT 1 FROM cases WHERE stand_file = ?1 AND regime_hash = ?2 AND "
              "status = 'complete' LIMIT 1");
  if (!q.ok()) return false;
  q.bind(1, standFile);
  q.bind(2, regimeHash);
  return q.step();
}

}  // namespace varno::store
