// The stand table tally (trees, basal area, mean diameter and increment, cut and mortality
// by species group and diameter class, with sawlog, pulpwood and residue volumes by group)
// and the stand volume page that follows the stand conditions page.
#include "reports/stand_table.h"

#include <algorithm>
#include <string_view>

#include "frame/dialogue.h"
#include "platform/format.h"
#include "reports/record_volumes.h"
#include "reports/stand_conditions.h"
#include "reports/volume.h"

namespace varno {

namespace {

// A record's volumes for the tally, its group's site terms taken when the tally first needs
// them (the same terms volumeSite takes for every group of the list).
[[gnu::always_inline]] inline Volumes tallyVolumes(const RunContext& ctx, VolumeSite& site,
                                                   const TreeRecord& rec, unsigned parts) {
  const int g = rec.ISG;
  if (!site.ON(g)) takeSiteTerms(site, ctx.coef, g, ctx.stand.SI(g));
  return inlineRecordVolumes(ctx.coef, site, rec, ctx.opts.IOPT(8), parts);
}

// Adds one live record to the table and, with volumes on, to its group's volumes (and to its
// cell's, when asked).
void tallyLive(RunContext& ctx, const TreeRecord& rec, VolumeSite& site, int c, bool volumes,
               bool trace, CellVolumes* cells) {
  StandTally& t = ctx.tally;
  const int g = rec.ISG;
  t.TPALV(g, c) += rec.TREEFAC;
  t.BALV(g, c) += rec.BATREE;
  t.DBHAV(g, c) += rec.DIABH * rec.TREEFAC;
  t.CAIAV(g, c) += rec.CAI * rec.TREEFAC;
  if (!volumes) return;
  const Volumes v = tallyVolumes(ctx, site, rec, AllVolumes);
  // Whether VOL writes anything for the record's keys (debug lines, or its refusal), asked
  // once for all of them.
  const bool keys = ctx.opts.IOPT(6) != 0 || refusedByVOL(rec);
  if (trace) {
    ctx.out.printer("");
    ctx.out.printer("");
    ctx.out.printer(" Tree:" + fmt::I(rec.ISEQ, 4));
  }
  if (keys) traceVolumeKeys(ctx, rec, {4, 5});
  t.RESTON(g) += v.resTons;
  t.RESCF(g) += v.resCF;
  if (cells) {
    cells->RESTON(g, c) += v.resTons;
    cells->RESCF(g, c) += v.resCF;
  }
  if (trace) {
    ctx.out.printer(" Total residue in tons=" + fmt::F(t.RESTON(g), 6, 1) +
                    ", residue in CUFT=" + fmt::F(t.RESCF(g), 6, 1));
  }
  if (v.kind == Merch::Sawtimber) {
    if (keys) traceVolumeKeys(ctx, rec, {2, 1, 3});
    t.SAWBF(g) += v.sawBF;
    t.SAWCF(g) += v.sawCF;
    t.PULPCF(g) += v.pulpCF;
    if (cells) {
      cells->SAWBF(g, c) += v.sawBF;
      cells->SAWCF(g, c) += v.sawCF;
      cells->PULPCF(g, c) += v.pulpCF;
    }
    if (trace) {
      ctx.out.printer("TOTALS:");
      ctx.out.printer(" SAWLOG IN BDFT=" + fmt::F(t.SAWBF(g), 6, 1) + ", SAWLOG IN CUFT=" +
                      fmt::F(t.SAWCF(g), 6, 1) + ", PORTION ABOVE SAWLOG GOING ");
      ctx.out.printer(" TO PULPWOOD=" + fmt::F(t.PULPCF(g), 6, 1));
    }
  } else if (v.kind == Merch::Pole) {
    if (keys) traceVolumeKeys(ctx, rec, {1});
    t.PULPCF(g) += v.pulpCF;
    if (cells) cells->PULPCF(g, c) += v.pulpCF;
    if (trace) ctx.out.printer(" TOTAL POLE PULPWOOD=" + fmt::F(t.PULPCF(g), 6, 1));
  }
}

// Adds one cut record: this year's cut to the table, any year's merchantable volume to the
// volume removed over the run.
void tallyCut(RunContext& ctx, const TreeRecord& rec, VolumeSite& site, int c, bool volumes,
              float& CUTVOL) {
  StandTally& t = ctx.tally;
  const int g = rec.ISG;
  if (rec.IYRCUT == ctx.stand.IYEAR) {
    t.TPACUT(g, c) += rec.TREEFAC;
    t.BACUT(g, c) += rec.BATREE;
  }
  if (volumes && isMerchantable(ctx.coef, rec)) {
    traceVolume(ctx, rec, {1});
    CUTVOL += tallyVolumes(ctx, site, rec, MerchantableVolume).merchCF;
  }
}

void groupAndClassTotals(RunContext& ctx, bool volumes) {
  StandTally& t = ctx.tally;
  const int nclass = ctx.opts.NCLASS;
  for (int g = 1; g <= NGRP; ++g) {
    if (!t.GRPON(g)) continue;
    for (int c = 1; c <= nclass; ++c) {
      if (t.TPALV(g, c) > 0.0f) {
        t.GDBH(g) += t.DBHAV(g, c);
        t.CDBH(c) += t.DBHAV(g, c);
        t.DBHAV(g, c) = t.DBHAV(g, c) / t.TPALV(g, c);
        t.GCAI(g) += t.CAIAV(g, c);
        t.CCAI(c) += t.CAIAV(g, c);
        t.CAIAV(g, c) = t.CAIAV(g, c) / t.TPALV(g, c);
      }
      if (t.TPALV(g, c) + t.TPACUT(g, c) + ctx.stand.DEADTP(g, c) > 0.0f) {
        t.GTPA(g) += t.TPALV(g, c);
        t.GBA(g) += t.BALV(g, c);
        t.GTPCUT(g) += t.TPACUT(g, c);
        t.GBACUT(g) += t.BACUT(g, c);
        t.GTPMOR(g) += ctx.stand.DEADTP(g, c);
        t.GBAMOR(g) += ctx.stand.DEADBA(g, c);
        t.CTPA(c) += t.TPALV(g, c);
        t.CBA(c) += t.BALV(g, c);
        t.CTPCUT(c) += t.TPACUT(g, c);
        t.CBACUT(c) += t.BACUT(g, c);
        t.CTPMOR(c) += ctx.stand.DEADTP(g, c);
        t.CBAMOR(c) += ctx.stand.DEADBA(g, c);
      }
    }
    if (t.GTPA(g) > 0.0f) {
      t.GDBH(g) = t.GDBH(g) / t.GTPA(g);
      t.GCAI(g) = t.GCAI(g) / t.GTPA(g);
    }
    if (volumes) {
      t.TSAWBF += t.SAWBF(g);
      t.TSAWCF += t.SAWCF(g);
      t.TPULCF += t.PULPCF(g);
      t.TRESTN += t.RESTON(g);
      t.TRESCF += t.RESCF(g);
    }
  }
}

void standTotals(RunContext& ctx) {
  StandTally& t = ctx.tally;
  for (int c = 1; c <= ctx.opts.NCLASS; ++c) {
    if (t.CTPA(c) > 0.0f) {
      t.SDBH += t.CDBH(c);
      t.CDBH(c) = t.CDBH(c) / t.CTPA(c);
      t.SCAI += t.CCAI(c);
      t.CCAI(c) = t.CCAI(c) / t.CTPA(c);
    }
    if (t.CTPA(c) + t.CTPCUT(c) + t.CTPMOR(c) > 0.0f) {
      t.STPA += t.CTPA(c);
      t.SBA += t.CBA(c);
      t.STPCUT += t.CTPCUT(c);
      t.SBACUT += t.CBACUT(c);
      t.STPMOR += t.CTPMOR(c);
      t.SBAMOR += t.CBAMOR(c);
    }
  }
  if (t.STPA > 0.0f) {
    t.SDBH = t.SDBH / t.STPA;
    t.SCAI = t.SCAI / t.STPA;
  }
}

// The column headings of the volume page, repeated on each screen page.
constexpr std::string_view kVolumeHeader[] = {
    "                             S T A N D    V O L U M E",
    "                             ------------------------",
    "",
    "                                                      TOTAL",
    "                   SAWLOG             PULPWOOD     MERCHANTABLE       RESIDUE",
    "                -------------       -------------  -------------   -------------",
    " SPECIES GR.    CUFT     BDFT       CUFT    CORDS       CUFT       CUFT     TONS",
    kDashRule,
};
static_assert(kVolumeHeader[1].size() == 29 + 24 && kVolumeHeader[3].size() == 54 + 5);

void volumeHeader(RunContext& ctx, Unit unit) {
  for (std::string_view rec : kVolumeHeader) ctx.out.write(unit, rec);
}

// 1X, A12, I7 sawlog cuft, I9 sawlog bdft, I11 pulp cuft, F9.1 cords, I11 merchantable cuft,
// I11 residue cuft, F9.1 residue tons: a new record of the page.
void volumeRow(PageRecords& recs, std::string_view name, float sawcf, float sawbf, float pulpcf,
               float rescf, float reston) {
  recs.begin();
  recs.text(" ");
  recs.text(name, 12);
  char* p = recs.field(7 + 9 + 11 + 9 + 11 + 11 + 9);
  p = fmt::putIround<7>(p, sawcf);
  p = fmt::putIround<9>(p, sawbf);
  p = fmt::putIround<11>(p, pulpcf);
  p = fmt::putF<9, 1>(p, pulpcf / 79.0f);
  p = fmt::putIround<11>(p, sawcf + pulpcf);
  p = fmt::putIround<11>(p, rescf);
  fmt::putF<9, 1>(p, reston);
}

// The records of the volume page for the current tally, formatted once for both units: a
// row for each group shown (records [0, rowsEnd)), and the totals and notes after them.
struct VolumePage {
  PageRecords recs{NGRP + 10, (NGRP + 10) * 80};
  std::size_t rowsEnd = 0;
};

void volumeRecords(RunContext& ctx, VolumePage& page) {
  const StandTally& t = ctx.tally;
  PageRecords& recs = page.recs;
  recs.clear();
  for (int g = 1; g <= NGRP; ++g) {
    if (!(t.GTPA(g) + t.GTPCUT(g) + t.GTPMOR(g) > 0.0f)) continue;
    volumeRow(recs, ctx.species.GRPNAM(g), t.SAWCF(g), t.SAWBF(g), t.PULPCF(g), t.RESCF(g),
              t.RESTON(g));
  }
  page.rowsEnd = recs.size();
  recs.add(kDashRule);
  volumeRow(recs, "STAND TOTALS", t.TSAWCF, t.TSAWBF, t.TPULCF, t.TRESCF, t.TRESTN);
  recs.add("");
  recs.add("");
  recs.begin();
  recs.text(" BDFT VOLUMES ARE IN ");
  if (ctx.opts.IOPT(8) == 2) {
    recs.text(ctx.coef.RULE2, 8);
  } else {
    recs.text("INT. 1/4");
  }
  recs.text(".");
  recs.add("");
  if (ctx.stand.IAGE <= 0) {
    recs.add(" NOTE:  Mean annual increment is not computed because stand age is zero.");
  } else {
    recs.begin();
    recs.text(" MEAN ANNUAL INCREMENT =");
    fmt::putF<8, 1>(recs.field(8), t.AMAI);
    recs.text(" CUFT/YEAR.");
  }
}

void fourEmptyLines(RunContext& ctx) {
  for (int i = 0; i < 4; ++i) ctx.out.printer("");
}

void volumeNote(RunContext& ctx, Unit unit) {
  static const char* const kNote[] = {
      " NOTE:",
      "  - Definition of Tree Classes:",
      "    20=acceptable 30=undesirable 40=cull trees.",
      "",
      "  - Sawlog volume comes from acceptable trees with a",
      "    DBH >=  9\" (softwood) or with a DBH >= 11\" (hardwood).",
      "    Minimum top sawlog diameters are 7\" (softwood) or",
      "    9\" (hardwood).",
      "",
      "  - Pulpwood volume comes from acceptable and undesirable",
      "    trees with a DBH >= 5\" (excluding the sawlog portion of",
      "    acceptable sawtimber size trees which is tallied under",
      "    sawlog volume).  Minimum top d.o.b. is 4\".  One cord",
      "    equals 79 cuft.",
      "",
      "  - Total merchantable volume is the sum of the sawlog and",
      "    pulpwood volume.",
      "",
      "  - Residue includes volume in tops ( < 4\" d.o.b. to a ",
      "    1\" d.o.b.), limbs, trees less than 5\" DBH, and cull",
      "    trees.",
  };
  for (const char* line : kNote) ctx.out.write(unit, line);
}

void volumePage(RunContext& ctx, const VolumePage& page, Unit unit) {
  const bool screen = unit == Unit::Screen;
  if (screen) {
    PAUSE(ctx, "0Press <ENTER> for volume report:", 33);
    CLRSCR(ctx);
  } else {
    fourEmptyLines(ctx);
  }
  int lines = 9;
  volumeHeader(ctx, unit);
  const PageRecords& recs = page.recs;
  for (std::size_t i = 0; i < page.rowsEnd; ++i) {
    if (lines >= 15) {
      PAUSE(ctx, " Press <ENTER> for more:", 23);
      CLRSCR(ctx);
      lines = 9;
      volumeHeader(ctx, unit);
    }
    ctx.out.write(unit, recs[i]);
    // Only the screen pages; the printer copy runs on.
    if (screen) ++lines;
  }
  recs.write(ctx.out, unit, page.rowsEnd, recs.size());
  if (ctx.flags.VOLNOTE) {
    if (screen) {
      PAUSE(ctx, "0Press <ENTER> for volume limits:", 32);
      CLRSCR(ctx);
    } else {
      fourEmptyLines(ctx);
    }
    volumeNote(ctx, unit);
  }
}

// The two pages of the report to one unit, from records formatted once.
void writeReport(RunContext& ctx, const ConditionsPage& conditions, const VolumePage* volumes,
                 Unit unit) {
  standConditionsPage(ctx, conditions, unit);
  if (volumes) volumePage(ctx, *volumes, unit);
}

}  // namespace

int diameterClass(const RunOptions& opts, float D) {
  int c = 1;
  while (c < opts.NCLASS && opts.DCLIM(c) <= D) ++c;
  return c;
}

namespace {

// The tally of the stand report; trace writes the printer trace of the volumes as it goes.
void tally(RunContext& ctx, bool trace, CellVolumes* cells) {
  const bool volumes = ctx.opts.IOPT(8) != 0;
  float CUTVOL = 0.0f;
  ctx.tally = StandTally{};
  if (cells) *cells = CellVolumes{};
  StandState& s = ctx.stand;
  VolumeSite site;
  // The columns are read straight from the list, a dead record's no further than its
  // status; the record GETREC would leave in REC is put there once, at the end.
  if (s.NUMTRS > MAXTRS) indexFault("tree list", MAXTRS + 1, MAXTRS);
  const TreeList& list = s.trees;
  TreeRecord rec;
  for (std::size_t k = 0; k < static_cast<std::size_t>(std::max(s.NUMTRS, 0)); ++k) {
    rec.ISG = list.ISG.v[k];
    rec.ISTAT = list.ISTAT.v[k];
    ctx.tally.GRPON(rec.ISG) = true;
    if (rec.ISTAT == 3) continue;
    rec.DIABH = list.DIABH.v[k];
    const int c = diameterClass(ctx.opts, rec.DIABH);
    // Records neither live nor cut (not yet entered, or held out of the stand) are carried
    // in the list but counted nowhere.
    const bool live = isLive(rec.ISTAT);
    if (!live && rec.ISTAT != 2) continue;
    rec.ISEQ = list.ISEQ.v[k];
    rec.ISPP = list.ISPP.v[k];
    rec.ITREECL = list.ITREECL.v[k];
    rec.IYRCUT = list.IYRCUT.v[k];
    rec.TREEFAC = list.TREEFAC.v[k];
    rec.BATREE = list.BATREE.v[k];
    rec.CR = list.CR.v[k];
    rec.CRC = list.CRC.v[k];
    rec.CAI = list.CAI.v[k];
    if (live) {
      tallyLive(ctx, rec, site, c, volumes, trace, cells);
    } else {
      tallyCut(ctx, rec, site, c, volumes, CUTVOL);
    }
  }
  if (s.NUMTRS >= 1) GETREC(s, s.NUMTRS);
  // Mortality can sit under a group with no record of its own (the growth model tallies
  // some groups' deaths under another), and must still reach the rows and totals.
  for (int g = 1; g <= NGRP; ++g)
    for (int c = 1; c <= ctx.opts.NCLASS; ++c)
      if (s.DEADTP(g, c) > 0.0f) ctx.tally.GRPON(g) = true;
  groupAndClassTotals(ctx, volumes);
  standTotals(ctx);
  ctx.tally.AMAI = 0.0f;
  if (s.IAGE > 0) {
    StandTally& t = ctx.tally;
    t.AMAI = (t.TSAWCF + t.TPULCF + CUTVOL) / static_cast<float>(s.IAGE);
  }
}

}  // namespace

void tallyStand(RunContext& ctx, CellVolumes* cells) { tally(ctx, false, cells); }

void STNDTAB(RunContext& ctx, const std::string& heading) {
  ctx.out.screen("");
  PAUSE(ctx, " Press <ENTER> for report: ", 25);
  const bool volumes = ctx.opts.IOPT(8) != 0;
  tally(ctx, ctx.opts.IOPT(6) != 0 && ctx.opts.IOPT(7) == 1, nullptr);
  // Both units show the same records: they are formatted once.
  ConditionsPage conditions;
  conditionsPage(ctx, heading, conditions);
  VolumePage volumeRecs;
  if (volumes) volumeRecords(ctx, volumeRecs);
  writeReport(ctx, conditions, volumes ? &volumeRecs : nullptr, Unit::Screen);
  ctx.flags.REPORTEND = ctx.kbd.linesRead();
  if (ctx.opts.IOPT(7) == 1)
    writeReport(ctx, conditions, volumes ? &volumeRecs : nullptr, Unit::Printer);
  if (volumes) ctx.flags.VOLNOTE = false;
}

void STNDRPT(RunContext& ctx, const std::string& heading, Unit unit) {
  const bool volumes = ctx.opts.IOPT(8) != 0;
  ConditionsPage conditions;
  conditionsPage(ctx, heading, conditions);
  VolumePage volumeRecs;
  if (volumes) volumeRecords(ctx, volumeRecs);
  writeReport(ctx, conditions, volumes ? &volumeRecs : nullptr, unit);
}

}  // namespace varno
