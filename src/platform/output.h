// The one output layer. Every screen and printer record goes through it; it applies the
// record's line-control character (blank: new line, "0": one blank line first, "1": new page,
// "+": overwrite the line) and buffers until the next keyboard read.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/printer.h"

namespace varno {

enum class Unit { Screen, Printer };

class Output {
 public:
  // screenIsTerminal decides how the screen is cleared (escape codes or a form feed). The
  // screen's stream is written by this layer alone while it lives.
  Output(std::ostream& screen, bool screenIsTerminal);
  ~Output();

  // One record to the screen, to the printer, or to a unit by name.
  void screen(std::string_view rec);
  void printer(std::string_view rec);
  void write(Unit unit, std::string_view rec);
  // To the screen, and to the printer as well when printing is on.
  void both(std::string_view rec, bool printing);
  // The last record written to the screen, as given (with its line-control character).
  const std::string& lastScreenRecord() const { return shown(last_); }
  // The record written to the screen before the last one (the line a question followed).
  const std::string& previousScreenRecord() const { return shown(1 - last_); }
  // Ends the current screen line (a prompt whose line is ended).
  void screenEndLine();
  // Clears the screen and homes the cursor.
  void clearScreen();
  // Places the cursor at 0-based row and column (only on a terminal).
  void moveCursor(int row, int col);
  // Raw bytes to the printer, without line control.
  void printerRaw(std::string_view bytes);

  // Connects the printer: a file opened for appending, a device, or "|COMMAND" (a command
  // reading the printout). Returns 0 or the system's error number.
  int connectPrinter(const std::string& path);
  // Flushes and closes the printer; for a command, waits for its end.
  void closePrinter();
  bool printerConnected() const { return printer_.isOpen(); }
  // Empty while no printer output was lost, else the printer and the reason:
  // "printer \"LPT1\": No space left on device". A failed write is told on the screen the
  // moment it is found; the run then goes on with the screen only.
  std::string printerLoss() const;

  // Writes out everything buffered (done before every keyboard read that may wait).
  void flush();
  // Writes out what is buffered for the printer while nothing has reached it yet: the first
  // output tries the connection, so that a printer that takes nothing (a full disk, a print
  // command that is not there) is told before the next question even when no read waits.
  void tryPrinter();

 private:
  // Writes out what is buffered for the printer.
  void flushPrinter();
  // Tells the user on the screen when the printer has just failed.
  void tellPrinterLoss();
  // A record written through the stream buffer's own calls, and kept as a copy. Out of line,
  // so that the copy into the put area, screen's usual work, needs no registers saved.
  [[gnu::noinline]] void screenPieces(std::string_view rec);
  // One of the two records kept, as a string.
  const std::string& shown(int k) const;
  // The records kept in the stream's put area copied out of it, before anything that may
  // write the area out or move it.
  void keepCopies();

  // One of the last two screen records. A record copied into the stream's put area is kept
  // where it lies there (its text at inArea, its line-control character in control), until
  // keepCopies copies it out; any other is kept whole in copy.
  struct Kept {
    const char* inArea = nullptr;
    std::size_t size = 0;  // of the text in the put area
    char control = ' ';
    bool empty = true;  // the record was given empty
    Bytes copy;
  };
  static void keepCopy(Kept& kept);

  std::ostream& screen_;
  // kept_[last_] the last record, the other the one before it; made strings in shown_ only
  // when asked for.
  Kept kept_[2];
  mutable std::string shown_[2];
  int last_ = 0;
  bool terminal_;
  Printer printer_;
};

}  // namespace varno
