// The chart files: each chart of a stand written once and checked by its file (the PNG's
// size, the SVG's series lines and year labels), the three formats, and the one-line reasons
// of the charts that cannot be written. The pictures were looked at when these tests were
// written; what a test can check of them is here.
#include "charts/charts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "platform/png_reader.h"
#include "test_support.h"

namespace varno::charts {
namespace {

SummaryRow row(int year, Stage stage, float tpa, float died, float ba, float cuft, float bdft) {
  SummaryRow r;
  r.year = year;
  r.stage = stage;
  const float v[10] = {tpa, died, ba, 0.0f, cuft, bdft, 0.0f, 0.0f, 0.0f, 0.0f};
  for (int k = 0; k < 10; ++k) r.values[k] = v[k];
  return r;
}

// An aspen stand over five decades with a thinning in 2044.
std::vector<SummaryRow> aspenRows() {
  return {row(2024, Stage::Before, 900, 0, 80, 600, 0),
          row(2034, Stage::Before, 800, 100, 105, 1100, 800),
          row(2044, Stage::Before, 650, 150, 125, 1600, 2500),
          row(2044, Stage::Cut, 300, 0, 45, 700, 1000),
          row(2044, Stage::After, 350, 0, 80, 900, 1500),
          row(2054, Stage::Before, 320, 30, 102, 1400, 3200),
          row(2064, Stage::Before, 290, 30, 121, 1900, 4700)};
}

// The file's text with the character references PLplot's SVG writes for every letter
// turned back into the letters.
std::string svgText(const std::string& path) {
  std::string s = test::readFile(path), out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 3, "&#x") == 0) {
      const std::size_t end = s.find(';', i);
      out += static_cast<char>(std::stoi(s.substr(i + 3, end - i - 3), nullptr, 16));
      i = end;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Polylines of one stroke colour with exactly n points.
int polylines(const std::string& svg, const std::string& colour, int n) {
  const std::regex re("<polyline[^>]*stroke=\"" + colour + "\"[^>]*points=\"([^\"]*)\"");
  int count = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it) {
    const std::string pts = (*it)[1];
    if (std::count(pts.begin(), pts.end(), ',') == n) ++count;
  }
  return count;
}

// Text elements whose whole text is s.
int texts(const std::string& svg, const std::string& s) {
  const std::regex re("<tspan[^>]*>" + s + "</tspan>");
  return static_cast<int>(
      std::distance(std::sregex_iterator(svg.begin(), svg.end(), re), std::sregex_iterator()));
}

TEST(StandCharts, AStandsChartsAreWrittenAsPngOfTheirSize) {
  test::TempDir dir;
  const std::vector<SummaryRow> rows = aspenRows();
  const std::vector<HistoryLine> history = {
      {2044, " Thin, from below to  80 square feet of basal area in 2044"}};
  const std::vector<float> net = {-120.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  0,       400.0f};
  std::vector<CashBar> bars;
  for (int t = 0; t < 21; ++t)
    bars.push_back({2024 + t, t == 0 ? 120.0f : 0.0f, t == 20 ? 150.0f : 0.0f, t == 20 ? 250.0f : 0.0f});
  const InvestmentData inv =
      investmentData("ASPEN 1", net, bars, std::vector<float>{6.2f}, 4.0f, 62.6f, 0.0f, false);
  const ChartsWritten w = writeStandCharts(dir.path() + "/charts",
                                           developmentData("ASPEN 1", rows, history),
                                           stockingData("ASPEN 1", 1, rows), inv, Format::Png);
  EXPECT_TRUE(w.failures.empty()) << w.failures[0];
  ASSERT_EQ(w.files, (std::vector<std::string>{"ASPEN_1-development.png", "ASPEN_1-stocking.png",
                                              "ASPEN_1-investment.png"}));
  const struct {
    const char* name;
    int w, h;
  } sizes[] = {{"ASPEN_1-development.png", 1280, 1440},
               {"ASPEN_1-stocking.png", 1280, 960},
               {"ASPEN_1-investment.png", 1280, 1100}};
  for (const auto& s : sizes) {
    int wd = 0, ht = 0;
    const std::vector<png_byte> px = test::readGrey(dir.path() + "/charts/" + s.name, wd, ht);
    ASSERT_FALSE(px.empty()) << s.name;
    EXPECT_EQ(wd, s.w) << s.name;
    EXPECT_EQ(ht, s.h) << s.name;
    // Anti-aliased: grey levels between black and white, not a two-colour bitmap.
    int mid = 0;
    for (png_byte v : px) mid += v > 30 && v < 225;
    EXPECT_GT(mid, 1000) << s.name;
  }
}

TEST(StandCharts, TheSvgHoldsOneLinePerSeriesAndOneTextPerLabelledYear) {
  test::TempDir dir;
  const std::vector<SummaryRow> rows = aspenRows();
  const std::vector<HistoryLine> history = {
      {2044, " Thin, from below to  80 square feet of basal area in 2044"}};
  StockingData st = stockingData("ASPEN 1", 1, rows);
  std::string why;
  ASSERT_TRUE(drawStocking(st, Format::Svg, dir.path() + "/s.svg", why)) << why;
  const std::string s = svgText(dir.path() + "/s.svg");
  // The stand's path: one line through its six points, in the path's blue.
  EXPECT_EQ(polylines(s, "#1F5FA8", 6), 1);
  // Every year labelled, once each, the 2044 cut's after point unlabelled.
  ASSERT_EQ(st.labelled.size(), 5u);
  EXPECT_TRUE(st.notes.empty());
  for (const char* year : {"2024", "2034", "2044", "2054", "2064"}) EXPECT_EQ(texts(s, year), 1) << year;
  EXPECT_EQ(texts(s, "ASPEN 1: Aspen stocking guide, 2024 to 2064"), 1);
  // The aspen guide's ten diameter labels, each once, the 14 and the 16 apart.
  for (const char* dbh : {"4\"", "5\"", "6\"", "7\"", "8\"", "9\"", "10\"", "12\"", "14\"", "16\""})
    EXPECT_EQ(texts(s, dbh), 1) << dbh;

  const DevelopmentData dev = developmentData("ASPEN 1", rows, history);
  ASSERT_TRUE(drawDevelopment(dev, Format::Svg, dir.path() + "/d.svg", why)) << why;
  const std::string d = svgText(dir.path() + "/d.svg");
  // Five panel lines through the six points of the path (five years, the cut's after point).
  for (const char* colour : {"#1F5FA8", "#1B7837", "#6A3D9A", "#D55E00", "#B22222"})
    EXPECT_EQ(polylines(d, colour, 6), 1) << colour;
  EXPECT_EQ(texts(d, "Thin from below"), 1);
}

TEST(StandCharts, PdfIsWrittenAndAChartThatCannotBeWrittenSaysWhy) {
  test::TempDir dir;
  const std::vector<SummaryRow> rows = aspenRows();
  std::string why;
  ASSERT_TRUE(drawDevelopment(developmentData("A", rows, {}), Format::Pdf, dir.path() + "/d.pdf",
                              why));
  EXPECT_EQ(test::readFile(dir.path() + "/d.pdf").rfind("%PDF", 0), 0u);

  // No guide species: no stocking chart, said as a note and not as a failure; the others
  // are written.
  const ChartsWritten w = writeStandCharts(dir.path(), developmentData("A", rows, {}),
                                           stockingData("A", 0, rows), std::nullopt, Format::Png);
  EXPECT_EQ(w.files, std::vector<std::string>{"A-development.png"});
  EXPECT_TRUE(w.failures.empty());
  EXPECT_EQ(w.notes, std::vector<std::string>{
                         "No stocking chart for A: none of its trees are of a stocking guide's "
                         "species"});
  EXPECT_FALSE(dir.has("A-stocking.png"));
  // A folder that cannot be made: one line with the system's reason, nothing written.
  const ChartsWritten none = writeStandCharts("/proc/no-such/charts", developmentData("A", rows, {}),
                                              stockingData("A", 1, rows), std::nullopt, Format::Png);
  EXPECT_TRUE(none.files.empty());
  ASSERT_EQ(none.failures.size(), 1u);
  EXPECT_EQ(none.failures[0], "The charts could not be written in /proc/no-such/charts: No such file or directory");
}

}  // namespace
}  // namespace varno::charts
