// The tree volume function and the one merchandising rule: the volumes and weight of one tree
// record, per acre, from the per-group volume equations.
#pragma once

#include <initializer_list>

#include "frame/run_context.h"

namespace varno {

// The merchandising rule's two tests, by tree class and diameter alone (a DBH equal to the
// group's minimum qualifies): sawtimber is an acceptable tree (class 20) of sawlog size;
// merchantable is a tree of pulpwood size that is not cull (class 40).
inline bool isSawtimber(const Coefficients& cf, const TreeRecord& rec) {
  return rec.ITREECL == 20 && rec.DIABH >= cf.SAWMIN(rec.ISG);
}
inline bool isMerchantable(const Coefficients& cf, const TreeRecord& rec) {
  return rec.ITREECL != 40 && rec.DIABH >= cf.MERCHMIN(rec.ISG);
}

// How the rule takes a record: sawlog and the stem above it as pulpwood, a pole all pulpwood,
// or residue only (small and cull trees). Every record has residue. The kind follows class
// and size even where the volumes are 0 (volumes off, a dead record, no diameter).
enum class Merch { Residue, Pole, Sawtimber };

// The volumes of one record, per acre. The sawlog cubic feet never exceed the merchantable
// stem; the part of a sawtimber stem above the sawlog is pulpwood. merchCF is the gross
// merchantable volume of the stem (pulpwood size, not cull), which the statistics and the
// volume cut over the run add as it is rather than as sawlog plus pulpwood.
struct Volumes {
  float sawCF = 0.0f;      // sawlog cubic feet
  float sawBF = 0.0f;      // sawlog board feet by the log rule asked for
  float pulpCF = 0.0f;     // pulpwood cubic feet
  float pulpCords = 0.0f;  // pulpwood cords of 79 cubic feet
  float resCF = 0.0f;      // residue cubic feet
  float resTons = 0.0f;    // residue tons of 2000 pounds
  float merchCF = 0.0f;    // gross merchantable cubic feet (sawlog and pulpwood)
  Merch kind = Merch::Residue;
};

// The site terms of the volume equations, SI^b2 in double as the equations keep them, of
// the cubic (CFV), board foot (BFV) and sawlog cubic (SCV) equations of each group in ON.
// They depend on the group and its site index alone: a tally takes them once for the groups
// of its records and passes them to each record's volumes.
struct VolumeSite {
  Arr<double, NGRP> CFV, BFV, SCV;
  Arr<bool, NGRP> ON;  // the groups whose terms are taken
};

// The terms of group g at site index si.
VolumeSite volumeSite(const Coefficients& cf, int g, float si);

// The terms of every group of the run's tree list at the stand's site indexes; none with
// volumes off (run option H 0), where no record has volumes.
VolumeSite volumeSite(const RunContext& ctx);

// Takes the terms of group g at site index si into site and sets its ON: what volumeSite
// does for each group, for a tally that takes them as it meets the groups.
void takeSiteTerms(VolumeSite& site, const Coefficients& cf, int g, float si);

// The parts of a record's volumes a report takes, combined with |. A part left out is not
// computed and stays 0 (as merchCF does when only the sawlog split needed it).
enum VolumePart : unsigned {
  ResidueVolume = 1,       // resCF, resTons
  MerchantableVolume = 2,  // merchCF
  BoardFeet = 4,           // sawBF
  SawlogAndPulp = 8,       // sawCF, pulpCF, pulpCords
  AllVolumes = 15,
};

// The volumes of a record at the site terms of its group, which site must hold unless the
// record has no volume. rule is run option H: 0 volumes off (all volumes 0), 1 International
// 1/4-inch board feet, 2 the second log rule. A dead record or a DBH of 0 or less has no
// volume. Cut and live records are alike. The kind is set whatever the parts.
// No output and no run context: safe to call from any thread on read-only coefficients.
Volumes recordVolumes(const Coefficients& cf, const VolumeSite& site, const TreeRecord& rec,
                      int rule, unsigned parts = AllVolumes);

// The volumes of a record at the site index si of its group.
Volumes recordVolumes(const Coefficients& cf, const TreeRecord& rec, float si, int rule);

// The volumes of rec in the run's stand: the run's coefficients and run option H.
inline Volumes recordVolumes(const RunContext& ctx, const VolumeSite& site,
                             const TreeRecord& rec, unsigned parts = AllVolumes) {
  return recordVolumes(ctx.coef, site, rec, ctx.opts.IOPT(8), parts);
}

// KEY 1 merchantable cubic feet, 2 sawlog board feet, 3 sawlog cubic feet, 4 residue tons,
// 5 residue cubic feet; all per acre for rec at site index si. A bad KEY, a DBH of 0 or less
// or a dead record gives the error message on the screen and 0; with run option F on, the
// debug lines go to the screen and, with option G 1, to the printer.
float VOL(Output& out, const RunOptions& opts, const Coefficients& cf, const TreeRecord& rec,
          float si, int KEY);

// A record VOL refuses (the error message and 0): no diameter, or dead.
inline bool refusedByVOL(const TreeRecord& rec) { return rec.DIABH <= 0.0f || rec.ISTAT == 3; }

// What VOL writes for each of keys in turn and rec, and nothing else.
void traceVolumeKeys(RunContext& ctx, const TreeRecord& rec, std::initializer_list<int> keys);

// Writes what VOL writes for each of keys in turn and rec (the error message of a refused
// record, the debug lines of run option F) and nothing else. The reports take their volumes
// from recordVolumes and call this where they ask for keys, so the trace reads as it did.
// Inline: the tallies ask on every record, and nearly always nothing is written.
inline void traceVolume(RunContext& ctx, const TreeRecord& rec, std::initializer_list<int> keys) {
  if (ctx.opts.IOPT(6) != 0 || refusedByVOL(rec)) traceVolumeKeys(ctx, rec, keys);
}

// Row of the second-rule RATIO table for a DBH: 2-inch classes from 9 inches, 33 and above
// in row 13; anything below 9 inches in row 1.
int ratioRow(float D);

}  // namespace varno
