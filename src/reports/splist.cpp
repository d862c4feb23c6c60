// The species code listing: group number, NATL code and name of every species the species
// table knows, three to a line and running down the columns.
#include "reports/splist.h"

#include "frame/dialogue.h"
#include "platform/format.h"

namespace varno {

void SPLIST(RunContext& ctx) {
  Output& out = ctx.out;
  CLRSCR(ctx);
  out.screen(" ");
  out.screen(" ");
  out.screen(" Do you want to see the list of species names & codes? (Y/N) ");
  if (CHOICE(ctx, "YN") == 'N') return;
  out.screen("0Do you also want the listing on the printer? (Y/N) ");
  bool copy = CHOICE(ctx, "YN") == 'Y';
  if (copy && !ctx.flags.PRTNOTE) {
    TOPNOTE(ctx);
    ctx.flags.PRTNOTE = true;
  }

  CLRSCR(ctx);
  auto w = [&](const std::string& rec) { out.both(rec, copy); };
  w(" ");
  w(" SPECIES CODES ARE:");
  w("  TARPO NATL NAME          TARPO NATL NAME          TARPO NATL NAME");
  w(" ");

  const SpeciesTable& sp = ctx.species;
  const int nrows = (sp.NSPEC + 2) / 3;
  for (int r = 1; r <= nrows; ++r) {
    // Three fields of 1X, I4, I7, 1X, A12; the first field's blank is the line control.
    std::string rec;
    for (int k = r; k <= sp.NSPEC; k += nrows)
      rec += " " + fmt::I(sp.ISPGRP(k), 4) + fmt::I(sp.ISPCOD(k), 7) + " " +
             fmt::A(sp.SPNAME(k), 12);
    w(rec);
    if (r % 17 == 0) {
      out.screen(" ");
      PAUSE(ctx, " Press <ENTER> for more:", 23);
    }
  }
  if (nrows % 17 != 0) {
    out.screen(" ");
    PAUSE(ctx, " Press <ENTER> to continue:", 27);
  }
}

}  // namespace varno
