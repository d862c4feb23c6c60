// varno: stand growth and yield projection, management and investment analysis.
#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>

#include "frame/driver.h"
#include "platform/stop.h"

namespace {

const char kUsage[] =
    "Usage: varno [--printer PATH]\n"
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
    "  --help          this text\n"
    "  --version       the program's version\n";

}  // namespace

int main(int argc, char** argv) {
  varno::Settings settings;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (a == "--version") {
      std::cout << "VARNO " << VARNO_VERSION << "\n";
      return 0;
    }
    if (a == "--printer" && i + 1 < argc) {
      settings.printerPath = argv[++i];
    } else if (a.rfind("--printer=", 0) == 0) {
      settings.printerPath = a.substr(10);
    } else {
      std::cerr << "varno: unknown argument '" << a << "'\n" << kUsage;
      return 64;
    }
  }
  if (settings.printerPath.empty()) {
    std::cerr << "varno: --printer needs a path\n";
    return 64;
  }

  std::ios::sync_with_stdio(false);
  varno::Output out(std::cout, isatty(STDOUT_FILENO) != 0);
  varno::Keyboard kbd(std::cin, out);
  varno::RunContext ctx(out, kbd, settings);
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
  // Closing the printer waits for a print command; a failure found now is told first.
  out.closePrinter();
  if (!last.empty()) out.screen(" " + last);
  if (std::string loss = out.printerLoss(); !loss.empty()) {
    out.screen(" PRINTER OUTPUT WAS LOST: " + loss + ".");
    if (status == 0) status = 1;
  }
  out.screenEndLine();
  out.flush();
  return status;
}
