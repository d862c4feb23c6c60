// The program and its chart module as installed: a copy of the program in a bin folder of its
// own, its module in the installed layout or not. A run that draws no chart maps neither
// PLplot nor cairo; a module that is missing, broken or of another version costs one line and
// the run goes on as it would with a chart that cannot be written; a module planted in the
// current folder, beside the program or on the library path is never loaded.
#include <gtest/gtest.h>

#include <cstdlib>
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
  std::string module =
      (fs::path(root.path()) / "bin" / VARNO_CHARTS_FROM_BIN / "varno-charts.so")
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

// Runs exe in e's folder with the keys of the golden stand and the extra environment; the
// status in status, the screen returned.
std::string run(E2E& e, const std::string& exe, const std::string& args, const std::string& env,
                int& status) {
  e.dir.write(".keys", golden("keys"));
  std::string genv = golden("env");
  while (!genv.empty() && (genv.back() == '\n' || genv.back() == ' ')) genv.pop_back();
  if (genv.empty()) genv = "LC_ALL=C";
  const char* lsan = std::getenv("LSAN_OPTIONS");
  if (lsan != nullptr) genv += std::string(" LSAN_OPTIONS='") + lsan + "'";
  const std::string cmd = "cd '" + e.dir.path() + "' && env -i PATH=/usr/bin:/bin " + genv + " " +
                          env + " timeout -k 2 60 '" + exe + "' " + args +
                          " < .keys > .screen 2> .errors";
  const int rc = std::system(cmd.c_str());
  status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return e.dir.read(".screen");
}

std::string without(std::string screen, const std::string& line) {
  const std::size_t at = screen.find(line);
  if (at != std::string::npos) screen.erase(at, line.size());
  return screen;
}

TEST(ChartModule, ARunWithoutChartsMapsNeitherPlplotNorCairo) {
  E2E e;
  int status = -1;
  run(e, VARNO_EXE, "--version", "LD_DEBUG=files", status);
  EXPECT_EQ(status, 0);
  const std::string maps = e.dir.read(".errors");
  EXPECT_NE(maps.find("libpng"), std::string::npos) << maps;  // the trace is there
  EXPECT_EQ(maps.find("plplot"), std::string::npos) << maps;
  EXPECT_EQ(maps.find("cairo"), std::string::npos) << maps;
  // Drawing a chart maps them.
  run(e, VARNO_EXE, "--charts out", "LD_DEBUG=files", status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(e.dir.read(".errors").find("libplplot"), std::string::npos);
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
  int status = -1;
  const std::string screen =
      run(e, c.exe, "--charts out", "LD_LIBRARY_PATH='" + planted + "'", status);
  EXPECT_EQ(status, 0) << e.dir.read(".errors");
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
      {stray + "/version.so", lead + " has interface version " +
                                  std::to_string(charts::kChartsModuleVersion + 1) +
                                  "; this program needs version " +
                                  std::to_string(charts::kChartsModuleVersion) + "."},
      {VARNO_TEST_DIR "/e2e/golden/aspen-classes-removals-new-stand/keys",
       lead + " cannot be loaded: " + c.module + ": invalid ELF header."},
  };
  for (const auto& k : cases) {
    c.place(k.module);
    E2E e;
    int status = -1;
    const std::string screen = run(e, c.exe, "--charts out", "", status);
    EXPECT_EQ(status, 0) << e.dir.read(".errors");
    EXPECT_EQ(count(screen, k.line), 1) << screen;
    EXPECT_TRUE(without(screen, k.line) == golden("screen"));
  }
  // The real module in the installed layout: the charts of the build's own program, byte for
  // byte.
  c.place(VARNO_CHARTS_MODULE);
  E2E installed, built;
  int status = -1;
  const std::string saved = "\nCharts saved in out: ASPEN-07-development.png, ASPEN-07-stocking.png";
  EXPECT_EQ(count(run(installed, c.exe, "--charts out", "", status), saved), 1);
  EXPECT_EQ(count(run(built, VARNO_EXE, "--charts out", "", status), saved), 1);
  for (const char* f : {"out/ASPEN-07-development.png", "out/ASPEN-07-stocking.png"})
    EXPECT_TRUE(installed.dir.read(f) == built.dir.read(f)) << f;
}

TEST(ChartModule, ABatchStoresItsCasesAndVarnoChartStopsOnOneLineWithoutTheModule) {
  Copied c;
  E2E e;
  const std::string regime = std::string(VARNO_TEST_DIR) + "/../examples/regimes/economics.toml";
  const std::string line =
      "varno: The charts could not be drawn: the chart module " + c.module + " is missing\n";
  int status = -1;
  run(e, c.exe,
      "batch '" + regime + "' REDPINE.TRE HARDWOOD.TRE --db r.sqlite --jobs 1 --quiet --charts b",
      "", status);
  EXPECT_EQ(status, 0) << e.dir.read(".errors");
  EXPECT_EQ(e.dir.read(".errors"), line);
  run(e, c.exe, "chart r.sqlite c", "", status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(e.dir.read(".errors"), line);
  EXPECT_FALSE(e.dir.has("c"));
  // The cases were stored: the build's program draws them.
  run(e, VARNO_EXE, "chart r.sqlite c", "", status);
  EXPECT_EQ(status, 0) << e.dir.read(".errors");
  EXPECT_TRUE(e.dir.has("c/RP-1994-stocking.png"));
}

}  // namespace
}  // namespace varno::test
