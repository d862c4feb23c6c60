// The delivered data files brought into a working folder. Nothing the user has is ever
// replaced: a RUNOPT.DEF or ECON.DEF in the folder holds the user's own settings.
#include "driver/first_run.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/delivered_files.h"
#include "platform/files.h"
#include "platform/format.h"

namespace varno {

namespace {

// The files every run needs in its working folder.
const char* const kRequired[] = {"LSVARNO.DAT", "RUNOPT.DEF", "ECON.DEF"};

// A file name in a column of 14, or followed by one blank when it is longer.
std::string nameColumn(const std::string& name) {
  return fmt::A(name, std::max(14, static_cast<int>(name.size()) + 1));
}

}  // namespace

int initFolder(Output& out, const std::string& folder, const std::string& delivered) {
  if (delivered.empty()) {
    out.screen(
        " The delivered data files are not found: this VARNO is neither installed nor"
        " run from its build.");
    return 1;
  }
  out.screen(" Copying the delivered data files from " + delivered + " into this folder:");
  int status = 0;
  for (const std::string& name : delivered::fileNames(delivered)) {
    int err = delivered::copyNew(delivered, folder, name);
    if (err == 0) {
      out.screen("   " + nameColumn(name) + "copied");
    } else if (err == EEXIST) {
      out.screen("   " + nameColumn(name) + "kept: the folder has a file of that name");
    } else {
      out.screen("   " + nameColumn(name) + "NOT copied: " + std::strerror(err));
      status = 1;
    }
  }
  return status;
}

bool missingFilesNote(Output& out, const std::string& folder, const std::string& delivered,
                      const std::string& stopMessage) {
  if (delivered.empty()) return false;
  bool missing = false;
  for (const char* name : kRequired)
    if (stopMessage.find("\"" + std::string(name) + "\"") != std::string::npos &&
        !files::exists(folder == "." ? name : folder + "/" + name))
      missing = true;
  if (!missing) return false;
  // Two lines, so that a long folder name keeps the note within 80 columns.
  for (const std::string& rec :
       fmt::wrapped(" The delivered data files are in " + fmt::visible(delivered) + ";"))
    out.screen(rec);
  out.screen(" \"varno --init\" copies them here.");
  return true;
}

}  // namespace varno
