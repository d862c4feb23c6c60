// The command line: what the program is asked to do, read from the arguments into a plain
// struct. Nothing here prints or touches a file; main acts on the result.
#pragma once

#include <string>
#include <vector>

namespace varno {

// What the program does. Export and Merge are read in full but not run yet (see notBuilt).
enum class Command { Dialogue, Init, Help, Version, Batch, Export, Merge, Chart };

struct CommandLine {
  Command command = Command::Dialogue;
  // Non-empty: the command line is bad, and this is why (the program gives it with the usage
  // and status 64).
  std::string error;
  // Non-empty: the first argument, as typed, asking for something the program does not do
  // yet (a subcommand, or --db in the dialogue).
  std::string notBuilt;

  std::string printerPath;  // --printer: a file, a device or "|COMMAND"; empty when not given
  std::string recordPath;   // --record: the file every typed line is appended to
  std::string dbPath;       // --db (dialogue, batch); export's and chart's DB
  std::string chartsDir;    // --charts (dialogue, batch); chart's DIR
  std::string chartFormat = "png";  // --chart-format (dialogue, batch, chart): png, svg or pdf
  std::string dataDir;      // --data (batch): the folder of LSVARNO.DAT and the .DEF files
  std::string regimePath;   // batch: the regime file
  std::vector<std::string> stands;  // batch: the tree lists
  int jobs = 0;                     // --jobs (batch): worker threads; 0 when not given
  int shard = 1, shards = 1;        // --shard K/N (batch): this run takes share K of N
  bool resume = false;              // --resume (batch)
  bool quiet = false;               // --quiet (batch)
  std::string csvDir;               // export --csv DIR
  std::string mergeOut;             // merge OUT
  std::vector<std::string> mergeIn; // merge IN...
  std::vector<std::string> cases;   // chart --case ID...
};

// Reads args (the arguments after the program name). The options are taken in order: --help
// and --version answer at once, and the first bad argument is the error.
CommandLine parseCommandLine(const std::vector<std::string>& args);

}  // namespace varno
