// Keyboard input. Without the stop at end of input every retry loop of the dialogue would
// spin for ever on a closed keyboard.
#include "platform/keyboard.h"

#include "platform/stop.h"

namespace varno {

std::string Keyboard::readLine() {
  out_.flush();
  std::string line;
  if (!std::getline(in_, line)) {
    stopProgram(2, "END OF KEYBOARD INPUT.  PROGRAM ENDS.");
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  ++read_;
  // The line as the program took it, so that reading the record back gives the same answers.
  if (record_ != nullptr) {
    *record_ << line << '\n' << std::flush;
    // A full disk must not end the session; it ends the record, and says so once.
    if (!*record_) {
      record_ = nullptr;
      out_.screen(" The keyboard record cannot be written; recording stops here.");
    }
  }
  return line;
}

}  // namespace varno
