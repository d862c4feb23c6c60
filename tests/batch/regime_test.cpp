// The regime reader: small TOML texts and the fields or the exact message they give, and
// every shipped example regime read and checked against the delivered species table.
#include "batch/regime.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "datafiles/startup.h"
#include "platform/stop.h"
#include "test_support.h"

namespace varno {
namespace {

// The stop message of parsing text as "t.toml", or "" when it parses.
std::string errorOf(const std::string& text) {
  // Only a ProgramStop is caught, so an exception of another type escapes and fails the calling
  // test instead of being taken for a refusal.
  try {
    parseRegime(text, "t.toml");
  } catch (const ProgramStop& stop) {
    // Checked here so that each refused text in this file is also held to exit status 1. EXPECT
    // rather than ASSERT, because ASSERT cannot return from a function that gives back a string.
    EXPECT_EQ(stop.status, 1);
    return stop.message;
  }
  // An accepted text gives "", which no row of a table of refusals expects, so a rule that stops
  // firing shows up as a mismatch.
  return "";
}

// One refused regime: the whole text of the file and the whole stop message, compared character
// for character. A change of wording, number format or line number therefore has to be made here
// too.
struct BadCase {
  const char* text;
  const char* message;
};

TEST(RegimeReader, RefusesEachBadValueWithFileLineKeyAndRange) {
  const BadCase cases[] = {
      // out of range, with the line of the value
      {"[[manage]]\naction = \"thin\"\norder = \"below\"\nresidual_ba = -5.0\n",
       "t.toml:4: manage[1].residual_ba = -5.0 is outside 0.0 to 999.9."},
      {"[projection]\ninterval = 11\n", "t.toml:2: projection.interval = 11 is outside 1 to 10."},
      {"[projection]\ncycles = -1\n", "t.toml:2: projection.cycles = -1 is less than 0."},
      {"[projection]\nvolumes = 3\n", "t.toml:2: projection.volumes = 3 is outside 0 to 2."},
      {"[projection]\ninterval = 5\ncycle = 3\n",
       "t.toml:2: projection.interval = 5 is more than projection.cycle = 3."},
      // wrong types
      {"[projection]\ncycles = 2.5\n", "t.toml:2: projection.cycles = 2.5 is not a whole number."},
      {"[[manage]]\naction = \"thin\"\norder = \"below\"\nresidual_ba = \"80\"\n",
       "t.toml:4: manage[1].residual_ba = \"80\" is not a number."},
      {"title = 3\n", "t.toml:1: title = 3 is not a quoted text."},
      {"[[ingrowth]]\nyear = 2034\nnew_stand = 1\ntrees = [ { species = 746, dbh = 1.0, "
       "tpa = 10.0 } ]\n",
       "t.toml:3: ingrowth[1].new_stand = 1 is not true or false."},
      // unknown keys, in every kind of table
      {"titel = \"x\"\n", "t.toml:1: titel is not a key of a regime file."},
      {"[projection]\ncylces = 3\n", "t.toml:2: projection.cylces is not a key of [projection]."},
      {"[[manage]]\naction = \"clearcut\"\nresidual_ba = 80.0\n",
       "t.toml:3: manage[1].residual_ba is not a key of a clearcut rule."},
      {"[[manage]]\naction = \"thin\"\norder = \"below\"\ntree_class = 30\n",
       "t.toml:4: manage[1].tree_class is not a key of a thin rule."},
      {"[economics]\nstumpage = { sawtimber = 1.0, poletimber = 2.0 }\n",
       "t.toml:2: economics.stumpage.poletimber is not a key of economics.stumpage."},
      // missing keys, on the line of their table
      {"\n[[manage]]\nyear = 2024\n", "t.toml:2: manage[1].action is missing."},
      {"[[manage]]\naction = \"thin\"\nresidual_ba = 80.0\n",
       "t.toml:1: manage[1].order is missing."},
      {"[[manage]]\naction = \"class\"\n", "t.toml:1: manage[1].tree_class is missing."},
      {"[[manage]]\naction = \"size\"\ndbh_min = 10.0\n",
       "t.toml:1: manage[1].dbh_max is missing: a size removal needs an upper diameter limit; to "
       "cut every tree from dbh_min up, give one above the largest tree, as 99.9."},
      {"[[ingrowth]]\nyear = 2034\ntrees = [ { species = 746, tpa = 10.0 } ]\n",
       "t.toml:3: ingrowth[1].trees[1].dbh is missing."},
      // the rules between keys
      {"[[manage]]\nyear = 2024\nevery = 10\naction = \"clearcut\"\n",
       "t.toml:3: manage[1]: year and every cannot both be given."},
      {"[[manage]]\nfrom = 2024\naction = \"clearcut\"\n",
       "t.toml:2: manage[1]: from and until go with every."},
      {"[[manage]]\naction = \"thin\"\norder = \"list\"\nreserve = [129]\nfavor = [12]\n",
       "t.toml:5: manage[1].reserve and favor cannot both be given."},
      {"[[manage]]\naction = \"thin\"\norder = \"below\"\ndbh_min = 8.0\ndbh_max = 6.0\n",
       "t.toml:5: manage[1].dbh_max = 6.0 is less than the lower limit dbh_min."},
      {"[[manage]]\naction = \"thin\"\norder = \"below\"\nreserve = [1, 2, 3, 4, 5, 6, 7]\n",
       "t.toml:4: manage[1].reserve has 7 codes; at most 6 are accepted."},
      {"[[manage]]\naction = \"cut\"\n",
       "t.toml:2: manage[1].action = \"cut\" is not thin, clearcut, class, softwoods, "
       "hardwoods, species, size, marked or rows."},
      {"[[manage]]\naction = \"thin\"\norder = \"sideways\"\n",
       "t.toml:3: manage[1].order = \"sideways\" is not above, below or list."},
      {"[[manage]]\naction = \"class\"\ntree_class = 25\n",
       "t.toml:3: manage[1].tree_class = 25 is not 20, 30 or 40."},
      {"[[manage]]\naction = \"marked\"\nstatus = 5\n",
       "t.toml:3: manage[1].status = 5 is outside 6 to 9."},
      {"[[manage]]\naction = \"rows\"\nproportion = 0.0\n",
       "t.toml:3: manage[1].proportion = 0.0 is not above 0.00."},
      {"[[manage]]\naction = \"rows\"\n",
       "t.toml:1: manage[1].every_row or proportion is missing."},
      // the ingrowth items keep the dialogue's ranges
      {"[[ingrowth]]\nyear = 2034\ntrees = [ { species = 746, dbh = 1.0, tpa = 4000.5 } ]\n",
       "t.toml:3: ingrowth[1].trees[1].tpa = 4000.5 is outside 0.1 to 4000.0."},
      {"[[ingrowth]]\nyear = 2034\ntrees = [ { species = 746, dbh = 0.9, tpa = 10.0 } ]\n",
       "t.toml:3: ingrowth[1].trees[1].dbh = 0.9 is less than 1.0."},
      {"[[ingrowth]]\nyear = 2034\ntrees = [ { species = 746, dbh = 1.0, tpa = 1.0, "
       "status = 4 } ]\n",
       "t.toml:3: ingrowth[1].trees[1].status = 4 is not 1, 2, 3 or 6 to 9."},
      {"[[ingrowth]]\nyear = 2034\ntrees = []\n",
       "t.toml:3: ingrowth[1].trees holds 0 trees; it must hold 1 to 200."},
      // economics: the menu's and the diary's ranges
      {"[economics]\nrates = \"nominal\"\nrate = 3.0\ninflation = 4.0\n",
       "t.toml:4: economics.inflation = 4.0 is outside 0.01 to 3.00."},
      {"[economics]\nrates = \"real\"\nrate = 0.0\n",
       "t.toml:3: economics.rate = 0.0 is outside 0.01 to 100.00."},
      {"[economics]\nrate = 4.0\n",
       "t.toml:2: economics.rates = \"real\" or \"nominal\" is missing beside the rate."},
      {"[economics]\nstumpage = { sawtimber = 1000.0 }\n",
       "t.toml:2: economics.stumpage.sawtimber = 1000.0 is outside 0.00 to 999.99."},
      {"[economics]\nspecies_rates = [ { species = 318 }, { species = 318 } ]\n",
       "t.toml:2: economics.species_rates[2].species = 318 has rates already."},
      {"[[economics.activity]]\nname = \"TAX\"\nkind = \"cost\"\nyear = 2024\n"
       "annual = { from = 2024, to = 2030 }\namount = 1.0\n",
       "t.toml:5: economics.activity[1]: only one of year, annual and periodic can be given."},
      {"[[economics.activity]]\nname = \"TAX\"\nkind = \"cost\"\n"
       "annual = { from = 2030, to = 2030 }\namount = 1.0\n",
       "t.toml:4: economics.activity[1].annual.to = 2030 is not later than from = 2030."},
      {"[[economics.activity]]\nname = \"PCT\"\nkind = \"cost\"\n"
       "periodic = { first = 2024, every = 10, until = 2033 }\namount = 1.0\n",
       "t.toml:4: economics.activity[1].periodic gives 1 occurrence(s); it must give 2 or more."},
      {"[[economics.activity]]\nname = \"MARKING\"\nkind = \"cost\"\nyear = 2024\n"
       "amount = 100000.0\n",
       "t.toml:5: economics.activity[1].amount = 100000.0 is outside 0.00 to 99999.99."},
      {"[[economics.activity]]\nname = \"MARKING\"\nkind = \"fee\"\nyear = 2024\namount = 1.0\n",
       "t.toml:3: economics.activity[1].kind = \"fee\" is not cost or revenue."},
      {"[[economics.activity]]\nname = \"MARKING\"\nkind = \"cost\"\namount = 1.0\n",
       "t.toml:1: economics.activity[1].year is missing."},
  };
  // A mismatch does not end the loop. The text is printed with it because the two messages alone
  // may not tell which row failed.
  for (const BadCase& c : cases) {
    EXPECT_EQ(errorOf(c.text), c.message) << c.text;
  }
}

TEST(RegimeReader, ReportsTomlSyntaxErrorsWithTheirLine) {
  // The bracket left open is on the second line. Only the start of the message, file and line, is
  // pinned; the wording after it may change without breaking this test.
  std::string msg = errorOf("title = \"x\"\n[projection\n");
  EXPECT_EQ(msg.rfind("t.toml:2: ", 0), 0u) << msg;
}

TEST(RegimeReader, TakesBoundaryValuesTheDialogueAccepts) {
  // The interval may equal the cycle, as only a longer one is refused, and 0 cycles is the lowest
  // count taken.
  EXPECT_EQ(errorOf("[projection]\ninterval = 10\ncycle = 10\ncycles = 0\n"), "");
  // 999.9 is the top of the residual's range, and equal diameter limits are a valid range: dbh_max
  // is refused only when it is below dbh_min.
  EXPECT_EQ(errorOf("[[manage]]\naction = \"thin\"\norder = \"below\"\nresidual_ba = 999.9\n"
                    "dbh_min = 6.0\ndbh_max = 6.0\n"),
            "");
  // Species 1 passes here although the delivered table lacks it. parseRegime looks at form and
  // ranges only; codes are compared with the table later, by checkRegime.
  EXPECT_EQ(errorOf("[[ingrowth]]\nyear = 1\ntrees = [ { species = 1, dbh = 1.0, tpa = 0.1, "
                    "crown_ratio = 9.9, status = 9, tree_class = 40 } ]\n"),
            "");
  // The general inflation may equal the nominal rate (a real rate of 0).
  EXPECT_EQ(errorOf("[economics]\nrates = \"nominal\"\nrate = 3.0\ninflation = 3.0\n"), "");
}

// A real rate may be left out (ECON.DEF's is used, as the menu keeps it); a nominal one not.
TEST(RegimeReader, ARealRateMayBeLeftOutANominalOneMayNot) {
  Regime r = parseRegime("[economics]\nrates = \"real\"\n", "r.toml");
  ASSERT_TRUE(r.economics.has_value());
  // The rate stays unset instead of becoming 0, so the code that uses it can tell an omitted rate
  // from a given one.
  EXPECT_FALSE(r.economics->rate.has_value());
  EXPECT_EQ(r.economics->nominal, false);
  EXPECT_EQ(errorOf("[economics]\nrates = \"nominal\"\ninflation = 3.0\n"),
            "t.toml:1: economics.rate is missing.");
}

// A row thinning may be written every = 3 (one row in three) when neither every_row nor
// proportion is given; with every_row, every is the rule's schedule in years.
TEST(RegimeReader, RowThinningsEveryIsTheRowsUnlessEveryRowIsGiven) {
  // This text has both year and every, a pair refused for a clearcut rule. It is accepted because
  // every is taken as the row answer and leaves the schedule field empty.
  Regime rows = parseRegime("[[manage]]\nyear = 2034\naction = \"rows\"\nevery = 3\n", "r.toml");
  ASSERT_EQ(rows.manage.size(), 1u);
  EXPECT_FLOAT_EQ(rows.manage[0].rowAnswer, 3.0f);
  EXPECT_FALSE(rows.manage[0].every.has_value());
  EXPECT_EQ(rows.manage[0].year, 2034);

  // With every_row present the two numbers part: 4 goes to the row answer and 20 to the schedule,
  // which is also what allows from to be given.
  Regime sched = parseRegime(
      "[[manage]]\nevery = 20\nfrom = 2024\naction = \"rows\"\nevery_row = 4\n", "s.toml");
  EXPECT_FLOAT_EQ(sched.manage[0].rowAnswer, 4.0f);
  EXPECT_EQ(sched.manage[0].every, 20);

  // As a row count, every has a lower limit of 1.0, and the message names the key as it was typed,
  // not every_row.
  EXPECT_EQ(errorOf("[[manage]]\naction = \"rows\"\nevery = 0.5\n"),
            "t.toml:3: manage[1].every = 0.5 is less than 1.0.");
}

TEST(RegimeReader, FillsTheFieldsOfAFullRegime) {
  Regime r = parseRegime(R"(title = "T"
[projection]
interval = 5
cycle = 10
classes = 3
class_limits = [4.9, 10.9]
[[manage]]
every = 20
from = 2024
min_ba = 120
action = "thin"
order = "above"
residual_tpa = 300
class_dbh = 8.0
favor = [12, 129]
[[manage]]
year = 2044
action = "rows"
every_row = 3
[[ingrowth]]
year = 2034
new_stand = true
age = 2
trees = [ { species = 951, dbh = 1.5, tpa = 50.0, status = 1, tree_class = 30, crown_ratio = 4.0 } ]
[economics]
rates = "nominal"
rate = 8.0
inflation = 3.0
species_rates = [ { species = 318, sawtimber = 350.0 } ]
final_harvest = true
[[economics.activity]]
name = "PCT"
kind = "revenue"
inflation = -1.5
periodic = { first = 2024, every = 10, until = 2044 }
amount = 10
)",
                         "full.toml");
  EXPECT_EQ(r.title, "T");
  EXPECT_EQ(r.projection.interval, 5);
  // The text leaves cycles out. It must stay unset, since 0 is a valid count and could not stand
  // for "not given".
  EXPECT_FALSE(r.projection.cycles.has_value());
  // Typed limits 4.9 and 10.9 are stored as typed; the bounds 5.0 and 11.0 follow from them.
  ASSERT_EQ(r.projection.classLimits.size(), 2u);
  EXPECT_FLOAT_EQ(r.projection.classLimits[1], 10.9f);
  // ASSERT on the size, because the lines below index the vector and would read past its end if a
  // rule were lost.
  ASSERT_EQ(r.manage.size(), 2u);
  const ManageRule& thin = r.manage[0];
  EXPECT_EQ(thin.source.line, 7);
  EXPECT_EQ(thin.every, 20);
  EXPECT_EQ(thin.from, 2024);
  EXPECT_FALSE(thin.until.has_value());
  // Written as 120 in the text: a whole number is taken where a decimal is expected, while the
  // reverse, cycles = 2.5, is refused.
  EXPECT_FLOAT_EQ(*thin.minBA, 120.0f);
  EXPECT_EQ(thin.order, RegimeThinOrder::Above);
  // The mark for an omitted residual is negative because 0.0 lies inside the accepted range and is
  // a real answer.
  EXPECT_FLOAT_EQ(thin.residualBA, -1.0f);  // not applicable, as an empty answer
  EXPECT_FLOAT_EQ(thin.residualTPA, 300.0f);
  EXPECT_FLOAT_EQ(*thin.classDbh, 8.0f);
  EXPECT_EQ(thin.favor, (std::vector<int>{12, 129}));
  EXPECT_EQ(r.manage[1].action, RegimeAction::Rows);
  EXPECT_FLOAT_EQ(r.manage[1].rowAnswer, 3.0f);
  ASSERT_EQ(r.ingrowth.size(), 1u);
  EXPECT_TRUE(r.ingrowth[0].newStand);
  EXPECT_EQ(r.ingrowth[0].age, 2);
  EXPECT_EQ(r.ingrowth[0].trees[0].treeClass, 30);
  EXPECT_FLOAT_EQ(r.ingrowth[0].trees[0].crownRatio, 4.0f);
  ASSERT_TRUE(r.economics.has_value());
  EXPECT_EQ(r.economics->nominal, true);
  EXPECT_FLOAT_EQ(*r.economics->inflation, 3.0f);
  EXPECT_TRUE(r.economics->valueHarvests);  // the default
  EXPECT_TRUE(r.economics->finalHarvest);
  EXPECT_FLOAT_EQ(*r.economics->speciesRates[0].rates.sawtimber, 350.0f);
  // Each rate of a species is optional on its own, so giving sawtimber alone must not turn
  // pulpwood into a rate of 0.
  EXPECT_FALSE(r.economics->speciesRates[0].rates.pulpwood.has_value());
  const RegimeActivity& a = r.economics->activities[0];
  EXPECT_EQ(a.kind, ActivityKind::Revenue);
  EXPECT_EQ(a.occurrence, Occurrence::Periodic);
  EXPECT_EQ(a.first, 2024);
  EXPECT_EQ(a.until, 2044);
  // An activity's own inflation may be negative, unlike the general inflation, whose range starts
  // at 0.01.
  EXPECT_FLOAT_EQ(a.inflation, -1.5f);
  // Every code named, in file order, for the species check.
  ASSERT_EQ(r.speciesCodes.size(), 4u);
  // The order is 12 and 129 from favor, then 951 from the ingrowth, then 318 from the species
  // rates, so index 2 is the ingrowth tree. The key path kept beside the code lets a later refusal
  // point to its place in the file.
  EXPECT_EQ(r.speciesCodes[2].first, 951);
  EXPECT_EQ(r.speciesCodes[2].second.key, "ingrowth[1].trees[1].species");
}

TEST(RegimeReader, LeavesOutWhatTheFileLeavesOut) {
  // An empty file is a valid regime. Economics is absent here, which differs from an empty
  // [economics] table: that one counts as given and brings its defaults with it.
  Regime r = parseRegime("", "empty.toml");
  EXPECT_EQ(r.title, "");
  EXPECT_FALSE(r.projection.interval.has_value());
  EXPECT_TRUE(r.manage.empty());
  EXPECT_FALSE(r.economics.has_value());
}

TEST(RegimeReader, ClassLimitsFollowTheUserClassEntry) {
  // Each limit is cut to one decimal and must exceed the one before by more than 0.1.
  EXPECT_EQ(errorOf("[projection]\nclasses = 3\nclass_limits = [4.9, 5.0]\n"),
            "t.toml:3: projection.class_limits[2] = 5.0 is not above 5.0.");
  // Typed limits belong to the three-class scheme alone, so they are refused with another scheme
  // instead of being silently ignored.
  EXPECT_EQ(errorOf("[projection]\nclasses = 1\nclass_limits = [4.9]\n"),
            "t.toml:3: projection.class_limits needs projection.classes = 3.");
  // The limit is cut, not rounded: 4.96 becomes 4.9, so the next must be above 5.0 and 5.1 passes.
  // Rounded to 5.0, it would raise that bound to 5.1 and the same text would be refused.
  Regime r = parseRegime("[projection]\nclasses = 3\nclass_limits = [4.96, 5.1]\n", "c.toml");
  EXPECT_FLOAT_EQ(r.projection.classLimits[0], 4.9f);
}

TEST(RegimeHash, IsFnv1a64OfTheBytes) {
  // The published FNV-1a 64 values of "" and "a".
  EXPECT_EQ(regimeHash(""), "cbf29ce484222325");
  // Fixed outside values catch a change of the algorithm or of the hexadecimal form, which
  // comparing the function with itself would not.
  EXPECT_EQ(regimeHash("a"), "af63dc4c8601ec8c");
  // The hash is taken over the text as given, before parsing, and the file name "x" has no part in
  // it. A change of spacing or of a comment thus gives another hash.
  EXPECT_EQ(parseRegime("title = \"a\"\n", "x").hash, regimeHash("title = \"a\"\n"));
}

// The delivered species table and RUNOPT.DEF's options.
struct StartupData {
  // Both members are held by value, so the data can be returned after the console that loaded them
  // has gone out of scope.
  SpeciesTable species;
  RunOptions options;
};

StartupData deliveredStartup() {
  test::Console con;
  // The table has to be in the console's own directory before STARTUP runs, as ctx.species is
  // taken from the context afterwards. A failed copy throws and ends the test there.
  std::filesystem::copy_file(std::string(VARNO_DATA_DIR) + "/LSVARNO.DAT",
                             con.dir.file("LSVARNO.DAT"));
  STARTUP(con.ctx);
  StartupData d;
  d.species = con.ctx.species;
  // The delivered RUNOPT.DEF: 5-year intervals, 10-year cycles, 5 cycles, volumes and the
  // three-class scheme on.
  const int delivered[10] = {5, 10, 5, 0, 0, 0, 0, 1, 1, 0};
  // IOPT counts from 1 and the array from 0: IOPT(1) is the interval of 5 and IOPT(2) the cycle of
  // 10. The checks on interval and cycle below rest on these two numbers.
  for (int i = 1; i <= 10; ++i) d.options.IOPT(i) = delivered[i - 1];
  return d;
}

std::string checkErrorOf(const std::string& text, const StartupData& d) {
  try {
    // Parsing is inside the try as well, so a text the parser refuses returns the parser's
    // message. The texts used here must therefore parse, or the check itself is not reached.
    checkRegime(parseRegime(text, "t.toml"), d.species, d.options);
  } catch (const ProgramStop& stop) {
    return stop.message;
  }
  return "";
}

TEST(RegimeCheck, NamesCodesAndOptionsTheStartUpDataRefuse) {
  StartupData d = deliveredStartup();
  // 318 is in the table and passes; the index [2] shows that the message points to the code at
  // fault and not to the whole list.
  EXPECT_EQ(checkErrorOf("[[manage]]\naction = \"species\"\ncodes = [318, 999]\n", d),
            "t.toml:3: manage[1].codes[2] = 999 is not a NATL species code of LSVARNO.DAT.");
  EXPECT_EQ(checkErrorOf("[[ingrowth]]\nyear = 2034\ntrees = [\n { species = 1, dbh = 1.0, "
                         "tpa = 1.0 } ]\n",
                         d),
            "t.toml:4: ingrowth[1].trees[1].species = 1 is not a NATL species code of "
            "LSVARNO.DAT.");
  // RUNOPT.DEF's cycle is 10 years.
  EXPECT_EQ(checkErrorOf("[projection]\ninterval = 5\n", d), "");
  // The file gives only the cycle, so the clash with the delivered interval of 5 appears once the
  // options are filled in, which the parser cannot do. The message names RUNOPT.DEF as the source
  // of the 5, a number the user did not type.
  EXPECT_EQ(checkErrorOf("[projection]\ncycle = 3\n", d),
            "t.toml:1: projection.interval = 5 (RUNOPT.DEF) is more than projection.cycle = 3.");
  EXPECT_EQ(checkErrorOf("[projection]\nclasses = 0\n[[manage]]\naction = \"thin\"\n"
                         "order = \"below\"\nclass_dbh = 8.0\n",
                         d),
            "t.toml:3: manage[1].class_dbh needs diameter classes; projection.classes is 0.");
  // The empty table is enough to be refused, because value_harvests is on by default and harvests
  // cannot be valued without volumes.
  EXPECT_EQ(checkErrorOf("[projection]\nvolumes = 0\n[economics]\n", d),
            "t.toml:3: economics: value_harvests and final_harvest need volumes; "
            "projection.volumes is 0.");
}

TEST(RegimeExamples, EveryShippedRegimeReadsAndChecks) {
  StartupData d = deliveredStartup();
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(VARNO_EXAMPLES_DIR "/regimes")) {
    if (e.path().extension() != ".toml") continue;
    ++n;
    std::string msg;
    // The try is inside the loop so that one refused regime is reported and the remaining ones are
    // still read.
    try {
      checkRegime(readRegime(e.path().string()), d.species, d.options);
    } catch (const ProgramStop& stop) {
      msg = stop.message;
    }
    EXPECT_EQ(msg, "") << e.path();
    // Each regime has its answer script beside it.
    std::filesystem::path keys = e.path();
    // Works on a copy of the path: thin-from-below.toml becomes thin-from-below.keys in the same
    // directory.
    keys.replace_extension(".keys");
    EXPECT_TRUE(std::filesystem::exists(keys)) << keys;
  }
  // Without a lower limit, a directory holding no regimes would pass with nothing checked. Four is
  // the number of example regimes that the comparison of batch and dialogue runs by name.
  EXPECT_GE(n, 4);
}

TEST(RegimeReader, AnUnreadableFileStops) {
  try {
    readRegime("/nonexistent/x.toml");
    // Reached only if the read returns normally; without it a missing file taken for an empty
    // regime would pass unnoticed.
    FAIL();
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 1);
    // This message has no line number, since no text was read for it to refer to.
    EXPECT_EQ(stop.message, "/nonexistent/x.toml: cannot read the regime file.");
  }
}

}  // namespace
}  // namespace varno
