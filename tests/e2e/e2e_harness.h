// Runs the real varno executable in a temporary folder seeded with data files, with a
// scripted keyboard, and captures the screen, the printer file and the exit status.
#pragma once

#include <string>
#include <vector>

#include "test_support.h"

namespace varno::test {

struct RunResult {
  int status = -1;      // exit status; -1 when the program did not end by itself
  std::string screen;   // standard output
  std::string errors;   // standard error
  std::string printer;  // the LPT1 file of the folder
};

class E2E {
 public:
  // A folder seeded with the delivered data files (all of data/ unless names are given).
  E2E();
  explicit E2E(const std::vector<std::string>& dataFiles);
  // Runs varno with the keys as standard input (an empty script closes it at once).
  RunResult run(const std::string& keys, const std::vector<std::string>& args = {},
                int timeoutSeconds = 20);
  // Runs the program at exe the same way, in an environment of PATH, the leak checker's
  // options and the assignments in env ("LC_ALL=C LD_DEBUG=files") alone.
  RunResult runIn(const std::string& env, const std::string& exe, const std::string& keys,
                  const std::vector<std::string>& args, int timeoutSeconds = 60);
  TempDir dir;

 private:
  RunResult runCommand(const std::string& prefix, const std::string& exe, const std::string& keys,
                       const std::vector<std::string>& args, int timeoutSeconds);
};

// Stand E2E-1 of the end-to-end tests, a tree list file: 2020, age 40, site index for RED
// PINE (group 2): 55 for RED PINE, 65 for RED MAPLE (group 11), 60 for every other group.
// Trees (NATL code, DBH, trees per acre, status, class):
//   1 RED PINE 125 2.0" 100 live 20;  2 RED PINE 125 6.0" 50 live 20;
//   3 RED PINE 125 12.0" 20 live 20;  4 WHITE PINE 129 4.0" 80 live 20;
//   5 RED MAPLE 316 9.0" 25 live 30;  6 RED MAPLE 316 14.0" 10 dead.
extern const char kStandE2E1[];

// The delivered data folder.
std::string dataDir();

}  // namespace varno::test
