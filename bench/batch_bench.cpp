// Cost of a batch: 1,000 stands of 50 to 189 records written from a fixed seed, 10 cycles of
// a regime that thins from below and values the harvests and the final stand. Two ratios:
// a stand in a batch of one job (run, collect and stage in the worker, the copy into SQLite in
// the writer thread) against its projection and reports alone
// (the stand reports of every stage and the summary written as the dialogue writes them, to a
// screen that goes nowhere; goal at most 1.3), and the batch's throughput on every core
// against one job (goal at least 0.75 times the cores). Also a stand run, collected and staged
// without the write (the worker's part of a stored stand), the writes alone (the writer's part,
// per stand and per row), the bound one writer sets on the throughput, the peak memory of a
// batch of 400 and of 4,000 small stands, and a stand's three charts in each format against
// its projection and reports (goal below 1).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "batch/runner.h"
#include "batch/stand_run.h"
#include "bench/ratio_reporter.h"
#include "charts/charts.h"
#include "charts/from_case.h"
#include "store/writer.h"

namespace {

using namespace varno;
namespace fs = std::filesystem;

constexpr int kStands = 1000;
constexpr int kRuns = 5;  // repetitions of each side; the fastest is kept

// A species group of LSVARNO.DAT with one of its species, the diameters its trees reach in
// these stands (inches) and its site index (feet).
struct Kind {
  int group, species;
  float dbhMax, si;
};
// Three forest types of the delivered groups: aspen with birch and fir, northern hardwoods
// with hemlock, and red pine with white pine.
const std::vector<Kind> kTypes[3] = {
    {{25, 746, 12.0f, 65.0f}, {24, 743, 12.0f, 63.0f}, {14, 375, 10.0f, 58.0f},
     {11, 316, 10.0f, 55.0f}, {5, 12, 8.0f, 50.0f}},
    {{12, 318, 24.0f, 62.0f}, {11, 316, 16.0f, 60.0f}, {13, 371, 20.0f, 58.0f},
     {15, 531, 18.0f, 56.0f}, {16, 541, 18.0f, 64.0f}, {18, 951, 16.0f, 62.0f},
     {9, 261, 20.0f, 50.0f}, {28, 762, 16.0f, 60.0f}, {31, 701, 6.0f, 50.0f}},
    {{2, 125, 16.0f, 60.0f}, {3, 129, 20.0f, 55.0f}, {5, 12, 8.0f, 48.0f},
     {11, 316, 10.0f, 55.0f}}};

// A real in [lo, hi) from the generator's own bits, the same on every library.
float uniform(std::mt19937& rng, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(rng() >> 8) / 16777216.0f;
}

// Writes one tree list of n records: a forest type, a basal area of 60 to 160 square feet
// spread over diameters from 1 inch to the group's largest, mostly live growing stock.
void writeStand(const fs::path& file, int number, int n, std::mt19937& rng) {
  const int type = static_cast<int>(rng() % 3);
  const std::vector<Kind>& kinds = kTypes[type];
  struct Rec {
    const Kind* k;
    float dbh, cr, w;
    int stat, cls;
  };
  std::vector<Rec> recs;
  float weighted = 0.0f;
  for (int i = 0; i < n; ++i) {
    // The leading group holds about half the records.
    const Kind& k = kinds[rng() % 2 == 0 ? 0 : rng() % kinds.size()];
    const float u = uniform(rng, 0.0f, 1.0f);
    const float dbh = 1.0f + (k.dbhMax - 1.0f) * u * u;  // more small trees than large
    const float w = uniform(rng, 0.5f, 1.5f) / (1.0f + 0.15f * dbh * dbh);
    const int r = static_cast<int>(rng() % 20);
    recs.push_back({&k, dbh, std::floor(uniform(rng, 2.0f, 8.0f)), w, r == 0 ? 2 : 1,
                    r < 14 ? 20 : (r < 18 ? 30 : 40)});
    weighted += 0.005454f * dbh * dbh * w;
  }
  const float scale = uniform(rng, 60.0f, 160.0f) / weighted;
  std::ofstream f(file);
  char line[96];
  std::snprintf(line, sizeof line, "%-16.16s%-8.8s%8d%8d%8d%8d%8d\n", "BENCH WOODS",
                ("B" + std::to_string(number)).c_str(), 2024, 20 + static_cast<int>(rng() % 50),
                kinds[0].group, type == 2 ? 1 : 0, n);
  f << line;
  for (int g = 1; g <= 31; ++g) {
    float si = 0.0f;
    for (const Kind& k : kinds)
      if (k.group == g) si = k.si;
    f << (si > 0.0f ? std::to_string(static_cast<int>(si)) + ".0" : "0") << (g == 16 || g == 31 ? "\n" : " ");
  }
  for (int i = 0; i < n; ++i) {
    const Rec& r = recs[static_cast<std::size_t>(i)];
    const float tpa = std::max(0.1f, r.w * scale);
    std::snprintf(line, sizeof line, "%4d%4d%4d%6.1f%6.1f%8.1f%4d%4d\n", i + 1, r.k->group,
                  r.k->species, r.dbh, r.cr, tpa, r.stat, r.cls);
    f << line;
  }
}

const char* kRegime = R"(title = "Thin from below to 80 at 120, harvests and final stand valued"
[projection]
interval = 5
cycle = 10
cycles = CYCLES
volumes = 1
classes = 1
[[manage]]
min_ba = 120.0
action = "thin"
order = "below"
residual_ba = 80.0
[economics]
rates = "real"
rate = 4.0
stumpage = { sawtimber = 150.0, pulpwood = 12.0, residue = 3.0 }
value_harvests = true
final_harvest = true
[[economics.activity]]
name = "MARKING"
kind = "cost"
year = 2024
amount = 25.0
)";

