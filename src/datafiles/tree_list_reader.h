// Reading a stand: the tree list file prompt and folder listing, the header, site indices
// and tree records, site index completion and the stand reset; the crown ratios are completed
// by growth/crown.h.
#pragma once

#include "frame/run_context.h"

namespace varno {

// The inventory year and age a tree list may hold: the widest the reports show them (I5 and
// I3). The reader refuses others and the writer does not write them, so every tree list the
// program writes reads back.
constexpr int kMaxTreeListYear = 9999;
constexpr int kMaxTreeListAge = 999;

// Asks for a tree list file (or lists the working folder) and loads the stand, replacing
// everything of the previous one. A bad file stops the program (status 1).
void RDTREE(RunContext& ctx);

// Loads the stand of the tree list file name (in the working folder, or a path) as RDTREE
// does, without its questions and without the listing. A bad file stops the program
// (status 1) with the message RDTREE gives.
void loadTreeList(RunContext& ctx, const std::string& name);

}  // namespace varno
