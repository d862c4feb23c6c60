// Staging a case: each row's values written as cells in the order of its table's columns in
// the schema (case_id left out), the texts copied into the case's buffer.
#include "store/staged_case.h"

#include <optional>
#include <stdexcept>

#include "store/schema.h"

namespace varno::store {

namespace {

// Writes the cells of rows of one table into room made for them, value after value in column
// order; never past the room's end.
class Stager {
 public:
  Stager(std::vector<Cell>& cells, std::string& text)
      : next_(cells.data()), end_(cells.data() + cells.size()), text_(text) {}
  void operator()(std::int64_t v) {
    Cell& c = take();
    c.kind = Cell::Kind::Integer;
    c.integer = v;
  }
  void operator()(int v) { (*this)(static_cast<std::int64_t>(v)); }
  void operator()(bool v) { (*this)(static_cast<std::int64_t>(v ? 1 : 0)); }
  void operator()(float v) {
    Cell& c = take();
    c.kind = Cell::Kind::Real;
    c.real = static_cast<double>(v);
  }
  void operator()(std::string_view v) {
    Cell& c = take();
    c.kind = Cell::Kind::Text;
    c.size = static_cast<std::uint32_t>(v.size());
    c.offset = text_.size();
    text_.append(v);
  }
  void operator()(const std::string& v) { (*this)(std::string_view(v)); }
  void operator()(const char* v) { (*this)(std::string_view(v)); }
  template <class T>
  void operator()(const std::optional<T>& v) {
    if (v) {
      (*this)(*v);
    } else {
      take() = Cell{};
    }
  }
  // True when the cells written filled the room exactly.
  bool full() const { return next_ == end_ && !over_; }

 private:
  Cell& take() {
    if (next_ == end_) {
      over_ = true;
      return spare_;
    }
    return *next_++;
  }
  Cell* next_;
  Cell* end_;
  Cell spare_;
  bool over_ = false;
  std::string& text_;
};

void stageRow(Stager& b, const CaseInfo& c) {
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
void stagePlace(Stager& b, const Row& r) {
  b(r.year);
  b(r.age);
  b(r.cycle);
  b(stageName(r.stage));
  b(r.group);
  b(r.groupName);
  b(r.diameterClass);
}

void stageRow(Stager& b, const StandRow& r) {
  stagePlace(b, r);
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

void stageRow(Stager& b, const VolumeRow& r) {
  stagePlace(b, r);
  b(r.sawCuft);
  b(r.sawBdft);
  b(r.pulpCuft);
  b(r.pulpCords);
  b(r.merchCuft);
  b(r.residueCuft);
  b(r.residueTons);
  b(r.maiCuftPerYear);
}

void stageRow(Stager& b, const SummaryRow& r) {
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

void stageRow(Stager& b, const ManagementRow& r) {
  b(r.seq);
  b(r.year);
  // The menu letter as one character; none as empty text.
  b(r.action == ' ' ? std::string_view() : std::string_view(&r.action, 1));
  b(r.actionName);
  b(r.history);
  b(r.tpaCut);
  b(r.baCut);
}

void stageRow(Stager& b, const TreeRow& r) {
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

void stageRow(Stager& b, const CashFlowRow& r) {
  b(r.year);
  b(r.cost);
  b(r.revenue);
  b(r.net);
  b(r.cumCost);
  b(r.cumRevenue);
  b(r.cumNet);
  b(r.finalHarvest);
}

void stageRow(Stager& b, const NpvPoint& r) {
  b(r.withFinalHarvest);
  b(r.ratePct);
  b(r.npv);
}

void stageRow(Stager& b, const MeasuresRow& r) {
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

void stageRow(Stager& b, const IrrRow& r) {
  b(r.withFinalHarvest);
  b(r.k);
  b(r.ratePct);
}

void stageRow(Stager& b, const TrajectoryPoint& r) {
  b(r.point);
  b(r.cycle);
  b(r.year);
  b(stageName(r.stage));
  b(r.tpa);
  b(r.ba);
}

// Stages the rows of table t (an index of resultTables()).
template <class Row>
void stageAll(StagedCase& out, std::size_t t, const std::vector<Row>& rows) {
  StagedTable& table = out.tables[t];
  table.columns = resultTables()[t].columns.size() - 1;
  table.cells.resize(table.columns * rows.size());
  Stager b(table.cells, out.text);
  for (const Row& r : rows) stageRow(b, r);
  // A row staged with more or fewer values than its table has columns is a fault of this file.
  if (!b.full()) throw std::logic_error(std::string("staged cells of ") + resultTables()[t].name);
}

}  // namespace

StagedCase stageCase(const CaseRecord& rec) {
  // The tables in resultTables() order.
  enum {
    kCases, kStand, kVolumes, kSummary, kManagement, kTrees, kCashFlows, kNpvProfile, kMeasures,
    kIrr, kTrajectory, kTableCount
  };
  static_assert(kTableCount == kResultTables);
  StagedCase out;
  stageAll(out, kCases, std::vector<CaseInfo>{rec.info});
  for (std::size_t t = kStand; t < kTableCount; ++t)
    out.tables[t].columns = resultTables()[t].columns.size() - 1;
  if (rec.info.status == CaseStatus::Failed) return out;
  std::vector<IrrRow> irr;
  for (const MeasuresRow& m : rec.measures)
    for (std::size_t k = 0; k < m.irrsRealPct.size(); ++k)
      irr.push_back(IrrRow{m.withFinalHarvest, static_cast<int>(k + 1), m.irrsRealPct[k]});
  stageAll(out, kStand, rec.stand);
  stageAll(out, kVolumes, rec.volumes);
  stageAll(out, kSummary, rec.summary);
  stageAll(out, kManagement, rec.management);
  stageAll(out, kTrees, rec.trees);
  stageAll(out, kCashFlows, rec.cashFlows);
  stageAll(out, kNpvProfile, rec.npvProfile);
  stageAll(out, kMeasures, rec.measures);
  stageAll(out, kIrr, irr);
  stageAll(out, kTrajectory, rec.trajectory);
  return out;
}

}  // namespace varno::store
