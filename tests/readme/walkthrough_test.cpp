// The README's walk-throughs, run as a newcomer follows them. Each walk-through names its
// answers, one a line, in a file of docs/walkthrough/, and quotes the screens it meets as code
// spans in double quotes (`"Press <ENTER> for report"`). The real program is run on those
// answers in a folder seeded with data/, as run/ is on a fresh clone, and the quoted screens
// must appear on its screen in the order the text gives them; no answer may be refused or left
// unread. A quote belongs to the first answer file the section names after it. A walk that
// quotes "VARNO HAS ENDED NORMALLY." must end so; any other stops when its answers run out.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

// One walk: the answer file named in the README and the screens quoted before it.
struct Walk {
  std::string keys;                  // path from the top of the source tree
  std::vector<std::string> screens;  // quoted screen texts, in the README's order
};

// The text of the section under heading (a whole heading line) up to the next heading of any
// level; empty when the README has no such heading.
std::string sectionText(const std::string& readme, const std::string& heading) {
  std::istringstream in(readme);
  std::string line, text;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '#') {
      if (inside) break;
      inside = line == heading;
      continue;
    }
    if (inside) text += line + "\n";
  }
  return text;
}

// A code span's text as Markdown shows it: a line break and the indentation after it read as
// one blank.
std::string joined(const std::string& span) {
  std::string s;
  for (std::size_t i = 0; i < span.size(); ++i) {
    if (span[i] != '\n') {
      s += span[i];
      continue;
    }
    s += ' ';
    while (i + 1 < span.size() && span[i + 1] == ' ') ++i;
  }
  return s;
}

// The walks of one section. A failure to read it (a quote after the last answer file, an
// answer file with no quote before it, an unclosed code span) is added to problems.
std::vector<Walk> walksOf(const std::string& section, std::vector<std::string>& problems) {
  static const std::regex keysPath(R"(docs/walkthrough/[A-Za-z0-9_-]+\.keys)");
  std::vector<Walk> walks;
  Walk current;
  std::size_t at = 0;
  for (;;) {
    const std::size_t open = section.find('`', at);
    if (open == std::string::npos) break;
    const std::size_t close = section.find('`', open + 1);
    if (close == std::string::npos) {
      problems.push_back("a code span is not closed: " + section.substr(open, 60));
      break;
    }
    const std::string span = joined(section.substr(open + 1, close - open - 1));
    at = close + 1;
    std::smatch m;
    if (span.size() >= 2 && span.front() == '"' && span.back() == '"') {
      current.screens.push_back(span.substr(1, span.size() - 2));
    } else if (std::regex_search(span, m, keysPath)) {
      // The file just named, named again (as the command that plays it), is the same walk.
      if (current.screens.empty() && !walks.empty() && walks.back().keys == m.str()) continue;
      current.keys = m.str();
      if (current.screens.empty())
        problems.push_back(current.keys + " is named with no quoted screen before it");
      walks.push_back(current);
      current = Walk{};
    }
  }
  if (!current.screens.empty())
    problems.push_back("\"" + current.screens.front() +
                       "\" and the quotes after it are followed by no answer file");
  return walks;
}

// The first quoted screen that does not appear, in order, on the screen; empty when all do.
// Each is looked for after the end of the one before.
std::string firstMissing(const std::vector<std::string>& screens, const std::string& screen) {
  std::size_t from = 0;
  for (std::size_t k = 0; k < screens.size(); ++k) {
    const std::size_t at = screen.find(screens[k], from);
    if (at == std::string::npos) {
      const std::string after = k == 0 ? "the start" : "\"" + screens[k - 1] + "\"";
      const bool earlier = screen.find(screens[k]) != std::string::npos;
      return "\"" + screens[k] + "\" does not come after " + after +
             (earlier ? " (it is shown only before)" : " (it is not shown at all)");
    }
    from = at + screens[k].size();
  }
  return {};
}

// The refusal of an answer that met a question it does not answer, with the lines before it;
// empty when none was refused.
std::string firstRefusal(const std::string& screen) {
  for (const char* refusal : {"IS NOT ONE OF YOUR CHOICES", "YOU ENTERED AN ILLEGAL CHARACTER"}) {
    const std::size_t at = screen.find(refusal);
    if (at == std::string::npos) continue;
    std::size_t from = at;
    for (int lines = 0; from > 0 && lines < 4; --from)
      if (screen[from - 1] == '\n') ++lines;
    return screen.substr(from, screen.find('\n', at) - from);
  }
  return {};
}

