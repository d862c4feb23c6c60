// `varno batch`: a regime run on many stands by worker threads, the results stored by one
// writer thread that owns the database, with a bounded queue between them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "store/case_record.h"

namespace varno::batch {

// The charts of a complete case drawn into a folder (the charts' writer); returns why a
// chart could not be written, or empty.
using ChartHook = std::function<std::string(const store::CaseRecord&, const std::string&)>;

struct BatchOptions {
  std::string regimeFile;
  std::vector<std::string> stands;  // tree list files, in the order given
  std::string db = "results.sqlite";
  int jobs = 0;                      // worker threads; 0: the number of cores
  int shard = 1, shards = 1;         // every shards-th stand from the shard-th (1-based)
  std::string chartsDir;             // empty: no charts
  std::string dataDir = ".";         // where LSVARNO.DAT, RUNOPT.DEF and ECON.DEF are read
  bool resume = false, quiet = false;
  std::string programVersion;
  ChartHook charts;  // called for each complete case when chartsDir is given
};

// Runs the batch. Status: 0 every stand complete, 1 a stand failed, the regime or the start-up
// files could not be read or the database could not be written, 130 interrupted.
int runBatch(const BatchOptions& o);

}  // namespace varno::batch
