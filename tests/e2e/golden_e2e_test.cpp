// Golden whole runs: each folder of tests/e2e/golden/ holds the keys of a whole dialogue on a
// bundled stand, the screen and the printer file it gives, and under files/ the other files it
// leaves (a written tree list, RUNOPT.DEF and ECON.DEF as rewritten). The real program is run
// in a folder seeded with data/ and every byte is compared, so any change to the output shows.
// An optional file "env" gives the locale the run is made in (the chart's terminal view
// depends on it).
//
// The golden files were written once from runs read through screen by screen: every question
// met by the answer the keys intend, the thinning to 80 square feet leaving 80.0, the harvest
// value's SALE INCOME 74.71 against MARKING 25.00 giving NPV 49.71, EAI 3.99 over 20 years at
// 5 %, SEV 79.78 and B/C 2.99 worked by hand, and the summary rows equal to the statistics
// lines of the same years. When the output is meant to change, the actual files are left in
// the build folder (golden-actual/NAME/) to be read and copied over.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

namespace fs = std::filesystem;

std::string goldenDir() { return std::string(VARNO_TEST_DIR) + "/e2e/golden"; }

std::vector<std::string> goldenCases() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(goldenDir()))
    if (e.is_directory()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The first line where two texts differ, with its number, for a readable failure.
std::string firstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int n = 1;; ++n) {
    bool ea = !std::getline(a, la), eb = !std::getline(b, lb);
    if (ea && eb) return "the texts differ only in their line ends";
    if (ea || eb || la != lb)
      return "line " + std::to_string(n) + ":\n  golden: " + (ea ? "<end>" : la) +
             "\n  actual: " + (eb ? "<end>" : lb);
  }
}

// Leaves the actual output beside the build for reading and, when meant, copying over.
void keepActual(const std::string& name, const std::string& file, const std::string& text) {
  fs::path dir = fs::current_path() / "golden-actual" / name;
  fs::create_directories(dir / "files");
  std::ofstream(dir / file, std::ios::binary) << text;
}

class GoldenRun : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenRun, ScreenPrinterAndFilesAreByteForByteTheGoldenOnes) {
  const std::string name = GetParam();
  const fs::path golden = fs::path(goldenDir()) / name;
  E2E e;
  std::string env = readFile((golden / "env").string());
  while (!env.empty() && (env.back() == '\n' || env.back() == ' ')) env.pop_back();
  if (env.empty()) env = "LC_ALL=C";
  e.dir.write(".keys", readFile((golden / "keys").string()));
  // A clean environment: only the locale the golden run was made in.
  std::string cmd = "cd '" + e.dir.path() + "' && env -i PATH=/usr/bin:/bin " + env +
                    " timeout -k 2 60 '" + VARNO_EXE + "' < .keys > .screen 2> .errors";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << e.dir.read(".errors");

  std::vector<std::pair<std::string, std::string>> compared = {{"screen", ".screen"},
                                                               {"printer", "LPT1"}};
  if (fs::is_directory(golden / "files"))
    for (const auto& f : fs::directory_iterator(golden / "files"))
      compared.push_back({"files/" + f.path().filename().string(), f.path().filename().string()});
  for (const auto& [goldenFile, actualFile] : compared) {
    std::string want = readFile((golden / goldenFile).string());
    std::string got = e.dir.read(actualFile);
    if (want != got) keepActual(name, goldenFile, got);
    EXPECT_TRUE(want == got) << name << "/" << goldenFile << " differs at "
                             << firstDifference(want, got);
  }
}

// Test names from the folder names, with anything but letters and digits as '_'.
std::string caseName(const ::testing::TestParamInfo<std::string>& param) {
  std::string n = param.param;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenRun, ::testing::ValuesIn(goldenCases()), caseName);

}  // namespace
}  // namespace varno::test
