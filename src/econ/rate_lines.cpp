// Wording of the internal rate lines: "NO ... CAN BE CALCULATED" when no rate is looked for,
// a value line per rate found, and one closing line for the rates the search did not find.
#include "econ/rate_lines.h"

#include <array>
#include <functional>

#include "econ/irr.h"
#include "frame/state.h"
#include "platform/format.h"

namespace varno {

namespace {

const std::array<const char*, 6> kCount = {"NO", "ONE", "TWO", "THREE", "FOUR", "FIVE"};
const std::array<const char*, 5> kOrdinal = {"FIRST", "SECOND", "THIRD", "FORTH", "FIFTH"};

struct Wording {
  std::string rate, rates;    // "... RATE OF RETURN", "... RATES OF RETURN"
  std::string isNot, areNot;  // the endings for the rates not found, with their leading blank
  std::function<float(float)> shown;  // the value written for a real rate found
};

std::vector<std::string> rateLines(int nirr, std::span<const float> rirr, const Wording& w) {
  const std::string lead = fmt::X(8);
  std::vector<std::string> out;
  if (nirr <= 0) {
    out.push_back(lead + "NO " + w.rate + " CAN BE CALCULATED");
    return out;
  }
  if (nirr > MAXIRR) nirr = MAXIRR;
  for (int k = 1; k <= nirr; ++k) {
    const float r = static_cast<std::size_t>(k) <= rirr.size() ? rirr[k - 1] : NORATE;
    if (r == NORATE) {
      const int missing = nirr - k + 1;
      if (k == 1 && nirr == 1) {
        out.push_back(lead + w.rate + w.isNot);
      } else if (missing == 1) {
        out.push_back(lead + "ONE " + w.rate + w.isNot);
      } else {
        out.push_back(lead + kCount[static_cast<std::size_t>(missing)] + " " + w.rates + w.areNot);
      }
      break;
    }
    const std::string words =
        nirr == 1 ? w.rate + " "
                  : std::string(kOrdinal[static_cast<std::size_t>(k - 1)]) + " " + w.rate;
    out.push_back(fmt::Line(lead + words).T(64) << fmt::F(w.shown(r), 7, 2) << "%");
  }
  return out;
}

}  // namespace

std::vector<std::string> realRateLines(int nirr, std::span<const float> rirr) {
  const Wording w{"REAL INTERNAL RATE OF RETURN", "REAL INTERNAL RATES OF RETURN",
                  " IS NOT BETWEEN -40% AND +200%", " ARE NOT BETWEEN -40% AND +200%",
                  [](float r) { return r; }};
  return rateLines(nirr, rirr, w);
}

std::vector<std::string> nominalRateLines(int nirr, std::span<const float> rirr, float geninf) {
  // The search range in nominal terms, rounded to whole percent.
  const std::string range = fmt::I(fmt::nint(COMBRT(-40.0f, geninf)), 3) + "% AND +" +
                            fmt::I(fmt::nint(COMBRT(200.0f, geninf)), 3) + "%";
  const Wording w{"NOMINAL INTERNAL RATE OF RETURN", "NOMINAL INTERNAL RATES OF RETURN",
                  " IS NOT BETWEEN " + range, " ARE NOT BETWEEN " + range,
                  [geninf](float r) { return COMBRT(r, geninf); }};
  return rateLines(nirr, rirr, w);
}

}  // namespace varno
