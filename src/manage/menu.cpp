// The management loop and its menu: one table of letters, texts and actions; every action
// is chosen here, given its output unit and its history slot, and called.
#include "manage/menu.h"

#include <iterator>
#include <string>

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

// Action K: the stocking guide, when the computer can show it.
void stockingGuide(RunContext& ctx) {
  if (ctx.flags.GRAPHOK) {
    STKGUID(ctx);
  } else {
    ctx.out.screen(" Stocking guides cannot be accessed without graphics capability.");
  }
}

// The menu, in the order shown: each letter with its text and its action. Z has no action:
// it ends the year's management.
struct MenuEntry {
  char letter;
  const char* text;
  void (*action)(RunContext&);
  bool cuts;         // holds a line of the management history
  bool noLiveTrees;  // carried out when the stand has no live trees
};
constexpr MenuEntry kMenu[] = {
    {'A', "Clearcut.", clearcut, true, false},
    {'B', "Thin  (instructions will appear).", thinStand, true, false},
    {'C', "Thin by diameter class.", thinDiameterClass, true, false},
    {'D', "Remove all of one tree class, regardless of species.", removeTreeClass, true, false},
    {'E', "Remove all hardwoods or softwoods.", removeSoftwoodsOrHardwoods, true, false},
    {'F', "Remove all of one species.", removeSpecies, true, false},
    {'G', "Remove all of one size class, regardless of species.", removeSizeClass, true, false},
    {'H', "Remove and/or uncut individual trees.", cutTreeByTree, true, true},
    {'I', "Row thin.", rowThin, true, false},
    {'J', "Uncut all trees cut this year.", uncutYear, false, true},
    {'K', "Display stocking guide.", stockingGuide, false, true},
    {'L', "Display the tree list.", listTreeList, false, true},
    {'M', "Remove marked trees.", removeMarked, true, false},
    {'Z', "Continue with the projection.", nullptr, false, true},
};

const MenuEntry& entryOf(char letter) {
  for (const MenuEntry& e : kMenu)
    if (e.letter == letter) return e;
  return kMenu[std::size(kMenu) - 1];
}

void banner(RunContext& ctx) {
  for (const std::string& rec :
       framedTitle("1", 24, "M A N A G E M E N T    I N" + fmt::I(ctx.stand.IYEAR, 8)))
    ctx.both(rec);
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

}  // namespace

void MGTMENU(RunContext& ctx, bool& done) {
  Output& out = ctx.out;
  std::string letters;
  for (const MenuEntry& e : kMenu) letters += e.letter;
  const MenuEntry* chosen = nullptr;
  for (;;) {
    out.screen("0Select One of the Following Actions:");
    for (const MenuEntry& e : kMenu) out.screen(std::string("   ") + e.letter + ": " + e.text);
    out.screen(" Action? ");
    chosen = &entryOf(CHOICE(ctx, letters));
    ctx.stand.NOCUT = true;
    // Without live trees only the uncut actions, the displays and Z make sense.
    if (ctx.stand.BATOT <= 0.0f && !chosen->noLiveTrees) {
      out.screen(std::string(" NO LIVE TREES EXIST SO ACTION \"") + chosen->letter +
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
  if (chosen->cuts) {
    reserveSlot(ctx);
    if (ctx.stand.SLOTHELD) ctx.stand.MGTACT(ctx.stand.NMGT) = chosen->letter;
  }
  if (chosen->action == nullptr) {
    done = true;
  } else {
    chosen->action(ctx);
  }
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
