// Line control for the two output channels. The printer receives the exact control bytes of
// a line printer; the screen gets plain newlines.
#include "platform/output.h"

#include <cerrno>

#include "platform/stop.h"

namespace varno {

void stopProgram(int status, std::string message) { throw ProgramStop{status, std::move(message)}; }

Output::Output(std::ostream& screen, bool screenIsTerminal)
    : screen_(screen), terminal_(screenIsTerminal) {}

Output::~Output() {
  flush();
  closePrinter();
}

void Output::screen(std::string_view rec) {
  char cc = rec.empty() ? ' ' : rec[0];
  switch (cc) {
    case '0':
      screen_ << "\n\n";
      break;
    case '+':
      screen_ << '\r';
      break;
    default:  // blank, "1" (a plain new line on the screen) and anything else
      screen_ << '\n';
      break;
  }
  if (!rec.empty()) screen_ << rec.substr(1);
}

void Output::printer(std::string_view rec) {
  if (!printer_.is_open()) return;
  char cc = rec.empty() ? ' ' : rec[0];
  switch (cc) {
    case '0':
      printer_ << "\r\n\r\n";
      break;
    case '1':
      printer_ << "\r\n\f\b \r";
      break;
    case '+':
      printer_ << '\r';
      break;
    default:
      printer_ << "\r\n";
      break;
  }
  if (!rec.empty()) printer_ << rec.substr(1);
}

void Output::write(Unit unit, std::string_view rec) {
  if (unit == Unit::Screen) {
    screen(rec);
  } else {
    printer(rec);
  }
}

void Output::both(std::string_view rec, bool printing) {
  screen(rec);
  if (printing) printer(rec);
}

void Output::screenEndLine() { screen_ << '\n'; }

void Output::clearScreen() {
  if (terminal_) {
    screen_ << "\x1b[2J\x1b[H";
  } else {
    screen_ << '\f';
  }
}

void Output::moveCursor(int row, int col) {
  if (terminal_) screen_ << "\x1b[" << row + 1 << ';' << col + 1 << 'H';
}

void Output::printerRaw(std::string_view bytes) {
  if (printer_.is_open()) printer_ << bytes;
}

int Output::connectPrinter(const std::string& path) {
  closePrinter();
  errno = 0;
  printer_.open(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!printer_.is_open()) return errno != 0 ? errno : EIO;
  return 0;
}

void Output::closePrinter() {
  if (printer_.is_open()) {
    printer_.flush();
    printer_.close();
  }
  printer_.clear();
}

void Output::flush() {
  screen_.flush();
  if (printer_.is_open()) printer_.flush();
}

}  // namespace varno
