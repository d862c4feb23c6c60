// A console reporter that keeps the fastest run of each benchmark over its repetitions, for
// the ratios the benchmarks print. The fastest run is the one a busy machine disturbs least;
// a mean carries every interruption into the ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace varno::bench {

// Repetitions of each side of a ratio.
constexpr int kRepetitions = 15;

// Adds the minimum over the repetitions to a benchmark's aggregates, so that it is reported
// even when only aggregates are shown.
inline void fastest(benchmark::internal::Benchmark* b) {
  b->Repetitions(kRepetitions)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
  });
}

class FastestReporter : public benchmark::ConsoleReporter {
 public:
  FastestReporter() : benchmark::ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (!r.aggregate_name.empty() && r.aggregate_name != "min") continue;
      const std::string& name = r.run_name.function_name;
      const double t = r.GetAdjustedRealTime();
      auto it = times_.find(name);
      if (it == times_.end() || t < it->second) times_[name] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The fastest time of a benchmark per iteration, 0 when it did not run.
  double time(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> times_;
};

// A side of a ratio: the benchmark's function name and the name the ratio line gives it.
struct Side {
  const char* benchmark;
  const char* name;
};

// Runs the benchmarks and prints, last, the ratio of one side's fastest time to the
// other's: "run / floor = 1.50 (goal at most 2.00, fastest of 15 each)". Returns main's status.
inline int runWithRatio(int argc, char** argv, Side side, Side floor, const char* goal) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FastestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double a = reporter.time(side.benchmark);
  const double b = reporter.time(floor.benchmark);
  if (a > 0.0 && b > 0.0)
    std::printf("\n%s / %s = %.2f (%s, fastest of %d each)\n", side.name, floor.name, a / b, goal,
                kRepetitions);
  benchmark::Shutdown();
  return 0;
}

}  // namespace varno::bench
