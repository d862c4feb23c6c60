// Reading and writing tree lists: the file dialogue, the failures of a bad file, species
// mapping, crown ratio and site index completion, the listing and the write-read round trip.
// Expected values are worked by hand from the record layouts and the formulas in the comments.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "datafiles/tree_list_reader.h"
#include "datafiles/tree_list_writer.h"
#include "platform/stop.h"
#include "test_support.h"

namespace varno {
namespace {

using test::count;

constexpr int kLoaded = -100;  // the load returned without a stop

// Header record: A16, A8, 5I8 (year 2024, age 45).
std::string header(int numtrs, int isite = 5, int iplant = 0) {
  char b[96];
  std::snprintf(b, sizeof b, "%-16s%-8s%8d%8d%8d%8d%8d\n", "TEST FOREST", "STAND1", 2024, 45, isite,
                iplant, numtrs);
  return b;
}

// The 31 site indices as typed, 0 for the groups not given: 16 on a line, then 15.
std::string siLines(const std::map<int, std::string>& given = {{5, "60"}}) {
  std::string t;
  for (int k = 1; k <= 31; ++k) {
    auto it = given.find(k);
    t += " " + (it == given.end() ? std::string("0") : it->second);
    if (k == 16 || k == 31) t += "\n";
  }
  return t;
}

// Tree record: 3I4, 2F6.1, F8.1, 2I4, decimal points typed.
std::string tree(int iseq, int isg, int ispp, float d, float cr, float tpa, int istat = 1,
                 int icl = 20) {
  char b[64];
  std::snprintf(b, sizeof b, "%4d%4d%4d%6.1f%6.1f%8.1f%4d%4d\n", iseq, isg, ispp, d, cr, tpa, istat,
                icl);
  return b;
}

// A record as the screen shows it: blank control is a new line, "0" a blank line first.
std::string shown(const std::string& rec) {
  return (rec[0] == '0' ? "\n\n" : "\n") + rec.substr(1);
}

class TreeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SpeciesTable& sp = c.ctx.species;
    auto add = [&](int code, int grp) {
      ++sp.NSPEC;
      sp.ISPCOD(sp.NSPEC) = code;
      sp.ISPGRP(sp.NSPEC) = grp;
    };
    add(12, 5);    // balsam fir
    add(316, 11);  // red maple
    add(318, 12);  // sugar maple
    add(746, 25);  // quaking aspen
    add(316, 7);   // a later duplicate of red maple: never reached
    // The terminating entry of the file lies beyond NSPEC and must not be matched.
    sp.ISPCOD(sp.NSPEC + 1) = 999;
    sp.ISPGRP(sp.NSPEC + 1) = 7;
    for (int g = 1; g <= 31; ++g) sp.GRPNAM(g) = padded("GROUP " + std::to_string(g), 12);
    sp.GRPNAM(5) = "BALSAM FIR  ";
    sp.GRPNAM(11) = "RED MAPLE   ";
    sp.GRPNAM(12) = "SUGAR MAPLE ";
    // Every group predicts crown ratio 5 unless a test says otherwise.
    for (int g = 1; g <= 31; ++g) c.ctx.coef.CRCOEF(1, g) = 5.0f;
    for (int k = 1; k <= 10; ++k) c.ctx.opts.IOPT(k) = 0;
  }

  // Writes STAND1.TRE and reads it; returns the stop status, or kLoaded.
  int load(const std::string& file, const std::string& keys = "STAND1.TRE\nN\n") {
    c.dir.write("STAND1.TRE", file);
    return run(keys);
  }
  int run(const std::string& keys) {
    c.keys(keys);
    try {
      RDTREE(c.ctx);
      return kLoaded;
    } catch (const ProgramStop& e) {
      return e.status;
    }
  }
  int write(const std::string& keys) {
    c.keys(keys);
    try {
      WRTREE(c.ctx);
      return kLoaded;
    } catch (const ProgramStop& e) {
      return e.status;
    }
  }
  std::string screen() { return test::lines(c.screen()); }
  const TreeList& trees() { return c.ctx.stand.trees; }

  test::Console c;
};

const std::string kPrompt =
    shown(" Type tree list file name or \"D\" for directory and press <ENTER>:  ");

// ---------------------------------------------------------------------------------------------
// The file name dialogue.

TEST_F(TreeListTest, EmptyNameIsAskedAgainAndAMissingFileIsShownWithItsBlanksThenRetried) {
  ASSERT_EQ(load(header(1) + siLines() + tree(1, 0, 316, 10.0f, 5.0f, 1.0f),
                 "\n   \nNOSUCH.TRE\n\nSTAND1.TRE\nN\n"),
            kLoaded);
  std::string s = screen();
  EXPECT_EQ(count(s, kPrompt), 4);
  // The name is shown as the 32-character field it was read into.
  EXPECT_NE(s.find(shown(" \"NOSUCH.TRE" + std::string(22, ' ') + "\" not found.") +
                   shown(" Press <ENTER> and try again:") + "\n\n" + kPrompt),
            std::string::npos);
  EXPECT_NE(s.find(shown("1 " + std::string(78, '-')) + shown(" ") +
                   shown(" Tree list file is \"STAND1.TRE\"") +
                   shown("0Do you want to see the tree list? (Y/N) ")),
            std::string::npos);
  EXPECT_EQ(c.ctx.stand.TLFILE, "STAND1.TRE");
  EXPECT_EQ(c.ctx.stand.NUMTRS, 1);
}

