// The record volumes against the function they replaced, which took every term of every
// equation anew for each record: the two must agree to the bit in every field, on the
// delivered coefficients and on coefficients whose equations share no term, over a table of
// hard cases (every group, site indexes, diameters at and around each minimum, the three tree
// classes, dead and cut records, both log rules and volumes off) and many random records.
// The equation's power by the base's logarithm against pow, and the check that sends it back
// to pow near a float midpoint, are tested on their own below.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "datafiles/startup.h"
#include "reports/stand_table.h"
#include "reports/volume.h"
#include "reports/volume_equation.h"
#include "reports/volume_fixture.h"
#include "test_support.h"

namespace varno {
namespace {

// The former volume function, kept as it was.
namespace reference {

float equation(const Arr2<float, 4, NGRP>& C, int g, float si, float D, float T) {
  float base = 1.0f - std::exp(-C(3, g) * D);
  double p1 = std::pow(static_cast<double>(si), static_cast<double>(C(2, g)));
  double p2 = std::pow(static_cast<double>(base), static_cast<double>(C(4, g)));
  double v = p1 * p2;
  v = v * static_cast<double>(C(1, g));
  v = v * static_cast<double>(T);
  return static_cast<float>(v);
}

// The same from its terms: the site term SI^b2 and the stem base 1 - e^(-b3 D).
float equationOfTerms(double term, float b1, float b4, float base, float T) {
  double v = term * std::pow(static_cast<double>(base), static_cast<double>(b4));
  v = v * static_cast<double>(b1);
  v = v * static_cast<double>(T);
  return static_cast<float>(v);
}

bool refused(const TreeRecord& rec) { return rec.DIABH <= 0.0f || rec.ISTAT == 3; }

bool isSawtimber(const Coefficients& cf, const TreeRecord& rec) {
  return rec.ITREECL == 20 && rec.DIABH >= cf.SAWMIN(rec.ISG);
}

bool isMerchantable(const Coefficients& cf, const TreeRecord& rec) {
  return rec.ITREECL != 40 && rec.DIABH >= cf.MERCHMIN(rec.ISG);
}

float merchantable(const Coefficients& cf, const TreeRecord& rec, float cfv) {
  return rec.ITREECL == 30 ? cfv * cf.CLF(1, rec.ISG) : cfv;
}

float boardFeet(const Coefficients& cf, const TreeRecord& rec, float si, int rule) {
  float bf = equation(cf.BFV, rec.ISG, si, rec.DIABH, rec.TREEFAC);
  if (rule == 2) bf = bf * cf.RATIO(ratioRow(rec.DIABH), rec.ISPP >= 300 ? 1 : 2);
  return bf;
}

struct Residue {
  float tons = 0.0f, cuft = 0.0f;
};

Residue residue(const Coefficients& cf, const TreeRecord& rec, float cfv) {
  const int g = rec.ISG;
  const float D = rec.DIABH;
  const float T = rec.TREEFAC;
  Residue w;
  if (D < 5.0f) {
    const float W = 3.912f * std::pow(D, 2.43239f);
    w.tons = T * W / 2000.0f;
    w.cuft = T * W / cf.WDEN(g);
    return w;
  }
  const float r = cf.BRC(1, g) + cf.BRC(2, g) * D;
  const float VOLN = cfv;
  const float BOBAWT = (1.1646f - r) * VOLN * 37.0f;
  const float BOLEWT = cf.WDEN(g) * VOLN * r;
  const float TOPWT = (BOLEWT + BOBAWT) * 0.4545f;
  float TOTWT;
  if (rec.ITREECL == 20) {
    TOTWT = BOLEWT + BOBAWT + TOPWT;
  } else if (rec.ITREECL == 30) {
    TOTWT = cf.CLF(1, g) * (BOLEWT + BOBAWT) + TOPWT;
  } else {
    TOTWT = cf.CLF(2, g) * (BOLEWT + BOBAWT + TOPWT);
  }
  const float RES = rec.ITREECL == 40 ? TOTWT : TOPWT;
  w.tons = RES / 2000.0f;
  w.cuft = RES / (cf.WDEN(g) * r);
  return w;
}

float stemVolume(const Coefficients& cf, const TreeRecord& rec, float si, bool needed) {
  return needed ? equation(cf.CFV, rec.ISG, si, rec.DIABH, rec.TREEFAC) : 0.0f;
}

Volumes recordVolumes(const Coefficients& cf, const TreeRecord& rec, float si, int rule) {
  Volumes v;
  const bool merch = reference::isMerchantable(cf, rec);
  if (reference::isSawtimber(cf, rec)) {
    v.kind = Merch::Sawtimber;
  } else if (merch) {
    v.kind = Merch::Pole;
  }
  if (rule == 0 || refused(rec)) return v;
  const float cfv = stemVolume(cf, rec, si, merch || rec.DIABH >= 5.0f);
  const Residue w = residue(cf, rec, cfv);
  v.resTons = w.tons;
  v.resCF = w.cuft;
  if (merch) v.merchCF = merchantable(cf, rec, cfv);
  if (v.kind == Merch::Sawtimber) {
    v.sawBF = boardFeet(cf, rec, si, rule);
    float S = equation(cf.SCV, rec.ISG, si, rec.DIABH, rec.TREEFAC);
    if (S > v.merchCF) S = v.merchCF;
    v.sawCF = S;
    v.pulpCF = v.merchCF - S;
  } else if (v.kind == Merch::Pole) {
    v.pulpCF = v.merchCF;
  }
  v.pulpCords = v.pulpCF / 79.0f;
  return v;
}

}  // namespace reference

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// The fields of the parts asked for, the others 0 (the kind whatever the parts).
Volumes asked(const Volumes& all, unsigned parts) {
  Volumes v;
  v.kind = all.kind;
  if (parts & ResidueVolume) {
    v.resCF = all.resCF;
    v.resTons = all.resTons;
  }
  if (parts & MerchantableVolume) v.merchCF = all.merchCF;
  if (parts & BoardFeet) v.sawBF = all.sawBF;
  if (parts & SawlogAndPulp) {
    v.sawCF = all.sawCF;
    v.pulpCF = all.pulpCF;
    v.pulpCords = all.pulpCords;
  }
  return v;
}

// Every field, bit for bit; the first case that differs is reported and the rest counted.
struct Comparison {
  long cases = 0, differing = 0;
  std::string first;
  void check(const Volumes& want, const Volumes& got, const std::string& what) {
    ++cases;
    const float w[] = {want.sawCF, want.sawBF, want.pulpCF, want.pulpCords,
                       want.resCF, want.resTons, want.merchCF};
    const float g[] = {got.sawCF, got.sawBF, got.pulpCF, got.pulpCords,
                       got.resCF, got.resTons, got.merchCF};
    bool same = want.kind == got.kind;
    for (int i = 0; i < 7; ++i) same = same && bits(w[i]) == bits(g[i]);
    if (same) return;
    if (differing++ == 0) {
      first = what + ": want";
      for (float x : w) first += " " + std::to_string(x);
      first += ", got";
      for (float x : g) first += " " + std::to_string(x);
    }
  }
};

const unsigned kParts[] = {AllVolumes,
                           ResidueVolume,
                           MerchantableVolume,
                           BoardFeet,
                           SawlogAndPulp,
                           BoardFeet | MerchantableVolume,
                           ResidueVolume | BoardFeet | SawlogAndPulp};

// One record, old against new: all parts at the terms of its group alone, each set of parts
// at the terms of site (which holds its group at si), and the wrapper by site index.
void compare(Comparison& cmp, const Coefficients& cf, const VolumeSite& site,
             const TreeRecord& rec, float si, int rule, bool everyPart) {
  const Volumes want = reference::recordVolumes(cf, rec, si, rule);
  const std::string what = "group " + std::to_string(rec.ISG) + " SI " + std::to_string(si) +
                           " D " + std::to_string(rec.DIABH) + " class " +
                           std::to_string(rec.ITREECL) + " status " + std::to_string(rec.ISTAT) +
                           " rule " + std::to_string(rule);
  cmp.check(want, recordVolumes(cf, rec, si, rule), what);
  for (unsigned parts : kParts) {
    if (!everyPart && parts != AllVolumes) continue;
    cmp.check(asked(want, parts), recordVolumes(cf, site, rec, rule, parts),
              what + " parts " + std::to_string(parts));
  }
}

// The delivered coefficients, as start-up reads them.
Coefficients delivered() {
  test::Console c;
  std::filesystem::copy_file(std::string(VARNO_DATA_DIR) + "/LSVARNO.DAT",
                             c.dir.file("LSVARNO.DAT"));
  STARTUP(c.ctx);
  return c.ctx.coef;
}

// Coefficients whose equations share no b2 or b3 in most groups (and in group 5 share them
// only as zeros of opposite sign), with minimums that cross in groups 7 and 8: sawlog size
// below the pulpwood limit, and a pulpwood limit above sawlog size.
Coefficients unshared() {
  Coefficients cf = delivered();
  for (int g = 1; g <= NGRP; g += 2) {
    cf.BFV(3, g) = 0.0213f;
    cf.SCV(3, g) = 0.0187f;
    cf.BFV(2, g) = 0.31f;
    cf.SCV(2, g) = 0.2f;
  }
  cf.CFV(2, 5) = 0.0f;
  cf.BFV(2, 5) = -0.0f;
  cf.CFV(3, 5) = 0.0f;
  cf.SCV(3, 5) = -0.0f;
  cf.SAWMIN(7) = 4.0f;
  cf.MERCHMIN(8) = 10.0f;
  return cf;
}

// Coefficients where no equation shares its b3 with another of its group, in every group:
// each record takes a stem base for each equation.
Coefficients noSharedB3() {
  Coefficients cf = delivered();
  for (int g = 1; g <= NGRP; ++g) {
    cf.BFV(3, g) = cf.CFV(3, g) * 1.25f + 0.001f * static_cast<float>(g);
    cf.SCV(3, g) = cf.CFV(3, g) * 0.8f + 0.0005f * static_cast<float>(g);
  }
  return cf;
}

// The diameters of the table for group g: none, negative, tiny, each side of and at 5 inches
// and the group's minimums, the classes of the ratio table, and huge.
std::vector<float> diameters(const Coefficients& cf, int g) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> d = {0.0f,  -0.0f, -1.0f, std::numeric_limits<float>::denorm_min(),
                          1e-30f, 1e-3f, 0.1f,  1.0f,  4.99f, 7.7f, 9.0f, 10.99f, 13.3f,
                          20.4f,  33.0f, 48.0f, 1e3f, 1e6f, 1e30f,
                          std::numeric_limits<float>::max()};
  for (float m : {5.0f, cf.MERCHMIN(g), cf.SAWMIN(g)})
    for (float x : {std::nextafter(m, 0.0f), m, std::nextafter(m, inf)}) d.push_back(x);
  return d;
}

TreeRecord record(int g, int spp, int cls, int stat, float d, float t) {
  TreeRecord r = test::plainTree(g, spp, cls, d, t, stat);
  r.IYRCUT = stat == 2 ? 2000 : 0;
  return r;
}

void hardCases(const Coefficients& cf, Comparison& cmp) {
  const float sis[] = {0.0f, 1e-20f, 30.0f, 47.3f, 55.0f, 64.0f, 80.5f, 120.0f};
  for (int g = 1; g <= NGRP; ++g) {
    for (float si : sis) {
      const VolumeSite site = volumeSite(cf, g, si);
      for (float d : diameters(cf, g)) {
        for (int cls : {20, 30, 40}) {
          for (int stat : {1, 2, 3, 6}) {
            for (int rule : {0, 1, 2}) {
              // Softwood and hardwood codes meet the second rule's two columns.
              const int spp = (g + cls + stat) % 2 == 0 ? 131 : 316;
              compare(cmp, cf, site, record(g, spp, cls, stat, d, 37.3f), si, rule,
                      stat == 1 || stat == 2);
            }
          }
        }
      }
    }
  }
}

TEST(VolumeReference, HardCasesAgreeToTheBitOnTheDeliveredCoefficients) {
  const Coefficients cf = delivered();
  Comparison cmp;
  hardCases(cf, cmp);
  EXPECT_EQ(cmp.differing, 0) << "of " << cmp.cases << "; first: " << cmp.first;
}

TEST(VolumeReference, HardCasesAgreeToTheBitWhereTheEquationsShareNoTerm) {
  const Coefficients cf = unshared();
  Comparison cmp;
  hardCases(cf, cmp);
  EXPECT_EQ(cmp.differing, 0) << "of " << cmp.cases << "; first: " << cmp.first;
}

TEST(VolumeReference, HardCasesAgreeToTheBitWhereNoEquationSharesItsStemBase) {
  const Coefficients cf = noSharedB3();
  Comparison cmp;
  hardCases(cf, cmp);
  EXPECT_EQ(cmp.differing, 0) << "of " << cmp.cases << "; first: " << cmp.first;
}

TEST(VolumeReference, RandomRecordsAgreeToTheBit) {
  std::mt19937 rng(20261226);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_int_distribution<int> group(1, NGRP), pick(0, 3), species(100, 999);
  const Coefficients sets[] = {delivered(), unshared(), noSharedB3()};
  Comparison cmp;
  for (int i = 0; i < 1000000; ++i) {
    const Coefficients& cf = sets[i % 3];
    const int g = group(rng);
    const float si = 130.0f * unit(rng);
    // Most diameters in the range of real trees, some spread over many magnitudes.
    const float d = pick(rng) == 0 ? std::exp2(-40.0f + 80.0f * unit(rng)) : 40.0f * unit(rng);
    const int cls = 20 + 10 * (pick(rng) % 3);
    const int stat = pick(rng) == 0 ? 3 : 1 + pick(rng) % 2;
    const float t = 100.0f * unit(rng);
    const int rule = pick(rng) % 3;
    compare(cmp, cf, volumeSite(cf, g, si), record(g, species(rng), cls, stat, d, t), si, rule,
            true);
  }
  EXPECT_EQ(cmp.differing, 0) << "of " << cmp.cases << "; first: " << cmp.first;
}

// The terms of a tally: those of each group of the tree list at its site index, the same as
// the group's own; no other group; none with volumes off.
TEST(VolumeReference, TheTallyTakesTheTermsOfTheGroupsOfItsTreeList) {
  test::Console c;
  c.ctx.coef = unshared();
  StandState& s = c.ctx.stand;
  for (int g = 1; g <= NGRP; ++g) s.SI(g) = 40.0f + static_cast<float>(g);
  const int groups[] = {3, 5, 3, 12, 31};
  s.NUMTRS = 5;
  for (int i = 1; i <= s.NUMTRS; ++i) s.trees.ISG(i) = groups[i - 1];
  c.ctx.opts.IOPT(8) = 1;
  const VolumeSite site = volumeSite(c.ctx);
  for (int g = 1; g <= NGRP; ++g) {
    SCOPED_TRACE(g);
    const bool listed = std::find(std::begin(groups), std::end(groups), g) != std::end(groups);
    EXPECT_EQ(site.ON(g), listed);
    if (!listed) continue;
    const VolumeSite own = volumeSite(c.ctx.coef, g, s.SI(g));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(site.CFV(g)), std::bit_cast<std::uint64_t>(own.CFV(g)));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(site.BFV(g)), std::bit_cast<std::uint64_t>(own.BFV(g)));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(site.SCV(g)), std::bit_cast<std::uint64_t>(own.SCV(g)));
  }
  // A live record of a group left out of the terms is a fault, not a volume of 0.
  EXPECT_THROW(recordVolumes(c.ctx.coef, site, record(4, 131, 20, 1, 10.0f, 1.0f), 1),
               std::out_of_range);
  c.ctx.opts.IOPT(8) = 0;
  const VolumeSite off = volumeSite(c.ctx);
  for (int g = 1; g <= NGRP; ++g) EXPECT_FALSE(off.ON(g)) << g;
}

