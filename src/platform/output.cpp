// Line control for the two output channels. The printer receives the exact control bytes of
// a line printer; the screen gets plain newlines.
#include "platform/output.h"

#include <cerrno>
#include <cstring>

#include "platform/format.h"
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
  // Straight into the stream's buffer: a report is thousands of records, and the stream's
  // own checks on every piece cost more than writing it. A stream without a buffer is a
  // screen that goes nowhere.
  if (std::streambuf* sb = screen_.rdbuf(); sb != nullptr) {
    switch (rec.empty() ? ' ' : rec[0]) {
      case '0':
        sb->sputn("\n\n", 2);
        break;
      case '+':
        sb->sputc('\r');
        break;
      default:  // blank, "1" (a plain new line on the screen) and anything else
        sb->sputc('\n');
        break;
    }
    if (rec.size() > 1) sb->sputn(rec.data() + 1, static_cast<std::streamsize>(rec.size() - 1));
  }
  // The one before the last gives its room to the new last record.
  last_ = 1 - last_;
  std::string& kept = recent_[last_];
  kept.resize(rec.size());
  if (!rec.empty()) std::memcpy(kept.data(), rec.data(), rec.size());
}

void Output::printer(std::string_view rec) {
  if (!printer_.isOpen()) return;
  char cc = rec.empty() ? ' ' : rec[0];
  switch (cc) {
    case '0':
      printer_.put("\r\n\r\n");
      break;
    case '1':
      printer_.put("\r\n\f\b \r");
      break;
    case '+':
      printer_.put("\r");
      break;
    default:
      printer_.put("\r\n");
      break;
  }
  if (!rec.empty()) printer_.put(rec.substr(1));
  tellPrinterLoss();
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
  printer_.put(bytes);
  tellPrinterLoss();
}

int Output::connectPrinter(const std::string& path) { return printer_.open(path); }

void Output::closePrinter() {
  printer_.close();
  tellPrinterLoss();
}

std::string Output::printerLoss() const {
  if (printer_.lost().empty()) return "";
  return "printer \"" + fmt::visible(printer_.name()) + "\": " + printer_.lost();
}

void Output::tellPrinterLoss() {
  if (!printer_.newLoss()) return;
  screen(" ERROR WRITING TO THE PRINTER \"" + fmt::visible(printer_.name()) +
         "\": " + printer_.lost() + ".");
  screen(" Printer output stops here; the run goes on with the screen only.");
}

void Output::flush() {
  flushPrinter();
  screen_.flush();
}

void Output::flushPrinter() {
  printer_.flush();
  tellPrinterLoss();
}

void Output::tryPrinter() {
  if (!printer_.sent()) flushPrinter();
}

}  // namespace varno
