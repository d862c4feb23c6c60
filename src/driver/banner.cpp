// Banner and farewell. The box is drawn in double lines; the program name is in block
// letters made of its own capitals.
#include "driver/banner.h"

#include "frame/dialogue.h"
#include "platform/format.h"
#include "platform/stop.h"

namespace varno {

namespace {

// Double-line box characters (UTF-8).
const std::string kTopLeft = "\u2554", kTopRight = "\u2557", kBottomLeft = "\u255A",
                  kBottomRight = "\u255D", kHorizontal = "\u2550", kVertical = "\u2551";

// A box line: vertical, 76 columns of text, vertical.
std::string boxLine(const std::string& inside) {
  // The text is padded to 76 columns so that the right-hand border lines up with boxBorder, which
  // draws 76 horizontals between its corners. The blank in front stands outside the box on every
  // line.
  return " " + kVertical + padded(inside, 76) + kVertical;
}

std::string boxBorder(const std::string& left, const std::string& right) {
  std::string s = " " + left;
  // Appended one at a time because kHorizontal is a UTF-8 string of three bytes, not a single char
  // that a std::string could repeat.
  for (int i = 0; i < 76; ++i) s += kHorizontal;
  return s + right;
}

// Each string is one row across all five letters, so a change to a letter touches the same columns
// in all the rows. Trailing blanks are left to boxLine.
const char* const kLetters[5] = {
    "   V     V    AAA    RRRRRR   N     N   OOOOO",
    "   V     V   A   A   R     R  NN    N  O     O",
    "    V   V   AAAAAAA  RRRRRR   N  N  N  O     O",
    "     V V    A     A  R    R   N    NN  O     O",
    "      V     A     A  R     R  N     N   OOOOO",
};

// Reads one text block of the data file up to its END record, one call per line; false at
// the END record or at the end of the file.
bool nextBlockLine(RunContext& ctx, std::string& line) {
  if (!ctx.lsvarno.next(line)) return false;
  line = line.substr(0, 80);
  // Only END alone or followed by blanks closes a block: "END   " does, while "END OF ROTATION" is
  // shown as text.
  if (line.size() >= 3 && line.compare(0, 3, "END") == 0 &&
      line.find_first_not_of(' ', 3) == std::string::npos)
    return false;
  return true;
}

}  // namespace

void BANNER(RunContext& ctx, Unit unit) {
  Output& out = ctx.out;
  CLRSCR(ctx);
  auto w = [&](const std::string& rec) { out.write(unit, rec); };
  w(" ");
  w(" ");
  w(boxBorder(kTopLeft, kTopRight));
  w(boxLine(""));
  for (const char* row : kLetters) w(boxLine(row));
  w(boxLine(""));
  // One blank plus 75 columns fills the 76 of the box.
  w(boxLine(" " + padded(ctx.species.TITLE, 75)));
  w(boxLine(""));
  w(boxLine("   Stand growth and yield, management and investment analysis."));
  w(boxLine(""));
  w(boxLine("   Projects a tree list cycle by cycle, thins and harvests it, values the"));
  w(boxLine("   cuts at stumpage rates and weighs the whole regime as an investment."));
  w(boxLine("   A console program for foresters, one stand at a time."));
  w(boxLine(""));
  w(boxBorder(kBottomLeft, kBottomRight));

  if (unit == Unit::Screen) {
    PAUSE(ctx, " Press <ENTER> to continue:");
    CLRSCR(ctx);
    // This loop stops just past the introduction's END, which leaves the reader at the cautions,
    // so the two blocks must be read in this order.
    std::string line;
    while (nextBlockLine(ctx, line)) out.screen(line);
    out.screen(" Do you want to see a list of cautions for applying VARNO? (Y/N) ");
    if (CHOICE(ctx, "YN") == 'Y') {
      CLRSCR(ctx);
      int count = 0;
      while (nextBlockLine(ctx, line)) {
        out.screen(line);
        // Pages hold 24 lines. With 50 lines it pauses after 24 and 48, and the last 2 get the
        // closing pause below; with exactly 48 the count is back at 0 and no second pause follows.
        if (++count == 24) {
          PAUSE(ctx, " Press <ENTER> for more:");
          CLRSCR(ctx);
          count = 0;
        }
      }
      if (count != 0) PAUSE(ctx, " Press <ENTER> to continue:");
    }
    // Reached whether or not the cautions were read.
    ctx.lsvarno.close();
    return;
  }

  out.screen(" ");
  out.screen(" ");
  out.screen(" Do you want to add comments to identify this run? (Y/N) ");
  // The questions go to the screen even though the banner went to the printer; only the comment
  // lines are printed.
  if (CHOICE(ctx, "YN") != 'Y') return;
  out.screen("0Enter a line of comment (up to 78 chars) and press <ENTER>.");
  out.screen(" Press <ENTER> again when you are done:");
  out.screen(" ");
  out.screen(" ");
  for (;;) {
    std::string line = ctx.kbd.readLine().substr(0, 78);
    // Tested after the cut to 78, so a line of blanks ends the comments just as an empty one does.
    if (line.find_first_not_of(' ') == std::string::npos) break;
    out.printer(" " + line);
  }
}

void FAREWELL(RunContext& ctx) {
  // Waits before the screen is cleared, so the last output can still be read.
  PAUSE(ctx, " Press <ENTER> to continue:");
  CLRSCR(ctx);
  Output& out = ctx.out;
  out.screen(fmt::X(27) + " Thank you for using VARNO");
  out.screen(" ");
  out.screen(" ");
  out.screen(" VARNO is kept by its developers as a tool for working foresters. Questions,");
  out.screen(" reports of faults and suggestions are welcome through the project's issue");
  out.screen(" tracker; please include the tree list and the run options that show them.");
  out.screen(" ");
  out.screen(" The growth and volume coefficients delivered with VARNO are a demonstration");
  out.screen(" set. Put in coefficients calibrated for your region before relying on the");
  out.screen(" projections for real decisions.");
  out.screen(" ");
  // Must not return, since FAREWELL is declared [[noreturn]].
  stopProgram(0, "VARNO HAS ENDED NORMALLY.");
}

}  // namespace varno
