// Random keyboard: runs the whole VARNO dialogue many times on random but plausible answer
// streams (menu letters, numbers in and out of range, empty lines, file names, junk) and
// checks that no run crashes or hangs, that every run ends with status 0 or 2, that the
// stand is consistent whenever the management menu asks for an action, and that RUNOPT.DEF
// and ECON.DEF can still be read afterwards.
//
//   varno_random [--runs N] [--seed S] [--timeout SECONDS] [--lines N] [--verbose]
//
// Each run is a child process of its own, so a crash or a hang is caught and reported with
// the seed that reproduces it (--runs 1 --seed S --verbose shows its answers and screen).
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "frame/run_context.h"
#include "platform/fields.h"
#include "platform/format.h"
#include "platform/stop.h"
#include "test_support.h"

namespace fs = std::filesystem;
using namespace varno;

namespace {

struct Options {
  int runs = 40;
  unsigned seed = 1;
  int timeout = 60;
  int lines = 1500;
  bool verbose = false;
};

// The screen as the program writes it, keeping only its tail so long runs stay small.
class TailBuf : public std::streambuf {
 public:
  const std::string& text() const { return s_; }
  // Everything written since the last call.
  std::string fresh() {
    std::string r = s_.substr(mark_ < s_.size() ? mark_ : s_.size());
    mark_ = s_.size();
    return r;
  }
  bool echo = false;

 protected:
  int overflow(int c) override {
    if (c != EOF) put(std::string(1, static_cast<char>(c)));
    return c;
  }
  std::streamsize xsputn(const char* p, std::streamsize n) override {
    put(std::string(p, static_cast<std::size_t>(n)));
    return n;
  }

 private:
  void put(const std::string& t) {
    if (echo) std::fwrite(t.data(), 1, t.size(), stdout);
    s_ += t;
    if (s_.size() > 1 << 16) {
      std::size_t cut = s_.size() - (1 << 15);
      s_.erase(0, cut);
      mark_ = mark_ > cut ? mark_ - cut : 0;
    }
  }
  std::string s_;
  std::size_t mark_ = 0;
};

[[noreturn]] void fault(const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "FAULT: %s\n", what.c_str());
  std::fflush(stderr);
  _exit(3);
}

// The last line of the screen so far: the prompt the program is waiting on.
std::string lastLine(const std::string& screen) {
  std::size_t end = screen.size();
  while (end > 0 && (screen[end - 1] == '\n' || screen[end - 1] == '\r')) --end;
  std::size_t start = screen.find_last_of("\n\r\f", end == 0 ? 0 : end - 1);
  start = start == std::string::npos ? 0 : start + 1;
  return screen.substr(start, end - start);
}

bool has(const std::string& s, const char* t) { return s.find(t) != std::string::npos; }