std::string readme() { return readFile(std::string(VARNO_SOURCE_DIR) + "/README.md"); }

TEST(ReadmeWalks, QuotesBelongToTheAnswerFileNamedAfterThem) {
  const std::string section =
      "Answer `Y` at `\"Manage now?\"`, then\n   `\"Press <ENTER> for\n   more\"`; answers in "
      "`docs/walkthrough/one.keys`, `play < docs/walkthrough/one.keys`.\n"
      "Then `\"Second \"D\" prompt\"` and `run.sh < docs/walkthrough/two.keys`.\n";
  std::vector<std::string> problems;
  const std::vector<Walk> walks = walksOf(section, problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(walks.size(), 2u);
  EXPECT_EQ(walks[0].keys, "docs/walkthrough/one.keys");
  EXPECT_EQ(walks[0].screens, (std::vector<std::string>{"Manage now?", "Press <ENTER> for more"}));
  EXPECT_EQ(walks[1].keys, "docs/walkthrough/two.keys");
  EXPECT_EQ(walks[1].screens, (std::vector<std::string>{"Second \"D\" prompt"}));

  walksOf("Then `\"Unchecked\"`.\n", problems);
  walksOf("Just `docs/walkthrough/bare.keys`.\n", problems);
  EXPECT_EQ(problems.size(), 2u);
}

TEST(ReadmeWalks, ScreensAreFoundInTheirOrderOnly) {
  const std::string screen = "Press <ENTER> for report\nTREE 29,  RED PINE\nAction? \n";
  EXPECT_EQ(firstMissing({"for report", "TREE 29", "Action?"}, screen), "");
  EXPECT_NE(firstMissing({"TREE 29", "for report"}, screen), "");
  // A blank more or less is another text.
  EXPECT_NE(firstMissing({"TREE 29, RED PINE"}, screen), "");
}

TEST(ReadmeWalks, EveryAnswerFileIsNamedInTheReadme) {
  const std::string text = readme();
  int files = 0;
  for (const auto& f :
       std::filesystem::directory_iterator(std::string(VARNO_SOURCE_DIR) + "/docs/walkthrough")) {
    if (f.path().extension() != ".keys") continue;
    ++files;
    const std::string path = "docs/walkthrough/" + f.path().filename().string();
    EXPECT_NE(text.find(path), std::string::npos) << path << " is named by no walk-through";
  }
  EXPECT_GT(files, 0);
}

class ReadmeWalk : public ::testing::TestWithParam<const char*> {};

TEST_P(ReadmeWalk, TheAnswersMeetEveryQuotedScreenInOrder) {
  const std::string text = readme();
  ASSERT_FALSE(text.empty());
  const std::string section = sectionText(text, GetParam());
  ASSERT_FALSE(section.empty()) << "the README has no heading " << GetParam();
  std::vector<std::string> problems;
  const std::vector<Walk> walks = walksOf(section, problems);
  for (const std::string& p : problems) ADD_FAILURE() << p;
  ASSERT_FALSE(walks.empty()) << GetParam() << " names no answer file";

  for (const Walk& w : walks) {
    SCOPED_TRACE(w.keys);
    const std::string keys = readFile(std::string(VARNO_SOURCE_DIR) + "/" + w.keys);
    ASSERT_FALSE(keys.empty()) << "no answers in " << w.keys;
    E2E e;
    const RunResult r = e.run(keys, {"--record", ".typed"});
    // A walk that quotes the normal end ends with status 0; one that stops at a prompt ends
    // when its answers do, with status 2.
    bool endsNormally = false;
    for (const std::string& s : w.screens) endsNormally |= s == "VARNO HAS ENDED NORMALLY.";
    EXPECT_EQ(r.status, endsNormally ? 0 : 2) << r.errors;
    // Every answer was read: the record of what was typed is the whole answer file.
    EXPECT_EQ(e.dir.read(".typed"), keys);
    // No answer met a question it does not answer.
    EXPECT_EQ(firstRefusal(r.screen), "");
    EXPECT_EQ(firstMissing(w.screens, r.screen), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Sections, ReadmeWalk,
                         ::testing::Values("## Trying it",
                                           "### Thinning a stand and reading the summary",
                                           "### Valuing a thinning"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           std::string name;
                           for (const char* c = p.param; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace varno::test
