// The keyboard: an injected input stream read one line at a time. All output is written out
// before every read that may wait for the user (lines already given, typed ahead or from a
// file, are taken without it; a printer that has had nothing yet is tried at once); the end
// of input stops the program with status 2. Optionally every line read is also appended to a
// record, so that a session can be replayed from it.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "platform/output.h"

namespace varno {

class Keyboard {
 public:
  Keyboard(std::istream& in, Output& out) : in_(in), out_(out) {}
  // One line without its line end. At the end of input: a last message and status 2.
  std::string readLine();
  // Appends every line read from now on to record (one line each, flushed at once so that a
  // session that is stopped keeps what was typed); nullptr stops recording. Not owned.
  void recordTo(std::ostream* record) { record_ = record; }
  // How many lines have been read so far: tells whether the user answered anything since
  // some output was shown.
  long linesRead() const { return read_; }

 private:
  // Whether a whole line is at hand without waiting: in what was taken ahead, or in what the
  // stream holds already (which is then taken ahead).
  bool lineWaiting();
  // The next line: from what was taken ahead, completed from the stream when it ends there.
  bool takeLine(std::string& line);

  std::istream& in_;
  Output& out_;
  std::string pending_;  // characters taken ahead from the stream's buffer, from pendingAt_
  std::size_t pendingAt_ = 0;
  std::ostream* record_ = nullptr;
  long read_ = 0;
};

}  // namespace varno
