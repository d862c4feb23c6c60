// The dialogue's results database (`varno --db FILE`): each stand of an interactive run
// becomes a case, with its stand and volume tables at every report, its tree lists, summary,
// management history, path and last evaluation. Nothing the dialogue shows or uses changes;
// a database that cannot be written is remembered and told once at the end of the run.
#pragma once

#include <string>

#include "frame/run_context.h"
#include "store/case_record.h"
#include "store/writer.h"

namespace varno::store {

class DialogueRecorder : public StandObserver {
 public:
  // path: the results database; version: the program's version for the cases' rows.
  DialogueRecorder(std::string path, std::string version);

  void standReported(RunContext& ctx) override;
  void yearDone(RunContext& ctx) override;
  void ingrowthDone(RunContext& ctx) override;
  void evaluated(RunContext& ctx) override;
  void standDone(RunContext& ctx) override;

  // The first reason a stand could not be stored; empty when every stand was.
  const std::string& failure() const { return failure_; }
  int stored() const { return stored_; }

 private:
  // Collects the stand tables (and the trees) of a moment without disturbing the dialogue.
  void collectMoment(RunContext& ctx, Stage stage);

  std::string path_, version_;
  Writer writer_;
  bool open_ = false;
  bool started_ = false;  // a stand is being recorded
  CaseRecord rec_;
  std::string failure_;
  int stored_ = 0;
};

// The time now, UTC, as "YYYY-MM-DDTHH:MM:SSZ".
std::string utcNow();

}  // namespace varno::store
