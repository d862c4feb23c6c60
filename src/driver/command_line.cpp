// The command line read into a CommandLine: the dialogue's options, and the batch, export,
// merge and chart subcommands, each from its own small grammar.
#include "driver/command_line.h"

#include <charconv>
#include <cstddef>
#include <optional>

namespace varno {

namespace {

using Args = std::vector<std::string>;

// Reads the value of option name at args[i], given as "name VALUE" or "name=VALUE", into out
// and moves i past it. Nothing when args[i] is another argument. A missing or empty value is
// the error "name needs a value" (the value is the next argument whatever it looks like).
std::optional<bool> value(const Args& args, std::size_t& i, const std::string& name,
                          std::string& out, std::string& error) {
  const std::string& a = args[i];
  if (a == name) {
    if (i + 1 == args.size() || args[i + 1].empty()) {
      error = name + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  }
  if (a.rfind(name + "=", 0) == 0) {
    out = a.substr(name.size() + 1);
    if (out.empty()) {
      error = name + " needs a value";
      return false;
    }
    return true;
  }
  return std::nullopt;
}

// A whole number, all of s; nothing for anything else.
std::optional<int> whole(const std::string& s) {
  int v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end || s.empty()) return std::nullopt;
  return v;
}

bool isOption(const std::string& a) { return a.size() > 1 && a[0] == '-'; }

std::string unknown(const std::string& a) { return "unknown argument '" + a + "'"; }

// The chart format given is one the charts can write; else the error says which they are.
bool chartFormatOk(CommandLine& c) {
  if (c.chartFormat == "png" || c.chartFormat == "svg" || c.chartFormat == "pdf") return true;
  c.error = "--chart-format takes png, svg or pdf, not '" + c.chartFormat + "'";
  return false;
}

// varno [--printer PATH] [--record FILE] [--db FILE] [--charts DIR] | --init | --help | --version
void dialogue(const Args& args, CommandLine& c) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      c.command = Command::Help;
      return;
    }
    if (a == "--version") {
      c.command = Command::Version;
      return;
    }
    if (a == "--init") {
      c.command = Command::Init;
      continue;
    }
    std::string* out = nullptr;
    std::optional<bool> got;
    for (auto [name, field] : {std::pair{"--printer", &c.printerPath}, {"--record", &c.recordPath},
                               {"--db", &c.dbPath}, {"--charts", &c.chartsDir},
                               {"--chart-format", &c.chartFormat}}) {
      got = value(args, i, name, *field, c.error);
      if (got) {
        out = field;
        break;
      }
    }
    if (!got) {
      c.error = unknown(a);
      return;
    }
    if (out == &c.dbPath && c.notBuilt.empty()) c.notBuilt = a;
    if (!*got) return;
    if (out == &c.chartFormat && !chartFormatOk(c)) return;
  }
}

// batch REGIME.toml STAND.TRE... [--db F] [--jobs N] [--shard K/N] [--charts DIR] [--resume]
//       [--quiet] [--data DIR]
void batch(const Args& args, CommandLine& c) {
  Args words;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--resume") {
      c.resume = true;
    } else if (a == "--quiet") {
      c.quiet = true;
    } else if (auto got = value(args, i, "--db", c.dbPath, c.error); got) {
      if (!*got) return;
    } else if (auto got2 = value(args, i, "--charts", c.chartsDir, c.error); got2) {
      if (!*got2) return;
    } else if (auto got6 = value(args, i, "--chart-format", c.chartFormat, c.error); got6) {
      if (!*got6 || !chartFormatOk(c)) return;
    } else if (auto got3 = value(args, i, "--data", c.dataDir, c.error); got3) {
      if (!*got3) return;
    } else if (auto got4 = value(args, i, "--jobs", v, c.error); got4) {
      if (!*got4) return;
      auto n = whole(v);
      if (!n || *n < 1) {
        c.error = "--jobs needs a whole number of 1 or more, got '" + v + "'";
        return;
      }
      c.jobs = *n;
    } else if (auto got5 = value(args, i, "--shard", v, c.error); got5) {
      if (!*got5) return;
      const std::size_t slash = v.find('/');
      auto k = whole(v.substr(0, slash));
      auto n = slash == std::string::npos ? std::nullopt : whole(v.substr(slash + 1));
      if (!k || !n || *k < 1 || *k > *n) {
        c.error = "--shard needs K/N with 1 <= K <= N, got '" + v + "'";
        return;
      }
      c.shard = *k;
      c.shards = *n;
    } else if (isOption(a)) {
      c.error = unknown(a);
      return;
    } else {
      words.push_back(a);
    }
  }
  if (words.size() < 2) {
    c.error = "batch needs a regime file and at least one tree list";
    return;
  }
  c.regimePath = words[0];
  c.stands.assign(words.begin() + 1, words.end());
}

// export DB --csv DIR
void exportDb(const Args& args, CommandLine& c) {
  Args words;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (auto got = value(args, i, "--csv", c.csvDir, c.error); got) {
      if (!*got) return;
    } else if (isOption(args[i])) {
      c.error = unknown(args[i]);
      return;
    } else {
      words.push_back(args[i]);
    }
  }
  if (words.size() != 1 || c.csvDir.empty()) {
    c.error = "export needs a database and --csv DIR";
    return;
  }
  c.dbPath = words[0];
}

// merge OUT IN...
void merge(const Args& args, CommandLine& c) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (isOption(args[i])) {
      c.error = unknown(args[i]);
      return;
    }
  }
  if (args.size() < 3) {
    c.error = "merge needs an output database and at least one input";
    return;
  }
  c.mergeOut = args[1];
  c.mergeIn.assign(args.begin() + 2, args.end());
}

// chart DB [--case ID...] [--chart-format F] DIR: the IDs run to the next option; the last argument of all is
// the folder even when it follows the IDs.
void chart(const Args& args, CommandLine& c) {
  Args words;
  bool dirAmongCases = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--case") {
      std::size_t first = i + 1;
      while (i + 1 < args.size() && !isOption(args[i + 1])) c.cases.push_back(args[++i]);
      if (i + 1 == first) {
        c.error = "--case needs a value";
        return;
      }
      dirAmongCases = i + 1 == args.size();
    } else if (auto got = value(args, i, "--chart-format", c.chartFormat, c.error); got) {
      if (!*got || !chartFormatOk(c)) return;
      dirAmongCases = false;
    } else if (isOption(a)) {
      c.error = unknown(a);
      return;
    } else {
      words.push_back(a);
    }
  }
  if (dirAmongCases && words.size() < 2 && c.cases.size() > 1) {
    words.push_back(c.cases.back());
    c.cases.pop_back();
  }
  if (words.size() != 2) {
    c.error = "chart needs a database and a folder";
    return;
  }
  c.dbPath = words[0];
  c.chartsDir = words[1];
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  const std::string first = args.empty() ? "" : args[0];
  struct Sub {
    const char* word;
    Command command;
    void (*parse)(const Args&, CommandLine&);
  };
  for (const Sub& s : {Sub{"batch", Command::Batch, batch}, Sub{"export", Command::Export, exportDb},
                       Sub{"merge", Command::Merge, merge}, Sub{"chart", Command::Chart, chart}}) {
    if (first == s.word) {
      c.command = s.command;
      if (s.command != Command::Batch && s.command != Command::Chart) c.notBuilt = first;
      s.parse(args, c);
      return c;
    }
  }
  dialogue(args, c);
  return c;
}

}  // namespace varno
