// The program and its chart module as installed: a copy of the program in a bin folder of its
// own, its module in the installed layout or not. A run that draws no chart maps neither
// PLplot nor cairo; a module that is missing, broken or of another version costs one line and
// the run goes on as it would with a chart that cannot be written; a module planted in the
// current folder, beside the program or on the library path is never loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "charts/module_api.h"
#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

namespace fs = std::filesystem;

const char kStand[] = "aspen-classes-removals-new-stand";

std::string golden(const std::string& file) {
  return readFile(std::string(VARNO_TEST_DIR) + "/e2e/golden/" + kStand + "/" + file);
}

// The program copied into root/bin, with nothing beside it.
struct Copied {
  TempDir root;
  std::string exe = root.path() + "/bin/varno";
  std::string module = (fs::path(root.path()) / "bin" / VARNO_CHARTS_FROM_BIN / "varno-charts.so")
                           .lexically_normal()
                           .string();
  Copied() {
    fs::create_directories(root.path() + "/bin");
    fs::copy_file(VARNO_EXE, exe);
  }
  void place(const std::string& from) const {
    fs::create_directories(fs::path(module).parent_path());
    fs::copy_file(from, module, fs::copy_options::overwrite_existing);
  }
};

// Runs exe in e's folder on the golden stand's keys, in the locale of its golden run, with
// the extra environment.
RunResult run(E2E& e, const std::string& exe, const std::vector<std::string>& args,
              const std::string& env = "") {
  std::string locale = golden("env");
  while (!locale.empty() && (locale.back() == '\n' || locale.back() == ' ')) locale.pop_back();
  return e.runIn((locale.empty() ? "LC_ALL=C" : locale) + " " + env, exe, golden("keys"), args);
}

std::string without(std::string screen, const std::string& line) {
  const std::size_t at = screen.find(line);
  if (at != std::string::npos) screen.erase(at, line.size());
  return screen;
}

TEST(ChartModule, ARunWithoutChartsMapsNeitherPlplotNorCairo) {
  E2E e;
  RunResult r = run(e, VARNO_EXE, {"--version"}, "LD_DEBUG=files");
  EXPECT_EQ(r.status, 0);
  const std::string& maps = r.errors;
  EXPECT_NE(maps.find("libpng"), std::string::npos) << maps;  // the trace is there
  EXPECT_EQ(maps.find("plplot"), std::string::npos) << maps;
  EXPECT_EQ(maps.find("cairo"), std::string::npos) << maps;
  // Drawing a chart maps them.
  r = run(e, VARNO_EXE, {"--charts", "out"}, "LD_DEBUG=files");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.errors.find("libplplot"), std::string::npos);
}

TEST(ChartModule, AMissingModuleIsOneLineAndAModulePlantedElsewhereIsNeverLoaded) {
  Copied c;
  E2E e;
  // Working modules where a loader that searched would find one.
  const std::string planted = e.dir.path() + "/planted";
  for (const std::string& d : {planted, e.dir.path() + "/lib/varno", e.dir.path()}) {
    fs::create_directories(d);
    fs::copy_file(VARNO_CHARTS_MODULE, d + "/varno-charts.so");
  }
  fs::copy_file(VARNO_CHARTS_MODULE, c.root.path() + "/bin/varno-charts.so");
  const RunResult r = run(e, c.exe, {"--charts", "out"}, "LD_LIBRARY_PATH='" + planted + "'");
  const std::string& screen = r.screen;
  EXPECT_EQ(r.status, 0) << r.errors;
  const std::string line =
      "\nThe charts could not be drawn: the chart module " + c.module + " is missing.";
  EXPECT_EQ(count(screen, line), 1) << screen;
  EXPECT_TRUE(without(screen, line) == golden("screen"));
  EXPECT_FALSE(e.dir.has("out"));
}

TEST(ChartModule, ABrokenOrOtherVersionModuleIsOneLineAndTheInstalledModuleDrawsAsTheBuilds) {
  Copied c;
  const std::string stray = VARNO_STRAY_MODULES;
  const std::string lead = "\nThe charts could not be drawn: the chart module " + c.module;
  const struct {
    std::string module, line;
  } cases[] = {
      {stray + "/version.so",
       lead + " has interface version " + std::to_string(charts::kChartsModuleVersion + 1) +
           "; this program needs version " + std::to_string(charts::kChartsModuleVersion) + "."},
      {VARNO_TEST_DIR "/e2e/golden/aspen-classes-removals-new-stand/keys",
       lead + " cannot be loaded: " + c.module + ": invalid ELF header."},
  };
  for (const auto& k : cases) {
    c.place(k.module);
    E2E e;
    const RunResult r = run(e, c.exe, {"--charts", "out"});
    const std::string& screen = r.screen;
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(count(screen, k.line), 1) << screen;
    EXPECT_TRUE(without(screen, k.line) == golden("screen"));
  }
  // The real module in the installed layout: the charts of the build's own program, byte for
  // byte.
  c.place(VARNO_CHARTS_MODULE);
  E2E installed, built;
  const std::string saved =
      "\nCharts saved in out: ASPEN-07-development.png, ASPEN-07-stocking.png";
  EXPECT_EQ(count(run(installed, c.exe, {"--charts", "out"}).screen, saved), 1);
  EXPECT_EQ(count(run(built, VARNO_EXE, {"--charts", "out"}).screen, saved), 1);
  for (const char* f : {"out/ASPEN-07-development.png", "out/ASPEN-07-stocking.png"})
    EXPECT_TRUE(installed.dir.read(f) == built.dir.read(f)) << f;
}

TEST(ChartModule, ABatchStoresItsCasesAndVarnoChartStopsOnOneLineWithoutTheModule) {
  Copied c;
  E2E e;
  const std::string regime = std::string(VARNO_TEST_DIR) + "/../examples/regimes/economics.toml";
  const std::string line =
      "varno: The charts could not be drawn: the chart module " + c.module + " is missing\n";
  RunResult r = run(e, c.exe,
                    {"batch", regime, "REDPINE.TRE", "HARDWOOD.TRE", "--db", "r.sqlite", "--jobs",
                     "1", "--quiet", "--charts", "b"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.errors, line);
  r = run(e, c.exe, {"chart", "r.sqlite", "c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, line);
  EXPECT_FALSE(e.dir.has("c"));
  // The cases were stored: the build's program draws them.
  r = run(e, VARNO_EXE, {"chart", "r.sqlite", "c"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(e.dir.has("c/RP-1994-stocking.png"));
}

}  // namespace
}  // namespace varno::test