TEST_F(TreeListTest, AFolderOrANamedPipeIsAnsweredLikeAMissingFileAndAskedAgain) {
  std::filesystem::create_directory(c.dir.file("SUB"));
  ASSERT_EQ(::mkfifo(c.dir.file("PIPE").c_str(), 0600), 0);  // opening it would wait
  c.dir.write("STAND1.TRE", header(1) + siLines() + tree(1, 0, 316, 10.0f, 5.0f, 1.0f));
  ASSERT_EQ(run("SUB\n\nPIPE\n\nSTAND1.TRE\nN\n"), kLoaded);
  std::string s = screen();
  for (const std::string n : {"SUB", "PIPE"})
    EXPECT_NE(s.find(shown(" \"" + n + std::string(32 - n.size(), ' ') + "\" not found.") +
                     shown(" Press <ENTER> and try again:") + "\n\n" + kPrompt),
              std::string::npos)
        << s;
  EXPECT_EQ(c.ctx.stand.NUMTRS, 1);
}

TEST_F(TreeListTest, ControlCharactersInATypedNameAreShownAsEscapes) {
  EXPECT_EQ(run("\x1b[2JNO.TRE\n\n"), 2);
  EXPECT_NE(screen().find("\n\"\\x1b[2JNO.TRE"), std::string::npos) << screen();
  EXPECT_EQ(screen().find('\x1b'), std::string::npos);
}

TEST_F(TreeListTest, FolderListingShowsTheWorkingFolderFiveToALine) {
  for (const char* n :
       {"A.TRE", "B.TRE", "C.TRE", "D.TRE", "LONGNAME12.DATA", "NOEXT", "X.T", ".hidden"})
    c.dir.write(n, "");
  c.dir.write("STAND1.TRE", header(1) + siLines() + tree(1, 0, 316, 10.0f, 5.0f, 1.0f));
  ASSERT_EQ(run("D\nc\nSTAND1.TRE\nN\n"), kLoaded);
  std::string s = screen();
  // Sorted by name; the hidden file is left out; a long name and a long extension are shown
  // whole, short ones padded to 8 and 3, a missing extension as four blanks.
  std::string expected = shown(" Enter drive specifier (A,B,C,...):  ") + shown(" ") +
                         shown(" Directory listing for drive c:") + shown(" ") + shown(" ") +
                         "\n   A       .TRE   B       .TRE   C       .TRE   D       .TRE"
                         "   LONGNAME12.DATA"
                         "\n   NOEXT          STAND1  .TRE   X       .T  " +
                         "\n\n" + kPrompt;
  EXPECT_NE(s.find(expected), std::string::npos) << s;
}

