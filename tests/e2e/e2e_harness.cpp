/*
 * Seeds a temporary folder with data files, then runs a program there through one shell command
 * whose keyboard and outputs are files in that folder. Both public runs go through runCommand and
 * differ in the prefix and executable they pass. The folder outlives a run, so a later run on the
 * same object sees the files an earlier one left.
 */
#include "e2e/e2e_harness.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace varno::test {

const char kStandE2E1[] =
    "E2E TEST FARM   E2E-1       2020      40       2       0       6\n"
    "60 55 60 60 60 60 60 60 60 60 65 60 60 60 60 60\n"
    "60 60 60 60 60 60 60 60 60 60 60 60 60 60 60\n"
    "   1   2 125   2.0   0.0   100.0   1  20\n"
    "   2   2 125   6.0   0.0    50.0   1  20\n"
    "   3   2 125  12.0   0.0    20.0   1  20\n"
    "   4   3 129   4.0   0.0    80.0   1  20\n"
    "   5  11 316   9.0   0.0    25.0   1  30\n"
    "   6  11 316  14.0   0.0    10.0   3  20\n";

std::string dataDir() { return VARNO_DATA_DIR; }

E2E::E2E() {
  for (const auto& e : std::filesystem::directory_iterator(dataDir()))
    if (e.is_regular_file())
      std::filesystem::copy_file(e.path(), dir.file(e.path().filename().string()));
}

E2E::E2E(const std::vector<std::string>& dataFiles) {
  for (const auto& n : dataFiles) std::filesystem::copy_file(dataDir() + "/" + n, dir.file(n));
}

namespace {

// Closes the quotes around each single quote, so it's becomes 'it'\''s'; an empty string becomes
// '' and still counts as an argument.
std::string quote(const std::string& s) {
  std::string r = "'";
  for (char c : s) {
    if (c == '\'') {
      r += "'\\''";
    } else {
      r += c;
    }
  }
  return r + "'";
}

}  // namespace

RunResult E2E::run(const std::string& keys, const std::vector<std::string>& args,
                   int timeoutSeconds) {
  return runCommand("", VARNO_EXE, keys, args, timeoutSeconds);
}

RunResult E2E::runIn(const std::string& env, const std::string& exe, const std::string& keys,
                     const std::vector<std::string>& args, int timeoutSeconds) {
  std::string clean = "env -i PATH=/usr/bin:/bin ";
  if (const char* lsan = std::getenv("LSAN_OPTIONS")) clean += "LSAN_OPTIONS=" + quote(lsan) + " ";
  // env stays unquoted so that the shell splits it into separate assignments.
  return runCommand(clean + env + " ", exe, keys, args, timeoutSeconds);
}

RunResult E2E::runCommand(const std::string& prefix, const std::string& exe,
                          const std::string& keys, const std::vector<std::string>& args,
                          int timeoutSeconds) {
  dir.write(".keys", keys);
  // The cd comes first because the redirections below use relative names.
  std::string cmd = "cd " + quote(dir.path()) + " && " + prefix + "timeout -k 2 " +
                    std::to_string(timeoutSeconds) + " " + quote(exe);
  for (const auto& a : args) cmd += " " + quote(a);
  cmd += " < .keys > .screen 2> .errors";
  int rc = std::system(cmd.c_str());
  RunResult r;
  if (WIFEXITED(rc)) {
    r.status = WEXITSTATUS(rc);
    // 124 is timeout's own status; 137 is 128 + 9, when KILL had to follow 2 seconds later.
    if (r.status == 124 || r.status == 137) r.status = -1;  // timed out
  }
  r.screen = dir.read(".screen");
  r.errors = dir.read(".errors");
  r.printer = dir.read("LPT1");
  return r;
}

}  // namespace varno::test
