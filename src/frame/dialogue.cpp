// Dialogue helpers. Retry messages and prompts are part of the program's look and stay as
// the users know them.
#include "frame/dialogue.h"

#include <algorithm>

#include "platform/fields.h"
#include "platform/format.h"

namespace varno {

int INDEXC(char ch, std::string_view str, int n) {
  for (int k = 1; k <= n && k <= static_cast<int>(str.size()); ++k)
    if (str[static_cast<std::size_t>(k - 1)] == ch) return k;
  return 0;
}

int LENTRIM(std::string_view str, int n) {
  if (n > static_cast<int>(str.size())) n = static_cast<int>(str.size());
  for (int k = n; k >= 1; --k)
    if (str[static_cast<std::size_t>(k - 1)] != ' ') return k;
  return 0;
}

std::string FMTF1(float x) {
  std::string s = fmt::F(x, 10, 1);
  std::size_t k = s.find_first_not_of(' ');
  if (k == std::string::npos) return s;
  return padded(s.substr(k), 10);
}

char CHOICE(RunContext& ctx, std::string_view list) {
  for (;;) {
    std::string line = ctx.kbd.readLine();
    char ch = line.empty() ? ' ' : line[0];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    if (INDEXC(ch, list, static_cast<int>(list.size())) != 0) return ch;
    ctx.out.screen("0\"" + fmt::visible(std::string_view(&ch, 1)) +
                   "\" IS NOT ONE OF YOUR CHOICES.  TRY AGAIN:  ");
  }
}

namespace {

// Reads one entry of at most 15 characters; false on an empty line. Retries on a comma.
bool readEntry(RunContext& ctx, std::string& buf) {
  for (;;) {
    buf = ctx.kbd.readLine().substr(0, 15);
    if (buf.find_first_not_of(' ') == std::string::npos) return false;
    if (buf.find(',') == std::string::npos) return true;
    ctx.out.screen(" VARNO WILL NOT ACCEPT A COMMA. PLEASE REENTER VALUE:  ");
  }
}

}  // namespace

void INTIN(RunContext& ctx, int& ival) {
  std::string buf;
  for (;;) {
    if (!readEntry(ctx, buf)) return;
    if (auto v = fields::readInt(buf)) {
      ival = *v;
      return;
    }
    ctx.out.screen("0YOU ENTERED AN ILLEGAL CHARACTER.");
    ctx.out.screen(" TRY AGAIN:  ");
  }
}

void REALIN(RunContext& ctx, float& xval) {
  std::string buf;
  for (;;) {
    if (!readEntry(ctx, buf)) return;
    // Read as F10.0: the first ten characters, a number without a point is whole.
    if (auto v = fields::readReal(buf.substr(0, 10), 0)) {
      xval = *v;
      return;
    }
    ctx.out.screen("0YOU ENTERED AN ILLEGAL CHARACTER.");
    ctx.out.screen(" TRY AGAIN:  ");
    ctx.out.screenEndLine();
  }
}

namespace {

void entry(RunContext& ctx, int& v) { INTIN(ctx, v); }
void entry(RunContext& ctx, float& v) { REALIN(ctx, v); }

template <class T>
T ask(RunContext& ctx, const Question<T>& q) {
  T typed = q.empty;
  for (;;) {
    for (const std::string& rec : q.echo) ctx.both(rec);
    for (const std::string& rec : q.prompt) ctx.out.screen(rec);
    T v = q.emptyRepeats ? typed : q.empty;
    entry(ctx, v);
    const bool inRange = (q.loOpen ? v > q.lo : v >= q.lo) && v <= q.hi;
    if (q.accepts ? q.accepts(v) : inRange) return v;
    typed = v;
    for (const std::string& rec : q.refusal) ctx.out.screen(rec);
    if (!q.pause.empty()) PAUSE(ctx, q.pause);
  }
}

}  // namespace

int askInt(RunContext& ctx, const Question<int>& q) { return ask(ctx, q); }
float askReal(RunContext& ctx, const Question<float>& q) { return ask(ctx, q); }

void PAUSE(RunContext& ctx, std::string_view msg, int len) {
  ctx.out.screen(msg.substr(0, static_cast<std::size_t>(len < 0 ? 0 : len)));
  ctx.kbd.readLine();
}

void PAUSE(RunContext& ctx, std::string_view msg) { PAUSE(ctx, msg, static_cast<int>(msg.size())); }

void CLRSCR(RunContext& ctx) {
  // In a graphics mode the screen's pixels are cleared; in text the terminal is.
  if (ctx.display.graphics()) {
    ctx.display.clear();
  } else {
    ctx.out.clearScreen();
  }
  ctx.display.row = 0;
  ctx.display.col = 0;
}

void SETCUR(RunContext& ctx, int irow, int icol, int ipage, int& istat) {
  int r = irow - 1;
  int c = icol - 1;
  if (ipage < 0 || ipage > 7) {
    istat = 2;
    return;
  }
  // Graphics modes have page 0 only, 80-column text four pages, 40-column text eight.
  const int columns = ctx.display.columns();
  if (ipage > ctx.display.maxPage()) {
    istat = 2;
    return;
  }
  if (r < 0 || c < 0 || c >= columns || r >= 25) {
    istat = 1;
    return;
  }
  ctx.display.row = r;
  ctx.display.col = c;
  // The graphics screen is drawn in memory; only the text screen has a terminal cursor.
  if (!ctx.display.graphics()) ctx.out.moveCursor(r, c);
  istat = 0;
}

std::vector<std::string> framedTitle(std::string_view first, const std::vector<FrameRow>& rows) {
  std::vector<std::string> recs;
  recs.reserve(rows.size() + 2);
  recs.emplace_back(first).append(78, ':');
  for (const FrameRow& r : rows) {
    // " ::" and blanks to the closing "::" at positions 78 and 79; a text is written over them
    // from its column on (over the opening sides too when it starts there) and the closing
    // sides over the text where it runs that far, what runs beyond them staying.
    const std::size_t at = r.col > 1 ? static_cast<std::size_t>(r.col - 1) : 0;
    const std::size_t end = r.col > 0 ? at + r.text.size() : 0;
    std::string& row = recs.emplace_back(std::max<std::size_t>(end, 79), ' ');
    row[1] = row[2] = ':';
    if (r.col > 0) row.replace(at, r.text.size(), r.text);
    row[77] = row[78] = ':';
  }
  recs.emplace_back(" ").append(78, ':');
  return recs;
}

std::vector<std::string> framedTitle(std::string_view first, int col, const std::string& text) {
  return framedTitle(first, {{}, {col, text}, {}});
}

void TOPNOTE(RunContext& ctx) {
  CLRSCR(ctx);
  ctx.out.screen(" ");
  ctx.out.screen(" ");
  ctx.out.screen(" " + fmt::rep('*', 35) + "  NOTE  " + fmt::rep('*', 35));
  ctx.out.screen(" ");
  ctx.out.screen(" If you wish to set top of page on printer, please do so now.");
  ctx.out.screen(" ");
  PAUSE(ctx, " Press <ENTER> when you are ready to continue:  ", 48);
}

}  // namespace varno