TEST_F(TreeListTest, FolderThatCannotBeListedSaysSoAndAsksAgain) {
  c.ctx.settings.folder = c.dir.file("gone");
  // The keyboard script ends at the prompt that follows the listing.
  EXPECT_EQ(run("D\nA\n"), 2);
  EXPECT_NE(screen().find(shown(" Directory listing for drive A:") + shown(" ") + shown(" ") +
                          shown(" Error in directory listing.") + "\n\n" + kPrompt),
            std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Failures of a bad file: one message, status 1. Bad fields have status 5010, the end of the
// file -1.

struct BadFile {
  const char* what;
  std::string file;
  std::string message;  // the record written before the stop
};

TEST_F(TreeListTest, BadFilesStopWithOneMessage) {
  std::string si = siLines();
  std::string t1 = tree(1, 0, 316, 10.0f, 5.0f, 1.0f);
  std::string badYear = header(1);
  badYear.replace(28, 4, "19x4");
  std::string badDiameter = tree(2, 0, 316, 10.5f, 5.0f, 1.0f);
  badDiameter.replace(14, 4, "1O.5");
  const BadFile cases[] = {
      {"empty file", "", " ERROR READING TREE LIST HEADER.  IOSTAT=   -1.  PROGRAM ENDS."},
      {"letter in the year", badYear + si + t1,
       " ERROR READING TREE LIST HEADER.  IOSTAT= 5010.  PROGRAM ENDS."},
      {"site group 0", header(1, 0) + si + t1,
       " STAND1.TRE:1: header: site index group 0 is not a species group 1..31.  PROGRAM ENDS."},
      {"site group 32", header(1, 32) + si + t1,
       " STAND1.TRE:1: header: site index group 32 is not a species group 1..31.  PROGRAM "
       "ENDS."},
      {"letter in a site index", header(1) + " 0 6x" + si.substr(4) + t1,
       " STAND1.TRE:2: site indices: expected a number, got \"6x\".  PROGRAM ENDS."},
      {"bad site index on the second line",
       header(1) + si.substr(0, si.find('\n') + 1) + " 0 0 60,x" + "\n" + t1,
       " STAND1.TRE:3: site indices: expected a number, got \"x\".  PROGRAM ENDS."},
      {"file ends in the site indices", header(1) + si.substr(0, si.find('\n') + 1),
       " STAND1.TRE:3: site indices: expected a number, got end of file.  PROGRAM ENDS."},
      {"count 0", header(0) + si, " ILLEGAL TREE LIST COUNT. NUMTRS =    0.  PROGRAM ENDS."},
      {"count -5", header(-5) + si, " ILLEGAL TREE LIST COUNT. NUMTRS =   -5.  PROGRAM ENDS."},
      {"letter in a diameter", header(2) + si + t1 + badDiameter,
       " ERROR READING DATA FOR TREE #   2.  IOSTAT= 5010.  PROGRAM ENDS."},
      {"point in an integer field", header(1) + si + "  1.   0 316  10.0   5.0     1.0   1  20\n",
       " ERROR READING DATA FOR TREE #   1.  IOSTAT= 5010.  PROGRAM ENDS."},
      {"fewer records than counted", header(3) + si + t1 + tree(2, 0, 316, 9.0f, 5.0f, 1.0f),
       " ERROR READING DATA FOR TREE #   3.  IOSTAT=   -1.  PROGRAM ENDS."},
  };
  for (const BadFile& k : cases) {
    SCOPED_TRACE(k.what);
    c.screen(true);
    EXPECT_EQ(load(k.file), 1);
    std::string s = screen();
    // The message is the last thing shown, and the only one.
    EXPECT_EQ(s.substr(s.size() - std::min(s.size(), shown(k.message).size())), shown(k.message));
    EXPECT_EQ(count(s, "PROGRAM ENDS."), 1);
  }
}

// Values that read as numbers but that the tree list cannot hold: negative trees per acre or
// diameters, and values too wide for the field the writer puts them back in (F6.1 holds up to
// 9999.9, F8.1 up to 999999.9, I4 up to 9999), or a year and age the reports have no room for.
TEST_F(TreeListTest, ValuesOutsideTheirFieldsStopWithFileLineFieldValueAndRange) {
  std::string si = siLines();
  std::string t1 = tree(1, 0, 316, 10.0f, 5.0f, 1.0f);
  auto withField = [](std::string rec, int col, const std::string& text) {
    return rec.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  };
  std::string head = header(2);
  const BadFile cases[] = {
      {"negative trees per acre", head + si + t1 + tree(2, 0, 746, 5.0f, 4.0f, -50.0f),
       " STAND1.TRE:5: tree #2: TREEFAC (trees per acre) = -50.0 is outside 0.0 to 999999.9.  "
       "PROGRAM ENDS."},
      {"negative diameter", head + si + t1 + tree(2, 0, 746, -3.0f, 4.0f, 5.0f),
       " STAND1.TRE:5: tree #2: DIABH (diameter) = -3.0 is outside 0.0 to 9999.9.  PROGRAM "
       "ENDS."},
      // Six digits without a point: the last is the tenths digit, 99999.9 inches.
      {"diameter too wide for F6.1", head + si + t1 + withField(t1, 13, "999999"),
       " STAND1.TRE:5: tree #2: DIABH (diameter) = 99999.9 (typed \"999999\") is outside 0.0 "
       "to 9999.9.  PROGRAM ENDS."},
      {"diameter by exponent", head + si + withField(t1, 13, " 1.0E4"),
       " STAND1.TRE:4: tree #1: DIABH (diameter) = 10000.0 (typed \"1.0E4\") is outside 0.0 "
       "to 9999.9.  PROGRAM ENDS."},
      {"trees per acre by exponent", head + si + withField(t1, 25, "  3.0E10"),
       " STAND1.TRE:4: tree #1: TREEFAC (trees per acre) = 30000001024.0 (typed \"3.0E10\") is "
       "outside 0.0 to 999999.9.  PROGRAM ENDS."},
      {"crown ratio too wide", head + si + withField(t1, 19, "-1.0E4"),
       " STAND1.TRE:4: tree #1: CR (crown ratio) = -10000.0 (typed \"-1.0E4\") is outside "
       "-999.9 to 9999.9.  PROGRAM ENDS."},
      {"site index too wide for I4", header(1) + " 0 0 0 0 12345" + si.substr(11) + t1,
       " STAND1.TRE:2: site indices: SI(5) = 12345.0 is outside -999 to 9999.  PROGRAM "
       "ENDS."},
      {"negative year", withField(header(1), 25, "   -2024") + si + t1,
       " STAND1.TRE:1: header: year (INVYR) = -2024 is outside 0 to 9999.  PROGRAM ENDS."},
      {"five-digit year", withField(header(1), 25, "   20240") + si + t1,
       " STAND1.TRE:1: header: year (INVYR) = 20240 is outside 0 to 9999.  PROGRAM ENDS."},
      {"age of 1000 years", withField(header(1), 33, "    1000") + si + t1,
       " STAND1.TRE:1: header: age (INVAGE) = 1000 is outside 0 to 999.  PROGRAM ENDS."},
  };
  for (const BadFile& k : cases) {
    SCOPED_TRACE(k.what);
    c.screen(true);
    EXPECT_EQ(load(k.file), 1);
    std::string s = screen();
    EXPECT_EQ(s.substr(s.size() - std::min(s.size(), shown(k.message).size())), shown(k.message));
    EXPECT_EQ(count(s, "PROGRAM ENDS."), 1);
  }
}

TEST_F(TreeListTest, ValuesAtTheEdgesOfTheirFieldsLoad) {
  std::string t = tree(1, 0, 316, 9999.9f, 0.0f, 999999.9f);
  std::string head = header(1);
  head.replace(24, 16, "    9999     999");
  ASSERT_EQ(load(head + " 0 0 0 0 9999.4" + siLines().substr(10) + t), kLoaded);
  EXPECT_FLOAT_EQ(trees().DIABH(1), 9999.9f);
  EXPECT_FLOAT_EQ(trees().TREEFAC(1), 999999.9f);
  EXPECT_EQ(c.ctx.stand.IAGE, 999);
}

TEST_F(TreeListTest, CountAbove200IsRefusedBeforeAnyRecordIsStored) {
  std::string f = header(201) + siLines();
  for (int i = 1; i <= 201; ++i) f += tree(i, 0, 316, 10.0f, 5.0f, 1.0f);
  EXPECT_EQ(load(f), 1);
  EXPECT_NE(screen().find(shown(" ILLEGAL TREE LIST COUNT. NUMTRS =  201.  PROGRAM ENDS.")),
            std::string::npos);
  EXPECT_EQ(c.ctx.stand.NUMTRS, 0);
  EXPECT_EQ(trees().ISEQ(1), 0);
}

TEST_F(TreeListTest, TwoHundredRecordsLoad) {
  std::string f = header(200) + siLines();
  for (int i = 1; i <= 200; ++i) f += tree(i, 0, 316, 10.0f, 5.0f, 1.0f);
  ASSERT_EQ(load(f), kLoaded);
  EXPECT_EQ(c.ctx.stand.NUMTRS, 200);
  EXPECT_EQ(trees().ISEQ(200), 200);
  // 200 x 10 x 10 x 1 x 0.005454 = 109.08
  EXPECT_NEAR(c.ctx.stand.BATOT, 109.08f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Records: species groups, diameters, totals, crown ratios.

TEST_F(TreeListTest, SpeciesGroupComesFromTheFirstMatchingEntryOrTheCatchAllGroups) {
  ASSERT_EQ(load(header(6) + siLines() + tree(1, 99, 316, 10.0f, 5.0f, 1.0f) +
                 tree(2, 25, 299, 10.0f, 5.0f, 1.0f) + tree(3, 12, 300, 10.0f, 5.0f, 1.0f) +
                 tree(4, 7, 999, 10.0f, 5.0f, 1.0f) + tree(5, 0, 12, 10.0f, 5.0f, 1.0f) +
                 tree(6, 25, 746, 10.0f, 5.0f, 1.0f)),
            kLoaded);
  // 316 is red maple (its first entry, not the later 7); 299 an unknown softwood (10), 300 an
  // unknown hardwood (30), whatever the file's group says; 999 only in the terminating entry.
  const int expected[] = {11, 10, 30, 30, 5, 25};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(trees().ISG(i), expected[i - 1]) << "record " << i;
}

// A negative diameter is refused (see the table of values outside their fields).
TEST_F(TreeListTest, ZeroDiameterIsRaisedToOneMillionthAndListedAsRead) {
  ASSERT_EQ(load(header(1) + siLines() + tree(1, 0, 12, 0.0f, 5.0f, 40.0f), "STAND1.TRE\nY\n"),
            kLoaded);
  EXPECT_FLOAT_EQ(trees().DIABH(1), 0.000001f);
  // 1e-6 x 1e-6 x 40 x 0.005454 = 2.2e-13
  EXPECT_LT(trees().BATREE(1), 1e-12f);
  EXPECT_GT(trees().BATREE(1), 0.0f);
  std::string s = screen();
  EXPECT_NE(s.find("BALSAM FIR        0.0     5.0"), std::string::npos);
}

TEST_F(TreeListTest, OnlyLiveRecordsEnterTheTotalsAndTheStandStartsAfresh) {
  StandState& st = c.ctx.stand;
  // What an earlier stand left behind.
  c.ctx.econ.BASEYR = 1990;
  c.ctx.econ.NACT = 3;
  c.ctx.econ.NCOST = 1;
  c.ctx.econ.NREV = 2;
  c.ctx.summary.NSUM = 5;
  st.LASTCUT = 2019;
  st.NMGT = 4;
  st.BAHIST(3) = 50.0f;
  st.NTRAJ = 7;
  st.trees.IYRCUT(2) = 2000;
  st.trees.CAI(2) = 0.3f;

  ASSERT_EQ(load(header(5) + siLines() + tree(1, 0, 316, 10.0f, 5.0f, 100.0f, 1) +
                 tree(2, 0, 316, 12.0f, 5.0f, 50.0f, 2) + tree(3, 0, 316, 8.0f, 5.0f, 30.0f, 3) +
                 tree(4, 0, 316, 14.0f, 5.0f, 20.0f, 4) + tree(5, 0, 316, 20.0f, 5.0f, 10.0f, 6)),
            kLoaded);
  // Live: records 1 (status 1) and 5 (status 6).
  // BA = 10*10*100*0.005454 + 20*20*10*0.005454 = 54.54 + 21.816 = 76.356
  // TPA = 110; DBAR = (10*100 + 20*10) / 110 = 10.90909
  EXPECT_NEAR(st.BATOT, 76.356f, 1e-4f);
  EXPECT_FLOAT_EQ(st.TPATOT, 110.0f);
  EXPECT_NEAR(st.DBAR, 10.90909f, 1e-5f);
  // The cut record's own basal area is kept: 12*12*50*0.005454 = 39.2688
  EXPECT_NEAR(trees().BATREE(2), 39.2688f, 1e-4f);
  EXPECT_EQ(trees().IYRCUT(2), 0);
  EXPECT_EQ(trees().CAI(2), 0.0f);
  EXPECT_EQ(trees().ISTAT(4), 4);

  EXPECT_EQ(st.IYEAR, 2024);
  EXPECT_EQ(st.IAGE, 45);
  EXPECT_EQ(c.ctx.econ.BASEYR, 2024);
  EXPECT_EQ(c.ctx.econ.NACT + c.ctx.econ.NCOST + c.ctx.econ.NREV, 0);
  EXPECT_EQ(c.ctx.summary.NSUM, 0);
  EXPECT_EQ(st.LASTCUT, 0);
  EXPECT_EQ(st.NMGT, 0);
  EXPECT_FLOAT_EQ(st.BAHIST(1), st.BATOT);
  EXPECT_EQ(st.BAHIST(3), 0.0f);
  EXPECT_EQ(st.NTRAJ, 1);
  EXPECT_EQ(st.ITRCYC(1), 0);
  EXPECT_FLOAT_EQ(st.TRBA(1), st.BATOT);
  EXPECT_FLOAT_EQ(st.TRTPA(1), 110.0f);
}

TEST_F(TreeListTest, StandWithoutLiveRecordsHasZeroTotals) {
  ASSERT_EQ(load(header(1) + siLines() + tree(1, 0, 316, 10.0f, 5.0f, 100.0f, 3)), kLoaded);
  EXPECT_EQ(c.ctx.stand.BATOT, 0.0f);
  EXPECT_EQ(c.ctx.stand.TPATOT, 0.0f);
  EXPECT_EQ(c.ctx.stand.DBAR, 0.0f);
}

TEST_F(TreeListTest, MissingCrownRatiosArePredictedAndMeasuredOnesKeepTheirDifference) {
  Coefficients& k = c.ctx.coef;
  k.CRCOEF(1, 11) = 6.0f;  // red maple: 6 / (1 + 0.01 BA)
  k.CRCOEF(2, 11) = 0.01f;
  k.CRCOEF(1, 12) = 20.0f;  // sugar maple: 20, limited to 9.5
  k.CRCOEF(1, 5) = 0.2f;    // balsam fir: 0.2, limited to 0.5
  ASSERT_EQ(load(header(5) + siLines() + tree(1, 0, 316, 10.0f, 5.0f, 100.0f) +
                 tree(2, 0, 318, 0.0f, 12.0f, 1.0f, 3) + tree(3, 0, 318, 0.0f, 0.0f, 1.0f, 3) +
                 tree(4, 0, 12, 0.0f, 0.0f, 1.0f, 2) + tree(5, 0, 316, 4.0f, 0.0f, 0.0f, 3)),
            kLoaded);
  // BATOT = 10*10*100*0.005454 = 54.54 (the others are dead, cut or of no basal area).
  // Red maple: P = 6 / (1 + 0.5454) = 3.8824900; CRC = 5 - 3.88249 = 1.1175100.
  EXPECT_FLOAT_EQ(trees().CR(1), 5.0f);
  EXPECT_NEAR(trees().CRC(1), 1.11751f, 1e-5f);
  // Measured 12.0 stays; CRC = 12.0 - 9.5 = 2.5.
  EXPECT_FLOAT_EQ(trees().CR(2), 12.0f);
  EXPECT_FLOAT_EQ(trees().CRC(2), 2.5f);
  // Missing: the limited prediction and no correction, whatever the status.
  EXPECT_FLOAT_EQ(trees().CR(3), 9.5f);
  EXPECT_EQ(trees().CRC(3), 0.0f);
  EXPECT_FLOAT_EQ(trees().CR(4), 0.5f);
  EXPECT_EQ(trees().CRC(4), 0.0f);
  EXPECT_NEAR(trees().CR(5), 3.88249f, 1e-5f);
}

// ---------------------------------------------------------------------------------------------
// Site index completion.

TEST_F(TreeListTest, SiteIndicesAreConvertedFromTheHeaderGroupThenFilledWithItsValue) {
  Coefficients& k = c.ctx.coef;
  k.SICONV(1, 5, 1) = 10.0f;  // group 1 = 10 + 0.5 * SI(5) = 40
  k.SICONV(2, 5, 1) = 0.5f;
  k.SICONV(2, 5, 5) = 1.0f;     // group 5 converts to itself
  k.SICONV(1, 5, 12) = -70.0f;  // group 12 = -70 + 60 = -10: missing, so 60 at the end
  k.SICONV(2, 5, 12) = 1.0f;
  k.SICONV(1, 5, 20) = 0.0001f;  // group 20 = 0.0001: not below 0.0001, so kept
  k.SICONV(1, 5, 3) = 99.0f;     // group 3 was given and is not converted
  k.SICONV(1, 25, 31) = 5.0f;    // group 25 has no index: its conversions are not used
  c.ctx.opts.IOPT(6) = 1;
  ASSERT_EQ(
      load(header(1) + siLines({{5, "60"}, {3, "55.5"}}) + tree(1, 0, 316, 10.0f, 5.0f, 1.0f)),
      kLoaded);
  const Arr<float, 31>& si = c.ctx.stand.SI;
  EXPECT_FLOAT_EQ(si(1), 40.0f);
  EXPECT_FLOAT_EQ(si(3), 55.5f);
  EXPECT_FLOAT_EQ(si(5), 60.0f);
  EXPECT_FLOAT_EQ(si(12), 60.0f);
  EXPECT_FLOAT_EQ(si(20), 0.0001f);
  EXPECT_FLOAT_EQ(si(25), 60.0f);
  EXPECT_FLOAT_EQ(si(31), 60.0f);
  std::string s = screen();
  EXPECT_NE(
      s.find(shown(" Species-specific site indices are:") +
             shown(" GROUP=  1,  SITE(GROUP)= 40.0") + shown(" GROUP=  2,  SITE(GROUP)= 60.0") +
             shown(" GROUP=  3,  SITE(GROUP)= 55.5")),
      std::string::npos);
  EXPECT_NE(s.find(shown(" GROUP= 20,  SITE(GROUP)=  0.0")), std::string::npos);
  EXPECT_EQ(count(s, "\nGROUP="), 31);
}

TEST_F(TreeListTest, AQuakingAspenSiteIndexFillsWhatTheHeaderGroupCannot) {
  Coefficients& k = c.ctx.coef;
  k.SICONV(1, 5, 1) = 10.0f;  // group 1 = 40 from group 5, kept
  k.SICONV(2, 5, 1) = 0.5f;
  k.SICONV(1, 5, 12) = -70.0f;  // group 12 = -10 from group 5: missing
  k.SICONV(2, 5, 12) = 1.0f;
  k.SICONV(1, 5, 20) = 0.0001f;  // group 20 = 0.0001 from group 5: still missing here
  for (int g : {1, 12, 20}) {    // from group 25: 5 + SI(25) = 75
    k.SICONV(1, 25, g) = 5.0f;
    k.SICONV(2, 25, g) = 1.0f;
  }
  ASSERT_EQ(load(header(1) + siLines({{5, "60"}, {25, "70"}}) + tree(1, 0, 316, 10.0f, 5.0f, 1.0f)),
            kLoaded);
  const Arr<float, 31>& si = c.ctx.stand.SI;
  EXPECT_FLOAT_EQ(si(1), 40.0f);
  EXPECT_FLOAT_EQ(si(12), 75.0f);
  EXPECT_FLOAT_EQ(si(20), 75.0f);
  EXPECT_FLOAT_EQ(si(25), 70.0f);
  EXPECT_FLOAT_EQ(si(31), 60.0f);  // neither conversion gives it anything
}

TEST_F(TreeListTest, AMissingHeaderSiteIndexIsConvertedFromItselfInGroupOrder) {
  Coefficients& k = c.ctx.coef;
  k.SICONV(1, 5, 1) = 10.0f;  // group 1 comes first and sees SI(5) = 0: 10
  k.SICONV(2, 5, 1) = 0.5f;
  k.SICONV(1, 5, 5) = 50.0f;    // group 5 becomes 50
  k.SICONV(1, 5, 12) = -70.0f;  // group 12 after it: -70 + 50 = -20, then 50 at the end
  k.SICONV(2, 5, 12) = 1.0f;
  ASSERT_EQ(load(header(1) + siLines({}) + tree(1, 0, 316, 10.0f, 5.0f, 1.0f)), kLoaded);
  const Arr<float, 31>& si = c.ctx.stand.SI;
  EXPECT_FLOAT_EQ(si(1), 10.0f);
  EXPECT_FLOAT_EQ(si(5), 50.0f);
  EXPECT_FLOAT_EQ(si(12), 50.0f);
}

// ---------------------------------------------------------------------------------------------
// The listing.

TEST_F(TreeListTest, ListingShowsHeadingRecordsAndTotalsOnScreenAndPrinter) {
  c.connectPrinter();
  c.ctx.opts.IOPT(7) = 1;
  c.ctx.opts.IOPT(5) = 1;
  ASSERT_EQ(load(header(3, 5, 1) + siLines() + tree(1, 99, 316, 10.4f, 5.0f, 12.3f) +
                     tree(2, 0, 12, 0.0f, 0.0f, 40.0f) + tree(3, 0, 318, 14.0f, 4.0f, 5.0f, 3, 30),
                 "STAND1.TRE\ny\n\n"),
            kLoaded);
  // Layout I4, I7, I8, 5X, A12, F9.1, F8.1, F11.1, I6, I7; ISEQ's first column is the
  // line-control character.
  std::string rec1 = std::string("   1") + "     11" + "     316" + "     " + "RED MAPLE   " +
                     "     10.4" + "     5.0" + "       12.3" + "     1" + "     20";
  std::string rec2 = std::string("   2") + "      5" + "      12" + "     " + "BALSAM FIR  " +
                     "      0.0" + "     0.0" + "       40.0" + "     1" + "     20";
  std::string rec3 = std::string("   3") + "     12" + "     318" + "     " + "SUGAR MAPLE " +
                     "     14.0" + "     4.0" + "        5.0" + "     3" + "     30";
  // TPA = 12.3 + 40 = 52.3; BATOT = 10.4*10.4*12.3*0.005454 = 7.2557 (the dead tree is out,
  // the zero-diameter one has none); DBH = 10.4*12.3 / 52.3 = 2.446.
  std::vector<std::string> recs = {
      " This stand is a plantation.",
      " ",
      "    3 Trees will be read for property \"TEST FOREST     \", STAND \"STAND1  \"",
      " YEAR= 2024, AGE= 45, SITE INDEX FOR BALSAM FIR  = 60.0",
      " ",
      " SEQ   TARPO   NATL     TARPO                    CROWN            TREE   TREE",
      " NUM   CODE    CODE     GRP NAME          DBH    RATIO  TREES/AC  STATUS CLASS",
      rec1,
      rec2,
      rec3,
      " " + std::string(51, ' ') + "___",
      " TREE LIST HAS   3 TREES, TPA=  52.3, BATOT=   7.3, DBH=  2.4",
      " ",
      " "};
  std::string onScreen, onPrinter;
  for (const auto& r : recs) {
    onScreen += shown(r);
    onPrinter += "\r\n" + r.substr(1);
  }
  std::string s = screen();
  EXPECT_NE(s.find(onScreen + shown(" Press <ENTER> to continue:")), std::string::npos) << s;

  // The printer has the box, then the same listing and no pauses.
  std::string rule = std::string(78, ':');
  std::string side = "::" + std::string(74, ' ') + "::";
  std::string box = "\r\n\r\n\r\n\r\n\r\n" + rule + "\r\n" + side + "\r\n" +
                    "::  TREE LIST FILE IS STAND1.TRE" + std::string(44, ' ') + "::" + "\r\n" +
                    side + "\r\n" + rule + "\r\n\r\n";
  EXPECT_EQ(c.printer(), box + onPrinter);
}

struct Paging {
  int records;
  int economics;   // IOPT(5)
  int more;        // pauses "for more"
  int toContinue;  // final pause
};

TEST_F(TreeListTest, ListingPausesAfterEvery15RecordsAndAtTheEndOnlyWithEconomics) {
  const Paging cases[] = {{30, 1, 2, 0}, {16, 1, 1, 1}, {16, 0, 1, 0}, {14, 1, 0, 1}};
  for (const Paging& p : cases) {
    SCOPED_TRACE(p.records);
    c.screen(true);
    c.ctx.opts.IOPT(5) = p.economics;
    std::string f = header(p.records) + siLines();
    for (int i = 1; i <= p.records; ++i) f += tree(i, 0, 316, 10.0f, 5.0f, 1.0f);
    // Exactly as many answers as pauses: one pause too many would end the keyboard input.
    ASSERT_EQ(load(f, "STAND1.TRE\nY\n" + std::string(p.more + p.toContinue, '\n')), kLoaded);
    std::string s = screen();
    EXPECT_EQ(count(s, "Press <ENTER> for more:"), p.more);
    EXPECT_EQ(count(s, "Press <ENTER> to continue:"), p.toContinue);
    if (p.more > 0) {
      std::size_t pause = s.find("Press <ENTER> for more:");
      EXPECT_LT(s.find("\n 15     11"), pause);
      EXPECT_GT(s.find("\n 16     11"), pause);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Writing.

TEST_F(TreeListTest, WrittenStandReadsBackRoundedWithTheCurrentYearAndAge) {
  ASSERT_EQ(load(header(4) + siLines() + tree(1, 0, 316, 10.0f, 5.0f, 100.0f) +
                 tree(2, 0, 318, 12.0f, 4.0f, 50.0f, 2) + tree(3, 0, 12, 8.0f, 3.0f, 30.0f, 3) +
                 tree(4, 0, 746, 6.0f, 0.0f, 20.0f, 7, 30)),
            kLoaded);
  StandState& st = c.ctx.stand;
  st.IYEAR = 2034;
  st.IAGE = 55;
  st.SI(3) = 62.5f;
  st.SI(4) = 62.4f;
  st.SI(6) = -2.5f;
  st.SI(17) = 70.49f;
  st.trees.DIABH(1) = 10.04f;
  st.trees.CR(1) = 4.449f;
  st.trees.TREEFAC(1) = 12.36f;
  st.trees.DIABH(4) = 6.25f;  // exactly representable: the half goes up

  ASSERT_EQ(write("OUT.TRE\n\n"), kLoaded);
  EXPECT_NE(screen().find(shown("0Type a file name for the tree list & press <ENTER>:  ") +
                          shown(" Tree list has been written to \"OUT.TRE\".") +
                          shown(" Press <ENTER> to continue:")),
            std::string::npos);
  // Every group not given has 60 from the header's group (no conversions in this fixture).
  auto sixties = [](int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += "  60";
    return r;
  };
  std::string expected =
      "TEST FOREST     STAND1      2034      55       5       0       4\n"
      "  60  60  63  62  60  -3" +
      sixties(10) +
      "\n"
      "  70" +
      sixties(14) +
      "\n"
      "   1  11 316  10.0   4.4    12.4   1  20\n"
      "   2  12 318  12.0   4.0    50.0   2  20\n"
      "   3   5  12   8.0   3.0    30.0   3  20\n"
      "   4  25 746   6.3   5.0    20.0   7  30\n";
  EXPECT_EQ(c.dir.read("OUT.TRE"), expected);

  ASSERT_EQ(run("OUT.TRE\nN\n"), kLoaded);
  EXPECT_EQ(st.INVYR, 2034);
  EXPECT_EQ(st.INVAGE, 55);
  EXPECT_EQ(st.IYEAR, 2034);
  EXPECT_FLOAT_EQ(st.SI(3), 63.0f);
  EXPECT_FLOAT_EQ(st.SI(4), 62.0f);
  EXPECT_FLOAT_EQ(st.trees.DIABH(1), 10.0f);
  EXPECT_FLOAT_EQ(st.trees.CR(1), 4.4f);
  EXPECT_FLOAT_EQ(st.trees.TREEFAC(1), 12.4f);
  EXPECT_EQ(st.trees.ISTAT(2), 2);
  EXPECT_EQ(st.trees.ISTAT(3), 3);
  EXPECT_EQ(st.trees.ISTAT(4), 7);
  EXPECT_EQ(st.trees.ITREECL(4), 30);
}

TEST_F(TreeListTest, WriterAsksAgainOnNoToTheOverwriteWarningAndAnEmptyNameGoesBack) {
  ASSERT_EQ(load(header(1) + siLines() + tree(1, 0, 316, 10.0f, 5.0f, 1.0f)), kLoaded);
  c.dir.write("OLD.TRE", "old\n");
  c.screen(true);
  ASSERT_EQ(write("OLD.TRE\nn\nNEW.TRE\n\n"), kLoaded);
  std::string prompt = shown("0Type a file name for the tree list & press <ENTER>:  ");
  std::string s = screen();
  EXPECT_EQ(count(s, prompt), 2);
  EXPECT_NE(s.find(shown(" WARNING!! \"OLD.TRE\" ALREADY EXISTS.") +
                   shown(" Do you want to remove it anyway? (Y/N) ") + prompt),
            std::string::npos);
  EXPECT_EQ(c.dir.read("OLD.TRE"), "old\n");
  EXPECT_EQ(c.dir.read("NEW.TRE").substr(0, 16), "TEST FOREST     ");

  ASSERT_EQ(write("OLD.TRE\nY\n\n"), kLoaded);
  EXPECT_EQ(c.dir.read("OLD.TRE"), c.dir.read("NEW.TRE"));

  // An empty answer returns to the end menu without a file.
  c.screen(true);
  ASSERT_EQ(write("\n"), kLoaded);
  EXPECT_EQ(screen(), prompt + shown(" Tree list not written."));
}

// A name that cannot be opened or written is answered with the system's reason and asked
// again; the stand stays in memory and a good name then writes it.
TEST_F(TreeListTest, WriteFailuresAreToldAndTheNameIsAskedAgain) {
  ASSERT_EQ(load(header(1) + siLines() + tree(1, 0, 316, 10.0f, 5.0f, 1.0f)), kLoaded);
  std::filesystem::create_directory(c.dir.file("SUB"));
  c.screen(true);
  // A missing folder (ENOENT, 2), a folder (EISDIR, 21, after the overwrite warning), a name
  // with a NUL byte (EINVAL, 22), a full disk (ENOSPC, 28: the open works, the write fails).
  ASSERT_EQ(
      write("nodir/X.TRE\nSUB\nY\n" + std::string("A\0B", 3) + "\n/dev/full\nY\nGOOD.TRE\n\n"),
      kLoaded);
  std::string prompt = shown("0Type a file name for the tree list & press <ENTER>:  ");
  std::string s = screen();
  for (const char* m :
       {" ERROR OPENING \"nodir/X.TRE\".  IOSTAT=    2.  No such file or directory.",
        " ERROR OPENING \"SUB\".  IOSTAT=   21.  Is a directory.",
        " ERROR OPENING \"A\\x00B\".  IOSTAT=   22.  Invalid argument.",
        " ERROR WRITING \"/dev/full\".  IOSTAT=   28.  No space left on device."})
    EXPECT_NE(s.find(shown(m) + prompt), std::string::npos) << m << "\n" << s;
  EXPECT_EQ(count(s, prompt), 5);
  EXPECT_FALSE(c.dir.has("nodir"));
  EXPECT_FALSE(c.dir.has("A"));
  EXPECT_EQ(c.dir.read("GOOD.TRE").substr(0, 16), "TEST FOREST     ");
  EXPECT_NE(s.find(shown(" Tree list has been written to \"GOOD.TRE\".")), std::string::npos) << s;
}

// The writer never writes asterisks: a stand with a value too wide for its field is not
// written, and an old file of the name stays as it was.
TEST_F(TreeListTest, AValueThatDoesNotFitItsFieldIsNamedAndNothingIsWritten) {
  ASSERT_EQ(load(header(2) + siLines() + tree(1, 0, 316, 10.0f, 5.0f, 1.0f) +
                 tree(2, 0, 316, 10.0f, 5.0f, 1.0f)),
            kLoaded);
  struct Case {
    std::function<void(StandState&)> change;
    std::string message;
  };
  const Case cases[] = {
      {[](StandState& st) { st.trees.DIABH(2) = 12345.6f; },
       " TREE LIST NOT WRITTEN: tree #  2: DIABH = 12345.6 does not fit F6.1."},
      {[](StandState& st) { st.trees.TREEFAC(1) = 3.0e10f; },
       " TREE LIST NOT WRITTEN: tree #  1: TREEFAC = 30000001024.0 does not fit F8.1."},
      {[](StandState& st) { st.SI(7) = 10000.0f; },
       " TREE LIST NOT WRITTEN: site indices: SI(7) = 10000.0 does not fit I4."},
      // The year and age fit I8 but not the range the reader takes back (a projection of a
      // 995-year-old stand by one 10-year cycle, or one past the year 9999).
      {[](StandState& st) { st.IAGE = 1005; },
       " TREE LIST NOT WRITTEN: header: age (IAGE) = 1005 is outside 0 to 999."},
      {[](StandState& st) { st.IYEAR = 10000; },
       " TREE LIST NOT WRITTEN: header: year (IYEAR) = 10000 is outside 0 to 9999."},
      // Written as -0.1, which the reader refuses.
      {[](StandState& st) { st.trees.TREEFAC(2) = -0.1f; },
       " TREE LIST NOT WRITTEN: tree #  2: TREEFAC = -0.1 is below 0.0."},
  };
  c.dir.write("OLD.TRE", "old\n");
  const StandState good = c.ctx.stand;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.message);
    c.ctx.stand = good;
    k.change(c.ctx.stand);
    c.screen(true);
    ASSERT_EQ(write("\n"), kLoaded);
    EXPECT_EQ(screen(), shown(k.message) + shown(" Press <ENTER> to continue:"));
    EXPECT_EQ(c.dir.read("OLD.TRE"), "old\n");
  }
}

// A stand whose records are all gone would give a file the reader refuses (its count is 0),
// so nothing is written and the user is told why.
TEST_F(TreeListTest, AStandWithoutRecordsIsNotWrittenBecauseItCouldNotBeReadBack) {
  ASSERT_EQ(load(header(1) + siLines() + tree(1, 0, 316, 10.0f, 5.0f, 1.0f)), kLoaded);
  c.ctx.stand.NUMTRS = 0;
  c.screen(true);
  ASSERT_EQ(write("\n"), kLoaded);
  EXPECT_EQ(screen(), shown(" TREE LIST NOT WRITTEN: the stand has no tree records left.") +
                          shown(" Press <ENTER> to continue:"));
  EXPECT_FALSE(c.dir.has("EMPTY.TRE"));
}

// ---------------------------------------------------------------------------------------------
// The sample tree lists delivered with the program.

struct Sample {
  const char* name;
  int numtrs, age, isite, iplant;
};

TEST_F(TreeListTest, SampleTreeListsAreReadWhole) {
  const Sample samples[] = {
      {"ASPEN.TRE", 35, 25, 25, 0}, {"REDPINE.TRE", 28, 30, 2, 1}, {"HARDWOOD.TRE", 50, 70, 12, 0}};
  for (const Sample& k : samples) {
    SCOPED_TRACE(k.name);
    std::filesystem::copy_file(std::string(VARNO_DATA_DIR) + "/" + k.name, c.dir.file(k.name));
    ASSERT_EQ(run(std::string(k.name) + "\nN\n"), kLoaded);
    const StandState& st = c.ctx.stand;
    EXPECT_EQ(st.NUMTRS, k.numtrs);
    EXPECT_EQ(st.INVAGE, k.age);
    EXPECT_EQ(st.ISITE, k.isite);
    EXPECT_EQ(st.IPLANT, k.iplant);
    EXPECT_GT(st.SI(st.ISITE), 0.0f);
    EXPECT_EQ(st.trees.ISEQ(st.NUMTRS), st.NUMTRS);
  }
}

}  // namespace
}  // namespace varno
