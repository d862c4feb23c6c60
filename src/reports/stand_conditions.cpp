// The stand conditions page: live trees, basal area, mean diameter and increment, this
// year's cut and the last cycle's mortality, by species group and diameter class.
#include "reports/stand_conditions.h"

#include <algorithm>
#include <vector>

#include "frame/dialogue.h"
#include "platform/format.h"

namespace varno {

namespace {

const char* const kMore = " Press <ENTER> for more";

// The header records of the page, repeated on each screen page.
std::vector<std::string> headerBlock(RunContext& ctx, const std::string& heading) {
  const StandState& s = ctx.stand;
  const int site = s.ISITE;
  return {" REPORT FOR STAND \"" + fmt::A(fmt::visible(s.STAND), 8) +
              "\".   YEAR=" + fmt::I(s.IYEAR, 5) + ".  " + fmt::A(heading, 25) + ".",
          " AGE=" + fmt::I(s.IAGE, 3) + ",  CYCLE=" + fmt::I(s.KCYCLE, 2) + ",  SITE INDEX FOR " +
              fmt::A(ctx.species.GRPNAM(site), 12) + " = " + fmt::F(s.SI(site), 5, 1),
          "                                                 CUT        MORTALITY",
          "                LIVE       BA/    AVG   AVG  ------------- -------------   GROUP",
          " SPECIES GR.    TREE/AC    ACRE   DBH   CAI  TREE/AC BA/AC TREE/AC BA/AC    SI",
          " " + fmt::rep('-', 79)};
}

void writeAll(RunContext& ctx, Unit unit, const std::vector<std::string>& recs) {
  for (const std::string& rec : recs) ctx.out.write(unit, rec);
}

// A row: its start (a name or a class label), then the eight values: I9 live trees, F8.1
// basal area, F6.1 DBH, F6.2 CAI, I9 cut trees, F6.1 cut basal area, I8 mortality trees,
// F6.1 mortality basal area. Written in place, in room made for the whole record.
std::string row(std::string_view start, float tpa, float ba, float dbh, float cai, float tpcut,
                float bacut, float tpmor, float bamor, int tpaWidth = 9) {
  std::string rec(start.size() + static_cast<std::size_t>(tpaWidth) + 8 + 6 + 6 + 9 + 6 + 8 + 6,
                  ' ');
  char* p = std::copy(start.begin(), start.end(), rec.data());
  p = fmt::putIround(p, tpa, tpaWidth);
  p = fmt::putF(p, ba, 8, 1);
  p = fmt::putF(p, dbh, 6, 1);
  p = fmt::putF(p, cai, 6, 2);
  p = fmt::putIround(p, tpcut, 9);
  p = fmt::putF(p, bacut, 6, 1);
  p = fmt::putIround(p, tpmor, 8);
  fmt::putF(p, bamor, 6, 1);
  return rec;
}

// 2X, F4.1 lower limit, "-", F4.1 upper limit less a tenth, 3X; the last class 2X, F4.1, "+".
std::string classLabel(const RunOptions& opts, int k) {
  float lower = k == 1 ? 0.0f : opts.DCLIM(k - 1);
  if (k < opts.NCLASS)
    return "  " + fmt::F(lower, 4, 1) + "-" + fmt::F(opts.DCLIM(k) - 0.1f, 4, 1) + "   ";
  return "  " + fmt::F(lower, 4, 1) + "+       ";
}

// The class labels of the page, 1 to NCLASS (element 0 unused).
std::vector<std::string> classLabels(const RunOptions& opts) {
  std::vector<std::string> labels(static_cast<std::size_t>(opts.NCLASS) + 1);
  for (int k = 1; k <= opts.NCLASS; ++k) labels[static_cast<std::size_t>(k)] = classLabel(opts, k);
  return labels;
}

// One group's records.
std::vector<std::string> groupBlock(RunContext& ctx, int g,
                                    const std::vector<std::string>& labels) {
  const StandTally& t = ctx.tally;
  const StandState& s = ctx.stand;
  const std::string name = " " + fmt::A(ctx.species.GRPNAM(g), 12);
  std::vector<std::string> recs;
  if (ctx.opts.NCLASS == 1) {
    // 1X, A12, I10 and the seven other values, F8.1 site index.
    recs.push_back(row(name, t.GTPA(g), t.GBA(g), t.GDBH(g), t.GCAI(g), t.GTPCUT(g), t.GBACUT(g),
                       t.GTPMOR(g), t.GBAMOR(g), 10));
    fmt::appendF(recs.back(), s.SI(g), 8, 1);
    return recs;
  }
  recs.push_back(name + fmt::X(59) + fmt::F(s.SI(g), 8, 1));
  for (int k = 1; k <= ctx.opts.NCLASS; ++k) {
    recs.push_back(row(labels[static_cast<std::size_t>(k)], t.TPALV(g, k), t.BALV(g, k),
                       t.DBHAV(g, k), t.CAIAV(g, k), t.TPACUT(g, k), t.BACUT(g, k), s.DEADTP(g, k),
                       s.DEADBA(g, k)));
  }
  recs.push_back(row("0GROUP TOTALS ", t.GTPA(g), t.GBA(g), t.GDBH(g), t.GCAI(g), t.GTPCUT(g),
                     t.GBACUT(g), t.GTPMOR(g), t.GBAMOR(g)));
  recs.emplace_back();
  recs.emplace_back();
  return recs;
}

// The heading without its trailing blanks.
std::string trimmed(const std::string& s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string::npos ? std::string() : s.substr(0, n + 1);
}

}  // namespace

ConditionsPage conditionsPage(RunContext& ctx, const std::string& heading) {
  const StandTally& t = ctx.tally;
  const StandState& s = ctx.stand;
  ConditionsPage page;
  page.heading = heading;
  page.header = headerBlock(ctx, heading);
  const std::vector<std::string> labels = classLabels(ctx.opts);
  for (int g = 1; g <= NGRP; ++g) {
    if (t.GTPA(g) + t.GTPCUT(g) + t.GTPMOR(g) > 0.0f)
      page.groups.push_back(groupBlock(ctx, g, labels));
  }
  const int nclass = ctx.opts.NCLASS;
  std::vector<std::string>& end = page.end;
  if (nclass > 1) {
    end.push_back(" " + fmt::rep('-', 79));
    end.emplace_back(" ALL SPECIES");
    for (int k = 1; k <= nclass; ++k) {
      end.push_back(row(labels[static_cast<std::size_t>(k)], t.CTPA(k), t.CBA(k), t.CDBH(k),
                        t.CCAI(k), t.CTPCUT(k), t.CBACUT(k), t.CTPMOR(k), t.CBAMOR(k)));
    }
  }
  end.push_back(" " + fmt::rep('-', 79));
  end.push_back(
      row(" STAND TOTALS ", t.STPA, t.SBA, t.SDBH, t.SCAI, t.STPCUT, t.SBACUT, t.STPMOR, t.SBAMOR));
  end.emplace_back(" ");
  end.emplace_back();
  end.emplace_back(" CAI = CURRENT ANNUAL DIAMETER INCREMENT.");
  if (s.KCYCLE != 0) {
    // Mortality covers the last cycle, but never reaches back before the inventory.
    const int from = std::max(s.IYEAR - ctx.opts.IOPT(2), s.INVYR);
    end.push_back(" NOTE: MORTALITY VALUES ARE FOR " + fmt::I(from, 5) + " TO" +
                  fmt::I(s.IYEAR, 5));
    if (s.LASTCUT != 0 && trimmed(heading) == "AFTER MANAGEMENT") {
      end.push_back("       CUT VALUES ARE FOR YEAR" + fmt::I(s.LASTCUT, 6) + " ONLY.");
    }
  }
  return page;
}

void standConditionsPage(RunContext& ctx, const ConditionsPage& page, Unit unit) {
  const bool screen = unit == Unit::Screen;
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
  writeAll(ctx, unit, page.header);
  int lines = 7;
  const int nclass = ctx.opts.NCLASS;
  for (const std::vector<std::string>& block : page.groups) {
    if (screen && lines >= 15) {
      PAUSE(ctx, kMore);
      lines = 7;
      CLRSCR(ctx);
      ctx.out.screen("1");
      writeAll(ctx, unit, page.header);
    }
    writeAll(ctx, unit, block);
    // Only the screen pages; the printer copy runs on without repeating the header.
    if (screen) lines += nclass == 1 ? 1 : nclass + 5;
  }
  if (nclass > 1 && screen) {
    PAUSE(ctx, kMore);
    CLRSCR(ctx);
    ctx.out.screen("1");
    writeAll(ctx, unit, page.header);
  }
  writeAll(ctx, unit, page.end);
}

void standConditionsPage(RunContext& ctx, const std::string& heading, Unit unit) {
  standConditionsPage(ctx, conditionsPage(ctx, heading), unit);
}

}  // namespace varno