// The stand as the management menu must see it: every table within its capacity, every
// record's basal area from its diameter and trees, the totals those of the live records,
// and the statistics line just shown giving the same totals.
void checkStand(const RunContext& ctx, const std::string& shown) {
  const StandState& s = ctx.stand;
  if (s.NUMTRS < 0 || s.NUMTRS > MAXTRS) fault("NUMTRS " + std::to_string(s.NUMTRS));
  if (s.NMGT < 0 || s.NMGT > MAXMGT) fault("NMGT " + std::to_string(s.NMGT));
  if (s.NMGTYR < 0 || s.NMGTYR > s.NMGT)
    fault("NMGTYR " + std::to_string(s.NMGTYR) + " with NMGT " + std::to_string(s.NMGT));
  if (s.NTRAJ < 0 || s.NTRAJ > MAXTRJ) fault("NTRAJ " + std::to_string(s.NTRAJ));
  if (ctx.summary.NSUM < 0 || ctx.summary.NSUM > MAXSUM)
    fault("NSUM " + std::to_string(ctx.summary.NSUM));
  double ba = 0.0, tpa = 0.0;
  for (int i = 1; i <= s.NUMTRS; ++i) {
    float d = s.trees.DIABH(i), t = s.trees.TREEFAC(i), b = s.trees.BATREE(i);
    if (!std::isfinite(d) || !std::isfinite(t) || !std::isfinite(b))
      fault("record " + std::to_string(i) + " is not finite");
    if (s.trees.ISTAT(i) == 2 || isLive(s.trees.ISTAT(i))) {
      if (t < 0.0f) fault("record " + std::to_string(i) + " has negative trees per acre");
      float want = basalArea(d, t);
      if (std::fabs(b - want) > 1e-4f * std::max(1.0f, want))
        fault("record " + std::to_string(i) + " BATREE " + std::to_string(b) + " but " +
              std::to_string(want) + " from its diameter and trees");
    }
    if (isLive(s.trees.ISTAT(i))) {
      ba += b;
      tpa += t;
    }
  }
  if (std::fabs(ba - s.BATOT) > 1e-3 * std::max(1.0, ba) ||
      std::fabs(tpa - s.TPATOT) > 1e-3 * std::max(1.0, tpa))
    fault("stand totals BATOT " + std::to_string(s.BATOT) + " TPATOT " + std::to_string(s.TPATOT) +
          " but the tree list holds " + std::to_string(ba) + " and " + std::to_string(tpa));
  // "  LIVE:" I9 trees, F6.1 basal area: the line shown must agree with the tree list.
  std::size_t at = shown.rfind("  LIVE:");
  if (at != std::string::npos && shown.size() >= at + 22) {
    std::string trees = shown.substr(at + 7, 9), area = shown.substr(at + 16, 6);
    if (trees != fmt::I(fmt::nint(static_cast<float>(tpa)), 9) ||
        area != fmt::F(static_cast<float>(ba), 6, 1))
      fault("statistics show" + trees + area + " but the tree list holds " + std::to_string(tpa) +
            " trees and " + std::to_string(ba) + " basal area");
  }
}

// The diary: counts consistent, no negative cash flow.
void checkDiary(const EconState& e) {
  if (e.NACT < 0 || e.NACT > MAXACT || e.NCOST < 0 || e.NREV < 0 || e.NCOST + e.NREV != e.NACT)
    fault("diary counts NACT " + std::to_string(e.NACT) + " NCOST " + std::to_string(e.NCOST) +
          " NREV " + std::to_string(e.NREV));
  for (int j = 1; j <= e.NACT; ++j)
    for (int t = 1; t <= MAXYRS; ++t)
      if (e.CFBASE(j, t) < 0.0f || !std::isfinite(e.CFINFL(j, t)))
        fault("diary entry " + std::to_string(j) + " slot " + std::to_string(t) +
              " holds a negative or non-finite cash flow");
}

// Answers that fit the question the program is asking, with some that do not.
class Answers {
 public:
  explicit Answers(std::mt19937& rng) : rng_(rng) {}

  std::string pick(const std::string& prompt) {
    std::string p = prompt;
    for (char& c : p) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A question asked again is answered as the question it repeats.
    if (has(p, "TRY AGAIN") && !has(p, "FILE"))
      p = last_;
    else
      last_ = p;
    if (chance(6)) return junk();
    if (has(p, "FILE NAME") || has(p, "TREE LIST FILE"))
      return one({"ASPEN.TRE", "REDPINE.TRE", "HARDWOOD.TRE", "ASPEN.TRE", "HARDWOOD.TRE", "D",
                  "NOSUCH.TRE", "", "OUT.TRE", "."});
    if (has(p, "PRESS <ENTER>")) return chance(90) ? "" : junk();
    if (has(p, "Y/N") || has(p, "(Y)") || has(p, "(N) SKIP")) return one({"Y", "N", "y", "n", "N", "N"});
    if (has(p, "ACTION?")) return std::string(1, "ABCDEFGHIJKLMZZZZzbl"[below(20)]);
    if (has(p, "ENTER OPTION NUMBER")) return one({"1", "2", "3", "3", "2"});
    if (has(p, "1 TO 7")) return std::to_string(below(9));
    if (has(p, "TYPE OPTION LETTER"))
      return chance(50) ? "Z" : std::string(1, "ABCDEFGHIJ"[below(10)]);
    if (has(p, "ENTER NEW VALUE")) return chance(60) ? std::to_string(below(3)) : number();
    if (has(p, "OPTION") || has(p, "? ") || has(p, "CHOICE"))
      return chance(70) ? std::string(1, "ABCDEFGHIJKLMNZZZ"[below(17)]) : number();
    return chance(50) ? number() : std::string(1, static_cast<char>('A' + below(26)));
  }

