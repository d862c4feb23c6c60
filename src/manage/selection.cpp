// Selection of the cuts of the thinnings and the removals. Each works on a copy of the few
// record fields a cut changes and follows the bookkeeping's own arithmetic (CUTREC, SPLITCUT),
// so that carrying the cuts out gives the same figures, float for float.
#include "manage/selection.h"

#include <cmath>

#include "manage/cuts.h"

namespace varno {

namespace {

// The fields of one record that a selection reads and a cut changes.
struct Working {
  int ISTAT = 0;
  int ISPP = 0;
  int ITREECL = 0;
  float DIABH = 0.0f, TREEFAC = 0.0f, BATREE = 0.0f;
};

// The tree list as the cuts leave it, with the running totals a cut debits.
class Simulation {
 public:
  explicit Simulation(const StandState& s) : numtrs_(s.NUMTRS), rec_(s.NUMTRS + 1) {
    const TreeList& t = s.trees;
    for (int i = 1; i <= s.NUMTRS; ++i)
      rec_[i] = {t.ISTAT(i), t.ISPP(i), t.ITREECL(i), t.DIABH(i), t.TREEFAC(i), t.BATREE(i)};
  }
  const Working& operator()(int i) const { return rec_[i]; }
  int numtrs() const { return numtrs_; }

  // CUTREC: the whole record.
  void whole(int i, float& tpa, float& ba, Cuts& out, int pass) {
    Working& r = rec_[i];
    r.ISTAT = 2;
    tpa -= r.TREEFAC;
    ba -= r.BATREE;
    out.push_back({i, false, 0.0f, r.TREEFAC, r.BATREE, false, pass});
  }

  // SPLITCUT: c trees of the record; the whole record when c exceeds it; nothing when the
  // tree list is full.
  void split(int i, float c, float& tpa, float& ba, Cuts& out, int pass) {
    Working& r = rec_[i];
    if (c > r.TREEFAC) {
      r.ISTAT = 2;
      tpa -= r.TREEFAC;
      ba -= r.BATREE;
      out.push_back({i, true, c, r.TREEFAC, r.BATREE, false, pass});
      return;
    }
    if (numtrs_ >= MAXTRS) {
      out.push_back({i, true, c, 0.0f, 0.0f, true, pass});
      return;
    }
    r.TREEFAC = r.TREEFAC - c;
    r.BATREE = cutBasalArea(r.DIABH, r.TREEFAC);
    numtrs_ += 1;
    const float cutBA = cutBasalArea(r.DIABH, c);
    tpa -= c;
    ba -= cutBA;
    out.push_back({i, true, c, c, cutBA, false, pass});
  }

