// The diary's table operations: clearing, moving and removing entries, the year's sale income,
// and recomputing the slots and inflated flows after a change of base year or of general
// inflation.
#include "frame/diary_entries.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/format.h"

namespace varno {

// Entries are moved by this copy, so a field added to the diary must be added here and in
// clearEntry, or it stays behind when entries shift.
void copyEntry(EconState& e, int from, int to) {
  e.ACTNAM(to) = e.ACTNAM(from);
  e.ACTINF(to) = e.ACTINF(from);
  e.NOCC(to) = e.NOCC(from);
  e.YEAR1(to) = e.YEAR1(from);
  e.YEAR2(to) = e.YEAR2(from);
  e.FRSTIX(to) = e.FRSTIX(from);
  e.LASTIX(to) = e.LASTIX(from);
  for (int m = 1; m <= MAXOCC; ++m) {
    e.OCCIDX(to, m) = e.OCCIDX(from, m);
    e.OCCYR(to, m) = e.OCCYR(from, m);
  }
  for (int t = 1; t <= MAXYRS; ++t) {
    e.CFBASE(to, t) = e.CFBASE(from, t);
    e.CFINFL(to, t) = e.CFINFL(from, t);
  }
}

namespace {

// Number of occurrences stored for a single or periodic entry.
int occurrences(const EconState& e, int j) { return std::min(e.NOCC(j), MAXOCC); }

}  // namespace

// The rates multiply rather than add: 3 percent general and 2 percent own inflation give 1.03 x
// 1.02 = 1.0506.
float inflationFactor(const EconState& e, float actinf) {
  return (1.0f + e.GENINF / 100.0f) * (1.0f + actinf / 100.0f);
}

// Slot 1 is the base year and keeps c unchanged. With F = 1.0506, a flow of 100 in slot 3 becomes
// about 110.38.
float inflatedFlow(float c, float F, int t) { return c * std::pow(F, static_cast<float>(t - 1)); }

// From a base year of 1990 the last slot is 2109, so an ENDYR of 2120 gives 2109.
int lastEntryYear(const EconState& e) { return std::min(e.ENDYR, e.BASEYR + MAXYRS - 1); }

// NOCC 0 is also the mark of an annual entry, so a cleared entry that is counted in NACT must be
// given its years before REINDEX runs.
void clearEntry(EconState& e, int j) {
  e.ACTNAM(j) = std::string(15, ' ');
  e.ACTINF(j) = 0.0f;
  e.NOCC(j) = 0;
  e.YEAR1(j) = 0;
  e.YEAR2(j) = 0;
  e.FRSTIX(j) = 0;
  e.LASTIX(j) = 0;
  for (int m = 1; m <= MAXOCC; ++m) {
    e.OCCIDX(j, m) = 0;
    e.OCCYR(j, m) = 0;
  }
  for (int t = 1; t <= MAXYRS; ++t) {
    e.CFBASE(j, t) = 0.0f;
    e.CFINFL(j, t) = 0.0f;
  }
}

void clearDiary(EconState& e) {
  e.NACT = 0;
  e.NCOST = 0;
  e.NREV = 0;
  e.DUPFLG = false;
  for (int j = 1; j <= MAXACT; ++j) clearEntry(e, j);
}

// Costs hold numbers 1 to NCOST and revenues follow up to NACT, so the number alone tells the
// kind. Removing 2 with NCOST 3 and NACT 5 moves 3, 4 and 5 to 2, 3 and 4 and leaves NCOST 2. A
// number outside the diary does nothing.
void removeEntry(EconState& e, int j) {
  if (j < 1 || j > e.NACT) return;
  for (int k = j; k < e.NACT; ++k) copyEntry(e, k + 1, k);
  clearEntry(e, e.NACT);
  if (j <= e.NCOST) {
    --e.NCOST;
  } else {
    --e.NREV;
  }
  --e.NACT;
}

// A new cost shifts the revenues, so revenue numbers a caller holds are out of date afterwards.
// With 2 costs and 3 revenues the cost becomes 3, and revenues 5, 4 and 3 move to 6, 5 and 4.
int newEntry(EconState& e, bool revenue) {
  if (e.NACT >= MAXACT) return 0;
  ++e.NACT;
  int j;
  if (revenue) {
    ++e.NREV;
    j = e.NCOST + e.NREV;
  } else {
    ++e.NCOST;
    j = e.NCOST;
    // Every revenue moves one number up, the last first, to make room for the cost.
    for (int k = e.NACT - 1; k >= j; --k) {
      copyEntry(e, k, k + 1);
      clearEntry(e, k);
    }
  }
  clearEntry(e, j);
  return j;
}

// The year must lie within the 120 slots from BASEYR, as t is not checked. Two occurrences in one
// year share a slot, and the later c replaces the earlier.
void setOccurrence(EconState& e, int j, int m, int year, float c) {
  const int t = year - e.BASEYR + 1;
  e.OCCIDX(j, m) = t;
  e.OCCYR(j, m) = year;
  e.CFBASE(j, t) = c;
  e.CFINFL(j, t) = inflatedFlow(c, inflationFactor(e, e.ACTINF(j)), t);
}

// Writes only the slots from year1 to year2, both within the year slots; flows the entry already
// had outside them stay, so a reused entry is cleared first.
void setAnnual(EconState& e, int j, int year1, int year2, float c) {
  e.NOCC(j) = 0;
  e.YEAR1(j) = year1;
  e.YEAR2(j) = year2;
  e.FRSTIX(j) = year1 - e.BASEYR + 1;
  e.LASTIX(j) = year2 - e.BASEYR + 1;
  const float F = inflationFactor(e, e.ACTINF(j));
  for (int t = e.FRSTIX(j); t <= e.LASTIX(j); ++t) {
    e.CFBASE(j, t) = c;
    e.CFINFL(j, t) = inflatedFlow(c, F, t);
  }
}

int firstYear(const EconState& e, int j) { return e.NOCC(j) == 0 ? e.YEAR1(j) : e.OCCYR(j, 1); }

// Only neighbouring occurrences are compared, which finds a repeat when they stand in year order.
// Annual entries have NOCC 0 and pass.
bool hasDuplicateYears(const EconState& e) {
  for (int j = 1; j <= e.NACT; ++j) {
    const int n = occurrences(e, j);
    for (int m = 2; m <= n; ++m)
      if (e.OCCYR(j, m) == e.OCCYR(j, m - 1)) return true;
  }
  return false;
}

std::string reindexProblem(const EconState& e, int newBase) {
  // With a new base of 1995, 1994 falls in slot 0 and 2115 in slot 121, both outside; 2114 is the
  // last year that fits.
  auto outside = [&](int year) {
    int t = year - newBase + 1;
    return t < 1 || t > MAXYRS;
  };
  for (int j = 1; j <= e.NACT; ++j) {
    std::vector<int> years;
    if (e.NOCC(j) == 0) {
      // The two end years are enough, since the years between them lie in range when both ends do.
      years = {e.YEAR1(j), e.YEAR2(j)};
    } else {
      for (int m = 1; m <= occurrences(e, j); ++m) years.push_back(e.OCCYR(j, m));
    }
    for (int y : years) {
      if (!outside(y)) continue;
      std::string where = y < newBase ? " BEFORE THE NEW BASE YEAR." : " MORE THAN 120 YEARS ON.";
      return " ACTIVITY " + fmt::I(j, 2) + " (" + fmt::A(e.ACTNAM(j), 12) + ") OCCURS IN " +
             fmt::I(y, 4) + "," + where;
    }
  }
  return {};
}

void REINDEX(EconState& e, int oldBase) {
  if (e.BASEYR == oldBase) return;
  for (int j = 1; j <= e.NACT; ++j) {
    const float F = inflationFactor(e, e.ACTINF(j));
    // The base-year flows of the old slots, read before the row is rewritten, so no flow is
    // overwritten before it has moved.
    std::vector<float> old(MAXYRS + 1, 0.0f);
    for (int t = 1; t <= MAXYRS; ++t) old[static_cast<std::size_t>(t)] = e.CFBASE(j, t);
    if (e.NOCC(j) == 0) {
      // An annual entry has the same base-year flow each year, so its first slot gives the amount
      // for all of them.
      const float c = e.FRSTIX(j) >= 1 ? old[static_cast<std::size_t>(e.FRSTIX(j))] : 0.0f;
      for (int t = 1; t <= MAXYRS; ++t) {
        e.CFBASE(j, t) = 0.0f;
        e.CFINFL(j, t) = 0.0f;
      }
      e.FRSTIX(j) = e.YEAR1(j) - e.BASEYR + 1;
      e.LASTIX(j) = e.YEAR2(j) - e.BASEYR + 1;
      for (int t = e.FRSTIX(j); t <= e.LASTIX(j); ++t) {
        e.CFBASE(j, t) = c;
        e.CFINFL(j, t) = inflatedFlow(c, F, t);
      }
    } else {
      const int n = occurrences(e, j);
      // Amounts are picked up by occurrence while OCCIDX still points at the old slots.
      std::vector<float> flow(static_cast<std::size_t>(n) + 1, 0.0f);
      for (int m = 1; m <= n; ++m)
        flow[static_cast<std::size_t>(m)] = old[static_cast<std::size_t>(e.OCCIDX(j, m))];
      for (int t = 1; t <= MAXYRS; ++t) {
        e.CFBASE(j, t) = 0.0f;
        e.CFINFL(j, t) = 0.0f;
      }
      for (int m = 1; m <= n; ++m) {
        // The calendar year is what stays fixed. When the base moves from 1990 to 1985, a flow in
        // 1995 goes from slot 6 to slot 11 and is inflated over 10 years instead of 5.
        const int t = e.OCCYR(j, m) - e.BASEYR + 1;
        const float c = flow[static_cast<std::size_t>(m)];
        e.OCCIDX(j, m) = t;
        e.CFBASE(j, t) = c;
        e.CFINFL(j, t) = inflatedFlow(c, F, t);
      }
    }
  }
}

// Works from CFBASE and not from the old inflated flows, so calling it again does not compound the
// rate. The slots stay where they are.
void REINFL(EconState& e) {
  for (int j = 1; j <= e.NACT; ++j) {
    const float F = inflationFactor(e, e.ACTINF(j));
    if (e.NOCC(j) == 0) {
      for (int t = std::max(e.FRSTIX(j), 1); t <= e.LASTIX(j); ++t)
        e.CFINFL(j, t) = inflatedFlow(e.CFBASE(j, t), F, t);
    } else {
      for (int m = 1; m <= occurrences(e, j); ++m) {
        const int t = e.OCCIDX(j, m);
        e.CFINFL(j, t) = inflatedFlow(e.CFBASE(j, t), F, t);
      }
    }
  }
}

// The trailing blanks count: names are compared whole, at the 15 columns clearEntry also uses.
const char* const kSaleIncome = "SALE INCOME    ";

int findSaleIncome(const EconState& e, int year, int from) {
  // The search never starts below the first revenue, so a cost with the same name is passed over.
  for (int j = std::max(from, e.NCOST + 1); j <= e.NACT; ++j)
    if (e.ACTNAM(j) == kSaleIncome && firstYear(e, j) == year) return j;
  return 0;
}

void removeSaleIncome(EconState& e, int year) {
  // The entry moving into a removed one's place is examined too.
  for (int j = findSaleIncome(e, year, e.NCOST + 1); j != 0; j = findSaleIncome(e, year, j))
    removeEntry(e, j);
}

SaleIncomeEntry addSaleIncome(EconState& e, int year, float income) {
  const int Y = year - e.BASEYR + 1;
  // Both refusals come before any count is raised, so the diary is unchanged unless Added is
  // returned.
  if (e.NACT >= MAXACT) return SaleIncomeEntry::DiaryFull;
  if (Y < 1 || Y > MAXYRS) return SaleIncomeEntry::OutsideYears;
  ++e.NREV;
  ++e.NACT;
  // Revenues stand last, so the new entry goes at the end and no other entry moves.
  const int K = e.NACT;
  clearEntry(e, K);
  e.ACTNAM(K) = kSaleIncome;
  e.NOCC(K) = 1;
  e.OCCIDX(K, 1) = Y;
  e.OCCYR(K, 1) = year;
  // The entry keeps its own copy of the rate, which REINFL and REINDEX use later even if STINFL
  // has changed since.
  e.ACTINF(K) = e.STINFL;
  e.CFBASE(K, Y) = income;
  e.CFINFL(K, Y) = inflatedFlow(income, inflationFactor(e, e.STINFL), Y);
  return SaleIncomeEntry::Added;
}

}  // namespace varno
