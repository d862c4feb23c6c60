// Start-up: the species and coefficient file read section by section, on small files built
// here and on the file delivered in data/.
#include "datafiles/startup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "datafiles/lsvarno_fixture.h"
#include "platform/stop.h"
#include "test_support.h"

namespace varno {
namespace {

using test::Fixture;

// Loads the fixture and expects the run to stop with status 1 after exactly this screen.
void expectStop(test::Console& con, const std::string& screen) {
  try {
    STARTUP(con.ctx);
    FAIL() << "STARTUP did not stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 1);
  }
  EXPECT_EQ(con.screen(), screen);
}

TEST(Startup, LoadsEverySectionIntoItsTableInFileOrder) {
  test::Console con;
  Fixture f;
  con.dir.write("LSVARNO.DAT", f.text());
  con.ctx.flags.PRTNOTE = true;
  con.ctx.flags.ECINIT = false;
  con.ctx.flags.VOLNOTE = false;
  con.ctx.flags.GRAPHASK = true;
  con.ctx.econ.NPRICE = 4;
  STARTUP(con.ctx);
  EXPECT_EQ(con.screen(), "");

  const SpeciesTable& sp = con.ctx.species;
  EXPECT_EQ(sp.TITLE, "Test title" + std::string(66, ' '));
  EXPECT_EQ(con.ctx.units.LUKBD, 5);
  EXPECT_EQ(con.ctx.units.LUSCR, 6);
  EXPECT_EQ(con.ctx.units.LUPRT, 7);
  EXPECT_EQ(sp.GRPNAM(1), "GROUP NUMBER");  // cut at 12 characters
  EXPECT_EQ(sp.GRPNAM(31), "GROUP NUMBER");
  ASSERT_EQ(sp.NSPEC, 3);
  EXPECT_EQ(sp.ISPCOD(1), 101);
  EXPECT_EQ(sp.ISPGRP(1), 2);
  EXPECT_EQ(sp.SPNAME(1), "SPECIES 1   ");
  EXPECT_EQ(sp.ISPCOD(3), 103);
  EXPECT_EQ(sp.ISPGRP(3), 4);
  EXPECT_EQ(sp.ISPCOD(4), -1);

  const int iopt[10] = {5, 10, 4, 1, 0, 0, 0, 2, 3, 0};
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(con.ctx.opts.IOPT(i), iopt[i - 1]) << i;
    EXPECT_EQ(con.ctx.opts.IOPTDF(i), iopt[i - 1]) << i;
  }
  EXPECT_EQ(con.ctx.econ.SAWRATE[0], 150.0f);
  EXPECT_EQ(con.ctx.econ.POLRATE[0], 12.5f);
  EXPECT_EQ(con.ctx.econ.RESRATE[0], 3.25f);