// The stand tally against the former volume function summed record by record in list order:
// every group's and cell's volumes and the mean annual increment agree to the bit, on a list
// of random records of every status (dead, cut this year and before, live and marked, not
// yet entered), groups, classes and sizes, under both log rules. The tally reads the
// columns of the list itself and leaves in REC the last record, as reading each with GETREC
// did; a list longer than the table is a fault.
TEST(VolumeReference, TheStandTallyAgreesToTheBitWithTheFormerFunctionRecordByRecord) {
  std::mt19937 rng(7731);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_int_distribution<int> group(1, NGRP), pick(0, 5);
  const int statuses[] = {1, 1, 2, 3, 6, -1};
  for (int rule : {1, 2}) {
    SCOPED_TRACE(rule);
    test::Console c;
    RunContext& x = c.ctx;
    x.coef = unshared();
    StandState& s = x.stand;
    for (int g = 1; g <= NGRP; ++g) s.SI(g) = 35.0f + 1.5f * static_cast<float>(g);
    x.opts.IOPT(8) = rule;
    x.opts.NCLASS = 3;
    x.opts.DCLIM(1) = 6.0f;
    x.opts.DCLIM(2) = 12.0f;
    s.IYEAR = 2010;
    s.IAGE = 47;
    s.NUMTRS = MAXTRS;
    TreeList& l = s.trees;
    for (int i = 1; i <= MAXTRS; ++i) {
      l.ISEQ(i) = 1000 + i;
      // Few groups, so that each gathers many records.
      l.ISG(i) = i % 7 == 0 ? group(rng) : 3 + 2 * pick(rng);
      l.ISPP(i) = pick(rng) < 3 ? 131 : 316;
      l.ISTAT(i) = statuses[pick(rng)];
      l.ITREECL(i) = 20 + 10 * (pick(rng) % 3);
      l.IYRCUT(i) = l.ISTAT(i) == 2 ? (pick(rng) < 3 ? 2010 : 2005) : 0;
      l.DIABH(i) = i % 50 == 0 ? 0.0f : 30.0f * unit(rng);
      l.TREEFAC(i) = 40.0f * unit(rng);
      l.BATREE(i) = basalArea(l.DIABH(i), l.TREEFAC(i));
      l.CR(i) = 5.0f;
      l.CRC(i) = -0.5f;
      l.CAI(i) = 0.3f * unit(rng);
    }
    // The sums of the former function, in the tally's order.
    CellVolumes want;
    Arr2<float, NGRP, MAXCLS> tpa, ba, cai;
    float cutvol = 0.0f;
    for (int i = 1; i <= MAXTRS; ++i) {
      GETREC(s, i);
      const TreeRecord r = s.REC;
      if (r.ISTAT == 2 && reference::isMerchantable(x.coef, r))
        cutvol += reference::recordVolumes(x.coef, r, s.SI(r.ISG), rule).merchCF;
      if (!isLive(r.ISTAT)) continue;
      const int k = diameterClass(x.opts, r.DIABH);
      tpa(r.ISG, k) += r.TREEFAC;
      ba(r.ISG, k) += r.BATREE;
      cai(r.ISG, k) += r.CAI * r.TREEFAC;
      const Volumes v = reference::recordVolumes(x.coef, r, s.SI(r.ISG), rule);
      want.RESTON(r.ISG, k) += v.resTons;
      want.RESCF(r.ISG, k) += v.resCF;
      if (v.kind == Merch::Sawtimber) {
        want.SAWBF(r.ISG, k) += v.sawBF;
        want.SAWCF(r.ISG, k) += v.sawCF;
      }
      if (v.kind != Merch::Residue) want.PULPCF(r.ISG, k) += v.pulpCF;
    }
    s.REC = TreeRecord{};
    CellVolumes got;
    tallyStand(x, &got);
    float sawcf = 0.0f, pulpcf = 0.0f;
    long cells = 0;
    for (int g = 1; g <= NGRP; ++g) {
      for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(std::to_string(g) + " " + std::to_string(k));
        EXPECT_EQ(bits(got.SAWCF(g, k)), bits(want.SAWCF(g, k)));
        EXPECT_EQ(bits(got.SAWBF(g, k)), bits(want.SAWBF(g, k)));
        EXPECT_EQ(bits(got.PULPCF(g, k)), bits(want.PULPCF(g, k)));
        EXPECT_EQ(bits(got.RESTON(g, k)), bits(want.RESTON(g, k)));
        EXPECT_EQ(bits(got.RESCF(g, k)), bits(want.RESCF(g, k)));
        EXPECT_EQ(bits(x.tally.TPALV(g, k)), bits(tpa(g, k)));
        EXPECT_EQ(bits(x.tally.BALV(g, k)), bits(ba(g, k)));
        if (tpa(g, k) > 0.0f) {
          EXPECT_EQ(bits(x.tally.CAIAV(g, k)), bits(cai(g, k) / tpa(g, k)));
        }
        if (want.RESCF(g, k) > 0.0f) ++cells;
      }
      // A group's sums run over its records in list order, not over its cells.
      float g_saw = 0.0f, g_pulp = 0.0f;
      for (int i = 1; i <= MAXTRS; ++i) {
        GETREC(s, i);
        const TreeRecord& r = s.REC;
        if (r.ISG != g || !isLive(r.ISTAT)) continue;
        const Volumes v = reference::recordVolumes(x.coef, r, s.SI(g), rule);
        if (v.kind == Merch::Sawtimber) g_saw += v.sawCF;
        if (v.kind != Merch::Residue) g_pulp += v.pulpCF;
      }
      EXPECT_EQ(bits(x.tally.SAWCF(g)), bits(g_saw)) << g;
      EXPECT_EQ(bits(x.tally.PULPCF(g)), bits(g_pulp)) << g;
      sawcf += g_saw;
      pulpcf += g_pulp;
    }
    // The list reaches many cells of several groups, and cuts merchantable volume.
    EXPECT_GT(cells, 8);
    EXPECT_GT(cutvol, 0.0f);
    EXPECT_EQ(bits(x.tally.AMAI), bits((sawcf + pulpcf + cutvol) / 47.0f));
    // The last record is in REC, every column of it.
    EXPECT_EQ(s.REC.ISEQ, 1000 + MAXTRS);
    EXPECT_EQ(bits(s.REC.CAI), bits(l.CAI(MAXTRS)));
    EXPECT_EQ(bits(s.REC.CRC), bits(-0.5f));
  }
  test::Console c;
  c.ctx.stand.NUMTRS = MAXTRS + 1;
  EXPECT_THROW(tallyStand(c.ctx), std::out_of_range);
}

