// The management loop and its menu: every action is chosen here, given its output unit and
// its history slot, and dispatched to the thinning and removal actions.
#include "manage/menu.h"

#include "frame/dialogue.h"
#include "guides/stocking_guide.h"
#include "manage/cuts.h"
#include "manage/removals.h"
#include "manage/thinning.h"
#include "platform/format.h"
#include "reports/stand_table.h"
#include "reports/statistics.h"
#include "value/harvest_value.h"

namespace varno {

namespace {

// The menu letters and texts, in the order shown.
struct MenuEntry {
  char letter;
  const char* text;
};
constexpr MenuEntry kMenu[] = {
    {'A', "Clearcut."},
    {'B', "Thin  (instructions will appear)."},
    {'C', "Thin by diameter class."},
    {'D', "Remove all of one tree class, regardless of species."},
    {'E', "Remove all hardwoods or softwoods."},
    {'F', "Remove all of one species."},
    {'G', "Remove all of one size class, regardless of species."},
    {'H', "Remove and/or uncut individual trees."},
    {'I', "Row thin."},
    {'J', "Uncut all trees cut this year."},
    {'K', "Display stocking guide."},
    {'L', "Display the tree list."},
    {'M', "Remove marked trees."},
    {'Z', "Continue with the projection."},
};

void banner(RunContext& ctx) {
  const std::string side = fmt::Line(" ::").T(78) << "::";
  fmt::Line title(" ::");
  title.T(24) << "M A N A G E M E N T    I N" << fmt::I(ctx.stand.IYEAR, 8);
  title.T(78) << "::";
  ctx.both("1" + fmt::rep(':', 78));
  ctx.both(side);
  ctx.both(title);
  ctx.both(side);
  ctx.both(" " + fmt::rep(':', 78));
}

void graphicsQuestion(RunContext& ctx) {
  Flags& f = ctx.flags;
  if (f.GRAPHASK) return;
  Output& out = ctx.out;
  out.screen(" ");
  out.screen(" ");
  out.screen(" In order to utilize the stocking guide option, your computer must have");
  out.screen(" either a graphics monitor or a graphics card for a monochrome monitor.");
  out.screen(" ");
  out.screen(" Do you have graphics capability (Y/N)? ");
  f.GRAPHASK = true;
  f.GRAPHOK = CHOICE(ctx, "YN") == 'Y';
}

// The actions that hold a line of the management history.
bool cutsTrees(char letter) { return (letter >= 'A' && letter <= 'I') || letter == 'M'; }

void dispatch(RunContext& ctx, char letter, bool& done) {
  switch (letter) {
    case 'A':
      clearcut(ctx);
      break;
    case 'B':
      thinStand(ctx);
      break;
    case 'C':
      thinDiameterClass(ctx);
      break;
    case 'D':
      removeTreeClass(ctx);
      break;
    case 'E':
      removeSoftwoodsOrHardwoods(ctx);
      break;
    case 'F':
      removeSpecies(ctx);
      break;
    case 'G':
      removeSizeClass(ctx);
      break;
    case 'H':
      cutTreeByTree(ctx);
      break;
    case 'I':
      rowThin(ctx);
      break;
    case 'J':
      uncutYear(ctx);
      break;
    case 'K':
      if (ctx.flags.GRAPHOK) {
        STKGUID(ctx);
      } else {
        ctx.out.screen(" Stocking guides cannot be accessed without graphics capability.");
      }
      break;
    case 'L':
      listTreeList(ctx);
      break;
    case 'M':
      removeMarked(ctx);
      break;
    default:
      done = true;
      break;
  }
}

}  // namespace

void MGTMENU(RunContext& ctx, bool& done) {
  Output& out = ctx.out;
  char letter = ' ';
  for (;;) {
    out.screen("0Select One of the Following Actions:");
    for (const MenuEntry& e : kMenu) out.screen(std::string("   ") + e.letter + ": " + e.text);
    out.screen(" Action? ");
    letter = CHOICE(ctx, "ABCDEFGHIJKLMZ");
    ctx.stand.NOCUT = true;
    // Without live trees only the uncut actions, the displays and Z make sense.
    if (ctx.stand.BATOT <= 0.0f && INDEXC(letter, "HJKLZ", 5) == 0) {
      out.screen(std::string(" NO LIVE TREES EXIST SO ACTION \"") + letter +
                 "\" WILL NOT BE PERFORMED.");
      PAUSE(ctx, " Press <ENTER> to continue:");
      continue;
    }
    break;
  }

  CLRSCR(ctx);
  out.screen("1");
  if (ctx.printing()) {
    out.printer(" ");
    out.printer(" ");
    ctx.LURSLT = Unit::Printer;
  } else {
    ctx.LURSLT = Unit::Screen;
  }
  if (cutsTrees(letter)) {
    reserveSlot(ctx);
    if (ctx.stand.SLOTHELD) ctx.stand.MGTACT(ctx.stand.NMGT) = letter;
  }
  dispatch(ctx, letter, done);
}

void MANAGE(RunContext& ctx, bool& cutThisYear) {
  StandState& s = ctx.stand;
  CLRSCR(ctx);
  banner(ctx);
  graphicsQuestion(ctx);
  // The year's history count runs on when management is entered again in the same year.
  if (s.IYEAR != s.MGTYEAR) {
    s.NMGTYR = 0;
    s.MGTYEAR = s.IYEAR;
  }

  bool done = false;
  while (!done) {
    STANDSTAT(ctx, cutThisYear);
    // This year's trajectory point follows the stand through the year's management.
    if (s.TRJMGT && s.NTRAJ >= 1) {
      s.TRBA(s.NTRAJ) = s.BATOT;
      s.TRTPA(s.NTRAJ) = s.TPATOT;
    }
    MGTMENU(ctx, done);
  }

  if (ctx.opts.IOPT(5) == 1 && ctx.opts.IOPT(8) != 0) HVALUE(ctx);
  ctx.both(" ");
  ctx.both(" ");
  ctx.both(" Management complete for year" + fmt::I(s.IYEAR, 4));
  if (cutThisYear) STNDTAB(ctx, "AFTER MANAGEMENT         ");
}

}  // namespace varno
