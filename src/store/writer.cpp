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

void bindCase(Stmt& q, const CaseInfo& c) {
  int k = 1;
  q.bindNull(k++);  // case_id: the next free id
  q.bind(k++, c.standFile);
  q.bind(k++, c.standName);
  q.bind(k++, c.propertyName);
  q.bind(k++, c.regimeTitle);
  q.bind(k++, c.regimeFile);
  q.bind(k++, c.regimeHash);
  q.bind(k++, c.source);
  q.bind(k++, c.programVersion);
  q.bind(k++, c.startTime);
  q.bind(k++, std::string(statusName(c.status)));
  q.bind(k++, c.error);
  q.bind(k++, c.inventoryYear);
  q.bind(k++, c.inventoryAge);
  q.bind(k++, c.siteGroup);
  q.bind(k++, c.siteGroupName);
  q.bind(k++, c.siteIndex);
}

// The moment and place columns that the stand and volume rows begin with; the next
// parameter's number.
template <class Row>
int bindPlace(Stmt& q, const Row& r) {
  int k = 2;
  q.bind(k++, r.year);
  q.bind(k++, r.age);
  q.bind(k++, r.cycle);
  q.bind(k++, std::string(stageName(r.stage)));
  q.bind(k++, r.group);
  q.bind(k++, r.groupName);
  q.bind(k++, r.diameterClass);
  return k;
}

void bindRow(Stmt& q, const StandRow& r) {
  int k = bindPlace(q, r);
  q.bind(k++, r.classLower);
  q.bind(k++, r.classUpper);
  q.bind(k++, r.tpaLive);
  q.bind(k++, r.baLive);
  q.bind(k++, r.dbhMean);
  q.bind(k++, r.dbhQuadratic);
  q.bind(k++, r.cai);
  q.bind(k++, r.tpaCut);
  q.bind(k++, r.baCut);
  q.bind(k++, r.tpaDead);
  q.bind(k++, r.baDead);
  q.bind(k++, r.siteIndex);
}

void bindRow(Stmt& q, const VolumeRow& r) {
  int k = bindPlace(q, r);
  q.bind(k++, r.sawCuft);
  q.bind(k++, r.sawBdft);
  q.bind(k++, r.pulpCuft);
  q.bind(k++, r.pulpCords);
  q.bind(k++, r.merchCuft);
  q.bind(k++, r.residueCuft);
  q.bind(k++, r.residueTons);
  q.bind(k++, r.maiCuftPerYear);
}

void bindRow(Stmt& q, const SummaryRow& r) {
  int k = 2;
  q.bind(k++, r.row);
  q.bind(k++, r.year);
  q.bind(k++, r.age);
  q.bind(k++, std::string(stageName(r.stage)));
  q.bind(k++, r.tpaLive);
  q.bind(k++, r.tpaDied);
  q.bind(k++, r.ba);
  q.bind(k++, r.dbhMean);
  q.bind(k++, r.sawCuft);
  q.bind(k++, r.sawBdft);
  q.bind(k++, r.pulpCuft);
  q.bind(k++, r.pulpCords);
  q.bind(k++, r.residueCuft);
  q.bind(k++, r.residueTons);
}

void bindRow(Stmt& q, const ManagementRow& r) {
  int k = 2;
  q.bind(k++, r.seq);
  q.bind(k++, r.year);
  q.bind(k++, r.action == ' ' ? std::string() : std::string(1, r.action));
  q.bind(k++, r.actionName);
  q.bind(k++, r.history);
  q.bind(k++, r.tpaCut);
  q.bind(k++, r.baCut);
}

void bindRow(Stmt& q, const TreeRow& r) {
  int k = 2;
  q.bind(k++, r.year);
  q.bind(k++, r.cycle);
  q.bind(k++, std::string(stageName(r.stage)));
  q.bind(k++, r.record);
  q.bind(k++, r.ISEQ);
  q.bind(k++, r.ISPP);
  q.bind(k++, r.ISG);
  q.bind(k++, r.ISTAT);
  q.bind(k++, r.ITREECL);
  q.bind(k++, r.IYRCUT);
  q.bind(k++, r.DIABH);
  q.bind(k++, r.TREEFAC);
  q.bind(k++, r.BATREE);
  q.bind(k++, r.CR);
  q.bind(k++, r.CRC);
  q.bind(k++, r.CAI);
}