 private:
  bool chance(int percent) { return static_cast<int>(below(100)) < percent; }
  unsigned below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }
  std::string one(std::initializer_list<const char*> xs) {
    auto it = xs.begin();
    std::advance(it, below(static_cast<unsigned>(xs.size())));
    return *it;
  }
  std::string number() {
    switch (below(9)) {
      case 0:
        return std::to_string(below(10));
      case 1:
        return std::to_string(static_cast<int>(below(300)) - 20);
      case 2:
        return std::to_string(1980 + below(120));
      case 3:
        return fmt::F(static_cast<float>(below(4000)) / 10.0f, 6, 1);
      case 4:
        return "";
      case 5:
        return "-1";
      case 6:
        return std::to_string(1 + below(6));
      case 7:
        return "99999999";
      default:
        return "0";
    }
  }
  std::string junk() {
    return one(
        {"", " ", "x", "??", "1e40", "-0", "2,3", "Z", "nan", "\t", "ABC", "12 34", "0.", "-999"});
  }
  std::mt19937& rng_;
  std::string last_;
};

// The keyboard: a stream whose every line is chosen when the program asks for it, after the
// stand has been checked at the management menu.
class RandomKeys : public std::streambuf {
 public:
  RandomKeys(TailBuf& screen, RunContext*& ctx, std::mt19937& rng, int maxLines, bool verbose)
      : screen_(screen), ctx_(ctx), answers_(rng), left_(maxLines), verbose_(verbose) {}

 protected:
  int underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (left_-- <= 0) return traits_type::eof();
    std::string prompt = lastLine(screen_.text());
    std::string shown = screen_.fresh();
    if (ctx_ != nullptr) {
      if (has(prompt, "Action?")) checkStand(*ctx_, shown);
      checkDiary(ctx_->econ);
    }
    line_ = answers_.pick(prompt) + "\n";
    if (verbose_) std::fprintf(stdout, "\n<<%s>>\n", line_.substr(0, line_.size() - 1).c_str());
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  TailBuf& screen_;
  RunContext*& ctx_;
  Answers answers_;
  int left_;
  bool verbose_;
  std::string line_;
};

// Run options for a run: the three switches that open the menus at random, a few short cycles.
std::string runOptions(std::mt19937& rng) {
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n)(rng); };
  int cycle = 5 * (1 + pick(1));
  std::ostringstream o;
  int opts[10] = {5, cycle,        pick(3), pick(3) > 0, pick(2) > 0,
                  0, pick(2) == 0, pick(2), pick(2),     0};
  if (opts[0] > opts[1]) opts[0] = opts[1];
  for (int v : opts) o << fmt::I(v, 7);
  o << "\n 5\n    3.0    5.0   11.0   17.010000.0\n";
  return o.str();
}

// ECON.DEF must still hold its one record of eight fields.
std::string econFault(const std::string& path) {
  std::ifstream f(path);
  std::string rec;
  if (!std::getline(f, rec)) return "ECON.DEF has no record";
  for (int k = 0; k < 8; ++k) {
    std::string field = fields::cols(rec, 6 * k + 1, 6 * k + 6);
    bool ok = (k == 4 || k == 7) ? fields::readInt(field).has_value()
                                 : fields::readReal(field, 2).has_value();
    if (!ok) return "ECON.DEF field " + std::to_string(k + 1) + " reads \"" + field + "\"";
  }
  return {};
}

