// Record access for the tree list and the checked writes of the shared tables.
#include "frame/state.h"

namespace varno {

void indexFault(const char* table, int i, int n) {
  throw std::out_of_range(std::string("index ") + std::to_string(i) + " outside " + table +
                          " of " + std::to_string(n));
}

std::string padded(const std::string& s, std::size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

void GETREC(StandState& s, int I) {
  TreeList& t = s.trees;
  TreeRecord& r = s.REC;
  r.ISEQ = t.ISEQ(I);
  r.ISG = t.ISG(I);
  r.ISPP = t.ISPP(I);
  r.ISTAT = t.ISTAT(I);
  r.ITREECL = t.ITREECL(I);
  r.IYRCUT = t.IYRCUT(I);
  r.DIABH = t.DIABH(I);
  r.TREEFAC = t.TREEFAC(I);
  r.BATREE = t.BATREE(I);
  r.CR = t.CR(I);
  r.CRC = t.CRC(I);
  r.CAI = t.CAI(I);
}

void PUTREC(StandState& s, int I) {
  TreeList& t = s.trees;
  const TreeRecord& r = s.REC;
  t.ISEQ(I) = r.ISEQ;
  t.ISG(I) = r.ISG;
  t.ISPP(I) = r.ISPP;
  t.ISTAT(I) = r.ISTAT;
  t.ITREECL(I) = r.ITREECL;
  t.IYRCUT(I) = r.IYRCUT;
  t.DIABH(I) = r.DIABH;
  t.TREEFAC(I) = r.TREEFAC;
  t.BATREE(I) = r.BATREE;
  t.CR(I) = r.CR;
  t.CRC(I) = r.CRC;
  t.CAI(I) = r.CAI;
}

bool addTrajectoryPoint(StandState& s, int cycle, float ba, float tpa) {
  if (s.NTRAJ >= MAXTRJ) return false;
  ++s.NTRAJ;
  s.ITRCYC(s.NTRAJ) = cycle;
  s.TRBA(s.NTRAJ) = ba;
  s.TRTPA(s.NTRAJ) = tpa;
  return true;
}

}  // namespace varno
