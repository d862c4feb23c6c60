// The keyboard: an injected input stream read one line at a time. All output is flushed
// before every read; the end of input stops the program with status 2.
#pragma once

#include <istream>
#include <string>

#include "platform/output.h"

namespace varno {

class Keyboard {
 public:
  Keyboard(std::istream& in, Output& out) : in_(in), out_(out) {}
  // One line without its line end. At the end of input: a last message and status 2.
  std::string readLine();

 private:
  std::istream& in_;
  Output& out_;
};

}  // namespace varno
