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
  static char* next(std::streambuf& b) { return (b.*&PutArea::pptr)(); }
  static void advance(std::streambuf& b, std::size_t n) {
    (b.*&PutArea::pbump)(static_cast<int>(n));
  }
};

// A file buffer writes a piece of this size or more straight out, with what it holds.
constexpr std::size_t kPieceWrittenOut = 1024;

}  // namespace

void Output::screen(std::string_view rec) {
  // A report is thousands of records: one that leaves room in the stream's put area is copied
  // there, as the buffer itself would copy it, so the bytes reach the screen at the same
  // moments, and it is kept where it lies. Any other goes through the buffer's own calls.
  const std::size_t textSize = rec.empty() ? 0 : rec.size() - 1;
  const char cc = rec.empty() ? ' ' : rec[0];
  // "0": a blank line first; anything else one line end ("+" a return to the line's start).
  const std::size_t lineEnds = cc == '0' ? 2 : 1;
  std::streambuf* sb = screen_.rdbuf();
  if (sb != nullptr && textSize < kPieceWrittenOut &&
      static_cast<std::streamsize>(lineEnds + textSize) < PutArea::room(*sb)) {
    // The area has a byte to spare past the record: two control bytes are stored at once.
    char* p = PutArea::next(*sb);
    p[0] = cc == '+' ? '\r' : '\n';
    p[1] = '\n';
    p += lineEnds;
    PutArea::advance(*sb, lineEnds + textSize);
    // The one before the last gives its room to the new last record.
    last_ ^= 1;
    Kept& kept = kept_[last_];
    kept.inArea = p;
    kept.size = textSize;
    kept.control = cc;
    kept.empty = rec.empty();
    // The text last, so that nothing is left to do after its copy.
    if (textSize != 0) std::memcpy(p, rec.data() + 1, textSize);
    return;
  }
  screenPieces(rec);
}

void Output::screenPieces(std::string_view rec) {
  // The area may be written out or moved: the last record leaves it first.
  keepCopy(kept_[last_]);
  const char cc = rec.empty() ? ' ' : rec[0];
  // A stream without a buffer is a screen that goes nowhere.
  if (std::streambuf* sb = screen_.rdbuf(); sb != nullptr) {
    if (cc == '0') {
      sb->sputn("\n\n", 2);
    } else {
      sb->sputc(cc == '+' ? '\r' : '\n');
    }
    if (rec.size() > 1) sb->sputn(rec.data() + 1, static_cast<std::streamsize>(rec.size() - 1));
  }
  last_ ^= 1;
  Kept& kept = kept_[last_];
  kept.inArea = nullptr;
  kept.copy.assign(rec);
  kept.control = cc;
  kept.empty = rec.empty();
}

void Output::keepCopy(Kept& kept) {
  if (kept.inArea == nullptr) return;
  kept.copy.assign(std::string_view(&kept.control, 1));
  kept.copy.append(std::string_view(kept.inArea, kept.size));
  kept.inArea = nullptr;
}

void Output::keepCopies() {
  keepCopy(kept_[0]);
  keepCopy(kept_[1]);
}

const std::string& Output::shown(int k) const {
  const Kept& kept = kept_[k];
  if (kept.empty) {
    shown_[k].clear();
  } else if (kept.inArea != nullptr) {
    shown_[k].assign(1, kept.control);
    shown_[k].append(kept.inArea, kept.size);
  } else {
    shown_[k] = kept.copy.view();
  }
  return shown_[k];
}

void Output::printer(std::string_view rec) {
  if (!printer_.isOpen()) return;
  // The control bytes of each line-control character, padded to the eight that are stored
  // at once.
  const char* control;
  std::size_t n;
  switch (rec.empty() ? ' ' : rec[0]) {
    case '0':
      control = "\r\n\r\n\0\0\0";
      n = 4;
      break;
    case '1':
      control = "\r\n\f\b \r\0";
      n = 6;
      break;
    case '+':
      control = "\r\0\0\0\0\0\0";
      n = 1;
      break;
    default:
      control = "\r\n\0\0\0\0\0";
      n = 2;
      break;
  }
  // Only a record that writes the buffer out can find the printer failed.
  if (!printer_.put(control, n, rec.size() > 1 ? rec.substr(1) : std::string_view()) &&
      printer_.lossUntold())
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

void Output::screenEndLine() {
  keepCopies();
  screen_ << '\n';
}

void Output::clearScreen() {
  keepCopies();
  if (terminal_) {
    screen_ << "\x1b[2J\x1b[H";
  } else {
    screen_ << '\f';
  }
}

void Output::moveCursor(int row, int col) {
  keepCopies();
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
  keepCopies();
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
