// varno: stand growth and yield projection, management and investment analysis.
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "frame/driver.h"
#include "platform/stop.h"
#include "platform/text_view.h"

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

  settings.utf8 =
      varno::localeIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));

  std::ios::sync_with_stdio(false);
  varno::Output out(std::cout, isatty(STDOUT_FILENO) != 0);
  varno::Keyboard kbd(std::cin, out);
  varno::RunContext ctx(out, kbd, settings);
  int status = 0;
  try {
    varno::runVarno(ctx);
  } catch (const varno::ProgramStop& stop) {
    if (!stop.message.empty()) out.screen(" " + stop.message);
    status = stop.status;
  } catch (const std::exception& e) {
    out.screen(std::string(" INTERNAL ERROR: ") + e.what() + ".  PROGRAM ENDS.");
    status = 3;
  }
  out.screenEndLine();
  out.flush();
  return status;
}
