// A first run in an empty folder: "varno --init" copies the delivered data files into it, and
// a run that stops for want of one of them says where they are and how to get them.
#pragma once

#include <string>

#include "platform/output.h"

namespace varno {

// Copies every delivered data file of the folder delivered into folder, never over a file
// that is there already; names each file copied and each kept. Returns the exit status: 0, or
// 1 when delivered is empty (not found) or a file could not be copied.
int initFolder(Output& out, const std::string& folder, const std::string& delivered);

// Writes one line saying where the delivered data files are and that "varno --init" copies
// them, when the run's last message (stopMessage) names, in double quotes, one of LSVARNO.DAT,
// RUNOPT.DEF and ECON.DEF that is missing in folder (and delivered is known); writes nothing
// otherwise, so a stop for another reason is not followed by it. Returns whether it wrote.
bool missingFilesNote(Output& out, const std::string& folder, const std::string& delivered,
                      const std::string& stopMessage);

}  // namespace varno
