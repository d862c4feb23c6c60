// Test fixtures: a run context with a scripted keyboard and a captured screen and printer,
// and temporary folders with files in them.
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/run_context.h"

namespace varno::test {

// A temporary folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;
  bool has(const std::string& name) const;

 private:
  std::string path_;
};

// Reads a whole file; empty when it does not exist.
std::string readFile(const std::string& path);

// A run context whose keyboard is a script and whose screen and printer are captured. The
// working folder is a fresh temporary folder; the printer is a file in it.
class Console {
 public:
  explicit Console(const std::string& keys = "");
  // Replaces what is left of the keyboard script.
  void keys(const std::string& k);
  // Screen output so far (and clears it when take is true).
  std::string screen(bool take = false);
  // Bytes the printer has received so far.
  std::string printer();
  // Connects the printer file, as start-up does.
  void connectPrinter();

  TempDir dir;
  std::istringstream in;
  std::ostringstream scr;
  Output out;
  Keyboard kbd;
  RunContext ctx;
};

// Runs fn as a user other than root: directly when the tests are not run as root, else in a
// child process switched to the user "nobody". Returns fn's result (0..254), or -1 when no
// such user could be arranged.
int asPlainUser(const std::function<int()>& fn);

// Screen text with the line control already applied: replaces form feeds by nothing so
// expected texts read naturally.
std::string lines(const std::string& screen);

// Number of times needle occurs in hay, overlapping occurrences included.
int count(const std::string& hay, const std::string& needle);

// What the screen shows for a run of records: each starts a new line, "0" leaves an empty line
// first, and the control character itself is not shown.
std::string onScreen(const std::vector<std::string>& recs);

// Appends a live, cut or dead record to the tree list: numbered next in the list, its basal area
// figured from its diameter and trees per acre, and written through the record buffer.
void appendRecord(StandState& s, int group, int species, int status, int treeClass, float dbh,
                  float tpa, float cai, int yearCut = 0);

}  // namespace varno::test
