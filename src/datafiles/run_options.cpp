// The run options menu: options A..J, the diameter class schemes and the options file
// RUNOPT.DEF, read at every entry (and checked, since a hand-edited file can hold values the
// growth step would divide by) and replaced in one step at every exit with Z.
#include "datafiles/run_options.h"

#include <algorithm>
#include <cmath>

#include "frame/dialogue.h"
#include "platform/fields.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/stop.h"

namespace varno {

namespace {

const std::string kFile = "RUNOPT.DEF";

// The largest value an I7 field of the options file holds.
constexpr int kLargestInFile = 9999999;

// The last class of every scheme is open-ended.
constexpr float kOpenLimit = 10000.0f;

struct OptionText {
  const char* menu;  // menu text after the value
  const char* name;  // what the option is, for the messages about the file
  const char* msg1;  // message records for a rejected value
  const char* msg2;  // second record, or nullptr
};

// Options A..J; the menu text of H is built with the name of the second log rule.
const OptionText kOptions[10] = {
    {"     Years in projection interval", "Years in projection interval",
     "0NUMBER OF YEARS IN PROJECTION CYCLE MUST BE BETWEEN 1 AND 10, AND LESS THAN THE NUMBER "
     "OF YEARS IN A GROWTH CYCLE.",
     nullptr},
    {"     Years in growth cycle", "Years in growth cycle",
     "0YEARS IN GROWTH CYCLE MUST BE GREATER THAN OR EQUAL TO THE NUMBER OF YEARS",
     " IN A PROJECTION INTERVAL."},
    {"     Number of cycles (for extra cycles add to this value)", "Number of cycles",
     "0NUMBER OF CYCLES MUST BE GREATER THAN OR EQUAL TO 0.", nullptr},
    {"     Management: 0=off, 1=on", "Management", "0MANAGEMENT SWITCH MUST BE 0 OR 1.", nullptr},
    {"     Economic evaluation: 0=off, 1=on", "Economic evaluation",
     "0ECONOMIC SWITCH MUST BE 0 OR 1.", nullptr},
    {"     Message level: 0=normal,other=debug", "Message level",
     "0THE MESSAGE LEVEL MUST BE 0 TO 10.", nullptr},
    {"     0=Only screen is used, 1=printer is used", "Printer",
     "0MUST BE 0 FOR SCREEN ONLY OR 1 FOR SCREEN AND PRINTER.", nullptr},
    {"", "Volumes", "0VOLUME OPTION MUST BE 0,1, OR 2.", nullptr},
    {"     Diameter classes:", "Diameter classes", "0DIAMETER CLASS OPTION MUST BE 0,1,2 OR 3.",
     nullptr},
    {"     1=Immediately end the program", "End the program",
     "0MUST BE 0 TO CONTINUE OR 1 TO QUIT.", nullptr},
};

const char* const kSchemeTexts[3] = {
    "0=No diameter class breakouts",
    "1=Three classes: 0-4.9, 5.0-10.9, 11.0+",
    "2=Five classes: 0-2.9, 3.0-4.9, 5.0-10.9, 11.0-16.9, 17.0+",
};

char letter(int k) { return static_cast<char>('A' + k - 1); }

// A whole number without its leading blanks.
std::string whole(long long v) {
  std::string s = fmt::I(v, 12);
  return s.substr(s.find_first_not_of(' '));
}

// Whether v is an accepted value of option k, A and B judged against each other.
bool accepted(int k, int v, const Arr<int, 10>& iopt) {
  switch (k) {
    case 1:
      return v >= 1 && v <= 10 && v <= iopt(2);
    case 2:
      return v >= 1 && v >= iopt(1);
    case 3:
      return v >= 0;
    case 6:
      return v >= 0 && v <= 10;
    case 8:
      return v >= 0 && v <= 2;
    case 9:
      return v >= 0 && v <= 3;
    default:
      return v == 0 || v == 1;
  }
}

[[noreturn]] void cannotFind(RunContext& ctx, bool notRegular = false) {
  ctx.out.screen(" Cannot find \"" + kFile + "\".  Program ends.");
  if (notRegular) ctx.out.screen(" \"" + kFile + "\" " + files::kNotRegularReason + ".");
  stopProgram(1);
}

// ---------------------------------------------------------------------------------------------
// Reading the options file.

[[noreturn]] void unreadable(RunContext& ctx, int line, const std::string& what) {
  ctx.out.screen(" " + kFile + ":" + whole(line) + ": " + what);
  stopProgram(1);
}

// A field without its leading and trailing blanks (it has a non-blank).
std::string trim(const std::string& f) {
  std::size_t a = f.find_first_not_of(' ');
  return f.substr(a, f.find_last_not_of(' ') + 1 - a);
}

// The text of columns a..b, or the stop when the record has no number there.
std::string field(RunContext& ctx, const std::string& rec, int line, int a, int b,
                  const std::string& name, std::string& where) {
  where = name + " (columns " + whole(a) + "-" + whole(b) + ")";
  std::string f = fields::cols(rec, a, b);
  if (f.find_first_not_of(' ') == std::string::npos) {
    if (static_cast<int>(rec.size()) < a)
      unreadable(ctx, line, where + ": the record ends before this field");
    unreadable(ctx, line, where + ": the field is blank");
  }
  return f;
}

int intField(RunContext& ctx, const std::string& rec, int line, int a, int b,
             const std::string& name) {
  std::string where;
  std::string f = field(ctx, rec, line, a, b, name, where);
  auto v = fields::readInt(f);
  if (!v)
    unreadable(ctx, line,
               where + ": expected a whole number, got \"" + fmt::visible(trim(f)) + "\"");
  return *v;
}

float realField(RunContext& ctx, const std::string& rec, int line, int a, int b,
                const std::string& name) {
  std::string where;
  std::string f = field(ctx, rec, line, a, b, name, where);
  auto v = fields::readReal(f, 1);
  if (!v)
    unreadable(ctx, line, where + ": expected a number, got \"" + fmt::visible(trim(f)) + "\"");
  return *v;
}

std::string record(RunContext& ctx, files::TextFile& f, int line, const char* content) {
  std::string rec;
  if (!f.next(rec)) unreadable(ctx, line, std::string("the record is missing (") + content + ")");
  return rec;
}

// Layout: 10I7 / I2 / 5F7.1.
void readFile(RunContext& ctx) {
  RunOptions& o = ctx.opts;
  files::TextFile f;
  if (!f.open(ctx.path(kFile))) cannotFind(ctx, f.notRegular());
  std::string rec = record(ctx, f, 1, "options A to J");
  for (int k = 1; k <= 10; ++k)
    o.IOPT(k) = intField(ctx, rec, 1, 7 * k - 6, 7 * k, std::string("option ") + letter(k));
  rec = record(ctx, f, 2, "the number of user diameter classes");
  o.NUSER = intField(ctx, rec, 2, 1, 2, "number of user diameter classes");
  rec = record(ctx, f, 3, "the user diameter class limits");
  for (int k = 1; k <= MAXCLS; ++k)
    o.USRLIM(k) = realField(ctx, rec, 3, 7 * k - 6, 7 * k, "user class limit " + whole(k));
  f.close();
}

// An option the menu would not accept is replaced by its start-up default, or by the smallest
// accepted value when the default will not do either. B is judged first on its own, then A
// against it. Returns true when a message was written.
bool checkOption(RunContext& ctx, int k) {
  RunOptions& o = ctx.opts;
  auto fits = [&](int v) { return k == 2 ? v >= 1 : accepted(k, v, o.IOPT); };
  int v = o.IOPT(k);
  if (fits(v)) return false;
  std::string used;
  if (fits(o.IOPTDF(k))) {
    o.IOPT(k) = o.IOPTDF(k);
    used = "The default " + whole(o.IOPT(k)) + " is used.";
  } else {
    o.IOPT(k) = k <= 2 ? 1 : 0;
    used = "The value " + whole(o.IOPT(k)) + " is used.";
  }
  ctx.out.screen(" " + kFile + ": option " + letter(k) + " (" + kOptions[k - 1].name +
                 ") is out of range: " + whole(v) + ".  " + used);
  return true;
}

// Why the user scheme of the file cannot serve, or empty when it can.
std::string schemeFault(const RunOptions& o) {
  if (o.NUSER < 1 || o.NUSER > MAXCLS)
    return "the number of user diameter classes is out of range: " + whole(o.NUSER);
  float lo = 0.0f;
  for (int k = 1; k <= o.NUSER; ++k) {
    if (!(o.USRLIM(k) > lo)) return "the user diameter class limits do not increase from 0";
    lo = o.USRLIM(k);
  }
  if (o.USRLIM(o.NUSER) != kOpenLimit) return "the last user diameter class limit is not 10000.0";
  return {};
}

// Returns true when a message was written.
bool checkFile(RunContext& ctx) {
  RunOptions& o = ctx.opts;
  bool told = checkOption(ctx, 2);
  for (int k : {1, 3, 4, 5, 6, 7, 8, 9, 10}) told = checkOption(ctx, k) || told;
  std::string fault = schemeFault(o);
  if (!fault.empty()) {
    ctx.out.screen(" " + kFile + ": " + fault + ".  One class (0.0+) is used.");
    o.NUSER = 1;
    o.USRLIM.fill(0.0f);
    o.USRLIM(1) = kOpenLimit;
    told = true;
  }
  return told;
}

// ---------------------------------------------------------------------------------------------
// The menu and the user class entry.

void showMenu(RunContext& ctx) {
  const RunOptions& o = ctx.opts;
  Output& out = ctx.out;
  std::string usr = USRTXT(o);
  CLRSCR(ctx);
  out.screen("1" + fmt::rep('=', 78));
  out.screen("     R U N    O P T I O N S");
  out.screen(" ");
  out.screen(" OPTION   VALUE   DESCRIPTION");
  out.screen(" " + fmt::rep('=', 78));
  auto row = [&](int k, const std::string& text) {
    out.screen(std::string("   ") + letter(k) + "   " + fmt::I(o.IOPT(k), 6) + text);
  };
  for (int k = 1; k <= 7; ++k) row(k, kOptions[k - 1].menu);
  row(8, "     0=No volumes, 1=Volumes in INT. 1/4\", 2=Volumes in " + fmt::A(ctx.coef.RULE2, 8));
  row(9, kOptions[8].menu);
  for (const char* text : kSchemeTexts) out.screen(fmt::X(20) + text);
  out.screen(fmt::X(20) + "3=User set to:" + usr);
  out.screen(" ");
  row(10, kOptions[9].menu);
  out.screen(" ");
  out.screen("   Type option letter or type Z to continue:  ");
}

// The user defines up to four upper limits; the class after the last is open-ended. The
// stored bound of a class is the entered limit plus 0.1, the lower bound of the next class.
void userClasses(RunContext& ctx) {
  RunOptions& o = ctx.opts;
  Output& out = ctx.out;
  int n = 1;
  CLRSCR(ctx);
  out.screen("1Before continuing, you must define the diameter class limits");
  out.screen(" that you will be using (up to a maximum of" + fmt::I(MAXCLS, 3) + " classes).");
  out.screen(" ");
  out.screen(" Enter the upper diameter limit for each class and press <ENTER>.");
  out.screen(" Press <ENTER> again when you have entered the last limit.");
  out.screen(" ");
  float lo = 0.0f;
  while (n < MAXCLS) {
    out.screen(" " + fmt::F(lo, 4, 1) + " - ");
    float x = -1.0f;
    REALIN(ctx, x);
    if (x == -1.0f) break;
    // Cut to one decimal; std::trunc rather than a cast to int, which a huge entry overflows.
    x = std::trunc((x + 0.00001f) * 10.0f) / 10.0f;
    if (x <= lo) {
      out.screen(" DBH CLASSES MUST BE ENTERED IN A STRICTLY INCREASING      ORDER.");
      out.screen(" PLEASE REENTER THE UPPER LIMIT.");
      continue;
    }
    // A bound at or past the open limit would leave the classes out of order.
    if (x + 0.1f >= kOpenLimit) {
      out.screen(" DBH CLASS LIMITS MUST BE LESS THAN 9999.9.");
      out.screen(" PLEASE REENTER THE UPPER LIMIT.");
      continue;
    }
    lo = x + 0.1f;
    o.DCLIM(n) = lo;
    o.USRLIM(n) = lo;
    ++n;
    if (n == MAXCLS)
      out.screen(" Limit reached.  Last limit automatically SET TO" + fmt::F(o.DCLIM(n - 1), 5, 1) +
                 "+.");
  }
  o.DCLIM(n) = kOpenLimit;
  o.USRLIM(n) = kOpenLimit;
  o.NUSER = n;
  o.NCLASS = n;
  PAUSE(ctx, "0Press <ENTER> for run option menu:");
}

// NCLASS and DCLIM of the chosen scheme.
void setClasses(RunOptions& o) {
  static constexpr float kThree[3] = {5.0f, 11.0f, kOpenLimit};
  static constexpr float kFive[5] = {3.0f, 5.0f, 11.0f, 17.0f, kOpenLimit};
  switch (o.IOPT(9)) {
    case 1:
      o.NCLASS = 3;
      for (int k = 1; k <= 3; ++k) o.DCLIM(k) = kThree[k - 1];
      break;
    case 2:
      o.NCLASS = 5;
      for (int k = 1; k <= 5; ++k) o.DCLIM(k) = kFive[k - 1];
      break;
    case 3:
      o.NCLASS = o.NUSER;
      for (int k = 1; k <= o.NUSER; ++k) o.DCLIM(k) = o.USRLIM(k);
      break;
    default:
      o.NCLASS = 1;
      o.DCLIM(1) = kOpenLimit;
      break;
  }
}

// Layout: 10I7 / I2 / 5F7.1.
void writeFile(RunContext& ctx) {
  const RunOptions& o = ctx.opts;
  std::string path = ctx.path(kFile);
  std::string content;
  for (int k = 1; k <= 10; ++k) content += fmt::I(o.IOPT(k), 7);
  content += "\n" + fmt::I(o.NUSER, 2) + "\n";
  for (int k = 1; k <= MAXCLS; ++k) content += fmt::F(o.USRLIM(k), 7, 1);
  content += "\n";
  // Leaving the menu without a change writes what the file holds: it is then left as it is
  // (a file that holds it is there).
  if (files::leftAsIs(path, content)) return;
  if (!files::exists(path)) cannotFind(ctx);
  if (int err = files::replaceFile(path, content); err != 0) {
    ctx.out.screen(" Cannot write \"" + kFile + "\" (status " + whole(err) + ": " +
                   files::reason(err) + ").  Program ends.");
    stopProgram(1);
  }
}

}  // namespace

std::string USRTXT(const RunOptions& o) {
  auto trimmed = [](float x) {
    std::string s = FMTF1(x);
    return s.substr(0, static_cast<std::size_t>(LENTRIM(s)));
  };
  int n = std::clamp(o.NUSER, 1, MAXCLS);
  std::string t;
  float lo = 0.0f;
  for (int k = 1; k <= n - 1; ++k) {
    t += " " + trimmed(lo) + "-" + trimmed(o.USRLIM(k) - 0.1f) + ",";
    lo = o.USRLIM(k);
  }
  t += " " + trimmed(lo) + "+";
  // Wide limits make a longer text; it is shown whole rather than cut.
  return t.size() < 45 ? padded(t, 45) : t;
}

void loadRunOptions(RunContext& ctx) {
  readFile(ctx);
  checkFile(ctx);
  setClasses(ctx.opts);
}

void setDiameterClasses(RunOptions& o) { setClasses(o); }

RunOptionsEnd RUNOPT(RunContext& ctx) {
  RunOptions& o = ctx.opts;
  readFile(ctx);
  // The menu clears the screen: let the user read the messages first.
  if (checkFile(ctx)) PAUSE(ctx, " Press <ENTER> to continue:");
  for (;;) {
    showMenu(ctx);
    char c = CHOICE(ctx, "ABCDEFGHIJZ");
    if (c == 'Z') break;
    int k = c - 'A' + 1;
    ctx.out.screen(std::string("   Enter new value for option \"") + c + "\":  ");
    int v = -1;
    INTIN(ctx, v);
    if (!accepted(k, v, o.IOPT)) {
      ctx.out.screen(kOptions[k - 1].msg1);
      if (kOptions[k - 1].msg2 != nullptr) ctx.out.screen(kOptions[k - 1].msg2);
      PAUSE(ctx, " Press <ENTER> to continue:");
      continue;
    }
    // The options file holds seven digits: a larger value would come back as asterisks.
    if (v > kLargestInFile) {
      ctx.out.screen("0THE VALUE MUST NOT BE MORE THAN 9999999.");
      PAUSE(ctx, " Press <ENTER> to continue:");
      continue;
    }
    o.IOPT(k) = v;
    if (o.IOPT(10) == 1) {
      if (ctx.printing()) ctx.out.printer("1");
      return RunOptionsEnd::Quit;
    }
    if (k == 9 && v == 3) userClasses(ctx);
  }
  if (ctx.printing() && !ctx.flags.PRTNOTE) {
    TOPNOTE(ctx);
    ctx.flags.PRTNOTE = true;
  }
  setClasses(o);
  writeFile(ctx);
  return RunOptionsEnd::Continue;
}

}  // namespace varno
