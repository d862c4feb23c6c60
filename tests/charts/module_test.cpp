// The chart module's loader: the build's module draws every chart as the drawing code does
// in this process, byte for byte; the module's place is found from the program's own path
// only; a module that is missing, broken or of another version is one message naming it.
#include "charts/module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "charts/charts.h"
#include "test_support.h"

namespace varno::charts {
namespace {

namespace fs = std::filesystem;

SummaryRow row(int year, Stage stage, float tpa, float ba, float cuft) {
  SummaryRow r;
  r.year = year;
  r.stage = stage;
  r.values[0] = tpa;
  r.values[2] = ba;
  r.values[4] = cuft;
  return r;
}

// An aspen stand over three decades with a cut in 2034.
std::vector<SummaryRow> rows() {
  return {row(2024, Stage::Before, 900, 80, 600), row(2034, Stage::Before, 800, 105, 1100),
          row(2034, Stage::Cut, 400, 40, 500), row(2034, Stage::After, 400, 65, 600),
          row(2044, Stage::Before, 380, 95, 1000)};
}

InvestmentData investment() {
  const std::vector<float> net = {-120.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300.0f};
  std::vector<CashBar> bars;
  for (int t = 0; t < 11; ++t)
    bars.push_back({2024 + t, t == 0 ? 120.0f : 0.0f, t == 10 ? 300.0f : 0.0f, 0.0f});
  return investmentData("A 1", net, bars, std::vector<float>{9.6f}, 4.0f, 82.7f, 0.0f, false);
}

void touch(const fs::path& p, const std::string& content) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << content;
}

TEST(ChartsModule, TheBuildsModuleDrawsEveryChartByteForByteAsTheDrawingCodeDoes) {
  test::TempDir dir;
  const std::vector<HistoryLine> history = {
      {2034, " Thin, from below to  65 square feet of basal area in 2034"}};
  ChartsModule module(VARNO_CHARTS_MODULE);
  for (Format f : {Format::Png, Format::Svg}) {
    const std::string viaModule = dir.path() + "/module", here = dir.path() + "/here";
    const ChartsWritten m =
        writeStandCharts(module, viaModule, developmentData("A 1", rows(), history),
                         stockingData("A 1", 1, rows()), investment(), f);
    const ChartsWritten d = writeStandCharts(here, developmentData("A 1", rows(), history),
                                             stockingData("A 1", 1, rows()), investment(), f);
    EXPECT_TRUE(m.failures.empty()) << m.failures[0];
    ASSERT_EQ(m.files.size(), 3u);
    ASSERT_EQ(m.files, d.files);
    for (const std::string& name : m.files)
      EXPECT_TRUE(test::readFile(viaModule + "/" + name) == test::readFile(here + "/" + name))
          << name;
  }
}

TEST(ChartsModuleBeside, TheInstalledPlaceFirstThenTheBuildTreesAndNeverAnotherFolder) {
  test::TempDir dir;
  const fs::path root = dir.path();
  const std::string exe = (root / "bin" / "varno").string();
  const std::string installed =
      (root / "bin" / VARNO_CHARTS_FROM_BIN / kChartsModuleName).lexically_normal().string();
  const std::string built = (root / "bin" / "lib" / "varno" / kChartsModuleName).string();
  fs::create_directories(root / "bin");
  // Neither there: the installed place, which the message will name. A module in the
  // current folder or the folder of the program itself is not looked at.
  touch(root / "bin" / kChartsModuleName, "");
  EXPECT_EQ(chartsModuleBeside(exe), installed);
  touch(built, "");
  EXPECT_EQ(chartsModuleBeside(exe), built);
  touch(installed, "");
  EXPECT_EQ(chartsModuleBeside(exe), installed);
  EXPECT_EQ(chartsModuleBeside(""), "");
}

TEST(ChartsModule, AModuleThatCannotBeUsedIsOneMessageNamingItsPathAndNoChartIsTried) {
  test::TempDir dir;
  touch(dir.file("text.so"), "not a shared object\n");
  const std::string stray = VARNO_STRAY_MODULES;
  const std::string lead = "The charts could not be drawn: the chart module ";
  const struct {
    std::string path, message;
  } cases[] = {
      {dir.file("none.so"), lead + dir.file("none.so") + " is missing"},
      {dir.path(), lead + dir.path() + " is missing"},
      {stray + "/noentry.so", lead + stray + "/noentry.so is not a chart module of this program"},
      {stray + "/version.so", lead + stray + "/version.so has interface version " +
                                  std::to_string(kChartsModuleVersion + 1) +
                                  "; this program needs version " +
                                  std::to_string(kChartsModuleVersion)},
      {stray + "/layout.so",
       lead + stray + "/layout.so was built from other sources than this program"},
  };
  for (const auto& c : cases) {
    ChartsModule module(c.path);
    std::string why;
    EXPECT_EQ(module.load(why), nullptr) << c.path;
    EXPECT_EQ(why, c.message);
    // Told the same again, without a second try.
    std::string again;
    EXPECT_EQ(module.load(again), nullptr);
    EXPECT_EQ(again, c.message);
    const ChartsWritten w =
        writeStandCharts(module, dir.file("out"), developmentData("A", rows(), {}),
                         stockingData("A", 1, rows()), investment(), Format::Png);
    EXPECT_TRUE(w.files.empty());
    EXPECT_EQ(w.failures, std::vector<std::string>{c.message});
    EXPECT_FALSE(dir.has("out"));
  }
  // A file that is not a shared object: the loader's own reason follows the path.
  ChartsModule text(dir.file("text.so"));
  std::string why;
  EXPECT_EQ(text.load(why), nullptr);
  const std::string start = lead + dir.file("text.so") + " cannot be loaded: ";
  EXPECT_EQ(why.rfind(start, 0), 0u) << why;
  EXPECT_GT(why.size(), start.size());
}

}  // namespace
}  // namespace varno::charts