// The stem base of a base given outright, its logarithm taken as stemBase takes it.
StemBase stemOf(float base) {
  StemBase s;
  s.base = base;
  if (base > 0.0f) s.logBase = std::log(static_cast<double>(base));
  return s;
}

// Units in the last place between two doubles of the same sign.
std::int64_t ulpsApart(double a, double b) {
  const std::int64_t d = std::bit_cast<std::int64_t>(a) - std::bit_cast<std::int64_t>(b);
  return d < 0 ? -d : d;
}

// The double k units in the last place above x (below for k < 0), x above 0.
double ulpsFrom(double x, std::int64_t k) {
  return std::bit_cast<double>(std::bit_cast<std::int64_t>(x) + k);
}

TEST(VolumeEquation, AMillionRandomEquationsAgreeWithPowToTheBit) {
  std::mt19937 rng(7051);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  long differing = 0;
  std::string first;
  for (int i = 0; i < 1000000; ++i) {
    const float b3 = 0.2f * unit(rng);
    // Diameters of real trees, and a quarter spread over many magnitudes.
    const float D = i % 4 == 0 ? std::exp2(-30.0f + 40.0f * unit(rng)) : 40.0f * unit(rng);
    const float b4 = -2.0f + 8.0f * unit(rng);
    const float b1 = std::exp2(-10.0f + 24.0f * unit(rng));
    const float T = 500.0f * unit(rng);
    const double term =
        std::pow(static_cast<double>(130.0f * unit(rng)), static_cast<double>(unit(rng)));
    const float want = reference::equationOfTerms(term, b1, b4, 1.0f - std::exp(-b3 * D), T);
    const float got = equation(term, b1, b4, stemBase(b3, D), T);
    if (bits(got) != bits(want) && differing++ == 0) {
      first = "b3 " + std::to_string(b3) + " D " + std::to_string(D) + " b4 " + std::to_string(b4) +
              " b1 " + std::to_string(b1) + " T " + std::to_string(T);
    }
  }
  EXPECT_EQ(differing, 0) << "first: " << first;
}

