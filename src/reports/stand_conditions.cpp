// The stand conditions page: live trees, basal area, mean diameter and increment, this
// year's cut and the last cycle's mortality, by species group and diameter class.
#include "reports/stand_conditions.h"

#include <algorithm>

#include "frame/dialogue.h"
#include "platform/format.h"

namespace varno {

namespace {

const char* const kMore = " Press <ENTER> for more";

// The header records of the page, repeated on each screen page.
void headerBlock(RunContext& ctx, std::string_view heading, PageRecords& recs) {
  const StandState& s = ctx.stand;
  const int site = s.ISITE;
  recs.begin();
  recs.text(" REPORT FOR STAND \"");
  recs.text(fmt::visible(s.STAND), 8);
  recs.text("\".   YEAR=");
  fmt::putI(recs.field(5), s.IYEAR, 5);
  recs.text(".  ");
  recs.text(heading, 25);
  recs.text(".");
  recs.begin();
  recs.text(" AGE=");
  fmt::putI(recs.field(3), s.IAGE, 3);
  recs.text(",  CYCLE=");
  fmt::putI(recs.field(2), s.KCYCLE, 2);
  recs.text(",  SITE INDEX FOR ");
  recs.text(ctx.species.GRPNAM(site), 12);
  recs.text(" = ");
  fmt::putF(recs.field(5), s.SI(site), 5, 1);
  recs.add("                                                 CUT        MORTALITY");
  recs.add("                LIVE       BA/    AVG   AVG  ------------- -------------   GROUP");
  recs.add(" SPECIES GR.    TREE/AC    ACRE   DBH   CAI  TREE/AC BA/AC TREE/AC BA/AC    SI");
  recs.add(kDashRule);
}

// The eight values of a row after its start (a name or a class label), written in place at
// the end of the record being built: I9 live trees, F8.1 basal area, F6.1 DBH, F6.2 CAI, I9
// cut trees, F6.1 cut basal area, I8 mortality trees, F6.1 mortality basal area.
void rowValues(PageRecords& recs, float tpa, float ba, float dbh, float cai, float tpcut,
               float bacut, float tpmor, float bamor, int tpaWidth = 9) {
  char* p = recs.field(static_cast<std::size_t>(tpaWidth) + 8 + 6 + 6 + 9 + 6 + 8 + 6);
  p = fmt::putIround(p, tpa, tpaWidth);
  p = fmt::putF(p, ba, 8, 1);
  p = fmt::putF(p, dbh, 6, 1);
  p = fmt::putF(p, cai, 6, 2);
  p = fmt::putIround(p, tpcut, 9);
  p = fmt::putF(p, bacut, 6, 1);
  p = fmt::putIround(p, tpmor, 8);
  fmt::putF(p, bamor, 6, 1);
}

// A class label: 2X, F4.1 lower limit, "-", F4.1 upper limit less a tenth, 3X; the last
// class 2X, F4.1, "+", 7X. Fourteen characters either way.
constexpr std::size_t kLabel = 14;
using ClassLabel = std::array<char, kLabel>;

ClassLabel classLabel(const RunOptions& opts, int k) {
  ClassLabel label;
  label.fill(' ');
  const float lower = k == 1 ? 0.0f : opts.DCLIM(k - 1);
  char* p = fmt::putF(label.data() + 2, lower, 4, 1);
  if (k < opts.NCLASS) {
    *p = '-';
    fmt::putF(p + 1, opts.DCLIM(k) - 0.1f, 4, 1);
  } else {
    *p = '+';
  }
  return label;
}

// The class labels of the page, 1 to NCLASS (element 0 unused), formatted once a page.
using ClassLabels = std::array<ClassLabel, MAXCLS + 1>;

ClassLabels classLabels(const RunOptions& opts) {
  ClassLabels labels{};
  for (int k = 1; k <= opts.NCLASS; ++k) labels[static_cast<std::size_t>(k)] = classLabel(opts, k);
  return labels;
}

std::string_view label(const ClassLabels& labels, int k) {
  return {labels[static_cast<std::size_t>(k)].data(), kLabel};
}

// One group's records.
void groupBlock(RunContext& ctx, int g, const ClassLabels& labels, PageRecords& recs) {
  const StandTally& t = ctx.tally;
  const StandState& s = ctx.stand;
  auto name = [&] {
    recs.begin();
    recs.text(" ");
    recs.text(ctx.species.GRPNAM(g), 12);
  };
  if (ctx.opts.NCLASS == 1) {
    // 1X, A12, I10 and the seven other values, F8.1 site index.
    name();
    rowValues(recs, t.GTPA(g), t.GBA(g), t.GDBH(g), t.GCAI(g), t.GTPCUT(g), t.GBACUT(g),
              t.GTPMOR(g), t.GBAMOR(g), 10);
    fmt::putF(recs.field(8), s.SI(g), 8, 1);
    return;
  }
  // 1X, A12, 59X, F8.1 site index.
  name();
  recs.room(59);
  fmt::putF(recs.field(8), s.SI(g), 8, 1);
  for (int k = 1; k <= ctx.opts.NCLASS; ++k) {
    recs.begin();
    recs.text(label(labels, k));
    rowValues(recs, t.TPALV(g, k), t.BALV(g, k), t.DBHAV(g, k), t.CAIAV(g, k), t.TPACUT(g, k),
              t.BACUT(g, k), s.DEADTP(g, k), s.DEADBA(g, k));
  }
  recs.begin();
  recs.text("0GROUP TOTALS ");
  rowValues(recs, t.GTPA(g), t.GBA(g), t.GDBH(g), t.GCAI(g), t.GTPCUT(g), t.GBACUT(g), t.GTPMOR(g),
            t.GBAMOR(g));
  recs.add("");
  recs.add("");
}

// The heading without its trailing blanks.
std::string_view trimmed(std::string_view s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string_view() : s.substr(0, n + 1);
}

}  // namespace

void conditionsPage(RunContext& ctx, std::string_view heading, ConditionsPage& page) {
  const StandTally& t = ctx.tally;
  const StandState& s = ctx.stand;
  PageRecords& recs = page.recs;
  recs.clear();
  page.heading.assign(heading);
  headerBlock(ctx, heading, recs);
  page.headerEnd = recs.size();
  page.groups = 0;
  const ClassLabels labels = classLabels(ctx.opts);
  for (int g = 1; g <= NGRP; ++g) {
    if (t.GTPA(g) + t.GTPCUT(g) + t.GTPMOR(g) > 0.0f) {
      groupBlock(ctx, g, labels, recs);
      page.groupEnd[static_cast<std::size_t>(page.groups++)] = recs.size();
    }
  }
  const int nclass = ctx.opts.NCLASS;
  if (nclass > 1) {
    recs.add(kDashRule);
    recs.add(" ALL SPECIES");
    for (int k = 1; k <= nclass; ++k) {
      recs.begin();
      recs.text(label(labels, k));
      rowValues(recs, t.CTPA(k), t.CBA(k), t.CDBH(k), t.CCAI(k), t.CTPCUT(k), t.CBACUT(k),
                t.CTPMOR(k), t.CBAMOR(k));
    }
  }
  recs.add(kDashRule);
  recs.begin();
  recs.text(" STAND TOTALS ");
  rowValues(recs, t.STPA, t.SBA, t.SDBH, t.SCAI, t.STPCUT, t.SBACUT, t.STPMOR, t.SBAMOR);
  recs.add(" ");
  recs.add("");
  recs.add(" CAI = CURRENT ANNUAL DIAMETER INCREMENT.");
  if (s.KCYCLE != 0) {
    // Mortality covers the last cycle, but never reaches back before the inventory.
    const int from = std::max(s.IYEAR - ctx.opts.IOPT(2), s.INVYR);
    recs.begin();
    recs.text(" NOTE: MORTALITY VALUES ARE FOR ");
    fmt::putI(recs.field(5), from, 5);
    recs.text(" TO");
    fmt::putI(recs.field(5), s.IYEAR, 5);
    if (s.LASTCUT != 0 && trimmed(heading) == "AFTER MANAGEMENT") {
      recs.begin();
      recs.text("       CUT VALUES ARE FOR YEAR");
      fmt::putI(recs.field(6), s.LASTCUT, 6);
      recs.text(" ONLY.");
    }
  }
}

void standConditionsPage(RunContext& ctx, const ConditionsPage& page, Unit unit) {
  const bool screen = unit == Unit::Screen;
  const PageRecords& recs = page.recs;
  if (screen) {
    CLRSCR(ctx);
  } else {
    ctx.out.printer("1");
    ctx.out.printer("");
    for (const std::string& rec : framedTitle(
             " ", {{},
                   {17, "S T A N D    C O N D I T I O N S    F O R" + fmt::I(ctx.stand.IYEAR, 8)},
                   {},
                   {31, fmt::A(page.heading, 25)}}))
      ctx.out.printer(rec);
    ctx.out.printer("");
  }
  recs.write(ctx.out, unit, 0, page.headerEnd);
  int lines = 7;
  const int nclass = ctx.opts.NCLASS;
  std::size_t from = page.headerEnd;
  for (int k = 0; k < page.groups; ++k) {
    if (screen && lines >= 15) {
      PAUSE(ctx, kMore);
      lines = 7;
      CLRSCR(ctx);
      ctx.out.screen("1");
      recs.write(ctx.out, unit, 0, page.headerEnd);
    }
    const std::size_t end = page.groupEnd[static_cast<std::size_t>(k)];
    recs.write(ctx.out, unit, from, end);
    from = end;
    // Only the screen pages; the printer copy runs on without repeating the header.
    if (screen) lines += nclass == 1 ? 1 : nclass + 5;
  }
  if (nclass > 1 && screen) {
    PAUSE(ctx, kMore);
    CLRSCR(ctx);
    ctx.out.screen("1");
    recs.write(ctx.out, unit, 0, page.headerEnd);
  }
  recs.write(ctx.out, unit, from, recs.size());
}

void standConditionsPage(RunContext& ctx, const std::string& heading, Unit unit) {
  ConditionsPage page;
  conditionsPage(ctx, heading, page);
  standConditionsPage(ctx, page, unit);
}

}  // namespace varno