  const Coefficients& c = con.ctx.coef;
  // First and last cell of every table; a two-index table runs its first index fastest.
  EXPECT_EQ(c.SAWMIN(1), Fixture::value(14, 1));
  EXPECT_EQ(c.SAWMIN(31), Fixture::value(14, 31));
  EXPECT_EQ(c.MERCHMIN(31), Fixture::value(16, 31));
  EXPECT_EQ(c.CRCOEF(1, 1), Fixture::value(18, 1));
  EXPECT_EQ(c.CRCOEF(4, 1), Fixture::value(18, 4));
  EXPECT_EQ(c.CRCOEF(1, 2), Fixture::value(18, 5));
  EXPECT_EQ(c.CRCOEF(4, 31), Fixture::value(18, 124));
  EXPECT_EQ(c.POTCF(5, 31), Fixture::value(20, 155));
  EXPECT_EQ(c.BAMAX(31), Fixture::value(22, 31));
  EXPECT_EQ(c.RSCF(4, 31), Fixture::value(24, 124));
  EXPECT_EQ(c.DBARCF(2, 31), Fixture::value(26, 62));
  EXPECT_EQ(c.ADJCF(3, 31), Fixture::value(28, 93));
  EXPECT_EQ(c.MORTCF(1, 2), Fixture::value(30, 8));
  EXPECT_EQ(c.MORTCF(7, 31), Fixture::value(30, 217));
  EXPECT_EQ(c.CFV(4, 31), Fixture::value(32, 124));
  EXPECT_EQ(c.BFV(1, 1), Fixture::value(34, 1));
  EXPECT_EQ(c.SCV(4, 31), Fixture::value(36, 124));
  EXPECT_EQ(c.BRC(2, 31), Fixture::value(38, 62));
  EXPECT_EQ(c.CLF(1, 31), Fixture::value(40, 61));
  EXPECT_EQ(c.WDEN(31), Fixture::value(42, 31));
  EXPECT_EQ(c.RULE2, "SCRIBNER");
  EXPECT_EQ(c.RATIO(1, 1), Fixture::value(45, 1));
  EXPECT_EQ(c.RATIO(13, 1), Fixture::value(45, 13));
  EXPECT_EQ(c.RATIO(1, 2), Fixture::value(45, 14));
  EXPECT_EQ(c.RATIO(13, 2), Fixture::value(45, 26));
  // Block k holds intercept and slope of source groups 1..31 for target group k.
  EXPECT_EQ(c.SICONV(1, 1, 1), Fixture::value(47, 100));
  EXPECT_EQ(c.SICONV(2, 1, 1), Fixture::value(47, 101));
  EXPECT_EQ(c.SICONV(1, 2, 1), Fixture::value(47, 102));
  EXPECT_EQ(c.SICONV(2, 31, 1), Fixture::value(47, 161));
  EXPECT_EQ(c.SICONV(1, 1, 31), Fixture::value(47, 3100));
  EXPECT_EQ(c.SICONV(2, 31, 31), Fixture::value(47, 3161));

  const Flags& fl = con.ctx.flags;
  EXPECT_FALSE(fl.GRAPHASK);
  EXPECT_TRUE(fl.ECINIT);
  EXPECT_TRUE(fl.VOLNOTE);
  EXPECT_FALSE(fl.PRTNOTE);
  EXPECT_EQ(con.ctx.econ.NPRICE, 0);

