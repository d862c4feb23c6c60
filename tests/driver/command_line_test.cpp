// The command line on tables of argument vectors: the dialogue's options as they have always
// been read (first bad argument wins, --help and --version answer at once), and the
// subcommands read into their fields but marked as not built.
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varno {
namespace {

using Args = std::vector<std::string>;

// One row of a table: the arguments and the three results compared for them. Rows are filled by
// position, so changing the order of the fields changes the meaning of every row. Other fields of
// the parsed command line, such as paths and counts, are not compared here and have tests of their
// own.
struct Case {
  Args args;
  Command command;
  // Empty when the arguments are accepted; otherwise the whole message, compared word for word.
  std::string error;
  // The option or subcommand that was read but is not built, or empty. It is independent of the
  // error, and a row may expect both.
  std::string notBuilt;
};

// EXPECT rather than ASSERT, so one wrong field does not hide the other two and the remaining rows
// still run.
void expectCase(const Case& c, const CommandLine& got) {
  EXPECT_EQ(got.command, c.command);
  EXPECT_EQ(got.error, c.error);
  EXPECT_EQ(got.notBuilt, c.notBuilt);
}

// What was read before the bad argument stays in the result. With --db a --frobnicate the mark for
// --db is kept beside the error; with --frobnicate --db a reading has already stopped, so notBuilt
// stays empty. In the same way --init --x still reports Init.
TEST(CommandLine, DialogueOptionsReadInOrderAndTheFirstBadOneIsTheError) {
  const std::vector<Case> cases = {
      {{}, Command::Dialogue, "", ""},
      {{"--help"}, Command::Help, "", ""},
      {{"-h"}, Command::Help, "", ""},
      {{"--version"}, Command::Version, "", ""},
      {{"--init"}, Command::Init, "", ""},
      {{"--init", "--printer", "x"}, Command::Init, "", ""},
      // --help answers at once: what follows it is never looked at ...
      {{"--help", "--frobnicate"}, Command::Help, "", ""},
      {{"--init", "--help"}, Command::Help, "", ""},
      // ... but a bad argument before it is the answer.
      {{"--frobnicate", "--help"}, Command::Dialogue, "unknown argument '--frobnicate'", ""},
      {{"--init", "--x"}, Command::Init, "unknown argument '--x'", ""},
      {{"LPT1"}, Command::Dialogue, "unknown argument 'LPT1'", ""},
      {{"--printer"}, Command::Dialogue, "--printer needs a value", ""},
      {{"--record"}, Command::Dialogue, "--record needs a value", ""},
      {{"--printer="}, Command::Dialogue, "--printer needs a value", ""},
      {{"--record="}, Command::Dialogue, "--record needs a value", ""},
      {{"--record", ""}, Command::Dialogue, "--record needs a value", ""},
      // The next argument is the value whatever it looks like.
      {{"--printer", "--help"}, Command::Dialogue, "", ""},
      // The dialogue's database is read but not built; its charts are built.
      {{"--db", "runs.db"}, Command::Dialogue, "", "--db"},
      {{"--printer", "p", "--charts=out"}, Command::Dialogue, "", ""},
      {{"--charts", "out", "--chart-format", "svg"}, Command::Dialogue, "", ""},
      {{"--chart-format=gif"}, Command::Dialogue, "--chart-format takes png, svg or pdf, not 'gif'",
       ""},
      {{"--db", "a", "--frobnicate"}, Command::Dialogue, "unknown argument '--frobnicate'", "--db"},
      {{"--frobnicate", "--db", "a"}, Command::Dialogue, "unknown argument '--frobnicate'", ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "]";
    // Adds the row's arguments to the message of a failure. The brackets make an empty argument
    // visible: --record with an empty value shows as [--record][]. The trace lasts until the end
    // of this pass of the loop.
    SCOPED_TRACE(shown);
    expectCase(c, parseCommandLine(c.args));
  }
}

TEST(CommandLine, DialogueValuesInBothForms) {
  CommandLine a = parseCommandLine({"--printer", "|lp -d NAME", "--record=session.rec"});
  // The value is one argument, so its blanks and the leading bar must come through unchanged.
  EXPECT_EQ(a.printerPath, "|lp -d NAME");
  EXPECT_EQ(a.recordPath, "session.rec");
  CommandLine b = parseCommandLine({"--printer=/dev/usb/lp0", "--record", "r", "--printer", "q"});
  EXPECT_EQ(b.printerPath, "q");  // the last one given
  EXPECT_EQ(b.recordPath, "r");
  EXPECT_EQ(b.error, "");
  CommandLine c = parseCommandLine({"--db=runs.db", "--charts", "out"});
  EXPECT_EQ(c.dbPath, "runs.db");
  EXPECT_EQ(c.chartsDir, "out");
}

// The first plain argument is the regime file and the later ones are stands, kept in the order
// given. Options take their value either after an equals sign or as the next argument, and both
// forms are mixed here.
TEST(CommandLine, BatchReadsItsFilesAndOptions) {
  CommandLine c = parseCommandLine({"batch", "thin.toml", "A.TRE", "B.TRE", "--db", "r.db",
                                    "--jobs=4", "--shard", "2/3", "--charts", "ch", "--resume",
                                    "--quiet", "--data", "d"});
  EXPECT_EQ(c.command, Command::Batch);
  // The same --db that marks the dialogue as not built leaves no mark under batch.
  EXPECT_EQ(c.notBuilt, "");
  EXPECT_EQ(c.error, "");
  EXPECT_EQ(c.regimePath, "thin.toml");
  EXPECT_EQ(c.stands, (Args{"A.TRE", "B.TRE"}));
  EXPECT_EQ(c.dbPath, "r.db");
  EXPECT_EQ(c.jobs, 4);
  // 2/3 is split at the slash: shard 2 out of 3, counted from 1.
  EXPECT_EQ(c.shard, 2);
  EXPECT_EQ(c.shards, 3);
  EXPECT_EQ(c.chartsDir, "ch");
  EXPECT_TRUE(c.resume);
  EXPECT_TRUE(c.quiet);
  EXPECT_EQ(c.dataDir, "d");
  // Giving a charts folder does not need a format; png is what remains when none is named.
  EXPECT_EQ(c.chartFormat, "png");
  EXPECT_EQ(parseCommandLine({"batch", "r.toml", "S.TRE", "--chart-format", "pdf"}).chartFormat,
            "pdf");

  CommandLine plain = parseCommandLine({"batch", "r.toml", "S.TRE"});
  EXPECT_EQ(plain.error, "");
  // 0 can only mean that --jobs was absent, because a typed 0 is refused as an error.
  EXPECT_EQ(plain.jobs, 0);
  // Without --shard the run is shard 1 of 1, which is the whole of it.
  EXPECT_EQ(plain.shard, 1);
  EXPECT_EQ(plain.shards, 1);
  EXPECT_FALSE(plain.resume);
}

// A bad option is reported ahead of a missing file: merge out.db --jobs 2 also lacks an input, yet
// the error names --jobs. The count of files decides only when the options themselves were
// acceptable. The subcommand and its notBuilt mark are set in either case.
TEST(CommandLine, SubcommandsRefuseWhatTheirGrammarDoesNotHold) {
  const std::string files = "batch needs a regime file and at least one tree list";
  // The shard rows cover K above N (4/3), K below 1 (0/3) and a missing slash (3). In the row with
  // --case 7 the lone value stays a case ID and is not taken for the folder, so the folder is
  // reported missing.
  const std::vector<Case> cases = {
      {{"batch"}, Command::Batch, files, ""},
      {{"batch", "r.toml"}, Command::Batch, files, ""},
      {{"batch", "r.toml", "S.TRE", "--jobs", "0"}, Command::Batch,
       "--jobs needs a whole number of 1 or more, got '0'", ""},
      {{"batch", "r.toml", "S.TRE", "--jobs", "2x"}, Command::Batch,
       "--jobs needs a whole number of 1 or more, got '2x'", ""},
      {{"batch", "r.toml", "S.TRE", "--jobs"}, Command::Batch, "--jobs needs a value", ""},
      {{"batch", "r.toml", "S.TRE", "--shard", "4/3"}, Command::Batch,
       "--shard needs K/N with 1 <= K <= N, got '4/3'", ""},
      {{"batch", "r.toml", "S.TRE", "--shard", "0/3"}, Command::Batch,
       "--shard needs K/N with 1 <= K <= N, got '0/3'", ""},
      {{"batch", "r.toml", "S.TRE", "--shard=3"}, Command::Batch,
       "--shard needs K/N with 1 <= K <= N, got '3'", ""},
      {{"batch", "r.toml", "S.TRE", "--printer", "p"}, Command::Batch,
       "unknown argument '--printer'", ""},
      {{"export", "r.db"}, Command::Export, "export needs a database and --csv DIR", "export"},
      {{"export", "r.db", "x.db", "--csv", "d"}, Command::Export,
       "export needs a database and --csv DIR", "export"},
      {{"merge", "out.db"}, Command::Merge,
       "merge needs an output database and at least one input", "merge"},
      {{"merge", "out.db", "--jobs", "2"}, Command::Merge, "unknown argument '--jobs'", "merge"},
      // chart is built: nothing is left for notBuilt.
      {{"chart", "r.db"}, Command::Chart, "chart needs a database and a folder", ""},
      {{"chart", "r.db", "--case"}, Command::Chart, "--case needs a value", ""},
      {{"chart", "r.db", "--case", "7"}, Command::Chart, "chart needs a database and a folder",
       ""},
      {{"chart", "r.db", "d", "--chart-format", "jpg"}, Command::Chart,
       "--chart-format takes png, svg or pdf, not 'jpg'", ""},
      // A subcommand is the first argument only.
      {{"--init", "batch"}, Command::Init, "unknown argument 'batch'", ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    expectCase(c, parseCommandLine(c.args));
  }
}

TEST(CommandLine, ExportMergeAndChartReadTheirFiles) {
  // An option may stand before the database; the plain argument is still found after it.
  CommandLine e = parseCommandLine({"export", "--csv=out", "r.db"});
  EXPECT_EQ(e.error, "");
  EXPECT_EQ(e.dbPath, "r.db");
  EXPECT_EQ(e.csvDir, "out");

  CommandLine m = parseCommandLine({"merge", "all.db", "a.db", "b.db"});
  EXPECT_EQ(m.error, "");
  EXPECT_EQ(m.mergeOut, "all.db");
  // The first file is the output and is not repeated among the inputs.
  EXPECT_EQ(m.mergeIn, (Args{"a.db", "b.db"}));

  // The folder is the last argument, also when it follows the case IDs.
  CommandLine c1 = parseCommandLine({"chart", "r.db", "--case", "3", "9", "charts"});
  EXPECT_EQ(c1.error, "");
  EXPECT_EQ(c1.dbPath, "r.db");
  EXPECT_EQ(c1.chartsDir, "charts");
  // --case first takes 3, 9 and charts; as no folder was given elsewhere, the last of them becomes
  // the folder and two IDs remain. IDs are kept as text, not turned into numbers.
  EXPECT_EQ(c1.cases, (Args{"3", "9"}));
  CommandLine c2 = parseCommandLine({"chart", "r.db", "charts", "--case", "3", "9"});
  EXPECT_EQ(c2.error, "");
  EXPECT_EQ(c2.chartsDir, "charts");
  // The folder was already given before --case, so the last value stays an ID.
  EXPECT_EQ(c2.cases, (Args{"3", "9"}));
  CommandLine c3 = parseCommandLine({"chart", "r.db", "charts"});
  EXPECT_EQ(c3.error, "");
  // Without --case the list is empty, and that is accepted.
  EXPECT_TRUE(c3.cases.empty());
  CommandLine c4 = parseCommandLine({"chart", "r.db", "--case", "3", "--chart-format", "svg", "d"});
  EXPECT_EQ(c4.error, "");
  // The next option ends the list of IDs, so d after the format is a plain argument and becomes
  // the folder, and 3 is left as the only case.
  EXPECT_EQ(c4.cases, (Args{"3"}));
  EXPECT_EQ(c4.chartsDir, "d");
  EXPECT_EQ(c4.chartFormat, "svg");
}

}  // namespace
}  // namespace varno
