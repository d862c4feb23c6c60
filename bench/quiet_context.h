// A run context for the benchmarks whose screen output goes nowhere and whose keyboard has
// nothing to give: the work timed, not the terminal.
#pragma once

#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "frame/run_context.h"

namespace varno::bench {

// Discards what is written to it.
class NullBuf : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct QuietContext {
  NullBuf nb;
  std::ostream scr{&nb};
  std::istringstream in;
  Output out{scr, false};
  Keyboard kbd{in, out};
  RunContext ctx{out, kbd};
};

}  // namespace varno::bench
