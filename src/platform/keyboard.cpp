// Keyboard input. Without the stop at end of input every retry loop of the dialogue would
// spin for ever on a closed keyboard.
#include "platform/keyboard.h"

#include <algorithm>

#include "platform/stop.h"

namespace varno {

bool Keyboard::lineWaiting() {
  if (pending_.find('\n', pendingAt_) != std::string::npos) return true;
  std::streambuf* sb = in_.rdbuf();
  if (sb == nullptr || !in_.good()) return false;
  // Only what the stream holds already: taking it never waits for the user.
  char chunk[4096];
  for (std::streamsize n = sb->in_avail(); n > 0; n = sb->in_avail()) {
    const std::streamsize got = sb->sgetn(chunk, std::min<std::streamsize>(n, sizeof chunk));
    if (got <= 0) break;
    const std::string_view part(chunk, static_cast<std::size_t>(got));
    pending_.append(part);
    if (part.find('\n') != std::string_view::npos) return true;
  }
  return false;
}

bool Keyboard::takeLine(std::string& line) {
  const std::size_t nl = pending_.find('\n', pendingAt_);
  if (nl != std::string::npos) {
    line.assign(pending_, pendingAt_, nl - pendingAt_);
    pendingAt_ = nl + 1;
    if (pendingAt_ == pending_.size()) {
      pending_.clear();
      pendingAt_ = 0;
    }
    return true;
  }
  // The start of a line taken ahead, and the rest of it from the stream (which may wait).
  line.assign(pending_, pendingAt_);
  pending_.clear();
  pendingAt_ = 0;
  std::string rest;
  if (std::getline(in_, rest)) {
    line += rest;
    return true;
  }
  // A last line without its line end counts as a line, as getline takes it.
  return !line.empty();
}

std::string Keyboard::readLine() {
  // Screen and printer are written out whenever the read may wait for the user, so that the
  // question is on the screen before the answer is asked for. Answers typed ahead or given
  // from a file are taken without writing the output out line by line; only a printer that
  // has had nothing yet is tried at once, so that one that takes nothing is told at once.
  if (lineWaiting()) {
    out_.tryPrinter();
  } else {
    out_.flush();
  }
  std::string line;
  if (!takeLine(line)) {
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
