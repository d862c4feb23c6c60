// Writing the stand as it stands at the end of a projection to a tree list file that the
// reader takes back, so a projected stand can start a later run.
#include "datafiles/tree_list_writer.h"

#include <string>

#include "frame/dialogue.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/stop.h"

namespace varno {

namespace {

// The whole file: the header (A16, A8, 5I8) with the current year and age, the completed site
// indices as whole numbers in two 16I4 records, and every record (3I4, 2F6.1, F8.1, 2I4)
// whatever its status. Plain lines: a data file has no line-control characters.
std::string treeListText(StandState& s) {
  std::string t = fmt::A(s.PROPTY, 16) + fmt::A(s.STAND, 8) + fmt::I(s.IYEAR, 8) +
                  fmt::I(s.IAGE, 8) + fmt::I(s.ISITE, 8) + fmt::I(s.IPLANT, 8) +
                  fmt::I(s.NUMTRS, 8) + "\n";
  for (int k = 1; k <= NGRP; ++k) {
    t += fmt::I(fmt::nint(s.SI(k)), 4);
    if (k == 16 || k == NGRP) t += "\n";
  }
  for (int I = 1; I <= s.NUMTRS && I <= MAXTRS; ++I) {
    GETREC(s, I);
    const TreeRecord& r = s.REC;
    t += fmt::I(r.ISEQ, 4) + fmt::I(r.ISG, 4) + fmt::I(r.ISPP, 4) + fmt::F(r.DIABH, 6, 1) +
         fmt::F(r.CR, 6, 1) + fmt::F(r.TREEFAC, 8, 1) + fmt::I(r.ISTAT, 4) +
         fmt::I(r.ITREECL, 4) + "\n";
  }
  return t;
}

}  // namespace

void WRTREE(RunContext& ctx) {
  Output& out = ctx.out;
  std::string typed;
  for (;;) {
    out.screen("0Type a file name for the tree list & press <ENTER>:  ");
    std::string name = padded(ctx.kbd.readLine(), 32);
    typed = name.substr(0, static_cast<std::size_t>(LENTRIM(name)));
    if (typed.empty()) continue;
    if (!files::exists(ctx.path(typed))) break;
    out.screen(" WARNING!! \"" + typed + "\" ALREADY EXISTS.");
    out.screen(" Do you want to remove it anyway? (Y/N) ");
    if (CHOICE(ctx, "YN") == 'Y') break;
  }

  // Written whole to a temporary file and renamed over the old one: a failure leaves the
  // old tree list as it was.
  int status = files::replaceFile(ctx.path(typed), treeListText(ctx.stand));
  if (status != 0) {
    out.screen(" ERROR OPENING \"" + typed + "\".  IOSTAT=" + fmt::I(status, 5) +
               ".  PROGRAM ENDS.");
    stopProgram(1);
  }
  out.screen(" Tree list has been written to \"" + typed + "\".");
  PAUSE(ctx, " Press <ENTER> to continue:");
}

}  // namespace varno
