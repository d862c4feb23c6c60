// The internal rate lines of the performance report, worded by how many rates were looked for
// and how many of them lie in the range the search covers.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace varno {

// The real section: one record per line (8 blanks and the words, a value at column 64). The
// report writes an empty record before each.
std::vector<std::string> realRateLines(int nirr, std::span<const float> rirr);

// The nominal section: the real rates combined with the general inflation geninf, and the
// search range -40 % .. +200 % stated in nominal terms.
std::vector<std::string> nominalRateLines(int nirr, std::span<const float> rirr, float geninf);

}  // namespace varno
