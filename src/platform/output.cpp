// Line control for the two output channels. The printer receives the exact control bytes of
// a line printer; the screen gets plain newlines.
#include "platform/output.h"

#include <cerrno>
#include <cstring>
#include <streambuf>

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

namespace {

// The stream buffer's put area, reached as the buffer's own derived classes reach it: a record
// that fits is copied straight in, where the buffer's virtual xsputn would have copied it.
struct PutArea : std::streambuf {
  static std::streamsize room(std::streambuf& b) {
    return (b.*&PutArea::epptr)() - (b.*&PutArea::pptr)();
  }
  static void put(std::streambuf& b, std::string_view control, std::string_view text) {
    char* p = (b.*&PutArea::pptr)();
    for (char c : control) *p++ = c;
    if (!text.empty()) std::memcpy(p, text.data(), text.size());
    (b.*&PutArea::pbump)(static_cast<int>(control.size() + text.size()));
  }
};

// A file buffer writes a piece of this size or more straight out, with what it holds.
constexpr std::size_t kPieceWrittenOut = 1024;

}  // namespace

void Output::screen(std::string_view rec) {
  // A stream without a buffer is a screen that goes nowhere.
  if (std::streambuf* sb = screen_.rdbuf(); sb != nullptr) {
    const char cc = rec.empty() ? ' ' : rec[0];
    // "0": a blank line first; "+": back to the start of the line; anything else (blank, "1":
    // a plain new line on the screen) a new line.
    const std::string_view control = cc == '0' ? std::string_view("\n\n", 2)
                                     : cc == '+' ? std::string_view("\r", 1)
                                                 : std::string_view("\n", 1);
    const std::string_view text = rec.size() > 1 ? rec.substr(1) : std::string_view();
    // A report is thousands of records: one that leaves room in the put area is copied there,
    // as the buffer itself would copy it, so the bytes reach the screen at the same moments.
    // Any other goes through the buffer's own calls, which write out when it is full.
    if (text.size() < kPieceWrittenOut &&
        static_cast<std::streamsize>(control.size() + text.size()) < PutArea::room(*sb)) {
      PutArea::put(*sb, control, text);
    } else {
      if (control.size() == 1) {
        sb->sputc(control[0]);
      } else {
        sb->sputn(control.data(), static_cast<std::streamsize>(control.size()));
      }
      if (!text.empty()) sb->sputn(text.data(), static_cast<std::streamsize>(text.size()));
    }
  }
  // The one before the last gives its room to the new last record.
  last_ = 1 - last_;
  recent_[last_].assign(rec);
}

const std::string& Output::shown(int k) const {
  shown_[k] = recent_[k].view();
  return shown_[k];
}

void Output::printer(std::string_view rec) {
  if (!printer_.isOpen()) return;
  std::string_view control;
  switch (rec.empty() ? ' ' : rec[0]) {
    case '0':
      control = "\r\n\r\n";
      break;
    case '1':
      control = "\r\n\f\b \r";
      break;
    case '+':
      control = "\r";
      break;
    default:
      control = "\r\n";
      break;
  }
  printer_.put(control, rec.empty() ? std::string_view() : rec.substr(1));
  if (printer_.lossUntold()) tellPrinterLoss();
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
