// The cost of a stand's three charts against the cost of the stand itself: the bundled red
// pine stand run under the example regime with economics and the final harvest (projection,
// management, reports collected into its case), then its development, stocking and
// investment charts drawn from that case as PNG into memory and written. Prints the ratio
// from the fastest of several repetitions of each.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "batch/regime.h"
#include "batch/stand_run.h"
#include "bench/ratio_reporter.h"
#include "charts/charts.h"
#include "charts/from_case.h"

namespace varno {
namespace {

namespace fs = std::filesystem;

struct Fixture {
  fs::path dir;
  Regime regime;
  batch::StartupData start;
  Fixture() {
    dir = fs::temp_directory_path() / ("varno-charts-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* f : {"LSVARNO.DAT", "RUNOPT.DEF", "ECON.DEF", "REDPINE.TRE"})
      fs::copy_file(fs::path(VARNO_SOURCE_DIR) / "data" / f, dir / f,
                    fs::copy_options::overwrite_existing);
    regime = readRegime(std::string(VARNO_SOURCE_DIR) + "/examples/regimes/economics.toml");
    start = batch::loadStartup(dir.string(), regime);
  }
  ~Fixture() { fs::remove_all(dir); }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_StandRun(benchmark::State& state) {
  Fixture& f = fixture();
  const std::string stand = (f.dir / "REDPINE.TRE").string();
  for (auto _ : state) {
    store::CaseRecord rec = batch::runStand(f.start, f.regime, stand);
    benchmark::DoNotOptimize(rec);
  }
}
BENCHMARK(BM_StandRun)->Unit(benchmark::kMillisecond)->Apply(bench::fastest);

// The three charts of the stand's case in one format.
void standCharts(benchmark::State& state, charts::Format format) {
  Fixture& f = fixture();
  const store::CaseRecord rec = batch::runStand(f.start, f.regime, (f.dir / "REDPINE.TRE").string());
  const std::string out = (f.dir / "charts").string();
  for (auto _ : state) {
    const std::string why = charts::writeCaseCharts(charts::drawingApi(), rec, out, format);
    if (!why.empty()) state.SkipWithError(why.c_str());
  }
}

const char* const kFormats[3] = {"png", "svg", "pdf"};

void registerCharts() {
  for (int k = 0; k < 3; ++k)
    bench::fastest(benchmark::RegisterBenchmark(
                       (std::string("BM_Charts_") + kFormats[k]).c_str(),
                       [k](benchmark::State& st) { standCharts(st, static_cast<charts::Format>(k)); })
                       ->Unit(benchmark::kMillisecond));
}

}  // namespace
}  // namespace varno

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  varno::registerCharts();
  varno::bench::FastestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double run = reporter.time("BM_StandRun");
  std::printf("\n");
  for (const char* f : varno::kFormats) {
    const double charts = reporter.time(std::string("BM_Charts_") + f);
    if (run > 0.0 && charts > 0.0)
      std::printf("three charts (%s) / stand run = %.1f (fastest of %d each)\n", f, charts / run,
                  varno::bench::kRepetitions);
  }
  benchmark::Shutdown();
  return 0;
}
