// The species code listing: rows down the columns, paging on the screen only, the printer
// copy and its top-of-page note.
#include "reports/splist.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/stop.h"
#include "test_support.h"

namespace varno {
namespace {

using test::count;

// Species k: group k, code 100 + k, name "SPECIES k".
void fillSpecies(RunContext& ctx, int n) {
  ctx.species.NSPEC = n;
  for (int k = 1; k <= n; ++k) {
    ctx.species.ISPGRP(k) = k % 31 + 1;
    ctx.species.ISPCOD(k) = 100 + k;
    ctx.species.SPNAME(k) = padded("SPECIES " + std::to_string(k), 12);
  }
}

const std::string kQuestions =
    "\f\n\n\nDo you want to see the list of species names & codes? (Y/N) "
    "\n\nDo you also want the listing on the printer? (Y/N) ";
const std::string kHeading =
    "\n\nSPECIES CODES ARE:"
    "\n TARPO NATL NAME          TARPO NATL NAME          TARPO NATL NAME\n";

TEST(SpeciesList, SevenSpeciesRunDownThreeColumns) {
  test::Console con("y\nn\n\n");
  fillSpecies(con.ctx, 7);
  SPLIST(con.ctx);
  // R = 7/3 rounded up = 3 rows: 1 4 7 / 2 5 / 3 6. A field is 1X, I4, I7, 1X, A12 and the
  // first field's blank is the line control, so the screen shows it from the I4 on.
  EXPECT_EQ(con.screen(),
            kQuestions + "\f" + kHeading +
                "\n   2    101 SPECIES 1       5    104 SPECIES 4       8    107 SPECIES 7   "
                "\n   3    102 SPECIES 2       6    105 SPECIES 5   "
                "\n   4    103 SPECIES 3       7    106 SPECIES 6   "
                "\n\nPress <ENTER> to continue:");
  EXPECT_EQ(con.printer(), "");
}

TEST(SpeciesList, AnswerNoShowsNothingMore) {
  test::Console con("N\n");
  fillSpecies(con.ctx, 7);
  SPLIST(con.ctx);
  EXPECT_EQ(con.screen(),
            "\f\n\n\nDo you want to see the list of species names & codes? (Y/N) ");
}

TEST(SpeciesList, PagesOnTheScreenAfterEverySeventeenRows) {
  {  // 51 species: 17 rows, one pause after row 17 and no final pause.
    test::Console con("Y\nN\n\n");
    fillSpecies(con.ctx, 51);
    SPLIST(con.ctx);
    std::string s = con.screen();
    EXPECT_EQ(count(s, "Press <ENTER> for more"), 1);
    EXPECT_EQ(count(s, "Press <ENTER> to continue"), 0);
    // Row 17 holds species 17, 34 and 51 and comes just before the pause; the colon of the
    // pause text is not shown.
    EXPECT_NE(s.find("SPECIES 51  \n\nPress <ENTER> for more"), std::string::npos);
    EXPECT_EQ(s.substr(s.size() - 24), "\n\nPress <ENTER> for more");
  }
  {  // 52 species: 18 rows, a pause after row 17 and the final pause after row 18
    // (species 18 and 36).
    test::Console con("Y\nN\n\n\n");
    fillSpecies(con.ctx, 52);
    SPLIST(con.ctx);
    std::string s = con.screen();
    EXPECT_EQ(count(s, "Press <ENTER> for more"), 1);
    EXPECT_NE(s.find("SPECIES 36  \n\nPress <ENTER> to continue:"), std::string::npos);
  }
}

TEST(SpeciesList, PrinterCopyHasNoPausesAndTheNoteShowsOncePerRun) {
  // 52 species: the printer gets the heading and 18 rows straight through.
  test::Console con("Y\nY\n\n\n\nY\nY\n\n\n");
  con.connectPrinter();
  fillSpecies(con.ctx, 52);
  SPLIST(con.ctx);
  EXPECT_TRUE(con.ctx.flags.PRTNOTE);
  std::string first = con.screen(true);
  EXPECT_EQ(count(first, "If you wish to set top of page on printer"), 1);
  SPLIST(con.ctx);
  std::string second = con.screen();
  EXPECT_EQ(count(second, "If you wish to set top of page on printer"), 0);
  EXPECT_EQ(count(second, "Press <ENTER>"), 2);

  std::string p = con.printer();
  std::string once =
      "\r\n\r\nSPECIES CODES ARE:"
      "\r\n TARPO NATL NAME          TARPO NATL NAME          TARPO NATL NAME\r\n";
  EXPECT_EQ(p.substr(0, once.size()), once);
  EXPECT_EQ(count(p, "SPECIES CODES ARE:"), 2);
  EXPECT_EQ(count(p, "Press"), 0);
  // Row 17 (species 17 and 35) is followed straight by row 18 (species 18 and 36).
  EXPECT_NE(p.find("SPECIES 35  \r\n  19    118 SPECIES 18  "), std::string::npos);
  // Row 1: species 1, 19 and 37 (R = 52/3 rounded up = 18), fields of 25 characters.
  EXPECT_NE(p.find("\r\n   2    101 SPECIES 1      20    119 SPECIES 19      7    137 SPECIES 37  "
                   "\r\n   3    102 SPECIES 2   "),
            std::string::npos);
}

}  // namespace
}  // namespace varno