// One run in this (child) process; exits 0 when all was well.
[[noreturn]] void child(const Options& opt, unsigned seed, const std::string& folder) {
  std::mt19937 rng(seed);
  for (const char* name : {"LSVARNO.DAT", "ECON.DEF", "ASPEN.TRE", "REDPINE.TRE", "HARDWOOD.TRE"})
    fs::copy_file(fs::path(VARNO_DATA_DIR) / name, fs::path(folder) / name);
  std::ofstream(folder + "/RUNOPT.DEF") << runOptions(rng);
  alarm(static_cast<unsigned>(opt.timeout));

  int lines = std::uniform_int_distribution<int>(std::min(100, opt.lines), opt.lines)(rng);
  TailBuf screen;
  screen.echo = opt.verbose;
  std::ostream scr(&screen);
  RunContext* live = nullptr;
  RandomKeys keys(screen, live, rng, lines, opt.verbose);
  std::istream in(&keys);
  int status = -1;
  {
    Output out(scr, false);
    Keyboard kbd(in, out);
    RunContext ctx(out, kbd, Settings{folder, folder + "/LPT1"});
    live = &ctx;
    try {
      runVarno(ctx);
    } catch (const ProgramStop& stop) {
      status = stop.status;
    } catch (const std::exception& e) {
      fault(std::string("internal error: ") + e.what());
    }
    out.flush();
  }
  if (status != 0 && status != 2) fault("exit status " + std::to_string(status));

  // RUNOPT.DEF as the next run reads it: no message, no stop.
  TailBuf screen2;
  std::ostream scr2(&screen2);
  std::istringstream in2("\nN\n");
  {
    Output out(scr2, false);
    Keyboard kbd(in2, out);
    RunContext ctx(out, kbd, Settings{folder, folder + "/LPT1"});
    int st = -1;
    try {
      runVarno(ctx);
    } catch (const ProgramStop& stop) {
      st = stop.status;
    }
    out.flush();
    if (st == 1 || has(screen2.text(), "RUNOPT.DEF:"))
      fault("RUNOPT.DEF no longer reads cleanly:\n" + screen2.text().substr(0, 2000));
  }
  std::string e = econFault(folder + "/ECON.DEF");
  if (!e.empty()) fault(e);
  std::fflush(stdout);
  _exit(0);
}

bool runOne(const Options& opt, unsigned seed) {
  test::TempDir dir;
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return false;
  }
  if (pid == 0) child(opt, seed, dir.path());
  int ws = 0;
  waitpid(pid, &ws, 0);
  if (WIFEXITED(ws) && WEXITSTATUS(ws) == 0) return true;
  if (WIFSIGNALED(ws) && WTERMSIG(ws) == SIGALRM)
    std::fprintf(stderr, "seed %u: no end within %d s (a hang?)\n", seed, opt.timeout);
  else if (WIFSIGNALED(ws))
    std::fprintf(stderr, "seed %u: killed by signal %d\n", seed, WTERMSIG(ws));
  else
    std::fprintf(stderr, "seed %u: failed with status %d\n", seed, WEXITSTATUS(ws));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> long {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        std::exit(64);
      }
      return std::strtol(argv[++i], nullptr, 10);
    };
    if (a == "--runs")
      opt.runs = static_cast<int>(value());
    else if (a == "--seed")
      opt.seed = static_cast<unsigned>(value());
    else if (a == "--timeout")
      opt.timeout = static_cast<int>(value());
    else if (a == "--lines")
      opt.lines = static_cast<int>(value());
    else if (a == "--verbose")
      opt.verbose = true;
    else {
      std::fprintf(stderr,
                   "usage: varno_random [--runs N] [--seed S] [--timeout SECONDS] [--lines N] "
                   "[--verbose]\n");
      return 64;
    }
  }
  int failed = 0;
  for (int r = 0; r < opt.runs; ++r)
    if (!runOne(opt, opt.seed + static_cast<unsigned>(r))) ++failed;
  std::printf("%d passed, %d failed\n", opt.runs - failed, failed);
  return failed == 0 ? 0 : 1;
}
