// varno: stand growth and yield projection, management and investment analysis.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <ext/stdio_filebuf.h>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "batch/runner.h"
#include "charts/dialogue_charts.h"
#include "charts/chart_command.h"
#include "charts/from_case.h"
#include "driver/command_line.h"
#include "driver/driver.h"
#include "driver/first_run.h"
#include "platform/delivered_files.h"
#include "platform/stop.h"
#include "platform/text_view.h"
#include "store/dialogue_recorder.h"
#include "store/export.h"
#include "store/merge.h"

namespace {

const char kUsage[] =
    "Usage: varno [--printer PATH] [--record FILE] [--db FILE] [--charts DIR [--chart-format F]]\n"
    "       varno --init\n"
    "       varno export RESULTS.sqlite --csv DIR\n"
    "       varno merge OUT.sqlite IN.sqlite...\n"
    "       varno chart RESULTS.sqlite [--case ID...] [--chart-format FORMAT] DIR\n"
    "\n"
    "Runs the VARNO dialogue in the current folder: LSVARNO.DAT, RUNOPT.DEF, ECON.DEF and\n"
    "the tree lists are read and written there. The keyboard is standard input and the\n"
    "screen standard output.\n"
    "\n"
    "  --printer PATH  the printer: a file (appended to) or a device such as /dev/usb/lp0;\n"
    "                  without it, a file named LPT1 in the current folder\n"
    "  --printer '|COMMAND'\n"
    "                  the printout goes to COMMAND's standard input (run with /bin/sh),\n"
    "                  e.g. --printer '|lpr' or --printer '|lp -d NAME' for the print queue\n"
    "  --record FILE   appends every line typed to FILE; 'varno < FILE' replays the session\n"
    "  --db FILE       adds each stand of the session to the results database FILE\n"
    "  --charts DIR    writes each stand's charts into DIR after its summary: stand\n"
    "                  development, stocking guide and, when evaluated, investment\n"
    "  --chart-format FORMAT\n"
    "                  png (the default), svg or pdf\n"
    "  --init          copies the delivered data files into the current folder (never over\n"
    "                  a file that is there) and ends\n"
    "  --help          this text\n"
    "  --version       the program's version\n"
    "  export          writes every table of a results database as a CSV file into DIR\n"
    "  merge           adds the cases of the IN databases to OUT, with new case ids\n"
    "\n"
    "See man varno.\n";

// A bad command line: the reason, the usage and status 64.
int usageError(const std::string& why) {
  std::cerr << "varno: " << why << "\n" << kUsage;
  return 64;
}

varno::charts::Format chartFormat(const std::string& name) {
  if (name == "svg") return varno::charts::Format::Svg;
  if (name == "pdf") return varno::charts::Format::Pdf;
  return varno::charts::Format::Png;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit (ulimit -f) fails with EFBIG and is reported like a full
  // disk, instead of killing the program with a temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  const varno::CommandLine cl =
      varno::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // What is read but not built yet is refused as the program has always refused it.
  std::string notBuilt = cl.notBuilt;
  if (notBuilt == "export" || notBuilt == "merge" || notBuilt == "--db") notBuilt.clear();
  if (!notBuilt.empty()) return usageError("unknown argument '" + notBuilt + "'");
  if (!cl.error.empty()) return usageError(cl.error);
  if (cl.command == varno::Command::Export)
    return varno::store::exportMain(cl.dbPath, cl.csvDir, std::cerr);
  if (cl.command == varno::Command::Merge)
    return varno::store::mergeMain(cl.mergeOut, cl.mergeIn, std::cerr);
  if (cl.command == varno::Command::Help) {
    std::cout << kUsage;
    return 0;
  }
  // The chart module beside the program, loaded when the first chart is drawn.
  varno::charts::ChartsModule charts;
  if (cl.command == varno::Command::Batch) {
    varno::batch::BatchOptions o;
    o.regimeFile = cl.regimePath;
    o.stands = cl.stands;
    if (!cl.dbPath.empty()) o.db = cl.dbPath;
    if (!cl.dataDir.empty()) o.dataDir = cl.dataDir;
    o.jobs = cl.jobs;
    o.shard = cl.shard;
    o.shards = cl.shards;
    o.chartsDir = cl.chartsDir;
    const varno::charts::Format format = chartFormat(cl.chartFormat);
    o.charts = [&charts, format](const varno::store::CaseRecord& rec, const std::string& dir) {
      return varno::charts::writeCaseCharts(charts, rec, dir, format);
    };
    o.resume = cl.resume;
    o.quiet = cl.quiet;
    o.programVersion = VARNO_VERSION;
    return varno::batch::runBatch(o);
  }
  if (cl.command == varno::Command::Chart)
    return varno::charts::chartMain(charts, cl.dbPath, cl.cases, cl.chartsDir,
                                    chartFormat(cl.chartFormat), std::cout, std::cerr);
  if (cl.command == varno::Command::Version) {
    std::cout << "VARNO " << VARNO_VERSION << "\n";
    return 0;
  }
  varno::Settings settings;
  if (!cl.printerPath.empty()) settings.printerPath = cl.printerPath;
  const std::string& recordPath = cl.recordPath;
  const bool init = cl.command == varno::Command::Init;

  settings.utf8 =
      varno::localeIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));

  std::ios::sync_with_stdio(false);
  // The screen in pieces of 64 KB: a long report written out in a few writes, not in
  // hundreds. Nothing else writes to standard output while the run goes on.
  __gnu_cxx::stdio_filebuf<char> screenBuf(stdout, std::ios::out, std::size_t{1} << 16);
  std::ostream screen(&screenBuf);
  varno::Output out(screen, isatty(STDOUT_FILENO) != 0);
  if (init) {
    int status = varno::initFolder(out, settings.folder, varno::delivered::dataFolder());
    out.screenEndLine();
    out.flush();
    return status;
  }
  varno::Keyboard kbd(std::cin, out);
  std::ofstream record;
  if (!recordPath.empty()) {
    // Recording into the file being replayed would feed every line back in for ever.
    struct stat in, rec;
    if (fstat(STDIN_FILENO, &in) == 0 && stat(recordPath.c_str(), &rec) == 0 &&
        in.st_dev == rec.st_dev && in.st_ino == rec.st_ino)
      return usageError("the record file '" + recordPath + "' is the keyboard input");
    record.open(recordPath, std::ios::app);
    if (!record) {
      std::cerr << "varno: cannot open the record file '" << recordPath
                << "': " << std::strerror(errno) << "\n";
      return 1;
    }
    kbd.recordTo(&record);
  }
  varno::RunContext ctx(out, kbd, settings);
  varno::store::DialogueRecorder recorder(cl.dbPath, VARNO_VERSION);
  if (!cl.dbPath.empty()) ctx.observer = &recorder;
  if (!cl.chartsDir.empty()) {
    const varno::charts::Format format = chartFormat(cl.chartFormat);
    ctx.afterSummary = [&charts, dir = cl.chartsDir, format](varno::RunContext& c) {
      varno::charts::writeDialogueCharts(c, charts, dir, format);
    };
  }
  int status = 0;
  std::string last;
  try {
    varno::runVarno(ctx);
  } catch (const varno::ProgramStop& stop) {
    last = stop.message;
    status = stop.status;
  } catch (const std::exception& e) {
    last = std::string("INTERNAL ERROR: ") + e.what() + ".  PROGRAM ENDS.";
    status = 3;
  }
  // The message the run stopped with: the one given with the stop, else the last on the screen.
  const std::string stopMessage = last.empty() ? out.lastScreenRecord() : last;
  // Closing the printer waits for a print command; a failure found now is told first.
  out.closePrinter();
  if (!last.empty()) out.screen(" " + last);
  // A data file missing from the working folder: say where the delivered ones are.
  if (status == 1)
    varno::missingFilesNote(out, settings.folder, varno::delivered::dataFolder(), stopMessage);
  // A results database that could not be written: told once, and the run ends with status 1.
  if (!recorder.failure().empty()) {
    out.screen(" RESULTS NOT STORED: " + recorder.failure() + ".");
    if (status == 0) status = 1;
  }
  if (std::string loss = out.printerLoss(); !loss.empty()) {
    out.screen(" PRINTER OUTPUT WAS LOST: " + loss + ".");
    if (status == 0) status = 1;
  }
  out.screenEndLine();
  out.flush();
  return status;
}
