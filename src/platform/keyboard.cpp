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
  return line;
}

}  // namespace varno
