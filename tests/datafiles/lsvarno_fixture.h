// A species and coefficient file built in a test, section by section, in the layout the
// start-up reads; tests spoil one section to see the reaction.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace varno::test {

// A species and coefficient file kept as its fifty sections, so a test can spoil one of
// them. Every number of a table is its section times 1000 plus its place in the section,
// which shows at once whether a value landed in the right cell.
struct Fixture {
  std::vector<std::vector<std::string>> sec = std::vector<std::vector<std::string>>(51);

  static float value(int section, int i) { return static_cast<float>(section * 1000 + i); }

  // n numbers of a section, five to a line.
  static std::vector<std::string> numbers(int section, int n, int first = 1) {
    std::vector<std::string> lines;
    std::string line;
    for (int i = 0; i < n; ++i) {
      line += " " + std::to_string(section * 1000 + first + i) + ".0";
      if (i % 5 == 4 || i == n - 1) {
        lines.push_back(line);
        line.clear();
      }
    }
    return lines;
  }

  explicit Fixture(int nspec = 3) {
    for (int s = 1; s <= 48; s += 2)
      if (s != 45 && s != 47) sec[s] = {"heading " + std::to_string(s) + " a", "b", "c"};
    sec[46] = {"heading 46 a", "b", "c"};
    sec[48] = {"heading 48 a", "b", "c"};
    sec[2] = {"Test title"};
    sec[4] = {"5 6", "7"};
    for (int g = 1; g <= 31; ++g) sec[6].push_back("GROUP NUMBER " + std::to_string(g));
    species(nspec, true);
    sec[10] = {"5 10 4 1 0 0 0 2 3 0"};
    sec[12] = {"150.0, 12.5, 3.25"};
    const int counts[][2] = {{14, 31}, {16, 31}, {18, 124}, {20, 155}, {22, 31},
                             {24, 124}, {26, 62}, {28, 93}, {30, 217}, {32, 124},
                             {34, 124}, {36, 124}, {38, 62}, {40, 62}, {42, 31}};
    for (const auto& c : counts) sec[c[0]] = numbers(c[0], c[1]);
    sec[44] = {"SCRIBNER and more"};
    sec[45] = numbers(45, 26);
    for (int k = 1; k <= 31; ++k) {
      sec[47].push_back("target group " + std::to_string(k));
      for (const std::string& l : numbers(47, 62, k * 100)) sec[47].push_back(l);
    }
    sec[49] = {" Introduction line", "END"};
    sec[50] = {" Caution line", "END"};
  }

  // Species k: code 100 + k, group k mod 31 + 1, name "SPECIES k"; the end record when asked.
  void species(int n, bool endRecord) {
    sec[8].clear();
    for (int k = 1; k <= n; ++k) {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%3d  %3d  SPECIES %d", 100 + k, k % 31 + 1, k);
      sec[8].push_back(buf);
    }
    if (endRecord) sec[8].push_back(" -1");
  }

  // Line number of line i (0-based) of a section in the whole file.
  int lineOf(int section, int i) const {
    int n = 0;
    for (int s = 1; s < section; ++s) n += static_cast<int>(sec[s].size());
    return n + i + 1;
  }

  std::string text() const {
    std::string t;
    for (int s = 1; s <= 50; ++s)
      for (const std::string& l : sec[s]) t += l + "\n";
    return t;
  }
};

}  // namespace varno::test
