// The dialogue's recorder: it gathers a stand's rows at the driver's moments and writes the
// case when the stand's projection is complete.
#include "store/dialogue_recorder.h"

#include <ctime>

#include "store/collect.h"

namespace varno::store {

DialogueRecorder::DialogueRecorder(std::string path, std::string version)
    : path_(std::move(path)), version_(std::move(version)) {}

void DialogueRecorder::collectMoment(RunContext& ctx, Stage stage) {
  // The tally, the record buffer and the message level are the dialogue's: the collect
  // tallies again silently, and everything is put back as it was.
  const StandTally tally = ctx.tally;
  const TreeRecord rec = ctx.stand.REC;
  const int level = ctx.opts.IOPT(6);
  ctx.opts.IOPT(6) = 0;
  collectStandTables(ctx, stage, rec_);
  ctx.opts.IOPT(6) = level;
  ctx.stand.REC = rec;
  ctx.tally = tally;
  collectTrees(ctx, stage, rec_);
}

void DialogueRecorder::standReported(RunContext& ctx) {
  if (!started_) {
    // The initial report: a new stand.
    rec_ = CaseRecord{};
    rec_.info.standFile = ctx.stand.TLFILE;
    rec_.info.source = "dialogue";
    rec_.info.programVersion = version_;
    rec_.info.startTime = utcNow();
    started_ = true;
  }
  collectMoment(ctx, Stage::Before);
}

void DialogueRecorder::yearDone(RunContext& ctx) {
  if (!started_) return;
  const SummaryTable& t = ctx.summary;
  const int c = ctx.stand.KCYCLE + 1;
  // A year whose management cut trees ends with the stand after management.
  if (c <= MAXMGC && t.MGTFLG(c) == 1) collectMoment(ctx, Stage::After);
}

void DialogueRecorder::ingrowthDone(RunContext& ctx) {
  if (started_) collectMoment(ctx, Stage::Ingrowth);
}

void DialogueRecorder::evaluated(RunContext& ctx) {
  if (!started_) return;
  // The last evaluation of the stand is the one stored.
  rec_.npvProfile.clear();
  rec_.measures.clear();
  collectCashFlows(ctx.econ, 0.0f, rec_);
  collectMeasures(ctx.econ, false, rec_);
}

void DialogueRecorder::standDone(RunContext& ctx) {
  if (!started_) return;
  started_ = false;
  collectCaseInfo(ctx, rec_.info);
  collectSummary(ctx, rec_);
  collectManagement(ctx, rec_);
  collectTrajectory(ctx, rec_);
  std::string error;
  if (!open_) open_ = writer_.open(path_, error);
  if (open_ && writer_.write(rec_, error) > 0) {
    ++stored_;
  } else if (failure_.empty()) {
    failure_ = error;
  }
  rec_ = CaseRecord{};
}

std::string utcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

}  // namespace varno::store
