// A small managed stand for the management tests: four species in four groups, records
// added one by one, and the preparation the management menu does before an action.
#pragma once

#include <initializer_list>
#include <string>

#include "frame/run_context.h"
#include "manage/cuts.h"
#include "test_support.h"

namespace varno::test {

// Species table: 125 red pine (group 2), 129 white pine (group 3), 318 sugar maple
// (group 12), 833 red oak (group 16).
inline void setSpecies(RunContext& ctx) {
  SpeciesTable& sp = ctx.species;
  sp.GRPNAM.fill(std::string(12, ' '));
  sp.GRPNAM(2) = "RED PINE    ";
  sp.GRPNAM(3) = "WHITE PINE  ";
  sp.GRPNAM(12) = "HARD MAPLE  ";
  sp.GRPNAM(16) = "RED OAK     ";
  const int codes[] = {125, 129, 318, 833};
  const int groups[] = {2, 3, 12, 16};
  const char* names[] = {"RED PINE    ", "WHITE PINE  ", "SUGAR MAPLE ", "N RED OAK   "};
  sp.NSPEC = 4;
  for (int k = 1; k <= 4; ++k) {
    sp.ISPCOD(k) = codes[k - 1];
    sp.ISPGRP(k) = groups[k - 1];
    sp.SPNAME(k) = names[k - 1];
  }
}

inline int groupOf(int ispp) {
  switch (ispp) {
    case 125:
      return 2;
    case 129:
      return 3;
    case 318:
      return 12;
    default:
      return 16;
  }
}

// Appends a record; its sequence number is its position.
inline int addTree(RunContext& ctx, int ispp, float dbh, float tpa, int istat = 1, int cls = 20,
                   int iyrcut = 0) {
  StandState& s = ctx.stand;
  int i = ++s.NUMTRS;
  TreeList& t = s.trees;
  t.ISEQ(i) = i;
  t.ISPP(i) = ispp;
  t.ISG(i) = groupOf(ispp);
  t.ISTAT(i) = istat;
  t.ITREECL(i) = cls;
  t.IYRCUT(i) = iyrcut;
  t.DIABH(i) = dbh;
  t.TREEFAC(i) = tpa;
  t.BATREE(i) = 0.005454f * (dbh * dbh) * tpa;
  t.CR(i) = 5.0f;
  t.CAI(i) = 0.12f;
  return i;
}

// The stand totals recomputed from the live records, as the statistics do.
inline void recomputeTotals(RunContext& ctx, float& ba, float& tpa) {
  ba = 0.0f;
  tpa = 0.0f;
  const StandState& s = ctx.stand;
  for (int i = 1; i <= s.NUMTRS; ++i)
    if (isLive(s.trees.ISTAT(i))) {
      ba += s.trees.BATREE(i);
      tpa += s.trees.TREEFAC(i);
    }
}
inline void setTotals(RunContext& ctx) { recomputeTotals(ctx, ctx.stand.BATOT, ctx.stand.TPATOT); }

// The five-record stand of the thinning and selection tests, basal area 0.005454 D^2 T:
//   1 red pine    125 12.0"  10 tpa   7.85376
//   2 sugar maple 318 10.0"  20 tpa  10.908
//   3 red oak     833  8.0"  30 tpa  10.47168
//   4 white pine  129  6.0"  40 tpa   7.85376
//   5 red pine    125  4.0"  50 tpa   4.3632
// Stand: 41.4504 sqft, 150 trees per acre. The stand totals are set after the records.
inline void addFiveRecords(RunContext& x) {
  addTree(x, 125, 12.0f, 10.0f);
  addTree(x, 318, 10.0f, 20.0f);
  addTree(x, 833, 8.0f, 30.0f);
  addTree(x, 129, 6.0f, 40.0f);
  addTree(x, 125, 4.0f, 50.0f);
  setTotals(x);
}

// What the management menu does before it calls an action: the history slot for the
// cutting actions, NOCUT, and the result unit.
inline void prepareAction(RunContext& ctx, bool cutting = true) {
  if (cutting) reserveSlot(ctx);
  ctx.stand.NOCUT = true;
  ctx.LURSLT = ctx.printing() ? Unit::Printer : Unit::Screen;
}

// A console with the species table, year 2024 and printing off (or on, with the printer
// connected).
struct ManagedStand {
  explicit ManagedStand(bool printing = false) {
    setSpecies(c.ctx);
    c.ctx.stand.IYEAR = 2024;
    c.ctx.stand.INVYR = 2024;
    c.ctx.opts.IOPT(7) = printing ? 1 : 0;
    if (printing) c.connectPrinter();
  }
  RunContext& ctx() { return c.ctx; }
  Console c;
};

// True when the text of a record (its control character dropped) was written.
inline bool wrote(const std::string& out, const std::string& rec) {
  return out.find(rec.substr(1)) != std::string::npos;
}

// True when the records were written one after another (each record's control character
// applied: a new line, or a blank line first for "0").
inline bool wroteLines(const std::string& out, std::initializer_list<std::string> recs) {
  std::string s;
  bool first = true;
  for (const std::string& r : recs) {
    if (!first) s += !r.empty() && r[0] == '0' ? "\n\n" : "\n";
    first = false;
    if (!r.empty()) s += r.substr(1);
  }
  return out.find(s) != std::string::npos;
}

}  // namespace varno::test