// A folder with the delivered start-up files, a regime of `cycles` cycles and `count` stands
// of lo to hi records.
struct Folder {
  fs::path dir;
  std::vector<std::string> stands;
  std::string regime;
  Folder(const std::string& name, int count, int lo, int hi, int cycles) {
    dir = fs::temp_directory_path() / ("varno-bench-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* f : {"LSVARNO.DAT", "RUNOPT.DEF", "ECON.DEF"})
      fs::copy_file(fs::path(VARNO_SOURCE_DIR) / "data" / f, dir / f);
    std::string text = kRegime;
    text.replace(text.find("CYCLES"), 6, std::to_string(cycles));
    regime = (dir / "regime.toml").string();
    std::ofstream(regime) << text;
    std::mt19937 rng(20240611u);
    for (int i = 1; i <= count; ++i) {
      const fs::path p = dir / ("S" + std::to_string(i) + ".TRE");
      writeStand(p, i, lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)), rng);
      stands.push_back(p.string());
    }
  }
  ~Folder() { fs::remove_all(dir); }
  batch::BatchOptions options(int jobs, const std::string& db) const {
    batch::BatchOptions o;
    o.regimeFile = regime;
    o.stands = stands;
    o.db = db;
    o.jobs = jobs;
    o.dataDir = dir.string();
    o.quiet = true;
    return o;
  }
};

// 50 to 189 records: a thinning that takes part of a record splits it in two, and a list
// must keep room for the splits of its eleven projection years (a full list stops the cut).
Folder& thousand() {
  static Folder f("1000", kStands, 50, 189, 10);
  return f;
}

struct Shared {
  Regime regime;
  batch::StartupData start;
  Shared() {
    regime = readRegime(thousand().regime);
    start = batch::loadStartup(thousand().dir.string(), regime);
  }
};

Shared& shared() {
  static Shared s;
  return s;
}

void repeated(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Repetitions(kRuns)->Unit(benchmark::kMillisecond);
  b->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
  });
}
void runs(benchmark::internal::Benchmark* b) { repeated(b->UseRealTime()); }
// A benchmark that times a part of its work itself.
void timedPart(benchmark::internal::Benchmark* b) { repeated(b->UseManualTime()); }

// The projection and its reports alone (written to nowhere), every stand in turn on this
// thread.
void BM_ProjectAlone(benchmark::State& state) {
  Shared& s = shared();
  for (auto _ : state) {
    for (const std::string& t : thousand().stands) {
      const store::CaseInfo info = batch::projectStand(s.start, s.regime, t);
      if (info.status == store::CaseStatus::Failed) state.SkipWithError((t + ": " + info.error).c_str());
    }
  }
}
BENCHMARK(BM_ProjectAlone)->Apply(runs);

