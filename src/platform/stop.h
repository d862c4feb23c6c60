// The program's stops: the normal end, a fatal file error and the end of keyboard input all
// unwind to main as one exception carrying the exit status and a last message.
#pragma once

#include <string>

namespace varno {

struct ProgramStop {
  int status;           // exit status: 0 normal end, 1 fatal file error, 2 end of input
  std::string message;  // shown on a line of its own as the last line, when not empty
};

// Ends the run: throws ProgramStop. Nothing else in the program uses exceptions for control.
[[noreturn]] void stopProgram(int status, std::string message = {});

}  // namespace varno