  EXPECT_TRUE(con.ctx.out.printerConnected());
  // The file stays open at the introduction for the banner.
  std::string line;
  ASSERT_TRUE(con.ctx.lsvarno.isOpen());
  ASSERT_TRUE(con.ctx.lsvarno.next(line));
  EXPECT_EQ(line, " Introduction line");
}

TEST(Startup, SpeciesTableSizes) {
  {  // The end record first: no species at all.
    test::Console con;
    Fixture f(0);
    con.dir.write("LSVARNO.DAT", f.text());
    STARTUP(con.ctx);
    EXPECT_EQ(con.ctx.species.NSPEC, 0);
    EXPECT_EQ(con.ctx.coef.WDEN(31), Fixture::value(42, 31));
  }
  {  // 99 species and the end record: the table is full and the rest of the file follows.
    test::Console con;
    Fixture f(99);
    con.dir.write("LSVARNO.DAT", f.text());
    STARTUP(con.ctx);
    EXPECT_EQ(con.ctx.species.NSPEC, 99);
    EXPECT_EQ(con.ctx.species.ISPCOD(99), 199);
    EXPECT_EQ(con.ctx.species.SPNAME(99), "SPECIES 99  ");
    EXPECT_EQ(con.ctx.coef.SICONV(2, 31, 31), Fixture::value(47, 3161));
  }
  {  // 100 species with no end record among the first 100.
    test::Console con;
    Fixture f;
    f.species(100, false);
    con.dir.write("LSVARNO.DAT", f.text());
    expectStop(con, "\n\nVARNO ALLOWS A MAXIMUM OF  99 SPECIES.\nPROGRAM ENDS.");
  }
}

TEST(Startup, FreeFormatNumbersMaySpreadOverLinesAndIgnoreTheSurplusOfTheLast) {
  test::Console con;
  Fixture f;
  // Section 22 one number a line, commas in section 12, and a surplus on the last lines of
  // sections 4, 10 and 42 that must not shift what follows.
  f.sec[22].clear();
  for (int i = 1; i <= 31; ++i) f.sec[22].push_back(std::to_string(22000 + i));
  f.sec[4] = {"5,6,", ",7 8 9 surplus words"};
  f.sec[10] = {"5 10 4 1 0", "0 0 2 3 0 99 text"};
  f.sec[42].back() += " 1.0 2.0 comment";
  con.dir.write("LSVARNO.DAT", f.text());
  STARTUP(con.ctx);
  EXPECT_EQ(con.ctx.units.LUPRT, 7);
  EXPECT_EQ(con.ctx.opts.IOPT(10), 0);
  EXPECT_EQ(con.ctx.coef.BAMAX(1), 22001.0f);
  EXPECT_EQ(con.ctx.coef.BAMAX(31), 22031.0f);
  EXPECT_EQ(con.ctx.coef.WDEN(31), Fixture::value(42, 31));
  EXPECT_EQ(con.ctx.coef.RULE2, "SCRIBNER");
  EXPECT_EQ(con.ctx.coef.RATIO(1, 1), Fixture::value(45, 1));
}

TEST(Startup, AnUnreadableRecordStopsWithTheFileSectionAndLine) {
  struct Case {
    const char* what;
    int section;  // the section spoiled
    int line;     // the line of it spoiled (0-based)
    std::string content;
    std::string message;  // after "LSVARNO.DAT:<line>: section <n>: "
  };
  const Case cases[] = {
      {"a letter in a real", 18, 2, " 18011.0 0.4x", "expected a number, got \"0.4x\""},
      {"a point in a whole number", 10, 0, "5 10 4.0 1 0 0 0 2 3 0",
       "expected a whole number, got \"4.0\""},
      {"a letter in a unit", 4, 1, "seven", "expected a whole number, got \"seven\""},
      {"a bad species code", 8, 1, "1x5  3  BAD CODE", "expected a whole number, got \"1x5\""},
      {"a bad species group", 8, 2, "103  3x  BAD GROUP", "expected a whole number, got \"3x\""},
      {"a species group above 31", 8, 0, "101   32  TOO HIGH",
       "species group 32 is not between 1 and 31"},
      {"a species group of 0", 8, 0, "101    0  TOO LOW",
       "species group 0 is not between 1 and 31"},
      {"a blank species record", 8, 1, "", "species group 0 is not between 1 and 31"},
      {"a bad site index conversion", 47, 20, " 4700 x", "expected a number, got \"x\""},
      // The residue volumes divide by the wood density (five values a line: line 1 holds
      // groups 6 to 10, line 6 group 31).
      {"a wood density of 0", 42, 1, " 42006.0 0 42008.0 42009.0 42010.0",
       "wood density WDEN(7) = 0.0 must be above 0"},
      {"a negative wood density", 42, 6, " -1.5", "wood density WDEN(31) = -1.5 must be above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Console con;
    Fixture f;
    f.sec[c.section][c.line] = c.content;
    con.dir.write("LSVARNO.DAT", f.text());
    expectStop(con, "\nLSVARNO.DAT:" + std::to_string(f.lineOf(c.section, c.line)) + ": section " +
                        std::to_string(c.section) + ": " + c.message + ".  PROGRAM ENDS.");
    EXPECT_FALSE(con.ctx.lsvarno.isOpen());
  }
}

TEST(Startup, AFileThatEndsEarlyNamesTheSectionLeftIncomplete) {
  // Cut the file after the given number of lines of a section; the missing record is the
  // line after the last one the file has.
  const int cuts[][2] = {{1, 2},  {2, 0},  {6, 30}, {8, 3},    {30, 20},
                         {44, 0}, {45, 3}, {47, 0}, {47, 100}, {48, 2}};
  for (const auto& cut : cuts) {
    SCOPED_TRACE("section " + std::to_string(cut[0]) + " after " + std::to_string(cut[1]));
    test::Console con;
    Fixture f;
    f.sec[cut[0]].resize(static_cast<std::size_t>(cut[1]));
    for (int s = cut[0] + 1; s <= 50; ++s) f.sec[s].clear();
    con.dir.write("LSVARNO.DAT", f.text());
    expectStop(con, "\nLSVARNO.DAT:" + std::to_string(f.lineOf(cut[0], cut[1])) + ": section " +
                        std::to_string(cut[0]) +
                        ": the file ends before the section is complete.  PROGRAM ENDS.");
  }
}

TEST(Startup, AMissingFileStopsWithItsOpenMessage) {
  test::Console con;
  expectStop(con, "\nERROR OPENING \"LSVARNO.DAT\".  IOSTAT=    2.  PROGRAM ENDS.");
}

TEST(Startup, APrinterThatCannotBeOpenedStopsWithItsPath) {
  test::Console con;
  con.dir.write("LSVARNO.DAT", Fixture().text());
  con.ctx.settings.printerPath = "/no/such/dir/p";
  // ENOENT is 2.
  expectStop(con, "\nERROR OPENING \"/no/such/dir/p\".  IOSTAT=    2.  PROGRAM ENDS.");
}

// One tree at site index 60 by the volume equation V = SI^b2 (1 - e^(-b3 D))^b4 b1.
float treeVolume(const Arr2<float, 4, NGRP>& b, int g, float d) {
  return std::pow(60.0f, b(2, g)) * std::pow(1.0f - std::exp(-b(3, g) * d), b(4, g)) * b(1, g);
}

TEST(DeliveredData, LoadsCompletelyAndLeavesTheFileAtTheIntroduction) {
  test::Console con;
  con.ctx.settings.folder = VARNO_DATA_DIR;
  STARTUP(con.ctx);
  EXPECT_EQ(con.screen(), "");
  const SpeciesTable& sp = con.ctx.species;
  EXPECT_EQ(sp.TITLE.substr(0, 64),
            "VARNO demonstration data: northern conifer and hardwood forests ");
  EXPECT_EQ(sp.GRPNAM(1), "JACK PINE   ");
  EXPECT_EQ(sp.GRPNAM(27), "RED PINE PLT");
  EXPECT_EQ(sp.GRPNAM(31), "IRONWOOD    ");
  ASSERT_EQ(sp.NSPEC, 42);
  EXPECT_EQ(sp.ISPCOD(1), 12);
  EXPECT_EQ(sp.ISPGRP(1), 5);
  EXPECT_EQ(sp.SPNAME(1), "BALSAM FIR  ");
  EXPECT_EQ(sp.ISPCOD(42), 975);
  EXPECT_EQ(sp.ISPGRP(42), 19);
  EXPECT_EQ(sp.SPNAME(42), "SLIPPERY ELM");
  for (int k = 1; k <= sp.NSPEC; ++k) {
    EXPECT_GE(sp.ISPGRP(k), 1);
    EXPECT_LE(sp.ISPGRP(k), 31);
  }

  // Defaults within the ranges the run options menu accepts.
  const RunOptions& o = con.ctx.opts;
  EXPECT_TRUE(o.IOPT(1) >= 1 && o.IOPT(1) <= 10 && o.IOPT(1) <= o.IOPT(2));
  EXPECT_GE(o.IOPT(3), 0);
  for (int i : {4, 5, 7, 10}) EXPECT_TRUE(o.IOPT(i) == 0 || o.IOPT(i) == 1) << i;
  EXPECT_TRUE(o.IOPT(8) >= 0 && o.IOPT(8) <= 2);
  EXPECT_TRUE(o.IOPT(9) >= 0 && o.IOPT(9) <= 3);
  EXPECT_EQ(o.IOPT(10), 0);
  EXPECT_GT(con.ctx.econ.SAWRATE[0], 0.0f);

  const Coefficients& c = con.ctx.coef;
  EXPECT_EQ(c.RULE2, "SCRIBNER");
  for (int t = 1; t <= 2; ++t)
    for (int k = 1; k <= 13; ++k) {
      EXPECT_LT(c.RATIO(k, t), 1.0f);
      if (k > 1) {
        EXPECT_GT(c.RATIO(k, t), c.RATIO(k - 1, t));
      }
    }
  for (int g = 1; g <= 31; ++g) {
    SCOPED_TRACE("group " + std::to_string(g));
    bool soft = g <= 10 || g == 27;
    EXPECT_EQ(c.SAWMIN(g), soft ? 9.0f : 11.0f);
    EXPECT_EQ(c.MERCHMIN(g), 5.0f);
    EXPECT_TRUE(c.BAMAX(g) >= 120.0f && c.BAMAX(g) <= 280.0f);
    EXPECT_EQ(c.SICONV(1, g, g), 0.0f);
    EXPECT_EQ(c.SICONV(2, g, g), 1.0f);
    // The volume targets of one tree at site index 60.
    float cf10 = treeVolume(c.CFV, g, 10.0f), cf14 = treeVolume(c.CFV, g, 14.0f),
          cf20 = treeVolume(c.CFV, g, 20.0f);
    EXPECT_TRUE(cf10 >= 8.0f && cf10 <= 13.0f) << cf10;
    EXPECT_TRUE(cf14 >= 19.0f && cf14 <= 28.0f) << cf14;
    EXPECT_TRUE(cf20 >= 45.0f && cf20 <= 65.0f) << cf20;
    float bf14 = treeVolume(c.BFV, g, 14.0f), bf20 = treeVolume(c.BFV, g, 20.0f);
    EXPECT_TRUE(bf14 >= (soft ? 110.0f : 100.0f) && bf14 <= 150.0f) << bf14;
    EXPECT_TRUE(bf20 >= (soft ? 280.0f : 250.0f) && bf20 <= 400.0f) << bf20;
    if (soft) {
      float bf10 = treeVolume(c.BFV, g, 10.0f);
      EXPECT_TRUE(bf10 >= 35.0f && bf10 <= 70.0f) << bf10;
    }
    for (float d : {10.0f, 14.0f, 20.0f})
      EXPECT_LT(treeVolume(c.SCV, g, d), treeVolume(c.CFV, g, d)) << d;
    // Crown ratio classes fall as the stand's basal area rises, within 1..9.
    auto crpred = [&](float d, float ba) {
      return c.CRCOEF(1, g) / (1.0f + c.CRCOEF(2, g) * ba) +
             c.CRCOEF(3, g) * (1.0f - std::exp(c.CRCOEF(4, g) * d));
    };
    for (float d : {2.0f, 8.0f, 16.0f}) {
      EXPECT_LE(crpred(d, 0.0f), 9.0f);
      EXPECT_GE(crpred(d, 250.0f), 1.0f);
      EXPECT_GT(crpred(d, 50.0f), crpred(d, 150.0f));
    }
  }

  // The file is left at the introduction; the cautions follow and need more than a screen.
  auto block = [&](int& count) {
    std::string line;
    count = 0;
    while (con.ctx.lsvarno.next(line)) {
      if (line == "END") return true;
      EXPECT_TRUE(!line.empty() && line[0] == ' ') << line;
      ++count;
    }
    return false;
  };
  int intro = 0, cautions = 0;
  EXPECT_TRUE(block(intro));
  EXPECT_TRUE(block(cautions));
  EXPECT_GE(intro, 10);
  EXPECT_LE(intro, 22);
  EXPECT_GT(cautions, 24);
}

TEST(DeliveredData, LinesFitTheScreen) {
  for (const char* name : {"LSVARNO.DAT", "RUNOPT.DEF", "ECON.DEF"}) {
    files::TextFile f;
    ASSERT_TRUE(f.open(std::string(VARNO_DATA_DIR) + "/" + name)) << name;
    std::string line;
    while (f.next(line)) EXPECT_LE(line.size(), 80u) << name << ":" << f.lineNumber();
  }
}

}  // namespace
}  // namespace varno