void bindRow(Stmt& q, const CashFlowRow& r) {
  int k = 2;
  q.bind(k++, r.year);
  q.bind(k++, r.cost);
  q.bind(k++, r.revenue);
  q.bind(k++, r.net);
  q.bind(k++, r.cumCost);
  q.bind(k++, r.cumRevenue);
  q.bind(k++, r.cumNet);
  q.bind(k++, r.finalHarvest);
}

void bindRow(Stmt& q, const NpvPoint& r) {
  q.bind(2, r.withFinalHarvest ? 1 : 0);
  q.bind(3, r.ratePct);
  q.bind(4, r.npv);
}

void bindRow(Stmt& q, const MeasuresRow& r) {
  int k = 2;
  q.bind(k++, r.withFinalHarvest ? 1 : 0);
  q.bind(k++, r.discountRatePct);
  q.bind(k++, r.nominal ? 1 : 0);
  q.bind(k++, r.inflationPct);
  q.bind(k++, r.years);
  q.bind(k++, r.npv);
  q.bind(k++, r.eai);
  q.bind(k++, r.sev);
  q.bind(k++, r.eaiReason);
  q.bind(k++, r.bcRatio);
  q.bind(k++, r.bcReason);
  q.bind(k++, r.irrRealPct);
  q.bind(k++, r.irrNominalPct);
  q.bind(k++, r.irrCount);
  q.bind(k++, r.irrReason);
  q.bind(k++, r.paybackYears);
  q.bind(k++, r.paybackReason);
}

void bindRow(Stmt& q, const TrajectoryPoint& r) {
  int k = 2;
  q.bind(k++, r.point);
  q.bind(k++, r.cycle);
  q.bind(k++, r.year);
  q.bind(k++, std::string(stageName(r.stage)));
  q.bind(k++, r.tpa);
  q.bind(k++, r.ba);
}

bool run(Stmt& q) {
  const bool ok = !q.step() && q.done();
  q.reset();
  return ok;
}

template <class Row>
bool insertAll(Stmt& q, std::int64_t id, const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    q.bind(1, id);
    bindRow(q, r);
    if (!run(q)) return false;
  }
  return true;
}

}  // namespace

Writer::Writer() = default;
Writer::~Writer() {
  insert_.clear();
  db_.close();
}

bool Writer::open(const std::string& path, std::string& error) {
  path_ = path;
  insert_.clear();
  if (!db_.open(path, true)) {
    error = path + ": " + db_.error();
    return false;
  }
  std::string why;
  if (sqlite3_db_readonly(db_.handle(), "main") == 1) {
    why = "attempt to write a readonly database";
  } else if (!createSchema(db_, why)) {
    // why holds the reason
  } else {
    for (const Table& t : resultTables()) {
      insert_.push_back(std::make_unique<Stmt>(db_, insertSql(t)));
      if (!insert_.back()->ok()) {
        why = db_.error();
        break;
      }
    }
  }
  if (!why.empty()) {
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
    Stmt q(db_, "SELECT case_id FROM cases WHERE stand_file = ?1 AND regime_hash = ?2 AND "
                "source = 'batch'");
    if (!q.ok()) return false;
    q.bind(1, info.standFile);
    q.bind(2, info.regimeHash);
    while (q.step()) ids.push_back(q.integer(0));
    if (!q.done()) return false;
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
  return insertAll(*insert_[kStand], id, rec.stand) &&
         insertAll(*insert_[kVolumes], id, rec.volumes) &&
         insertAll(*insert_[kSummary], id, rec.summary) &&
         insertAll(*insert_[kManagement], id, rec.management) &&
         insertAll(*insert_[kTrees], id, rec.trees) &&
         insertAll(*insert_[kCashFlows], id, rec.cashFlows) &&
         insertAll(*insert_[kNpvProfile], id, rec.npvProfile) &&
         insertAll(*insert_[kMeasures], id, rec.measures) && [&] {
           Stmt& q = *insert_[kIrr];
           for (const MeasuresRow& m : rec.measures) {
             for (std::size_t k = 0; k < m.irrsRealPct.size(); ++k) {
               q.bind(1, id);
               q.bind(2, m.withFinalHarvest ? 1 : 0);
               q.bind(3, static_cast<int>(k + 1));
               q.bind(4, m.irrsRealPct[k]);
               if (!run(q)) return false;
             }
           }
           return true;
         }() && insertAll(*insert_[kTrajectory], id, rec.trajectory);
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
    bindCase(q, rec.info);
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
