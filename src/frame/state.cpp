// Record access for the tree list and the checked writes of the shared tables.
#include "frame/state.h"

namespace varno {

// Two-index tables pack both indexes into i: entry (32, 5) of a 31 by 5 table is reported as 32005
// outside 31005.
void indexFault(const char* table, int i, int n) {
  throw std::out_of_range(std::string("index ") + std::to_string(i) + " outside " + table +
                          " of " + std::to_string(n));
}

std::string padded(const std::string& s, std::size_t n) {
  // Cutting first leaves the resize only blanks to add; an empty text becomes n blanks.
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

void GETREC(StandState& s, int I) {
  // One check of the record number, then the twelve columns read directly.
  if (I < 1 || I > MAXTRS) indexFault("tree list", I, MAXTRS);
  const std::size_t k = static_cast<std::size_t>(I - 1);
  const TreeList& t = s.trees;
  TreeRecord& r = s.REC;
  r.ISEQ = t.ISEQ.v[k];
  r.ISG = t.ISG.v[k];
  r.ISPP = t.ISPP.v[k];
  r.ISTAT = t.ISTAT.v[k];
  r.ITREECL = t.ITREECL.v[k];
  r.IYRCUT = t.IYRCUT.v[k];
  r.DIABH = t.DIABH.v[k];
  r.TREEFAC = t.TREEFAC.v[k];
  r.BATREE = t.BATREE.v[k];
  r.CR = t.CR.v[k];
  r.CRC = t.CRC.v[k];
  r.CAI = t.CAI.v[k];
}

// Overwrites all twelve columns from the one shared buffer, so GETREC of the same record must come
// first, or another record's values land here. BATREE is stored as it stands, not refigured from
// DIABH and TREEFAC.
void PUTREC(StandState& s, int I) {
  if (I < 1 || I > MAXTRS) indexFault("tree list", I, MAXTRS);
  const std::size_t k = static_cast<std::size_t>(I - 1);
  TreeList& t = s.trees;
  const TreeRecord& r = s.REC;
  t.ISEQ.v[k] = r.ISEQ;
  t.ISG.v[k] = r.ISG;
  t.ISPP.v[k] = r.ISPP;
  t.ISTAT.v[k] = r.ISTAT;
  t.ITREECL.v[k] = r.ITREECL;
  t.IYRCUT.v[k] = r.IYRCUT;
  t.DIABH.v[k] = r.DIABH;
  t.TREEFAC.v[k] = r.TREEFAC;
  t.BATREE.v[k] = r.BATREE;
  t.CR.v[k] = r.CR;
  t.CRC.v[k] = r.CRC;
  t.CAI.v[k] = r.CAI;
}

bool addTrajectoryPoint(StandState& s, int cycle, float ba, float tpa) {
  if (s.NTRAJ >= MAXTRJ) return false;
  // Raised before the writes because entries count from 1: the first point takes NTRAJ from 0 to
  // 1.
  ++s.NTRAJ;
  s.ITRCYC(s.NTRAJ) = cycle;
  s.TRBA(s.NTRAJ) = ba;
  s.TRTPA(s.NTRAJ) = tpa;
  return true;
}

}  // namespace varno