// The same stands run, collected and staged as a batch's worker does it, without the write.
void BM_StandCollected(benchmark::State& state) {
  Shared& s = shared();
  for (auto _ : state) {
    for (const std::string& t : thousand().stands) {
      const store::CaseRecord rec = batch::runStand(s.start, s.regime, t);
      if (rec.info.status == store::CaseStatus::Failed)
        state.SkipWithError((t + ": " + rec.info.error).c_str());
      const store::StagedCase staged = store::stageCase(rec);
      benchmark::DoNotOptimize(staged.tables.data());
    }
  }
}
BENCHMARK(BM_StandCollected)->Apply(runs);

// The same stands as a batch stores them: run, collect, write, in a fresh database.
void BM_StandStored(benchmark::State& state) {
  Shared& s = shared();
  int n = 0;
  for (auto _ : state) {
    const std::string db = (thousand().dir / ("stored" + std::to_string(++n) + ".sqlite")).string();
    store::Writer w;
    std::string error;
    if (!w.open(db, error)) state.SkipWithError(error.c_str());
    for (const std::string& t : thousand().stands) {
      const store::CaseRecord rec = batch::runStand(s.start, s.regime, t);
      if (rec.info.status == store::CaseStatus::Failed)
        state.SkipWithError((t + ": " + rec.info.error).c_str());
      else if (w.write(rec, error) == 0)
        state.SkipWithError(error.c_str());
    }
  }
}
BENCHMARK(BM_StandStored)->Apply(runs);

// The writer alone: the same stands run, collected and staged as a batch's workers do it
// (untimed), and only their writes into a fresh database timed.
std::size_t gRows = 0;  // rows of the 1,000 cases, every table
void BM_StandWritten(benchmark::State& state) {
  Shared& s = shared();
  int n = 0;
  for (auto _ : state) {
    const std::string db = (thousand().dir / ("written" + std::to_string(++n) + ".sqlite")).string();
    store::Writer w;
    std::string error;
    if (!w.open(db, error)) state.SkipWithError(error.c_str());
    std::chrono::duration<double> writing{0};
    std::size_t rows = 0;
    for (const std::string& t : thousand().stands) {
      const store::CaseRecord rec = batch::runStand(s.start, s.regime, t);
      const store::StagedCase staged = store::stageCase(rec);
      for (const store::StagedTable& table : staged.tables) rows += table.rows();
      const auto start = std::chrono::steady_clock::now();
      if (rec.info.status == store::CaseStatus::Failed || w.write(rec.info, staged, error) == 0)
        state.SkipWithError((t + ": " + rec.info.error + error).c_str());
      writing += std::chrono::steady_clock::now() - start;
    }
    gRows = rows;
    state.SetIterationTime(writing.count());
  }
}
BENCHMARK(BM_StandWritten)->Apply(timedPart);

// The three charts of each of the first kChartStands stands in one format, from its case as
// the batch's --charts draws them; a few stands, as a chart costs more than a projection.
constexpr int kChartStands = 20;
void standCharts(benchmark::State& state, charts::Format format) {
  Shared& s = shared();
  std::vector<store::CaseRecord> cases;
  for (int i = 0; i < kChartStands; ++i)
    cases.push_back(batch::runStand(s.start, s.regime, thousand().stands[static_cast<std::size_t>(i)]));
  const std::string dir = (thousand().dir / "charts").string();
  for (auto _ : state) {
    // A stand of no guide's species has no stocking chart: its refusal is part of the work.
    for (const store::CaseRecord& rec : cases)
      benchmark::DoNotOptimize(charts::writeCaseCharts(charts::drawingApi(), rec, dir, format));
  }
}
void BM_StandCharts(benchmark::State& state) { standCharts(state, charts::Format::Png); }
void BM_StandChartsSvg(benchmark::State& state) { standCharts(state, charts::Format::Svg); }
void BM_StandChartsPdf(benchmark::State& state) { standCharts(state, charts::Format::Pdf); }
BENCHMARK(BM_StandCharts)->Apply(runs);
BENCHMARK(BM_StandChartsSvg)->Apply(runs);
BENCHMARK(BM_StandChartsPdf)->Apply(runs);

int cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// The whole batch with `jobs` jobs into a fresh database.
void batchWith(benchmark::State& state, int jobs) {
  shared();
  int n = 0;
  for (auto _ : state) {
    const std::string db =
        (thousand().dir / ("batch" + std::to_string(jobs) + "-" + std::to_string(++n) + ".sqlite"))
            .string();
    if (batch::runBatch(thousand().options(jobs, db)) != 0) state.SkipWithError("the batch failed");
  }
}
void BM_BatchOneJob(benchmark::State& state) { batchWith(state, 1); }
void BM_BatchEveryCore(benchmark::State& state) { batchWith(state, cores()); }
BENCHMARK(BM_BatchOneJob)->Apply(runs);
BENCHMARK(BM_BatchEveryCore)->Apply(runs);

// Peak resident memory, kilobytes, of a batch of `count` stands of 2 to 10 records and two
// cycles with 4 jobs, run in a child process so that the peak is its own.
long peakRss(int count) {
  const pid_t pid = fork();
  if (pid == 0) {
    Folder f("rss" + std::to_string(count), count, 2, 10, 2);
    const int rc = batch::runBatch(f.options(4, (f.dir / "r.sqlite").string()));
    _exit(rc);
  }
  int status = 0;
  struct rusage ru{};
  wait4(pid, &status, 0, &ru);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ru.ru_maxrss : -1;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const long rss400 = peakRss(400), rss4000 = peakRss(4000);
  bench::FastestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double alone = reporter.time("BM_ProjectAlone");
  const double collected = reporter.time("BM_StandCollected");
  const double stored = reporter.time("BM_StandStored");
  const double one = reporter.time("BM_BatchOneJob");
  const double all = reporter.time("BM_BatchEveryCore");
  const double written = reporter.time("BM_StandWritten");
  std::printf("\npeak RSS, 4 jobs: 400 small stands %ld kB, 4,000 small stands %ld kB\n", rss400,
              rss4000);
  if (alone > 0.0 && one > 0.0)
    std::printf("per stand: projection alone %.3f ms, stored %.3f ms, batch of one job %.3f ms\n",
                alone / kStands, stored / kStands, one / kStands);
  if (collected > 0.0 && written > 0.0 && gRows > 0) {
    const double rows = static_cast<double>(gRows);
    std::printf("per stand: worker (run, collect, stage) %.3f ms, writer %.3f ms\n",
                collected / kStands, written / kStands);
    std::printf("writer: %.0f rows per stand, %.3f us per row, %.0f rows/s\n", rows / kStands,
                written * 1e3 / rows, rows / (written * 1e-3));
    // With one writer a batch stores at most one stand per writer's time, and one job runs at
    // the pace of the slower of its worker and its writer.
    const double w = written / kStands, c = collected / kStands;
    std::printf("one writer bounds the throughput %d jobs / 1 job at %.2f (the writer would need "
                "%.3f us per row for %.2f)\n",
                cores(), std::max(c, w) / std::max(w, c / cores()), c / (0.75 * cores()) * 1e3 /
                (rows / kStands), 0.75 * cores());
  }
  // Goal: a stand's three charts cost less than its projection and reports.
  for (const auto& [name, format] : {std::pair{"BM_StandCharts", "PNG"},
                                     std::pair{"BM_StandChartsSvg", "SVG"},
                                     std::pair{"BM_StandChartsPdf", "PDF"}})
    if (const double drawn = reporter.time(name); alone > 0.0 && drawn > 0.0)
      std::printf("per stand: three charts (%s) %.1f ms = %.2f x its projection and reports "
                  "(goal below 1)\n",
                  format, drawn / kChartStands, (drawn / kChartStands) / (alone / kStands));
  // A stand's cost in a batch is what it takes in `varno batch --jobs 1`, where the writer
  // stores one stand while the worker runs the next; the stored figure above is the two one
  // after the other in one thread.
  if (alone > 0.0 && one > 0.0)
    std::printf("stand in a batch / projection alone = %.2f (goal at most 1.30, fastest of %d)\n",
                one / alone, kRuns);
  if (one > 0.0 && all > 0.0)
    std::printf("throughput %d jobs / 1 job = %.2f (goal at least %.2f = 0.75 x %d cores)\n",
                cores(), one / all, 0.75 * cores(), cores());
  benchmark::Shutdown();
  return 0;
}