// The bound the check keeps clear of assumes e^(b4 ln base) within 197 units in the last place
// of pow wherever |b4 ln base| <= 64 (193 from the exponent, 2 and 2 from exp and pow).
TEST(VolumeEquation, ThePowerByTheLogarithmStaysWithinItsBoundOfPow) {
  std::mt19937 rng(1931);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::int64_t worst = 0;
  for (int i = 0; i < 1000000; ++i) {
    // Bases from the smallest 1 - e^(-b3 D) above 0 (2^-24) to 1, exponents to the limit.
    const float base = std::exp2(-24.0f * unit(rng));
    const double logBase = std::log(static_cast<double>(base));
    const float b4 = (unit(rng) < 0.5f ? -1.0f : 1.0f) * 64.0f * unit(rng) /
                     static_cast<float>(std::max(-logBase, 1.0));
    const double y = static_cast<double>(b4) * logBase;
    if (std::fabs(y) > 64.0) continue;
    const double p = std::pow(static_cast<double>(base), static_cast<double>(b4));
    worst = std::max(worst, ulpsApart(std::exp(y), p));
  }
  EXPECT_LT(worst, 197);
}

// With the coefficients as delivered and the diameters of real trees, the check sends about
// one equation in 2^15 back to pow (its margin of 2^13 ulps each side of a midpoint, in the
// 2^29 ulps between two floats).
TEST(VolumeEquation, TheCheckVouchesForNearlyEveryEquationOfRealTrees) {
  const Coefficients cf = delivered();
  std::mt19937 rng(4417);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_int_distribution<int> group(1, NGRP);
  long fellBack = 0;
  const int n = 1000000;
  for (int i = 0; i < n; ++i) {
    const int g = group(rng);
    const Arr2<float, 4, NGRP>& C = i % 3 == 0 ? cf.CFV : (i % 3 == 1 ? cf.BFV : cf.SCV);
    const float D = 1.0f + 39.0f * unit(rng);
    const float T = 0.1f + 100.0f * unit(rng);
    const double term =
        std::pow(static_cast<double>(40.0f + 40.0f * unit(rng)), static_cast<double>(C(2, g)));
    bool back = false;
    equation(term, C(1, g), C(4, g), stemBase(C(3, g), D), T, &back);
    fellBack += back;
  }
  // About 30 expected; a check gone wrong (too wide, or refusing a range) sends thousands.
  EXPECT_LT(fellBack, 200) << "of " << n;
}

