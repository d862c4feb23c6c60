// The stocking-guide dialogue: the menu with the stand's species percentages, the output
// choice, the notes, the range check of the points, then the chart.
#include "guides/stocking_guide.h"

#include <cctype>

#include "frame/dialogue.h"
#include "platform/format.h"
#include "platform/png_writer.h"
#include "platform/text_view.h"

namespace varno {

namespace {

const char kInvalid[] = " This is not a valid entry - Please try again:  ";
const char kSeeGuide[] = " Press <ENTER> to see stocking guide:";

// An integer from 1 to hi after the question already shown; an empty line is refused.
int readChoice(RunContext& ctx, int hi) {
  return askInt(ctx, {.lo = 1, .hi = hi, .empty = -1, .refusal = {kInvalid}});
}

void showMenu(RunContext& ctx, const Arr<float, NGUIDE>& pct) {
  static const char* const kItems[NGUIDE] = {" 1.  Aspen            ", " 2.  Oak              ",
                                             " 3.  Jack Pine        ", " 4.  Red Pine         ",
                                             " 5.  White Pine       ", " 6.  White Spruce     "};
  CLRSCR(ctx);
  ctx.out.screen(" STOCKING GUIDES      SPECIES BA (IN %)");
  ctx.out.screen(" ---------------      -----------------");
  ctx.out.screen(" ");
  for (int g = 1; g <= NGUIDE; ++g) ctx.out.screen(kItems[g - 1] + fmt::I(fmt::nint(pct(g)), 10));
  ctx.out.screen(" 7.  ** Return to Management Menu");
  ctx.out.screen(" ");
  ctx.out.screen(" Enter a number from 1 TO 7:  ");
}

void writeNote(RunContext& ctx, Unit unit) {
  for (const char* rec : {" ", " NOTE:  Cycle numbers are used to locate current and previous",
                          " stand conditions on the stocking guide.  Cycle 0 represents initial",
                          " conditions.  Duplicated numbers indicate before and after cutting.",
                          " ", " LLMZ stands for lower level management zone (B-line).",
                          " ULMZ stands for upper level management zone (A-line).", " "})
    ctx.out.write(unit, rec);
}

// Notes for the points above the chart's top or beyond its right end; true when any.
bool rangeNotes(RunContext& ctx, int g, bool toPrinter) {
  const GuideTables& t = guideTables();
  const StandState& s = ctx.stand;
  bool any = false;
  for (int k = 1; k <= s.NTRAJ; ++k) {
    if (!(s.TRBA(k) > t.SGBAMX(g) || s.TRTPA(k) > t.SGTPMX(g))) continue;
    any = true;
    const std::string note = " NOTE:  POINT " + fmt::I(s.ITRCYC(k), 2) + " WITH (TPA,BA) = (" +
                             fmt::F(s.TRTPA(k), 5, 0) + "," + fmt::F(s.TRBA(k), 4, 0) +
                             ") IS OUT OF RANGE.";
    for (const std::string& rec :
         {std::string(" "), note, std::string(" IT WILL NOT APPEAR ON THIS STOCKING GUIDE.")}) {
      ctx.out.screen(rec);
      if (toPrinter) ctx.out.printer(rec);
    }
  }
  return any;
}

// Saves the finished chart as a PNG; the line that tells the user where it went, or why not.
std::string saveChart(RunContext& ctx, int g) {
  std::string name;
  for (int copy = 1;; ++copy) {
    name = chartFileName(ctx.stand.STAND, g, ctx.stand.IYEAR, copy);
    if (ctx.savedCharts.insert(name).second) break;
  }
  std::string why;
  if (png::write(ctx.display.bitmap, ctx.path(name), why)) return " Chart saved as " + name;
  return " The chart could not be saved as " + name + ": " + why;
}

// The graphics screen on the terminal: its 25 rows from the top line. The saved line goes
// into the blank start of the bottom row, left of the prompt, so the chart keeps to 25 rows;
// a line too long for that space follows the chart instead.
void showScreen(RunContext& ctx, const std::string& saved) {
  ctx.out.clearScreen();
  std::vector<std::string> rows = textView(ctx.display, ctx.settings.utf8);
  const std::string text = saved.substr(1);
  bool placed = false;
  if (!rows.empty()) {
    std::string& last = rows.back();
    if (last.find_first_not_of(' ') >= text.size() + 1 && last.size() > text.size()) {
      last.replace(0, text.size(), text);
      placed = true;
    }
  }
  for (std::size_t r = 0; r < rows.size(); ++r) ctx.out.screen((r == 0 ? "+" : " ") + rows[r]);
  if (!placed) ctx.out.screen(saved);
}

}  // namespace

int guideOfGroup(int isg) {
  // Group 27, red pine in a plantation, grows as red pine and counts for the Red Pine guide
  // as group 2 does.
  if (isg == 24 || isg == 25) return 1;
  if (isg >= 20 && isg <= 23) return 2;
  if (isg == 1) return 3;
  if (isg == 2 || isg == 27) return 4;
  if (isg == 3) return 5;
  if (isg == 4) return 6;
  return 0;
}

Arr<float, NGUIDE> guidePercents(const StandState& s) {
  Arr<float, NGUIDE> pct;
  pct.fill(0.0f);
  if (s.BATOT > 0.0f) {
    for (int i = 1; i <= s.NUMTRS; ++i) {
      if (!isLive(s.trees.ISTAT(i))) continue;
      if (int g = guideOfGroup(s.trees.ISG(i))) pct(g) += s.trees.BATREE(i);
    }
    for (int g = 1; g <= NGUIDE; ++g) pct(g) = pct(g) / s.BATOT * 100.0f;
  }
  return pct;
}

std::string chartFileName(const std::string& stand, int g, int year, int copy) {
  auto trim = [](const std::string& x) {
    std::size_t a = x.find_first_not_of(' '), b = x.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : x.substr(a, b - a + 1);
  };
  std::string guide;
  for (char ch : trim(guideTables().SGNAME(g)))
    guide += ch == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::string st = trim(stand);
  return png::safeName((st.empty() ? "" : st + "-") + guide + "-" + std::to_string(year) +
                       (copy > 1 ? "-" + std::to_string(copy) : ""));
}

void STKGUID(RunContext& ctx) {
  const Arr<float, NGUIDE> pct = guidePercents(ctx.stand);
  for (;;) {
    showMenu(ctx, pct);
    const int g = readChoice(ctx, 7);
    if (g == 7) return;
    ctx.out.screen(" ");
    ctx.out.screen(" Enter (1) for screen or (2) for screen and printer:  ");
    const bool toPrinter = readChoice(ctx, 2) == 2;
    writeNote(ctx, Unit::Screen);
    if (toPrinter) {
      if (!ctx.flags.PRTNOTE) {
        TOPNOTE(ctx);
        ctx.flags.PRTNOTE = true;
      }
      writeNote(ctx, Unit::Printer);
    }
    PAUSE(ctx, kSeeGuide, 37);
    if (rangeNotes(ctx, g, toPrinter)) PAUSE(ctx, kSeeGuide, 37);

    drawChart(ctx, g);
    const std::string saved = saveChart(ctx, g);
    if (toPrinter) {
      ctx.out.printer("1");
      GRPRTSCR(ctx.display, ctx.out);
      ctx.out.printer("1");
    }
    int st = 0;
    SETCUR(ctx, 25, 55, 0, st);
    GRPUTSTR(ctx.display, 0, "PRESS ENTER TO CONTINUE:", 24, 1, 0, false);
    SETCUR(ctx, 25, 46, 0, st);
    showScreen(ctx, saved);
    ctx.kbd.readLine();
    GRSETMODE(ctx.display, 0, 1, 80, 0);
  }
}

}  // namespace varno
