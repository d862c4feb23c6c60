// A run context set up for the economics tests: a stand in a projection year, the run
// options that fix ENDYR, an ECON.DEF in the working folder, and helpers that put entries
// straight into the diary.
#pragma once

#include <string>

#include "econ/diary.h"
#include "test_support.h"

namespace varno::test {

// Inventory 2020, current year 2030 after one of three 10-year cycles: ENDYR = 2030 +
// 10 x (3 - 1) = 2050. Base year 2020, real rate 5, no inflation.
struct EconFixture {
  explicit EconFixture(const std::string& keys = "") : c(keys) {
    RunContext& x = c.ctx;
    x.stand.INVYR = 2020;
    x.stand.IYEAR = 2030;
    x.stand.KCYCLE = 1;
    x.stand.STAND = "TEST1   ";
    x.stand.IAGE = 40;
    x.opts.IOPT(2) = 10;
    x.opts.IOPT(3) = 3;
    x.opts.IOPT(7) = 0;
    EconState& e = x.econ;
    clearDiary(e);
    e.BASEYR = 2020;
    e.ENDYR = 2050;
    e.NYRS = 31;
    e.DISCRT = 5.0f;
    e.REALRT = 5.0f;
    c.dir.write("ECON.DEF", "150.00 12.00  3.00  1.00     0  5.00  0.00     0\n");
  }

  EconState& econ() { return c.ctx.econ; }

  // A single or periodic entry with base-year flows at the given years, placed at the end
  // of its group (a cost moves the revenues up).
  int add(bool cost, const std::string& name, std::initializer_list<std::pair<int, float>> occ,
          float actinf = 0.0f) {
    EconState& e = econ();
    int j = newEntry(cost);
    e.ACTNAM(j) = padded(name, 15);
    e.ACTINF(j) = actinf;
    e.NOCC(j) = static_cast<int>(occ.size());
    const float F = inflationFactor(e, actinf);
    int m = 0;
    for (auto [year, cf] : occ) {
      const int t = year - e.BASEYR + 1;
      ++m;
      e.OCCIDX(j, m) = t;
      e.OCCYR(j, m) = year;
      e.CFBASE(j, t) = cf;
      e.CFINFL(j, t) = inflatedFlow(cf, F, t);
    }
    return j;
  }

  // An annual entry from year1 to year2.
  int addAnnual(bool cost, const std::string& name, int year1, int year2, float cf,
                float actinf = 0.0f) {
    EconState& e = econ();
    int j = newEntry(cost);
    e.ACTNAM(j) = padded(name, 15);
    e.ACTINF(j) = actinf;
    e.NOCC(j) = 0;
    e.YEAR1(j) = year1;
    e.YEAR2(j) = year2;
    e.FRSTIX(j) = year1 - e.BASEYR + 1;
    e.LASTIX(j) = year2 - e.BASEYR + 1;
    const float F = inflationFactor(e, actinf);
    for (int t = e.FRSTIX(j); t <= e.LASTIX(j); ++t) {
      e.CFBASE(j, t) = cf;
      e.CFINFL(j, t) = inflatedFlow(cf, F, t);
    }
    return j;
  }

  Console c;

 private:
  int newEntry(bool cost) {
    EconState& e = econ();
    ++e.NACT;
    if (!cost) {
      ++e.NREV;
      return e.NACT;
    }
    ++e.NCOST;
    for (int k = e.NACT - 1; k >= e.NCOST; --k) {
      copyEntry(e, k, k + 1);
      clearEntry(e, k);
    }
    return e.NCOST;
  }
};

}  // namespace varno::test
