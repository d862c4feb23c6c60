// Where the data files delivered with the program are (the installed share/varno folder, or
// the source tree's data folder for a program run from its build), and copying one of them
// into a working folder without ever replacing a file there.
#pragma once

#include <string>
#include <vector>

namespace varno::delivered {

// The running program's own path (from /proc/self/exe); empty when the system does not say.
std::string ownExecutable();

// The delivered data folder for a program at exePath: <exe dir>/../share/varno when that
// folder exists, else sourceData when it exists, else empty.
std::string dataFolder(const std::string& exePath, const std::string& sourceData);

// The delivered data folder of this program.
std::string dataFolder();

// The names of the plain files of a folder, sorted, without hidden ones.
std::vector<std::string> fileNames(const std::string& folder);

// Copies from/name to to/name. Returns 0 when copied, EEXIST when to/name exists already (it
// is left as it is), else the system's error number (and nothing is left behind).
int copyNew(const std::string& from, const std::string& to, const std::string& name);

}  // namespace varno::delivered
