// Cost of a whole dialogue run against its floor. The run: a stand of 200 records projected
// through 45 cycles of 5 years with every report on the screen and the printer (the stand
// conditions in five diameter classes, the volume page, the summary), driven by a scripted
// keyboard, the screen a file. The floor: the same run's screen and printer bytes written to
// files, and its 45 growth cycles computed with no report. Goal: at most twice the floor.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "driver/driver.h"
#include "growth/grow.h"
#include "platform/stop.h"

namespace {

using namespace varno;
namespace fsys = std::filesystem;

constexpr int kCycles = 45;

// Discards what it is given (the floor's growth messages, already in the run's bytes).
class NullBuf : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::string readAll(const fsys::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A tree list of 200 records of a northern hardwood stand: nine species groups, diameters
// from 1 to 24 inches, more small trees than large, a few culls and dead trees. The numbers
// come from a fixed linear congruential sequence, the same on every machine.
std::string treeList() {
  struct Kind {
    int group, species;
    float dbhMax;
  };
  const Kind kinds[] = {{12, 318, 24.0f}, {11, 316, 16.0f}, {13, 371, 20.0f},
                        {15, 531, 18.0f}, {16, 541, 18.0f}, {18, 951, 16.0f},
                        {9, 261, 20.0f},  {28, 762, 16.0f}, {31, 701, 6.0f}};
  unsigned state = 12345;
  auto next = [&state] {  // uniform in [0, 1)
    state = state * 1103515245u + 12345u;
    return static_cast<float>((state >> 8) & 0xFFFF) / 65536.0f;
  };
  char line[96];
  std::string s;
  std::snprintf(line, sizeof line, "%-16.16s%-8.8s%8d%8d%8d%8d%8d\n", "BENCH WOODS", "NH-200", 2024,
                45, 12, 0, 200);
  s += line;
  s += "0 0 0 0 0 0 0 0 55.0 0 62.0 64.0 60.0 0 58.0 60.0\n";
  s += "0 62.0 0 0 0 0 0 0 0 0 0 58.0 0 0 50.0\n";
  for (int i = 1; i <= 200; ++i) {
    const Kind& k = kinds[i % 2 == 0 ? 0 : static_cast<int>(next() * 9.0f)];
    const float u = next();
    const float dbh = 1.0f + (k.dbhMax - 1.0f) * u * u;
    const float tpa = (0.5f + next()) * 60.0f / (1.0f + 0.4f * dbh * dbh);
    const int r = static_cast<int>(next() * 20.0f);
    std::snprintf(line, sizeof line, "%4d%4d%4d%6.1f%6.1f%8.1f%4d%4d\n", i, k.group, k.species, dbh,
                  2.0f + static_cast<float>(i % 6), tpa, r == 0 ? 3 : 1,
                  r < 15 ? 20 : (r < 18 ? 30 : 40));
    s += line;
  }
  return s;
}

// The keys up to the stand's first report: the banner, no cautions; options A to I (5-year
// steps and cycles, 45 cycles, no management or economics, normal messages, the printer,
// volumes, five diameter classes) and Z; the top-of-page note, no run comments, no species
// list; the tree list, not shown.
const char kStart[] =
    "\nn\na\n5\nb\n5\nc\n45\nd\n0\ne\n0\nf\n0\ng\n1\nh\n1\ni\n2\nz\n\nn\nn\nBENCH.TRE\nn\n";

// Notes the stand as it was read, with the start-up data and options of its run, and the
// keyboard lines read when the stand is done.
class Watch : public StandObserver {
 public:
  void standReported(RunContext& ctx) override {
    if (ctx.stand.KCYCLE != 0) return;
    units = ctx.units;
    species = ctx.species;
    coef = ctx.coef;
    opts = ctx.opts;
    read = ctx.stand;
  }
  void yearDone(RunContext&) override {}
  void ingrowthDone(RunContext&) override {}
  void evaluated(RunContext&) override {}
  void standDone(RunContext& ctx) override { linesAtEnd = ctx.kbd.linesRead(); }
  long linesAtEnd = -1;
  Units units;
  SpeciesTable species;
  Coefficients coef;
  RunOptions opts;
  StandState read;
};

// Where the run's folder is made: TMPDIR when it is set, else the memory file system when
// there is one, so that both sides write to memory: a disk's journal and its flush of the
// rewritten RUNOPT.DEF (a millisecond or more, from disk to disk) say nothing of the reports.
fsys::path base() {
  if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fsys::temp_directory_path();
}

struct Folder {
  fsys::path dir;
  std::string keys;     // the whole run's keyboard
  std::string screen;   // what the run shows
  std::string printer;  // what it prints
  Watch watch;

  Folder() {
    std::string tmpl = (base() / "varno-run-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = tmpl;
    for (const char* f : {"LSVARNO.DAT", "RUNOPT.DEF", "ECON.DEF"})
      fsys::copy_file(fsys::path(VARNO_SOURCE_DIR) / "data" / f, dir / f);
    std::ofstream(dir / "BENCH.TRE") << treeList();
    // Every pause and question of the projection is answered with N (a pause takes any line):
    // a first run with more answers than needed counts the lines up to the end menu. Then 3
    // ends the run, and ENTER answers the summary's pauses and the farewell.
    std::string answers;
    for (int i = 0; i < 4000; ++i) answers += "n\n";
    run(kStart + answers, &watch);
    if (watch.linesAtEnd < 0) throw std::runtime_error("the stand did not reach its end");
    long startLines = 0;
    for (char c : std::string_view(kStart))
      if (c == '\n') ++startLines;
    keys = kStart + answers.substr(0, 2 * static_cast<std::size_t>(watch.linesAtEnd - startLines)) +
           "3\n" + std::string(200, '\n');
    const ProgramStop stop = run(keys, nullptr);
    if (stop.status != 0 || stop.message != "VARNO HAS ENDED NORMALLY.")
      throw std::runtime_error("the run did not end normally: " + stop.message);
    screen = readAll(dir / "screen");
    printer = readAll(dir / "LPT1");
  }
  ~Folder() {
    std::error_code ec;
    fsys::remove_all(dir, ec);
  }

  // One whole run: start-up, the dialogue to its end, the printer closed.
  ProgramStop run(const std::string& k, StandObserver* observer) {
    fsys::remove(dir / "LPT1");
    // The screen in pieces of 64 KB, as the program writes its standard output.
    std::vector<char> pieces(std::size_t{1} << 16);  // outlives the stream that writes in it
    std::ofstream scr;
    scr.rdbuf()->pubsetbuf(pieces.data(), static_cast<std::streamsize>(pieces.size()));
    scr.open(dir / "screen", std::ios::binary | std::ios::trunc);
    std::istringstream in(k);
    Output out(scr, false);
    Keyboard kbd(in, out);
    RunContext ctx(out, kbd, Settings{dir.string(), (dir / "LPT1").string()});
    ctx.observer = observer;
    ProgramStop stop{-1, ""};
    try {
      runVarno(ctx);
    } catch (const ProgramStop& s) {
      stop = s;
    }
    out.closePrinter();
    out.flush();
    return stop;
  }
};

Folder& folder() {
  static Folder f;
  return f;
}

void BM_WholeRun(benchmark::State& state) {
  Folder& f = folder();
  for (auto _ : state) {
    ProgramStop stop = f.run(f.keys, nullptr);
    benchmark::DoNotOptimize(stop.status);
  }
  state.SetLabel(f.dir.parent_path().string());
  state.counters["screen_bytes"] = static_cast<double>(f.screen.size());
  state.counters["printer_bytes"] = static_cast<double>(f.printer.size());
}
BENCHMARK(BM_WholeRun)->Apply(bench::fastest)->Unit(benchmark::kMillisecond);

// The floor: the run's bytes written to files, and its growth: the stand as read grown
// through the same 45 cycles, with the start-up data of the run and no report.
void BM_RunFloor(benchmark::State& state) {
  Folder& f = folder();
  NullBuf nb;
  std::ostream sink(&nb);
  std::istringstream in;
  Output out(sink, false);
  Keyboard kbd(in, out);
  RunContext ctx(out, kbd);
  ctx.units = f.watch.units;
  ctx.species = f.watch.species;
  ctx.coef = f.watch.coef;
  ctx.opts = f.watch.opts;
  for (auto _ : state) {
    std::ofstream(f.dir / "screen-floor", std::ios::binary | std::ios::trunc) << f.screen;
    std::ofstream(f.dir / "printer-floor", std::ios::binary | std::ios::trunc) << f.printer;
    StandState& s = ctx.stand;
    s = f.watch.read;
    for (int k = 1; k <= kCycles; ++k) {
      s.DEADBA.fill(0.0f);
      s.DEADTP.fill(0.0f);
      ++s.KCYCLE;
      GROW(ctx);
    }
    benchmark::DoNotOptimize(s.BATOT);
  }
  state.SetLabel(f.dir.parent_path().string());
}
BENCHMARK(BM_RunFloor)->Apply(bench::fastest)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return varno::bench::runWithRatio(argc, argv, {"BM_WholeRun", "run"}, {"BM_RunFloor", "floor"},
                                    "goal at most 2.00");
}