// Products placed at or near a float midpoint, or outside the normal floats, must go back to
// pow; the floats they give worked by hand (a tie goes to the float with an even last bit).
TEST(VolumeEquation, ProductsAtAFloatMidpointFallBackToPow) {
  const float inf = std::numeric_limits<float>::infinity();
  const float fmax = std::numeric_limits<float>::max();
  struct Case {
    const char* what;
    double term;
    float base, b4, b1, T;
    float want;
    bool fellBack;
  };
  const Case cases[] = {
      // 0.75 (1 + 2^-23) = 0.75 + 1.5 2^-24, half way between 0.75 + 2^-24 (odd) and
      // 0.75 + 2^-23 (even).
      {"a midpoint", 1.0, 0.75f, 1.0f, 1.0f + 0x1p-23f, 1.0f, 0.75f + 0x1p-23f, true},
      {"a negative midpoint", 1.0, 0.75f, 1.0f, -(1.0f + 0x1p-23f), 1.0f, -(0.75f + 0x1p-23f),
       true},
      // 1024 x the first: 768 + 1.5 2^-14, floats 2^-14 apart from 512 on.
      {"a midpoint through the site term", 1024.0, 0.75f, 1.0f, 1.0f + 0x1p-23f, 1.0f,
       768.0f + 0x1p-13f, true},
      // (2 - 2^-23)(1 + 2^-23) = 2 + 2^-23 - 2^-46: 32 ulps of a double below the midpoint
      // between 2 and 2 + 2^-22, so 2.
      {"just below a midpoint", 1.0, 1.0f, 2.55f, 0x1.fffffep0f, 1.0f + 0x1p-23f, 2.0f, true},
      // 2^127 (18631 2^-14)(1801 2^-10) = 2^127 (2^25 - 1) 2^-24 = 2^128 - 2^103, half way
      // between the largest float (odd) and 2^128: infinity.
      {"the overflow threshold", 0x1p127, 1.0f, 2.55f, 18631.0f * 0x1p-14f, 1801.0f * 0x1p-10f, inf,
       true},
      {"the largest float", 0x1p127, 1.0f, 2.55f, 0x1.fffffep0f, 1.0f, fmax, false},
      // 0.75 2^-140 = 3 2^-142, a float below the normal ones.
      {"a subnormal float", 0x1p-140, 0.75f, 1.0f, 1.0f, 1.0f, 0x1.8p-141f, true},
      {"no trees", 1.0, 0.5f, 2.55f, 300.0f, 0.0f, 0.0f, true},
      {"a base of 0", 1.0, 0.0f, 2.55f, 300.0f, 10.0f, 0.0f, true},
      // 2^-24 to the 5th: an exponent of -83, beyond the limit of 64.
      {"an exponent beyond the limit", 1.0, 0x1p-24f, 5.0f, 1.0f, 1.0f, 0x1p-120f, true},
      {"clear of every midpoint", 1.0, 0.75f, 1.0f, 1.0f, 1.0f, 0.75f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool fellBack = !c.fellBack;
    const float got = equation(c.term, c.b1, c.b4, stemOf(c.base), c.T, &fellBack);
    EXPECT_EQ(fellBack, c.fellBack);
    EXPECT_EQ(bits(got), bits(c.want)) << got << " want " << c.want;
    EXPECT_EQ(bits(exactEquation(c.term, c.b1, c.b4, c.base, c.T)), bits(c.want));
  }
}

TEST(VolumeEquation, TheCheckRefusesEveryDoubleWithinTheMarginOfAMidpoint) {
  const auto margin = static_cast<std::int64_t>(kEquationMarginUlps);
  const double mid = 0.75 + 0x1.8p-24;  // half way between two floats
  const double threshold = 0x1p128 - 0x1p103;
  struct Case {
    const char* what;
    double v;
    bool clear;
  };
  const Case cases[] = {
      {"a midpoint", mid, false},
      {"the margin above it", ulpsFrom(mid, margin), false},
      {"the margin below it", ulpsFrom(mid, -margin), false},
      {"one past the margin above", ulpsFrom(mid, margin + 1), true},
      {"one past the margin below", ulpsFrom(mid, -margin - 1), true},
      {"a negative midpoint", -mid, false},
      {"a float", 0.75, true},
      {"a negative float", -0.75, true},
      {"the smallest normal float", 0x1p-126, true},
      {"below the normal floats", std::nextafter(0x1p-126, 0.0), false},
      {"zero", 0.0, false},
      {"negative zero", -0.0, false},
      {"the largest float", static_cast<double>(std::numeric_limits<float>::max()), true},
      {"the overflow threshold", threshold, false},
      {"just below 2^128", std::nextafter(0x1p128, 0.0), true},
      {"2^128", 0x1p128, false},
      {"infinity", std::numeric_limits<double>::infinity(), false},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(roundsClearOfFloatMidpoints(c.v), c.clear) << c.what;
}

// What the check vouches for holds: every double within the margin of a double it passes
// rounds to the same float (the two ends of the margin suffice, as rounding is monotonic).
TEST(VolumeEquation, EveryDoubleWithinTheMarginOfAPassedOneRoundsAlike) {
  std::mt19937_64 rng(99);
  const auto margin = static_cast<std::int64_t>(kEquationMarginUlps);
  std::uniform_int_distribution<int> exponent(-126, 127);
  std::uniform_int_distribution<std::uint32_t> fraction(0, (1u << 23) - 1);
  std::uniform_int_distribution<std::int64_t> offset(-3 * margin, 3 * margin);
  long passed = 0, refused = 0;
  for (int i = 0; i < 300000; ++i) {
    // A float, moved to near the midpoint above it (or anywhere between it and the next).
    const double f =
        std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction(rng)), -23), exponent(rng));
    const double half = std::ldexp(1.0, std::ilogb(f) - 24);  // half the float's last place
    const double v = i % 2 == 0 ? ulpsFrom(f + half, offset(rng))
                                : ulpsFrom(f, static_cast<std::int64_t>(rng() % (1u << 29)));
    if (!roundsClearOfFloatMidpoints(v)) {
      ++refused;
      continue;
    }
    ++passed;
    const float r = static_cast<float>(v);
    ASSERT_EQ(bits(static_cast<float>(ulpsFrom(v, margin))), bits(r)) << v;
    ASSERT_EQ(bits(static_cast<float>(ulpsFrom(v, -margin))), bits(r)) << v;
  }
  // Both sides of the check met often.
  EXPECT_GT(passed, 100000);
  EXPECT_GT(refused, 10000);
}

}  // namespace
}  // namespace varno
