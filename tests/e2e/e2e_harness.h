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
  TempDir dir;
};

// The delivered data folder.
std::string dataDir();

// Number of times needle occurs in hay.
int count(const std::string& hay, const std::string& needle);

}  // namespace varno::test