 private:
  int numtrs_;
  std::vector<Working> rec_;
};

// To the nearest tenth of an inch, halves away from zero. Rounded as a real so that a huge
// limit typed by the user cannot overflow an integer.
float nearestTenth(float x) { return std::round(x * 10.0f) / 10.0f; }

bool listed(const std::vector<int>& codes, int n, int ispp) {
  for (int k = 0; k < n && k < static_cast<int>(codes.size()); ++k)
    if (codes[k] == ispp) return true;
  return false;
}

}  // namespace

int speciesEntry(const SpeciesTable& sp, int code) {
  for (int k = 1; k <= sp.NSPEC; ++k)
    if (sp.ISPCOD(k) == code) return k;
  return 0;
}

void cutTotals(const Cuts& cuts, float& trees, float& ba) {
  trees = 0.0f;
  ba = 0.0f;
  for (const Cut& c : cuts) {
    trees += c.trees;
    ba += c.ba;
  }
}

bool classLimits(const RunOptions& o, int k, float& lower, float& upper) {
  if (o.IOPT(9) == 0 || k < 1 || k > o.NCLASS) return false;
  lower = k == 1 ? 0.0f : o.DCLIM(k - 1);
  upper = o.DCLIM(k);
  return true;
}

void liveTotals(const StandState& s, float lower, float upper, float& ba, float& tpa) {
  ba = 0.0f;
  tpa = 0.0f;
  for (int i = 1; i <= s.NUMTRS; ++i) {
    const float d = s.trees.DIABH(i);
    if (isLive(s.trees.ISTAT(i)) && d >= lower && d < upper) {
      ba += s.trees.BATREE(i);
      tpa += s.trees.TREEFAC(i);
    }
  }
}

ThinningResult thinningCuts(const StandState& s, const RunOptions& o, const ThinningRequest& q) {
  ThinningResult res;
  float lower = q.dbhMin, upper = q.dbhMax;
  if (q.diameterClass != 0) {
    if (!classLimits(o, q.diameterClass, lower, upper)) {
      res.done = false;
      return res;
    }
    // The class is summed over its limits as the run options give them, before rounding.
    liveTotals(s, lower, upper, res.startBA, res.startTPA);
  } else {
    res.startBA = s.BATOT;
    res.startTPA = s.TPATOT;
  }
  res.lower = nearestTenth(lower);
  res.upper = nearestTenth(upper);

  Arr<int, MAXTRS> idx;
  for (int i = 1; i <= s.NUMTRS; ++i) idx(i) = i;
  if (q.order == ThinOrder::FromAbove) SORTIDX(s, idx, s.NUMTRS, SortOrder::Descending);
  if (q.order == ThinOrder::FromBelow) SORTIDX(s, idx, s.NUMTRS, SortOrder::Ascending);
  const int nsave = s.NUMTRS;
  const int nres = static_cast<int>(q.reserved.size());
  int nfav = q.reserved.empty() ? static_cast<int>(q.favored.size()) : 0;

  Simulation sim(s);
  float ba = res.startBA, tpa = res.startTPA;
  const float tBA = q.residualBA, tTPA = q.residualTPA;
  // The passes: cut in order until a target is within a tenth of the current value; each
  // pass that ends without reaching it releases the least favored species still protected.
  for (int pass = 1;; ++pass) {
    res.passes = pass;
    bool reached = false;
    for (int j = 1; j <= nsave && !reached; ++j) {
      const int r = idx(j);
      const Working& rec = sim(r);
      if (!isLive(rec.ISTAT)) continue;
      if ((tBA >= 0.0f && tBA + 0.1f >= ba) || (tTPA >= 0.0f && tTPA + 0.1f >= tpa)) {
        reached = true;
        continue;
      }
      if (rec.DIABH < res.lower || rec.DIABH >= res.upper) continue;
      if (listed(q.reserved, nres, rec.ISPP) || listed(q.favored, nfav, rec.ISPP)) continue;
      if (tBA >= 0.0f) {
        if (ba - tBA + 0.1f < rec.BATREE) {
          sim.split(r, (ba - tBA) / treeBasalArea(rec.DIABH), tpa, ba, res.cuts, pass);
        } else {
          sim.whole(r, tpa, ba, res.cuts, pass);
        }
      } else if (tTPA >= 0.0f) {
        if (tpa - tTPA + 0.1f < rec.TREEFAC) {
          sim.split(r, tpa - tTPA, tpa, ba, res.cuts, pass);
        } else {
          sim.whole(r, tpa, ba, res.cuts, pass);
        }
      } else {
        sim.whole(r, tpa, ba, res.cuts, pass);
      }
    }
    if (reached || nfav == 0) break;
    nfav -= 1;
  }
  res.residualBA = ba;
  res.residualTPA = tpa;
  return res;
}

float rowProportion(float row) { return row > 1.0f ? 1.0f / row : row; }

Cuts removalCuts(const StandState& s, const RemovalRequest& q) {
  Cuts cuts;
  Simulation sim(s);
  float tpa = 0.0f, ba = 0.0f;
  if (q.what == Removal::Rows) {
    if (s.NUMTRS >= MAXTRS || q.row <= 0.0f) return cuts;
    const float p = rowProportion(q.row);
    for (int j = 1; j <= s.NUMTRS && sim.numtrs() < MAXTRS; ++j)
      if (isLive(sim(j).ISTAT)) sim.split(j, p * sim(j).TREEFAC, tpa, ba, cuts, 1);
    return cuts;
  }
  for (int i = 1; i <= s.NUMTRS; ++i) {
    const Working& r = sim(i);
    if (!isLive(r.ISTAT)) continue;
    bool take = false;
    switch (q.what) {
      case Removal::Clearcut:
        take = true;
        break;
      case Removal::TreeClass:
        take = r.ITREECL == q.treeClass;
        break;
      case Removal::Softwoods:
        take = r.ISPP < 300;
        break;
      case Removal::Hardwoods:
        take = r.ISPP >= 300;
        break;
      case Removal::Species:
        take = r.ISPP == q.species;
        break;
      case Removal::SizeClass:
        take = q.dbhMin <= r.DIABH && r.DIABH < q.dbhMax;
        break;
      case Removal::Marked:
        take = r.ISTAT == q.mark;
        break;
      case Removal::Rows:
        break;
    }
    if (take) sim.whole(i, tpa, ba, cuts, 1);
  }
  return cuts;
}

}  // namespace varno
